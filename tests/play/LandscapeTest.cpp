// The level on a screen held sideways: the board beside the tray, nothing
// over anything else or off the screen, buttons a thumb can hit on a phone,
// and a turn in the middle of a word that loses nothing.
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "game/scene/LevelLayout.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

struct Output {
  int w, h;  // output pixels (for a phone, CSS pixels)
};

class LandscapeTest : public PlayFixture {
 protected:
  // The output turns or is resized; the layout follows on the next frame.
  void Turn(Output o) {
    engine::Input::SetFrame(testsupport::NoInput(engine::ReferenceWidthFor(o.w, o.h)));
    Steps(2);
  }
  // A level with a full tray of seven letters and six board words.
  void PlayBigLevel() {
    SaveProgress(11, 500);
    Play(PackAfter(11, MakeLevel(u"کتابدار", {u"کتاب", u"دار", u"باد", u"تاب", u"کار", u"تابدار"})));
  }
  static ScreenBox Screen() { return {0, 0, engine::Camera::ScreenWidth(), engine::Camera::kScreenHeight}; }
  // A world object's square of `side` world units around its position.
  static ScreenBox WorldSquare(const engine::GameObject& g, float side) {
    const engine::Vec3 c = engine::Camera::main()->WorldToScreenPoint(g.transform().position());
    const float half = side * engine::Camera::main()->PixelsPerUnit() / 2;
    return {c.x - half, c.y - half, c.x + half, c.y + half};
  }
  ScreenBox TrayRing() { return WorldSquare(Named("trayBack"), 4.7f); }
  // Where the finger takes a tray letter: its collider's square.
  ScreenBox LetterTouch(int i) {
    engine::GameObject& g = TrayLetter(i);
    const auto* box = g.GetComponent<engine::BoxCollider2D>();
    return WorldSquare(g, box->size.x * g.transform().localScale.x);
  }
  // The board's rectangle and the owl's, which stands on its corner.
  ScreenBox BoardArea() {
    ScreenBox b = ScreenRect(Named("boradGame"));
    b.Add(ScreenRect(Named("ashghe")));
    return b;
  }
};

// The tray's column: the ring, the word label, and the buttons beside it.
const char* const kTrayColumn[] = {"backWordText", "hintButton", "moveButton", "ghandon", "buttonAdditionalWord"};
const char* const kTopBar[] = {"settingButton", "textLevelInPlay", "canvesScroe"};

TEST_F(LandscapeTest, AtEachWideShapeTheBoardAndTheTrayLieSideBySideOnTheScreen) {
  PlayBigLevel();
  Named("ghandon").SetActive(true);
  Named("buttonAdditionalWord").SetActive(true);
  // A phone held sideways, a desktop window at 16:9 and at 4:3, one barely
  // wider than tall, and one wider than any phone (bars at its sides).
  for (Output o : {Output{844, 390}, Output{1920, 1080}, Output{1024, 768}, Output{1000, 900}, Output{3000, 1000}}) {
    SCOPED_TRACE(std::to_string(o.w) + "x" + std::to_string(o.h));
    Turn(o);
    const ScreenBox screen = Screen();
    ASSERT_GT(screen.x1, engine::kUprightReferenceWidth) << "the screen is wide";
    const ScreenBox board = BoardArea(), ring = TrayRing();
    EXPECT_TRUE(board.Inside(screen)) << board.x0 << "," << board.y0 << " " << board.x1 << "," << board.y1 << " in "
                                      << screen.x1;
    EXPECT_TRUE(ring.Inside(screen));
    // The board on the left, the whole tray column on the right of it.
    EXPECT_LT(board.x1, ring.x0);
    for (const char* name : kTrayColumn) {
      const ScreenBox b = ScreenRect(Named(name));
      EXPECT_TRUE(b.Inside(screen)) << name;
      EXPECT_FALSE(b.Overlaps(board)) << name;
    }
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(LetterTouch(i).Inside(ring)) << "letter " << i;
    // The word label above the letters, clear of all of them.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(ScreenRect(Named("backWordText")).Overlaps(LetterTouch(i)));
    // The top bar: on the screen, over nothing of the board's rows or the
    // tray's column, and its pieces apart.
    for (const char* name : kTopBar) {
      const ScreenBox b = ScreenRect(Named(name));
      EXPECT_TRUE(b.Inside(screen)) << name;
      EXPECT_FALSE(b.Overlaps(ScreenRect(Named("boradGame")))) << name;
      EXPECT_FALSE(b.Overlaps(ring)) << name;
      for (const char* column : kTrayColumn) EXPECT_FALSE(b.Overlaps(ScreenRect(Named(column)))) << name << " " << column;
      for (const char* other : kTopBar) {
        if (other == name) continue;
        EXPECT_FALSE(b.Overlaps(ScreenRect(Named(other)))) << name << " " << other;
      }
    }
    EXPECT_FALSE(ScreenRect(Named("settingButton")).Overlaps(ScreenRect(Named("ashghe"))));
  }
}

TEST_F(LandscapeTest, OnAPhoneHeldSidewaysEveryButtonOfTheLevelIsAThumbWide) {
  PlayBigLevel();
  Named("ghandon").SetActive(true);
  Named("buttonAdditionalWord").SetActive(true);
  // Phones held sideways, in CSS px (at any density): the screen's 1920
  // reference pixels are the phone's height. The smallest is the smallest
  // the browser page lets play sideways (below it asks to turn upright).
  for (Output o : {Output{844, 390}, Output{915, 412}, Output{810, 385}}) {
    SCOPED_TRACE(std::to_string(o.w) + "x" + std::to_string(o.h));
    Turn(o);
    const float cssPerReference = static_cast<float>(o.h) / engine::Camera::kScreenHeight;
    auto css = [&](const ScreenBox& b) { return std::min(b.Width(), b.Height()) * cssPerReference; };
    for (int i = 0; i < 7; ++i) EXPECT_GE(css(LetterTouch(i)), 44) << "letter " << i;
    Click("settingButton");  // the toolbar's buttons too, once it has opened
    Steps(60);
    for (const char* name : {"hintButton", "moveButton", "ghandon", "buttonAdditionalWord", "settingButton",
                             "musicButton", "SoundButton", "buttonExitLevel"})
      EXPECT_GE(css(ScreenRect(Named(name))), 44) << name;
    Click("settingButtonBack");
    Steps(60);
  }
  // The buttons hit where they are drawn: a press at the centre reaches it.
  Click("hintButton");
  EXPECT_EQ(Controller().coin, 500 - Controller().costOfLetters);
}

TEST_F(LandscapeTest, SidewaysTheWelcomeShowsWholeAndItsOwlKeepsClearOfTheTopBar) {
  Play(PackAfter(0, MakeLevel(u"باد", {u"باد", u"اب"})));
  Steps(200);  // the welcome comes 2 s after the level opens
  ASSERT_TRUE(Named("pageWelcomeOne").activeInHierarchy());
  ASSERT_TRUE(Named("ashighCharcter").activeInHierarchy());
  for (Output o : {Output{844, 390}, Output{810, 385}, Output{1280, 720}, Output{1024, 768}, Output{3000, 1000}}) {
    SCOPED_TRACE(std::to_string(o.w) + "x" + std::to_string(o.h));
    Turn(o);
    const ScreenBox owl = ScreenRect(Named("ashighCharcter"));
    EXPECT_TRUE(ScreenRect(Named("pageWelcomeOne")).Inside(Screen()));
    EXPECT_TRUE(owl.Inside(Screen()));
    // Over what of the top bar shows (the settings button is away while
    // the welcome is up).
    for (const char* name : kTopBar) {
      if (!Named(name).activeInHierarchy()) continue;
      EXPECT_FALSE(owl.Overlaps(ScreenRect(Named(name)))) << name;
    }
    EXPECT_TRUE(Named("textLevelInPlay").activeInHierarchy());
    // It stands on the page, as upright.
    EXPECT_TRUE(owl.Overlaps(ScreenRect(Named("pageWelcomeOne"))));
  }
}

TEST_F(LandscapeTest, TheHandsOfTheButtonHelpsPointAtTheButtonsUprightAndSideways) {
  // Level 5 shows the hint button's help, level 6 the move button's.
  for (const auto& [level, hand] : {std::pair{4, "handTwo"}, std::pair{5, "handOne"}}) {
    SCOPED_TRACE(level);
    SaveProgress(level, 500);
    Play(PackAfter(level, MakeLevel(u"باد", {u"باد", u"اب"})));
    Steps(150);
    ASSERT_TRUE(Named(hand).activeInHierarchy());
    for (Output o : {Output{390, 844}, Output{844, 390}, Output{1280, 720}, Output{1024, 768}}) {
      SCOPED_TRACE(std::to_string(o.w) + "x" + std::to_string(o.h));
      Turn(o);
      Steps(100);  // a whole bounce, down and up
      const ScreenBox h = ScreenRect(Named(hand)), hint = ScreenRect(Named("hintButton")),
                      move = ScreenRect(Named("moveButton"));
      // Just left of the column of the two buttons, at their heights.
      EXPECT_LT(h.x1, hint.x0);
      EXPECT_GT(h.x1, hint.x0 - 0.5f * hint.Width());
      const float y = (h.y0 + h.y1) / 2;
      EXPECT_GE(y, (move.y0 + move.y1) / 2 - 1);
      EXPECT_LE(y, (hint.y0 + hint.y1) / 2 + 1);
    }
  }
}

// What can show while a level is open: the level page, the tutorial's pages,
// the win card, the leave-level question, the low-coin and bank pages and
// the last level's message.
const char* const kLevelPages[] = {"pageGameLevel",        "panleTutorial",        "canvasWinPage",    "panleCloseGame",
                                   "panleMassegeLowCoin", "panleAdditionalWords", "massegeFinalLevel"};

void EachButtonUnder(engine::GameObject& g, const std::function<void(engine::GameObject&)>& f) {
  if (g.GetComponent<engine::Button>()) f(g);
  for (const auto& child : g.children()) EachButtonUnder(*child, f);
}

TEST_F(LandscapeTest, OnAPhoneHeldSidewaysEveryButtonOfTheLevelsPagesIsAThumbWide) {
  PlayBigLevel();
  for (Output o : {Output{844, 390}, Output{810, 385}, Output{915, 412}}) {
    SCOPED_TRACE(std::to_string(o.w) + "x" + std::to_string(o.h));
    Turn(o);
    const float zoom = scene_->FindComponent<scene_parts::LevelPageLayout>()->view().zoom;
    const float cssPerUnit = static_cast<float>(o.h) / engine::Camera::kScreenHeight * zoom;
    Click("settingButton");  // its other face scales in as the toolbar opens
    Steps(60);
    std::set<std::string> seen;
    for (const char* page : kLevelPages) {
      // Each at the size it has once its page is open (pages and bars
      // scale in from nothing).
      EachButtonUnder(Named(page), [&](engine::GameObject& b) {
        const engine::Transform& t = b.transform();
        const float side = std::min(t.sizeDelta.x * std::abs(t.localScale.x), t.sizeDelta.y * std::abs(t.localScale.y));
        EXPECT_GE(side * cssPerUnit, 44) << page << " " << b.name;
        seen.insert(b.name);
      });
    }
    for (const char* name : {"hintButton", "buttonClosePageTwo", "buttonNextLevel", "buttonYesExitLevel",
                             "buttonCloseLowCoin", "buttonBankPayout", "buttonCloseFinalLevel"})
      EXPECT_TRUE(seen.count(name)) << name << " was looked at";
    Click("settingButtonBack");
    Steps(60);
  }
}

TEST_F(LandscapeTest, ATurnInTheMiddleOfAWordKeepsTheWordAndTheBoard) {
  PlayBigLevel();
  Swipe({0, 1, 2, 3});  // کتاب
  ASSERT_TRUE(Row(0).isShowWord || Row(1).isShowWord || Row(2).isShowWord) << "a first word found upright";
  const engine::Vec3 boardUpright = Named("boradGame").transform().localPosition;
  const engine::Vec3 hintUpright = Named("hintButton").transform().localPosition;

  // د ا ر begun upright, the phone turned with the finger down, finished
  // sideways.
  Drag({4, 3, 5});
  Turn({844, 390});
  ASSERT_TRUE(scene_->FindComponent<scene_parts::LevelPageLayout>()->view().wide);
  EXPECT_EQ(Selected(), u"دا");
  Hold(TrayLetter(6).transform().position());
  Hold(TrayLetter(6).transform().position());
  Release();
  Steps(12);
  int found = 0;
  for (int r = 0; r < 6; ++r) found += Row(r).isShowWord ? 1 : 0;
  EXPECT_EQ(found, 2) << "the word spelled across the turn is found, the first one still shown";

  // Upright again: every piece is back where the portrait design has it.
  Turn({390, 844});
  EXPECT_FALSE(scene_->FindComponent<scene_parts::LevelPageLayout>()->view().wide);
  EXPECT_EQ(Named("boradGame").transform().localPosition, boardUpright);
  EXPECT_EQ(Named("boradGame").transform().localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(Named("hintButton").transform().localPosition, hintUpright);
  EXPECT_EQ(engine::Camera::main()->orthographicSize, 5);
}

TEST_F(LandscapeTest, AwayFromTheLevelTheMenuIsTheUprightColumnInTheMiddle) {
  PlayBigLevel();
  Turn({844, 390});
  ASSERT_TRUE(scene_->FindComponent<scene_parts::LevelPageLayout>()->view().wide);
  Click("settingButton");
  Click("buttonExitLevel");
  Click("buttonYesExitLevel");  // the dialog opens in the middle of the wide view
  Steps(120);
  ASSERT_FALSE(Named("pageGameLevel").activeInHierarchy()) << "back on the menu";
  EXPECT_FALSE(scene_->FindComponent<scene_parts::LevelPageLayout>()->view().wide);
  // The menu's start button sits in the middle of the wide screen.
  const ScreenBox start = ScreenRect(Named("buttonLevel"));
  EXPECT_NEAR((start.x0 + start.x1) / 2, engine::Camera::ScreenWidth() / 2, 1);
  EXPECT_TRUE(start.Inside(Screen()));
}

}  // namespace
