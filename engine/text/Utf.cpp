#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

namespace {

bool IsWhite(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' ||
         c == u'\f' || c == 0x00A0 || c == 0xFEFF;
}

}  // namespace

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
  size_t i = 0;
  const size_t n = in.size();
  while (i < n) {
    const unsigned char b0 = static_cast<unsigned char>(in[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int need = 0;
    char32_t cp = 0;
    // Allowed range of the second byte narrows for E0, ED, F0 and F4 so that
    // overlong forms, surrogates and values past U+10FFFF are refused at
    // the earliest byte (one replacement per maximal bad subpart).
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool bad = false;
    for (int k = 0; k < need; ++k, ++j) {
      if (j >= n) {
        bad = true;
        break;
      }
      const unsigned char b = static_cast<unsigned char>(in[j]);
      const unsigned char min = (k == 0) ? lo : 0x80;
      const unsigned char max = (k == 0) ? hi : 0xBF;
      if (b < min || b > max) {
        bad = true;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    if (bad) {
      out.push_back(kReplacement);
      i = j;  // resume at the byte that broke the sequence
      continue;
    }
    AppendCodePoint(out, cp);
    i = j;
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
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || separators.find(text[i]) != std::u16string_view::npos) {
      if (!(dropEmpty && i == start)) pieces.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

std::u16string Trim(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsWhite(text[b])) ++b;
  while (e > b && IsWhite(text[e - 1])) --e;
  return std::u16string(text.substr(b, e - b));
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
