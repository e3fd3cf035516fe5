#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks).
#include <string>
#include <string_view>

namespace engine {

std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, only alphabet characters are
// allowed, and "=" only as one or two final padding characters. White space
// is refused too. Throws std::runtime_error naming the fault and position.
std::string Base64Decode(std::string_view text);

}  // namespace engine
