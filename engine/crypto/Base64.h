#pragma once
// Base64 through the crypto library (OpenSSL natively, mbedtls in the browser
// build): the standard alphabet (A-Z a-z 0-9 + /, "=" padding, no line
// breaks), and base64url (- and _ for + and /, no padding) for texts a
// person copies.
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, only alphabet characters are
// allowed, and "=" only as one or two final padding characters. White space
// is refused too. Throws std::runtime_error naming the fault and position.
std::string Base64Decode(std::string_view text);

// base64url without padding.
std::string Base64UrlEncode(std::string_view bytes);
bool IsBase64UrlCharacter(char c);
// The bytes of base64url text without padding. A last character that holds
// no whole byte (a length of 4n + 1) is passed over, as are the spare bits
// of the last character. Throws std::runtime_error for a character outside
// the alphabet.
std::string Base64UrlDecode(std::string_view text);

}  // namespace engine
