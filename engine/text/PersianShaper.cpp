#include "engine/text/PersianShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/Utf.h"

namespace engine {
namespace {

std::vector<FriBidiChar> ToCodePoints(std::u16string_view in) {
  std::vector<FriBidiChar> out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const char16_t c = in[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((FriBidiChar(c) - 0xD800) << 10) + (FriBidiChar(in[i + 1]) - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsDroppedControl(FriBidiChar c) {
  return c == 0xFEFF ||                   // filler left where a ligature ate a letter
         c == 0x200C || c == 0x200D ||    // ZWNJ, ZWJ
         c == 0x200E || c == 0x200F ||    // LRM, RLM
         c == 0x061C ||                   // Arabic letter mark
         (c >= 0x202A && c <= 0x202E) ||  // embeddings and overrides
         (c >= 0x2066 && c <= 0x2069);    // isolates
}

void ShapeLine(std::u16string_view line, std::u16string& out) {
  if (line.empty()) return;
  const std::vector<FriBidiChar> logical = ToCodePoints(line);
  std::vector<FriBidiChar> visual(logical.size() + 1, 0);
  // Direction from the first strong letter: Persian text reads right to left,
  // pure Latin/digit text stays left to right.
  FriBidiParType base = FRIBIDI_PAR_ON;
  const FriBidiLevel ok = fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()),
                                          &base, visual.data(), nullptr, nullptr, nullptr);
  if (ok == 0) {  // allocation failure inside the library: show it unshaped
    out.append(line);
    return;
  }
  for (size_t i = 0; i < logical.size(); ++i) {
    if (!IsDroppedControl(visual[i])) AppendCodePoint(out, visual[i]);
  }
}

}  // namespace

std::u16string ShapePersian(std::u16string_view logical) {
  std::u16string out;
  out.reserve(logical.size());
  size_t start = 0;
  while (true) {
    const size_t nl = logical.find(u'\n', start);
    ShapeLine(logical.substr(start, nl == std::u16string_view::npos ? std::u16string_view::npos : nl - start), out);
    if (nl == std::u16string_view::npos) break;
    out.push_back(u'\n');
    start = nl + 1;
  }
  return out;
}

}  // namespace engine
