#pragma once
// The crypto library's own Base64 coder, which Base64.cpp calls once it has
// checked the text: OpenSSL's (Base64OpenSsl.cpp) natively, mbedtls's
// (Base64Mbedtls.cpp) in the browser build.
#include <string>
#include <string_view>

namespace engine::base64 {

// Standard Base64 with "=" padding and no line breaks.
std::string EncodeBlocks(std::string_view bytes);
// Whole groups of four alphabet characters, "=" only as the last one or two
// (checked by the caller): the bytes they stand for.
std::string DecodeBlocks(std::string_view text);

}  // namespace engine::base64
