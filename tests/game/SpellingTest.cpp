#include <gtest/gtest.h>

#include "engine/text/Utf.h"
#include "game/data/Spelling.h"

namespace {

struct Spelled {
  const char16_t* written;
  const char16_t* bare;   // what a tray spells
  const char16_t* tiles;  // what the board's cells show
};

class SpellingTest : public ::testing::TestWithParam<Spelled> {};

TEST_P(SpellingTest, AWrittenWordHasOneTilePerBareLetter) {
  const Spelled& s = GetParam();
  EXPECT_EQ(spelling::BareLetters(s.written), s.bare) << engine::ToUtf8(s.written);
  EXPECT_EQ(spelling::TileLetters(s.written), s.tiles) << engine::ToUtf8(s.written);
  EXPECT_EQ(spelling::TileLetters(s.written).size(), spelling::BareLetters(s.written).size());
}

INSTANTIATE_TEST_SUITE_P(
    Words, SpellingTest,
    ::testing::Values(Spelled{u"کتاب", u"کتاب", u"کتاب"}, Spelled{u"آب", u"اب", u"آب"},
                      Spelled{u"بی\u200Cقرار", u"بیقرار", u"بیقرار"},  // the ZWNJ is no cell
                      Spelled{u"لطفاً", u"لطفا", u"لطف\uFD3D"},        // اً is one tile
                      Spelled{u"تأثیر", u"تاثیر", u"تأثیر"}, Spelled{u"مسئله", u"مسیله", u"مسئله"},
                      Spelled{u"مؤدب", u"مودب", u"مؤدب"}, Spelled{u"", u"", u""},
                      // A mark with no letter before it stands for nothing.
                      Spelled{u"\u064Bبا", u"با", u"با"}));

}  // namespace
