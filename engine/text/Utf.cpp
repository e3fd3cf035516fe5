#include "engine/text/Utf.h"

#include <utf8proc.h>

namespace engine {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// What Trim strips: white space, the no-break space and a byte-order mark.
constexpr std::u16string_view kWhite = u" \t\n\r\v\f\u00A0\uFEFF";

// The bytes of an ill-formed sequence that one replacement stands for: its
// lead and the continuation bytes that could still have made a character of
// it (the maximal subpart). A byte that cannot start a character is one.
size_t BadSubpart(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  const size_t need = b0 >= 0xC2 && b0 <= 0xDF ? 1 : b0 >= 0xE0 && b0 <= 0xEF ? 2 : b0 >= 0xF0 && b0 <= 0xF4 ? 3 : 0;
  size_t n = 1;
  for (; n <= need && n < s.size(); ++n) {
    const auto b = static_cast<unsigned char>(s[n]);
    // Right after the lead the range narrows where a longer form would be
    // overlong, a surrogate or beyond U+10FFFF.
    const unsigned char lo = n == 1 && b0 == 0xE0 ? 0xA0 : n == 1 && b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned char hi = n == 1 && b0 == 0xED ? 0x9F : n == 1 && b0 == 0xF4 ? 0x8F : 0xBF;
    if (b < lo || b > hi) break;
  }
  return n;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  utf8proc_uint8_t bytes[4];
  const utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), bytes);
  if (n <= 0) return AppendUtf8(out, kReplacement);  // beyond U+10FFFF
  out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

std::u16string FromUtf8(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  while (!in.empty()) {
    utf8proc_int32_t cp = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(in.data()),
                                                static_cast<utf8proc_ssize_t>(in.size()), &cp);
    if (n > 0) {
      AppendCodePoint(out, static_cast<char32_t>(cp));
      in.remove_prefix(static_cast<size_t>(n));
    } else {
      out.push_back(kReplacement);
      in.remove_prefix(BadSubpart(in));
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view in) {
  std::string out;
  out.reserve(in.size() * 2);
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
        const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) +
                            (char32_t(in[i + 1]) - 0xDC00);
        AppendUtf8(out, cp);
        ++i;
      } else {
        AppendUtf8(out, kReplacement);
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string Excerpt(std::string_view utf8, std::size_t maxChars) {
  // Characters are counted by their first bytes, and no character is more
  // than 4 bytes: the walk stops at the limit, so a long value (or a long
  // run of stray bytes) costs no more than a short one.
  const std::size_t maxBytes = maxChars * 4;
  std::size_t chars = 0, cut = 0;
  for (; cut < utf8.size() && cut < maxBytes; ++cut) {
    if ((static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) continue;
    if (chars == maxChars) break;
    ++chars;
  }
  if (cut == utf8.size()) return std::string(utf8);
  std::string out(utf8.substr(0, cut));
  out += "… (";
  out += std::to_string(utf8.size());
  out += " bytes)";
  return out;
}

std::string ShortQuotes(std::string_view message) {
  const auto open = message.find('\'');
  const auto close = message.rfind('\'');
  if (open == std::string_view::npos || close <= open) return Excerpt(message, 300);
  return Excerpt(message.substr(0, open + 1), 300) + Excerpt(message.substr(open + 1, close - open - 1)) +
         Excerpt(message.substr(close), 100);
}

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to) {
  if (from.empty()) return std::u16string(text);
  std::u16string out;
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(from, pos);
    if (hit == std::u16string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

bool Contains(std::u16string_view text, char16_t ch) {
  return text.find(ch) != std::u16string_view::npos;
}

std::vector<std::u16string> Split(std::u16string_view text,
                                  std::u16string_view separators,
                                  bool dropEmpty) {
  std::vector<std::u16string> pieces;
  for (;;) {
    const size_t end = text.find_first_of(separators);
    const std::u16string_view piece = text.substr(0, end);
    if (!(dropEmpty && piece.empty())) pieces.emplace_back(piece);
    if (end == std::u16string_view::npos) return pieces;
    text.remove_prefix(end + 1);
  }
}

std::u16string Trim(std::u16string_view text) {
  const size_t first = text.find_first_not_of(kWhite);
  if (first == std::u16string_view::npos) return {};
  return std::u16string(text.substr(first, text.find_last_not_of(kWhite) - first + 1));
}

std::u16string ToU16(long long number) {
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string PersianDigits(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'0' && c <= u'9') c = static_cast<char16_t>(0x06F0 + (c - u'0'));
  return text;
}

}  // namespace engine
