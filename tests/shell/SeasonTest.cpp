#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/ChangeSeason.h"
#include "game/shell/ScrollSeasonGame.h"
#include "game/shell/SeasonGame.h"
#include "game/shell/SelectBackgruondeMainMune.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Pointer.h"
#include "tests/support/ScreenRect.h"

namespace {

class SeasonTest : public ShellFixture {
 protected:
  ChangeSeason& Season() { return *scene_->FindComponent<ChangeSeason>(); }
  SelectBackgruondeMainMune& Menu() { return *Linker().SelectBackgruondeMainMune; }
  std::string BoardPicture() { return Season().BackgroundBorad->sprite.name; }
  engine::Scrollbar& Bar() { return *scene_->FindComponent<ScrollSeasonGame>()->scrollbar; }
  void Finger(bool held, engine::Vec3 world = {}, bool down = false) {
    engine::InputState in;
    in.pointerHeld = held;
    in.pointerDown = down;
    in.pointerUp = !held;
    in.pointerPosition = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::SetFrame(in);
    scene_->Step(1.f / 60);
    engine::Input::SetFrame(engine::InputState{});
  }

  std::string Card(int i) { return "season_card_" + std::to_string(i); }
  bool NoteShown(int i) { return Active("seasonNote_" + std::to_string(i)); }
  std::u16string NoteText(int i) {
    return Named("seasonNoteText_" + std::to_string(i)).GetComponent<engine::Text>()->text;
  }
  bool Locked(int i) { return Active("seasonLock_" + std::to_string(i)); }
  int NotesShown() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += NoteShown(i) ? 1 : 0;
    return n;
  }
  // A finger on the strip through the interface, as in the window: down at
  // `from` (reference screen), ten moves to `by` pixels to the right, up
  // there; then the strip is left to settle for `settle` frames.
  void Drag(engine::Vec3 from, float by, int settle = 150) {
    engine::InputState in;
    in.pointerPosition = from;
    in.pointerDown = in.pointerHeld = true;
    testsupport::PointerFrame(*scene_, in);
    in.pointerDown = false;
    for (int k = 1; k <= 10; ++k) {
      in.pointerPosition = {from.x + by * k / 10, from.y, 0};
      testsupport::PointerFrame(*scene_, in);
    }
    in.pointerHeld = false;
    in.pointerUp = true;
    testsupport::PointerFrame(*scene_, in);
    Steps(settle);
  }
  // Brings card i to the middle of the strip by dragging a page at a time.
  void DragToCard(int i) {
    const engine::Vec3 centre = engine::EventSystem::ScreenCentre(Named("seasonStrip"));
    for (int k = 0; k < i; ++k) Drag(centre, 560);
  }
};

struct SeasonCase {
  int level;
  std::optional<int> picture;  // none: the row leaves everything as it was
  int reward;
  bool setsAddition;
};

TEST_F(SeasonTest, TheSeasonTableAndItsEdges) {
  StartOn(0, 2);
  const SeasonCase cases[] = {
      {-1, 0, 10, true},  {0, 0, 10, true},   {99, 0, 10, true},   {100, 1, 20, false},
      {199, 1, 20, false}, {200, 2, 30, false}, {300, 3, 40, false}, {399, 3, 40, false},
      {400, 4, 40, false}, {999, 4, 40, false}, {1000, {}, 0, false}, {5000, {}, 0, false},
  };
  for (const SeasonCase& c : cases) {
    SCOPED_TRACE(c.level);
    Season().BackgroundBorad->sprite = engine::PictureRef{"scene_picture"};
    Controller().rewardLevel = 7;
    Controller().rewardAddition = 5;
    Controller().costOfLetters = 3;
    Season().ChangeBackgroundBorad(c.level);
    if (!c.picture) {
      EXPECT_EQ(BoardPicture(), "scene_picture");
      EXPECT_EQ(Controller().rewardLevel, 7);
      EXPECT_EQ(Controller().costOfLetters, 3);
    } else {
      EXPECT_EQ(BoardPicture(), "board_season_" + std::to_string(*c.picture));
      EXPECT_EQ(Controller().rewardLevel, c.reward);
      EXPECT_EQ(Controller().costOfLetters, 40);
    }
    EXPECT_EQ(Controller().rewardAddition, c.setsAddition ? 40 : 5);
  }
}

TEST_F(SeasonTest, AMissingBoardPictureIsLoggedAndTheValuesStillSet) {
  StartOn(0, 2);
  Season().spritesBackgroundBorad.resize(2);
  Season().BackgroundBorad->sprite = engine::PictureRef{"scene_picture"};
  Season().ChangeBackgroundBorad(450);
  EXPECT_EQ(BoardPicture(), "scene_picture");
  EXPECT_EQ(Controller().rewardLevel, 40);
  EXPECT_TRUE(LogHas("season board picture 4 is missing (2 pictures)"));
}

TEST_F(SeasonTest, TheSeasonOfTheStartLevelHoldsForTheWholeRun) {
  StartOn(100, 4);
  EXPECT_EQ(BoardPicture(), "board_season_1");
  EXPECT_EQ(Controller().rewardLevel, 20);

  StartOn(98, 103, 100);
  EXPECT_EQ(BoardPicture(), "board_season_0");
  Click("buttonLevel");
  Steps(1);
  for (int level = 98; level <= 102; ++level) {
    ASSERT_EQ(Controller().levelNumber, level);
    EXPECT_EQ(Controller().rewardLevel, 10);
    EXPECT_EQ(BoardPicture(), "board_season_0");
    WinCurrent();
    EXPECT_EQ(Controller().coin, 100 + 10 * (level - 97));
    if (level < 102) {
      Click("buttonNextLevel");
      Seconds(1.1f);
    }
  }
}

TEST_F(SeasonTest, TheMenuBackgroundChangesOnlyStrictlyInsideItsBands) {
  StartOn(0, 2);
  // The scene's first state: the first background alone.
  EXPECT_TRUE(Menu().shahadari->activeSelf());
  EXPECT_FALSE(Menu().elgoli->activeSelf());
  struct Case {
    int level;
    bool shahadari, elgoli, kandovan;  // after the call, from all three hidden
  };
  const Case cases[] = {
      {0, false, false, false},   {1, true, false, false},    {499, true, false, false},
      {500, false, false, false}, {501, false, true, false},  {999, false, true, false},
      {1000, false, false, false}, {1001, false, false, true}, {1500, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Menu().shahadari->SetActive(false);
    Menu().elgoli->SetActive(false);
    Menu().kandovan->SetActive(false);
    Menu().arasbaran->SetActive(true);
    Menu().ChangeBackgroundMainMune(c.level);
    EXPECT_EQ(Menu().shahadari->activeSelf(), c.shahadari);
    EXPECT_EQ(Menu().elgoli->activeSelf(), c.elgoli);
    EXPECT_EQ(Menu().kandovan->activeSelf(), c.kandovan);
    EXPECT_TRUE(Menu().arasbaran->activeSelf());
  }
  // From the scene's state, 501 swaps the first background for the second.
  Menu().shahadari->SetActive(true);
  Menu().elgoli->SetActive(false);
  Menu().ChangeBackgroundMainMune(501);
  EXPECT_FALSE(Menu().shahadari->activeSelf());
  EXPECT_TRUE(Menu().elgoli->activeSelf());
}

TEST_F(SeasonTest, TheStartLevelChoosesTheMenuBackground) {
  StartOn(501, 502);
  EXPECT_FALSE(Menu().shahadari->activeSelf());
  EXPECT_TRUE(Menu().elgoli->activeSelf());
}

TEST_F(SeasonTest, ReleasedStripGlidesToTheNearestPageEachFrame) {
  StartOn(0, 2);
  EXPECT_FLOAT_EQ(Bar().value, 0);
  const std::vector<float>& pages = scene_->FindComponent<ScrollSeasonGame>()->PagePositions();
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_FLOAT_EQ(pages[1], 0.25f);
  EXPECT_FLOAT_EQ(pages[4], 1);

  // Let go at 0.6: pulled 10 % of the way to 0.5 every frame.
  Bar().value = 0.6f;
  Finger(true, {0, -4.5f, 0}, true);
  Finger(false);
  EXPECT_NEAR(Bar().value, 0.59f, 1e-5);
  Steps(120);
  EXPECT_NEAR(Bar().value, 0.5f, 1e-3);

  // Let go exactly between two pages: nothing pulls.
  Bar().value = 0.625f;
  Finger(true, {0, -4.5f, 0}, true);
  Finger(false);
  Steps(30);
  EXPECT_FLOAT_EQ(Bar().value, 0.625f);
}

TEST_F(SeasonTest, DraggingTheStripToTheRightTurnsThePage) {
  StartOn(0, 2);
  engine::GameObject& strip = Named("seasonStrip");
  const engine::Vec3 centre = strip.transform().position();
  const float page = 560.f / 192.f;  // one page in world units
  // Right to left: the second season waits on the left of the first, and
  // a drag to the right brings it in.
  EXPECT_NEAR(Named("season_0").transform().position().x, centre.x, 3e-2);
  EXPECT_NEAR(Named("season_1").transform().position().x, centre.x - page, 3e-2);
  Finger(true, centre, true);
  for (int k = 1; k <= 10; ++k) Finger(true, {centre.x + 0.07f * page * k, centre.y, 0});
  EXPECT_NEAR(Bar().value, 0.7f * 0.25f, 1e-3);
  Finger(false);
  Steps(120);
  EXPECT_NEAR(Bar().value, 0.25f, 1e-3);
  // The second page sits in the middle of the strip.
  EXPECT_NEAR(Named("season_1").transform().position().x, centre.x, 3e-2);
  // Its dot is lit, the second from the right, as the cards run.
  std::vector<std::pair<float, std::string>> dots;  // screen x, picture
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& dot = Named("seasonDot_" + std::to_string(i));
    dots.emplace_back(dot.transform().position().x, dot.GetComponent<engine::Image>()->sprite.name);
  }
  std::sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(dots[static_cast<size_t>(i)].second, i == 1 ? "wheel_light_on" : "wheel_light_off") << i;
}

TEST_F(SeasonTest, EachCardNamesItsLevelsAndThePlayersProgressInThem) {
  StartOn(150, 330);  // on level 151 of a pack of 330
  Steps(1);
  auto text = [&](const std::string& name) { return Named(name).GetComponent<engine::Text>()->text; };
  const struct {
    int card;
    std::u16string levels, progress;
  } cases[] = {
      {0, u"مرحلهٔ ۱ تا ۱۰۰", u"۱۰۰ از ۱۰۰"},
      {1, u"مرحلهٔ ۱۰۱ تا ۲۰۰", u"۵۰ از ۱۰۰"},
      {2, u"مرحلهٔ ۲۰۱ تا ۳۰۰", u"هنوز باز نشده"},  // not reached: locked
      {3, u"مرحلهٔ ۳۰۱ تا ۳۳۰", u"هنوز باز نشده"},  // the pack ends inside it
      {4, u"به‌زودی", u""},                        // no level yet
  };
  for (const auto& c : cases) {
    const std::string i = std::to_string(c.card);
    EXPECT_EQ(text("seasonLevels_" + i), engine::ShapePersian(c.levels)) << c.card;
    EXPECT_EQ(text("seasonProgress_" + i), c.progress.empty() ? u"" : engine::ShapePersian(c.progress)) << c.card;
    // A season not reached has its lock and a dimmed picture.
    const bool locked = c.card >= 2;
    EXPECT_EQ(Locked(c.card), locked) << c.card;
    const engine::Color tint = Named(Card(c.card)).GetComponent<engine::Image>()->color;
    EXPECT_EQ(tint == engine::Color::White(), !locked) << c.card;
  }
}

TEST_F(SeasonTest, ATapOnACardSaysItsLevelsOrFromWhichLevelItOpens) {
  const struct {
    int stored, pack, card;
    std::u16string says;
  } cases[] = {
      {0, 330, 0, u"مرحلهٔ ۱ تا ۱۰۰"},
      {0, 330, 1, u"از مرحلهٔ ۱۰۱ باز می‌شود"},
      {150, 330, 1, u"مرحلهٔ ۱۰۱ تا ۲۰۰"},
      {150, 330, 3, u"از مرحلهٔ ۳۰۱ باز می‌شود"},
      {249, 250, 2, u"مرحلهٔ ۲۰۱ تا ۲۵۰"},  // the pack ends inside it
      {150, 330, 4, u"مرحله‌های این فصل به‌زودی می‌آید"},
      {999, 1200, 4, u"مرحلهٔ ۴۰۱ تا ۱۲۰۰"},  // the last season runs to the pack's end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " card " + std::to_string(c.card));
    StartOn(c.stored, c.pack);
    DragToCard(c.card);
    ASSERT_EQ(NotesShown(), 0);
    ASSERT_TRUE(testsupport::Tap(*scene_, Card(c.card)));
    EXPECT_TRUE(NoteShown(c.card));
    EXPECT_EQ(NoteText(c.card), engine::ShapePersian(c.says));
    EXPECT_EQ(NotesShown(), 1);
    // The note goes by itself; the strip stayed on the card.
    Seconds(SeasonGame::kNoteSeconds + 0.1f);
    EXPECT_FALSE(NoteShown(c.card));
    EXPECT_NEAR(Bar().value, 0.25f * c.card, 1e-3);
  }
}

TEST_F(SeasonTest, ATapOnTheCardBesideBringsItInAndAnotherTapMovesTheNote) {
  StartOn(120, 330);
  Steps(1);
  ASSERT_TRUE(testsupport::Tap(*scene_, Card(0)));
  EXPECT_TRUE(NoteShown(0));
  // The second card peeks in on the left; a tap on what shows of it.
  const ScreenBox second = ScreenRect(Named(Card(1)));
  ASSERT_LT(second.x0, 0);
  testsupport::TapAt(*scene_, {second.x1 - 40, (second.y0 + second.y1) / 2, 0});
  EXPECT_FALSE(NoteShown(0));
  EXPECT_TRUE(NoteShown(1));
  EXPECT_EQ(NoteText(1), engine::ShapePersian(u"مرحلهٔ ۱۰۱ تا ۲۰۰"));
  Steps(120);
  EXPECT_NEAR(Bar().value, 0.25f, 1e-3);
}

TEST_F(SeasonTest, ADragSnapsAsBeforeAndIsNoTap) {
  StartOn(0, 330);
  Steps(1);
  // The finger goes down on the first card and carries it 0.7 of a page:
  // it is lifted over the same card, which is still no tap.
  const engine::Vec3 onCard = engine::EventSystem::ScreenCentre(Named(Card(0)));
  Drag(onCard, 0.7f * 560);
  EXPECT_EQ(NotesShown(), 0);
  EXPECT_NEAR(Bar().value, 0.25f, 1e-3);
  // A nudge just past a tap's reach does not tap either, and the strip
  // goes back to the page it was on.
  Drag(engine::EventSystem::ScreenCentre(Named(Card(1))), ScrollSeasonGame::kTapSlop + 8);
  EXPECT_EQ(NotesShown(), 0);
  EXPECT_NEAR(Bar().value, 0.25f, 1e-3);
  // Within it, the press is a tap.
  Drag(engine::EventSystem::ScreenCentre(Named(Card(1))), ScrollSeasonGame::kTapSlop - 8, 0);
  EXPECT_TRUE(NoteShown(1));
  Steps(150);
  EXPECT_NEAR(Bar().value, 0.25f, 1e-3);
}

TEST_F(SeasonTest, TheLockedLookFollowsTheStoredLevel) {
  StartOn(99, 330);
  Steps(1);
  EXPECT_FALSE(Locked(0));
  EXPECT_TRUE(Locked(1));
  WinCurrent();  // level 100 won: the next run starts on 101
  Restart();
  Steps(1);
  EXPECT_FALSE(Locked(1));
  EXPECT_TRUE(Locked(2));
  DragToCard(1);
  ASSERT_TRUE(testsupport::Tap(*scene_, Card(1)));
  EXPECT_EQ(NoteText(1), engine::ShapePersian(u"مرحلهٔ ۱۰۱ تا ۲۰۰"));
}

TEST_F(SeasonTest, ATapUnderTheWheelReachesNoCard) {
  wheelSpunToday_ = false;  // the daily wheel opens over the menu
  StartOn(0, 330);
  Seconds(1.5f);
  ASSERT_TRUE(Active("panleWheelOfLuck"));
  EXPECT_FALSE(testsupport::Tap(*scene_, Card(0)));
  EXPECT_EQ(NotesShown(), 0);
}

TEST(SeasonStrip, OnePageNeverSnaps) {
  engine::Scene scene;
  engine::GameObject& strip = scene.CreateObject("strip");
  scene.CreateObject("page", &strip);
  auto& bar = scene.CreateObject("bar").AddComponent<engine::Scrollbar>();
  auto& seasons = strip.AddComponent<ScrollSeasonGame>();
  seasons.scrollbar = &bar;
  scene.Begin();
  bar.value = 0.3f;
  engine::Input::SetFrame(engine::InputState{});
  for (int i = 0; i < 30; ++i) scene.Step(1.f / 60);
  EXPECT_FLOAT_EQ(bar.value, 0.3f);
}

}  // namespace
