// Spelling by taps: tray letters tapped one by one build the word that a
// tap on the label or a pause sends; a press that drags is still a swipe.
#include "engine/text/PersianShaper.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/play/CreatWordsLevel.h"
#include "game/save/SavedWords.h"
#include "tests/play/PlayFixture.h"

namespace {

// Level 1: the tray holds ا ب ر ا; بار ابر ربا are board words, را a bonus word.
// Each case is played with the finger held a few frames, and with a quick
// click that goes down and up within one frame.
class TapTest : public PlayFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    SaveProgress(1, 100);
    Play(PackWith(MakeLevel(u"ابرا", {u"بار", u"ابر", u"ربا"}, {u"را"})));
  }
  // A press and release on the letter, as a finger taps it.
  void TapLetter(int i) { TapWorld(TrayLetter(i).transform().position()); }
  void TapWorld(engine::Vec3 at) {
    const int heldFrames = GetParam();
    if (heldFrames == 0) {
      engine::InputState in;
      in.screenWidth = engine::Input::screenWidth();
      in.pointerPosition = engine::Camera::main()->WorldToScreenPoint(at);
      in.pointerDown = in.pointerUp = true;
      engine::Input::SetFrame(in);
      scene_->Step(1.f / 60);
      engine::Input::SetFrame(testsupport::NoInput(engine::Input::screenWidth()));
    } else {
      Hold(at, true);
      for (int k = 1; k < heldFrames; ++k) Hold(at);
      Release();
    }
    Steps(2);
  }
  engine::Vec3 Label() { return Controller().backWordText->gameObject().transform().position(); }
  WordCheck Outcome() {
    nlohmann::ordered_json s;
    Words().WriteState(s);
    return static_cast<WordCheck>(s["tureWord"].get<int32_t>());
  }
  // The pause that sends a tapped word, and a few frames after.
  void Pause() { Steps(static_cast<int>(ContorllerLevel::kTapSendPause * 60) + 3); }
};

TEST_P(TapTest, TappedLettersBuildTheWordAndAPauseSendsItToTheBoard) {
  TapLetter(1);
  TapLetter(0);
  TapLetter(2);
  EXPECT_EQ(Selected(), u"بار");
  EXPECT_EQ(Controller().wordTxet->text, engine::ShapePersian(u"بار"));
  // The line runs through the three letters and stops at the last one.
  ASSERT_EQ(Line().points.size(), 3u);
  EXPECT_EQ(Line().points[2], TrayLetter(2).transform().position());
  EXPECT_TRUE(Controller().TappedWordWaiting());
  EXPECT_EQ(Outcome(), kWordNotChecked);

  // The last letter tapped again comes off; an earlier one tapped stays.
  TapLetter(2);
  EXPECT_EQ(Selected(), u"با");
  EXPECT_FALSE(LetterAt(2).IsClicked);
  EXPECT_EQ(Line().points.size(), 2u);
  EXPECT_EQ(Controller().wordTxet->text, engine::ShapePersian(u"با"));
  TapLetter(1);
  EXPECT_EQ(Selected(), u"با");
  TapLetter(2);
  EXPECT_EQ(Selected(), u"بار");

  // Just short of the pause nothing is sent; at the pause the word is judged.
  Steps(static_cast<int>(ContorllerLevel::kTapSendPause * 60) - 10);
  EXPECT_EQ(Outcome(), kWordNotChecked);
  EXPECT_TRUE(Controller().TappedWordWaiting());
  Steps(15);
  EXPECT_EQ(Outcome(), kWordNewOnBoard);
  EXPECT_FALSE(Controller().TappedWordWaiting());
  const auto stored = SavedWords::LoadWordLevel();
  ASSERT_TRUE(stored.has_value());
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_EQ((*stored)[0]->word, u"بار");
  Steps(12);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(Line().points.empty());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(LetterAt(i).IsClicked) << i;
}

TEST_P(TapTest, ATapOnTheLabelSendsTheTappedWordIntoTheBank) {
  TapLetter(2);
  TapLetter(0);
  ASSERT_EQ(Selected(), u"را");
  // A tap that misses every letter and the label keeps the word.
  const engine::Vec3 middle = Controller().point->transform().position();
  ASSERT_FALSE(engine::Physics2D::Raycast({middle.x, middle.y}, {0, 0}));
  TapWorld(middle);
  EXPECT_EQ(Selected(), u"را");
  EXPECT_EQ(Outcome(), kWordNotChecked);
  EXPECT_TRUE(Controller().TappedWordWaiting());
  TapWorld(Label());
  EXPECT_EQ(Outcome(), kWordNewInBank);
  ASSERT_EQ(Controller().core.FoundBonusWords().size(), 1u);
  EXPECT_EQ(Controller().core.FoundBonusWords()[0], u"را");
  // Without a tapped word waiting, the label is tray space as before: an
  // empty press there is judged as the empty swipe.
  Steps(12);
  TapWorld(Label());
  EXPECT_EQ(Outcome(), kWordNotInLevel);
}

TEST_P(TapTest, APressThatDragsIsASwipeJudgedAtOnceOnRelease) {
  // After a tap, a press that drags carries on the same word and is judged
  // when the finger lifts, with no pause.
  TapLetter(1);
  Drag({0, 2});
  EXPECT_EQ(Selected(), u"بار");
  Release();
  EXPECT_EQ(Outcome(), kWordNewOnBoard);
  EXPECT_FALSE(Controller().TappedWordWaiting());
  Steps(12);
  // Onto another letter and back, lifted on the first: a swipe of one
  // letter, judged, not a tap.
  Drag({0, 1});
  Hold(TrayLetter(0).transform().position());
  ASSERT_EQ(Selected(), u"ا");
  Release();
  EXPECT_EQ(Outcome(), kWordNotInLevel);
  EXPECT_FALSE(Controller().TappedWordWaiting());
}

TEST_P(TapTest, AShuffleDropsTheTappedWord) {
  TapLetter(0);
  TapLetter(1);
  ASSERT_EQ(Selected(), u"اب");
  Click("moveButton");
  EXPECT_TRUE(Selected().empty());
  EXPECT_FALSE(Controller().TappedWordWaiting());
  Pause();
  EXPECT_EQ(Outcome(), kWordNotChecked);
}

INSTANTIATE_TEST_SUITE_P(HeldFrames, TapTest, ::testing::Values(0, 1, 3));

}  // namespace
