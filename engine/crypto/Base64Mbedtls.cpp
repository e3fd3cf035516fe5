/*
 * Sizes the output buffers for mbedtls's Base64 calls and turns their error codes into exceptions.
 */
#include <mbedtls/base64.h>

#include <stdexcept>

#include "engine/crypto/Base64Blocks.h"

namespace engine::base64 {
namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string EncodeBlocks(std::string_view bytes) {
  // Each started group of three bytes takes four characters: 4 bytes need (4 + 2) / 3 * 4 = 8,
  // plus one.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');  // and the terminating NUL
  size_t n = 0;
  if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n, Bytes(bytes), bytes.size()) != 0)
    throw std::runtime_error("mbedtls could not write the Base64 text");
  out.resize(n);
  return out;
}

std::string DecodeBlocks(std::string_view text) {
  std::string out(text.size() / 4 * 3, '\0');
  size_t n = 0;
  if (mbedtls_base64_decode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &n, Bytes(text), text.size()) != 0)
    throw std::runtime_error("mbedtls refused the Base64 text");
  // The buffer was sized as if there were no padding: "TQ==" reserves 3 bytes and keeps 1.
  out.resize(n);
  return out;
}

}  // namespace engine::base64
