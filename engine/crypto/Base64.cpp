/*
 * Checks and translates text around the block coder, which knows only the standard padded form.
 * Strict decoding looks for faults first, so its errors can name a position. The url variants swap
 * two characters and drop or restore the padding around the same coder.
 */
#include "engine/crypto/Base64.h"

#include <algorithm>
#include <stdexcept>

#include "engine/crypto/Base64Blocks.h"

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

std::string Base64Encode(std::string_view in) { return base64::EncodeBlocks(in); }

std::string Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    throw std::runtime_error("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
  size_t pad = 0;
  // At most two are taken off, so a further "=" stays in data and is refused: "A===" fails at
  // position 1.
  if (text.ends_with("==")) pad = 2;
  else if (text.ends_with('=')) pad = 1;
  const std::string_view data = text.substr(0, text.size() - pad);
  if (const size_t bad = data.find_first_not_of(kAlphabet); bad != std::string_view::npos) {
    if (data[bad] == '=') throw std::runtime_error("Base64 padding '=' inside the text at position " + std::to_string(bad));
    throw std::runtime_error("invalid Base64 character (byte " + std::to_string(static_cast<unsigned char>(data[bad])) +
                             ") at position " + std::to_string(bad));
  }
  return base64::DecodeBlocks(text);
}

std::string Base64UrlEncode(std::string_view bytes) {
  std::string text = base64::EncodeBlocks(bytes);
  while (text.ends_with('=')) text.pop_back();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

bool IsBase64UrlCharacter(char c) { return c != '\0' && kUrlAlphabet.find(c) != std::string_view::npos; }

std::string Base64UrlDecode(std::string_view text) {
  // Padding is refused here as well, since "=" is not in this alphabet.
  if (const size_t bad = text.find_first_not_of(kUrlAlphabet); bad != std::string_view::npos)
    throw std::runtime_error("invalid base64url character (byte " + std::to_string(static_cast<unsigned char>(text[bad])) +
                             ") at position " + std::to_string(bad));
  // One character carries six bits, too few for a byte: 5 characters are cut to 4 and give 3
  // bytes.
  if (text.size() % 4 == 1) text.remove_suffix(1);
  std::string standard(text);
  std::replace(standard.begin(), standard.end(), '-', '+');
  std::replace(standard.begin(), standard.end(), '_', '/');
  // The outer remainder turns 4 into 0 for whole groups: length 6 gets two "=", 7 gets one, 8
  // none.
  standard.append((4 - standard.size() % 4) % 4, '=');
  return base64::DecodeBlocks(standard);
}

}  // namespace engine
