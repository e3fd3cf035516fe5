/*
 * Pins the exact output of the engine's text functions: conversion between UTF-8 and UTF-16, small
 * UTF-16 helpers, shortened quotes for messages, and the shaping of Persian words for display.
 * Larger checks walk a table of cases and name the failing row. Decoding and shaping results pass
 * through Hex first, so a mismatch prints code units instead of letters a terminal may join or
 * reorder.
 */
#include <gtest/gtest.h>

#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"

namespace {

using engine::FromUtf8;
using engine::ShapePersian;
using engine::ToUtf8;

// Prints by code unit, not by character, so a surrogate pair shows as its two halves: "D83D DE00
// ".
std::string Hex(std::u16string_view s) {
  std::string out;
  char buf[8];
  for (char16_t c : s) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

TEST(Utf8, DecodesValidAndReplacesEveryIllFormedPart) {
  // E2 82 is a valid start of a sequence, so when A cuts it off it costs one U+FFFD; C0 can never
  // start one, so C0 AF costs two. Literals such as "a\x80" "b" are split because the hex escape
  // would take the b as another digit.
  const std::vector<DecodeCase> cases = {
      {"ascii", "Level 12", u"Level 12"},
      {"persian", "\xD9\x85\xD8\xB1\xD8\xAD\xD9\x84\xD9\x87", u"\u0645\u0631\u062D\u0644\u0647"},
      {"astral", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"stray continuation", "a\x80" "b", u"a\uFFFDb"},
      {"truncated at end", "a\xC3", u"a\uFFFD"},
      {"truncated then ascii", "\xE2\x82" "A", u"\uFFFDA"},
      {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF", u"\uFFFD"},
      {"four-byte truncated", "\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(FromUtf8(c.bytes)), Hex(c.expected)) << c.name;
  }
}

TEST(Utf8, EncodesAndRoundTrips) {
  const std::u16string text = u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 abc \xD83D\xDE00";
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
  EXPECT_EQ(ToUtf8(u"\u0622"), "\xD8\xA2");
  EXPECT_EQ(ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

// Covers a high half before an ordinary letter, a low half alone, and a high half at the end,
// where there is no next unit to look at. EF BF BD is U+FFFD in UTF-8.
TEST(Utf8, UnpairedSurrogateBecomesReplacement) {
  EXPECT_EQ(ToUtf8(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(u"x\xD83D"), "x\xEF\xBF\xBD");
}

TEST(Utf16Helpers, ReplaceContainsSplitTrim) {
  EXPECT_EQ(engine::ReplaceAll(u"\u0622\u0628 \u0622", u"\u0622", u"\u0627"), u"\u0627\u0628 \u0627");
  // Matches are taken from the left without overlap: the first two letters become b and the last a
  // stays.
  EXPECT_EQ(engine::ReplaceAll(u"aaa", u"aa", u"b"), u"ba");
  EXPECT_EQ(engine::ReplaceAll(u"abc", u"", u"x"), u"abc");
  EXPECT_TRUE(engine::Contains(u"\u0645\u0631\u062D\u0644\u0647", u"\u062D\u0644"));
  EXPECT_FALSE(engine::Contains(u"abc", u"abd"));
  EXPECT_TRUE(engine::Contains(u"abc", u'c'));

  // Each character of the second argument separates on its own, so ;; leaves an empty part.
  // Passing true drops empty parts, and the empty input then gives no parts instead of one.
  EXPECT_EQ(engine::Split(u"a,b;;c", u",;"), (std::vector<std::u16string>{u"a", u"b", u"", u"c"}));
  EXPECT_EQ(engine::Split(u"a,b;;c,", u",;", true), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(engine::Split(u"", u","), (std::vector<std::u16string>{u""}));
  EXPECT_TRUE(engine::Split(u"", u",", true).empty());

  EXPECT_EQ(engine::Trim(u" \t\u0622\u0628\r\n"), u"\u0622\u0628");
  EXPECT_EQ(engine::Trim(u"   "), u"");
  // The zero-width non-joiner at the end does not count as white space.
  EXPECT_EQ(engine::Trim(u"\u0645\u06CC\u200C"), u"\u0645\u06CC\u200C");
  EXPECT_EQ(engine::ToU16(-120), u"-120");
}

// A piece of a bad value for a message: whole when short, else cut between
// characters with the full size told, and never more than a few bytes per
// character, however the bytes are made.
TEST(Utf8, ExcerptCutsBetweenCharactersAndTellsTheSize) {
  // The limit counts characters and the note counts bytes: four two-byte letters with max 2 keep 4
  // bytes and report 8. Stray continuation bytes start no character, so they are held to four
  // bytes per allowed character, 2 * 4 = 8.
  const struct {
    std::string text;
    std::size_t max;
    std::string expected;
  } cases[] = {
      {"", 3, ""},
      {"abc", 3, "abc"},
      {"abcd", 3, "abc… (4 bytes)"},
      {"\u0633\u0644\u0627\u0645", 2, "\u0633\u0644… (8 bytes)"},  // two-byte letters are not split
      {"a\U0001F600b", 1, "a… (6 bytes)"},
      {"\U0001F600\U0001F600", 1, "\U0001F600… (8 bytes)"},
      {std::string(1000, '\x80'), 2, std::string(8, '\x80') + "… (1000 bytes)"},  // stray bytes only
  };
  for (const auto& c : cases) EXPECT_EQ(engine::Excerpt(c.text, c.max), c.expected) << c.text.size();
}

// A parser's message quoting what it read keeps the message and a short
// piece of the quote.
TEST(Utf8, ShortQuotesCutWhatAMessageQuotes) {
  const std::string huge(100000, 'x');
  // The quoted part is cut to 60 characters and its closing quote kept. Without a quote the whole
  // message is cut to 300: 16 for the opening words plus 284.
  const struct {
    std::string message, expected;
  } cases[] = {
      {"syntax error; last read: '\"ab'", "syntax error; last read: '\"ab'"},
      {"syntax error; last read: '" + huge + "'",
       "syntax error; last read: '" + std::string(60, 'x') + "… (100000 bytes)'"},
      {"number overflow parsing '1e400'", "number overflow parsing '1e400'"},
      {"no quote at all " + huge, "no quote at all " + std::string(284, 'x') + "… (100016 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::ShortQuotes(c.message), c.expected) << c.message.substr(0, 40);
}

struct ShapeCase {
  const char* name;
  std::u16string logical;
  std::u16string display;  // expected code points, left to right
};

// Forms derived from the joining types: dual-joining letters take initial /
// medial / final / isolated forms, right-joining ones (alef, dal, thal, reh,
// zain, jeh, waw) only isolated / final and break the join to their left.
TEST(PersianShaper, JoinsAndReversesWords) {
  // In the first row meem is initial, reh final, hah initial, lam medial and heh final, then the
  // order is reversed. The zero-width non-joiner ends a join and is left out of the result; lam
  // and alef merge, so four letters can give three code points.
  const std::vector<ShapeCase> cases = {
      {"stage", u"\u0645\u0631\u062D\u0644\u0647", u"\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3"},
      {"sea: dal reh break joins", u"\u062F\u0631\u06CC\u0627", u"\uFE8E\uFBFE\uFEAD\uFEA9"},
      {"thal reh teh all isolated", u"\u0630\u0631\u062A", u"\uFE95\uFEAD\uFEAB"},
      {"peh yeh tcheh", u"\u067E\u06CC\u0686", u"\uFB7B\uFBFF\uFB58"},
      {"gaf reh gaf", u"\u06AF\u0631\u06AF", u"\uFB92\uFEAE\uFB94"},
      {"jeh alef lam heh", u"\u0698\u0627\u0644\u0647", u"\uFEEA\uFEDF\uFE8D\uFB8A"},
      {"keheh waw zain heh", u"\u06A9\u0648\u0632\u0647", u"\uFEE9\uFEAF\uFEEE\uFB90"},
      {"book", u"\u06A9\u062A\u0627\u0628", u"\uFE8F\uFE8E\uFE98\uFB90"},
      {"eye", u"\u0686\u0634\u0645", u"\uFEE2\uFEB8\uFB7C"},
      {"alef madda then beh", u"\u0622\u0628", u"\uFE8F\uFE81"},
      {"sky", u"\u0622\u0633\u0645\u0627\u0646", u"\uFEE5\uFE8E\uFEE4\uFEB3\uFE81"},
      {"zwnj breaks the join", u"\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645",
       u"\uFEE2\uFEEB\uFE8D\uFEEE\uFEA7\uFBFD\uFEE3"},
      {"lam alef ligature", u"\u0633\u0644\u0627\u0645", u"\uFEE1\uFEFC\uFEB3"},
      {"lone lam alef", u"\u0644\u0627", u"\uFEFB"},
      {"single yeh", u"\u06CC", u"\uFBFC"},
      {"single keheh", u"\u06A9", u"\uFB8E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ShapePersian(c.logical)), Hex(c.display)) << c.name;
  }
}

TEST(PersianShaper, NumbersAndLatinKeepTheirOrderInsidePersian) {
  // What follows the Persian word lands on its left, while digits and Latin letters keep their own
  // order. Each line is laid out by itself, so 12 stays on the second line.
  const std::u16string stage = u"\uFEEA\uFEE0\uFEA3\uFEAE\uFEE3";
  const std::u16string game = u"\uFBFC\uFEAF\uFE8E\uFE91";  // "بازی" shaped, reversed
  const std::vector<ShapeCase> cases = {
      {"ascii digits after", u"\u0645\u0631\u062D\u0644\u0647 12", u"12 " + stage},
      {"persian digits after", u"\u0645\u0631\u062D\u0644\u0647 \u06F1\u06F2", u"\u06F1\u06F2 " + stage},
      {"number first", u"12 \u0645\u0631\u062D\u0644\u0647", stage + u" 12"},
      {"latin word after", u"\u0628\u0627\u0632\u06CC abc", u"abc " + game},
      {"two lines", u"\u0645\u0631\u062D\u0644\u0647\n12", stage + u"\n12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(ShapePersian(c.logical)), Hex(c.display)) << c.name;
  }
}

TEST(PersianShaper, LatinAndDigitTextIsUnchanged) {
  // Persian digits alone do not trigger reordering, and brackets are not mirrored.
  for (const std::u16string text : {u"", u"Level 12", u"abc", u"123", u"x = (a + b)", u"\u06F1\u06F2\u06F3"}) {
    EXPECT_EQ(ShapePersian(text), text) << ToUtf8(text);
  }
}

}  // namespace
