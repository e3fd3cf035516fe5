#pragma once
// AES-256 in CBC mode. Bytes travel in std::string (any byte values).
#include <string>
#include <string_view>

namespace engine {

enum class AesPadding {
  Pkcs7,  // the normal case: any length in, whole blocks out
  None,   // raw blocks; input must be a multiple of 16 bytes
};

// key: exactly 32 bytes; iv: exactly 16 bytes. Throws std::runtime_error on
// a wrong key or IV size, or (no padding) a length that is not whole blocks.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                          AesPadding padding = AesPadding::Pkcs7);

// Throws std::runtime_error when the cipher text is not whole blocks, or
// when the PKCS#7 padding is wrong (damaged data or the wrong key).
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                          AesPadding padding = AesPadding::Pkcs7);

}  // namespace engine
