/*
 * Encrypts and decrypts through OpenSSL's EVP interface. Both public functions go through Run,
 * which checks the sizes before creating a context and then keeps to the EVP order of init, update
 * and final. Failures surface as std::runtime_error, and CtxDeleter frees the context on those
 * paths too.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace engine {
namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kBlock = 16;

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

const unsigned char* Bytes(std::string_view s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

std::string Run(bool encrypt, std::string_view in, std::string_view key, std::string_view iv,
                AesPadding padding) {
  if (key.size() != kKeySize)
    throw std::runtime_error("AES-256 key must be 32 bytes, got " + std::to_string(key.size()));
  if (iv.size() != kBlock)
    throw std::runtime_error("AES initialisation vector must be 16 bytes, got " + std::to_string(iv.size()));
  // Padded encryption is the one case that takes any length.
  if ((!encrypt || padding == AesPadding::None) && in.size() % kBlock != 0)
    throw std::runtime_error(std::string(encrypt ? "plain" : "cipher") + " text of " +
                             std::to_string(in.size()) + " bytes is not a whole number of 16-byte blocks");

  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::runtime_error("AES: out of memory");
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES: cipher set-up failed");
  // EVP pads by default, so None has to switch it off, after the init call and before any data.
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding == AesPadding::Pkcs7 ? 1 : 0);

  // Padding can add up to one block: with Pkcs7, 5 bytes become 16, and 16 become 32.
  std::string out(in.size() + kBlock, '\0');
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written, Bytes(in),
                       static_cast<int>(in.size())) != 1)
    throw std::runtime_error("AES: cipher step failed");
  int last = 0;
  // Writes behind the bytes from the update step. When decrypting with padding, that step holds
  // back the last block, and the padding is checked and removed here: one block holding 5 bytes of
  // text gives written = 0 and last = 5.
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &last) != 1) {
    if (encrypt) throw std::runtime_error("AES: final block failed");
    throw std::runtime_error("AES decryption failed: bad padding (damaged data or wrong key)");
  }
  out.resize(static_cast<size_t>(written + last));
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
