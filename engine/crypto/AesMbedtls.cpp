// AES-256-CBC on mbedtls, for the browser build: the same behaviour and
// messages as the OpenSSL version, at a fraction of its size in wasm. The
// padding is done here; mbedtls only runs the raw blocks.
#include <mbedtls/aes.h>

#include <algorithm>
#include <stdexcept>

#include "engine/crypto/Aes.h"

namespace engine {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;

struct Context {
  mbedtls_aes_context aes;
  Context() { mbedtls_aes_init(&aes); }
  ~Context() { mbedtls_aes_free(&aes); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;
};

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv,
                AesPadding padding) {
  if (key.size() != kKeySize)
    throw std::runtime_error("AES-256 key must be 32 bytes, got " + std::to_string(key.size()));
  if (iv.size() != kBlock)
    throw std::runtime_error("AES initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
  if ((!encrypt || padding == AesPadding::None) && in.size() % kBlock != 0)
    throw std::runtime_error(std::string(encrypt ? "plain" : "cipher") + " text of " +
                             std::to_string(in.size()) + " bytes is not a whole number of 16-byte blocks");

  std::string data(in);
  if (encrypt && padding == AesPadding::Pkcs7) {
    const size_t pad = kBlock - data.size() % kBlock;
    data.append(pad, static_cast<char>(pad));
  }
  Context ctx;
  const int keyed = encrypt ? mbedtls_aes_setkey_enc(&ctx.aes, Bytes(key), kKeySize * 8)
                            : mbedtls_aes_setkey_dec(&ctx.aes, Bytes(key), kKeySize * 8);
  if (keyed != 0) throw std::runtime_error("AES: cipher set-up failed");
  unsigned char chain[kBlock];
  std::copy(iv.begin(), iv.end(), chain);
  std::string out(data.size(), '\0');
  if (!data.empty() &&
      mbedtls_aes_crypt_cbc(&ctx.aes, encrypt ? MBEDTLS_AES_ENCRYPT : MBEDTLS_AES_DECRYPT, data.size(), chain,
                            Bytes(data), reinterpret_cast<unsigned char*>(out.data())) != 0)
    throw std::runtime_error("AES: cipher step failed");

  if (!encrypt && padding == AesPadding::Pkcs7) {
    // The last byte says how many bytes of padding there are, each of that
    // value; anything else is damaged data or the wrong key.
    const size_t pad = out.empty() ? 0 : static_cast<unsigned char>(out.back());
    bool good = pad >= 1 && pad <= kBlock && pad <= out.size();
    for (size_t i = 0; good && i < pad; ++i)
      good = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
    if (!good) throw std::runtime_error("AES decryption failed: bad padding (damaged data or wrong key)");
    out.resize(out.size() - pad);
  }
  return out;
}

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                          AesPadding padding) {
  return Run(true, plain, key, iv, padding);
}

std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                          AesPadding padding) {
  return Run(false, cipher, key, iv, padding);
}

}  // namespace engine
