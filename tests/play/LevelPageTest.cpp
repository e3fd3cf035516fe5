// What the level page tells the player: the level in play, the price of a
// hint on its button, and the win card that opens a moment after the board
// is finished, with the reward beside its coin.
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/board/SlotLetter.h"
#include "game/shell/AnimtionWin.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

// Persian digits read back as a number; -1 when the text holds anything else.
long long ReadPersianNumber(const std::u16string& text) {
  if (text.empty()) return -1;
  long long n = 0;
  for (char16_t d : text) {
    if (d < 0x06F0 || d > 0x06F9) return -1;
    n = n * 10 + (d - 0x06F0);
  }
  return n;
}

class LevelPageTest : public PlayFixture {
 protected:
  engine::Text& TextOf(const std::string& name) { return *Named(name).GetComponent<engine::Text>(); }
};

TEST_F(LevelPageTest, TheLevelInPlayShowsInTheTopBarInPersian) {
  SaveProgress(11, 100);
  Play(PackAfter(11, MakeLevel(u"ابر", {u"ابر"})));
  engine::Text& label = TextOf("textLevelInPlay");
  EXPECT_EQ(label.text, engine::ShapePersian(u"مرحله ۱۲"));
  EXPECT_TRUE(label.gameObject().activeInHierarchy());
  // Clear of the settings button and the coins beside it.
  const ScreenBox box = ScreenRect(label.gameObject());
  EXPECT_FALSE(box.Overlaps(ScreenRect(Named("settingButton"))));
  EXPECT_FALSE(box.Overlaps(ScreenRect(Named("canvesScroe"))));
  EXPECT_TRUE(box.Inside({0, 0, engine::Camera::ScreenWidth(), engine::Camera::kScreenHeight}));

  Swipe({0, 1, 2});
  Click("buttonNextLevel");
  Steps(70);
  ASSERT_EQ(Controller().levelNumber, 12);
  EXPECT_EQ(label.text, engine::ShapePersian(u"مرحله ۱۳"));
}

// The number on the hint button is what a letter costs.
TEST_F(LevelPageTest, TheHintButtonShowsThePriceAPressCosts) {
  SaveProgress(11, 100);
  Play(PackAfter(11, MakeLevel(u"ابر", {u"ابر"})));
  const long long shown = ReadPersianNumber(TextOf("textHintPrice").text);
  ASSERT_GT(shown, 0) << "the price is written in Persian digits";
  EXPECT_TRUE(Named("textHintPrice").activeInHierarchy());
  Click("hintButton");
  EXPECT_EQ(Controller().coin, 100 - shown);
}

// The tutorial's first hint (the hint help of the fifth level) is not free:
// the button it points at shows the price, and the press costs that much.
TEST_F(LevelPageTest, TheTutorialsFirstHintShowsItsPrice) {
  SaveProgress(4, 100);
  Play(PackAfter(4, MakeLevel(u"ابر", {u"ابر", u"بر"})));
  Steps(90);  // the help opens a second after the level
  ASSERT_TRUE(Named("diplayeButtonHelpeTutorialHint").activeInHierarchy());
  const long long shown = ReadPersianNumber(TextOf("textHintPrice").text);
  ASSERT_EQ(shown, Controller().costOfLetters);
  EXPECT_TRUE(Named("textHintPrice").activeInHierarchy());
  Click("hintButton");
  EXPECT_EQ(Controller().coin, 100 - shown);
}

// The finished board stays in sight a moment: the win layer comes over the
// tray at once (so that nothing beneath takes the pointer) but barely
// tinted, and the card opens 0.8 s after the last letters show, over the
// tray and clear of the board's rows, its coin flight starting from it.
TEST_F(LevelPageTest, TheWinCardOpensAMomentAfterTheFinishedBoard) {
  SaveProgress(1, 100);
  Play(PackWith(MakeLevel(u"ابر", {u"بار", u"ابر"})));
  AnimtionWin& flight = *Linker().animtionWin;
  engine::GameObject& card = *Controller().winPage;
  const engine::Image& shade = *Controller().canvasWinPage->GetComponent<engine::Image>();
  const float fullShade = shade.color.a;
  Swipe({1, 0, 2});
  Drag({0, 1, 2});
  Release();
  Steps(13);  // the last letters show: the win
  ASSERT_TRUE(Controller().canvasWinPage->activeInHierarchy());
  // Sampled through the pause: the card closed, the board lit, no flight.
  for (int f = 0; f < 45; ++f) {
    SCOPED_TRACE(f);
    EXPECT_LT(card.transform().localScale.x, 1e-5f);
    EXPECT_LT(shade.color.a, 0.1f);
    EXPECT_FALSE(flight.bonusCoinin->activeSelf());
    Steps(1);
  }
  Steps(3 + 18);  // 0.8 s, then the card's 0.3 s
  EXPECT_FLOAT_EQ(card.transform().localScale.x, 1);
  EXPECT_NEAR(shade.color.a, fullShade, 1e-4);
  EXPECT_TRUE(flight.bonusCoinin->activeSelf());
  const engine::Vec3 coin = Controller().prtecleBouseCoin->transform().position();
  EXPECT_LT(engine::Vec3::Distance(flight.bonusCoinin->transform().position(), coin), 0.05f)
      << "the flying coin rises from the card's coin";

  // The card leaves the finished rows in sight.
  const ScreenBox cardBox = ScreenRect(card);
  for (int r = 0; r < 2; ++r) EXPECT_FALSE(cardBox.Overlaps(ScreenRect(Row(r).gameObject()))) << r;
  // The "+N" sits right beside the coin it belongs to, on its line.
  const ScreenBox reward = ScreenRect(Controller().textRewardWin->gameObject());
  const ScreenBox coinBox = ScreenRect(*Controller().prtecleBouseCoin);
  EXPECT_EQ(Controller().textRewardWin->alignment, engine::TextAnchor::MiddleRight) << "drawn up against the coin";
  EXPECT_GE(coinBox.x0 - reward.x1, -1);
  EXPECT_LE(coinBox.x0 - reward.x1, 20);
  EXPECT_NEAR((reward.y0 + reward.y1) / 2, (coinBox.y0 + coinBox.y1) / 2, 1);
  EXPECT_TRUE(coinBox.Inside(cardBox));
  EXPECT_TRUE(reward.Inside(cardBox));
}

}  // namespace
