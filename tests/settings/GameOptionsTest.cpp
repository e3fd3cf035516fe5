// The play settings page: each switch is stored, comes back after a restart,
// and changes what the game shows.
#include <cmath>
#include <functional>
#include <string>

#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/gfx/Renderers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/shell/GameOptions.h"
#include "game/shell/PlaySettings.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class GameOptionsTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // Past the first levels, where the bank button shows.
    SaveProgress(10, 100);
  }
  InformtionWordsGame Pack() { return PackAfter(10, MakeLevel(u"ابرا", {u"بار", u"ابر"}, {u"را"})); }
  void Start() { StartScene(Pack()); }
  GameOptions& Options() { return *scene_->FindComponent<GameOptions>(); }
  std::u16string StateOf(const std::string& button) {
    return Named(button + "State").GetComponent<engine::Text>()->text;
  }
  // The switch pressed on the page opened from the menu, and the page closed.
  void Flip(const std::string& button) {
    Click("buttonGameOptions");
    Steps(2);
    Click(button);
    Steps(2);
    Click("buttonGameOptionsClose");
    Steps(2);
  }
  float X(const std::string& name) { return Named(name).transform().localPosition.x; }
  float FontOf(const std::string& name) { return Named(name).GetComponent<engine::Text>()->fontSize; }
};

const std::u16string kOn = engine::ShapePersian(u"روشن");
const std::u16string kOff = engine::ShapePersian(u"خاموش");

TEST_F(GameOptionsTest, LargerTextIsStoredAndMakesLabelsAndBoardLettersLarger) {
  Start();
  OpenLevel();
  const float score = FontOf("textScore"), label = FontOf("wordTxet"), stage = FontOf("textLevelInPlay");
  const float letter = Board().slotLetter.at(0)->transform().localScale.x;
  EXPECT_EQ(StateOf("buttonLargeText"), kOff);
  Restart();
  Flip("buttonLargeText");
  EXPECT_EQ(StateOf("buttonLargeText"), kOn);
  EXPECT_EQ(engine::Prefs::GetString(PlaySettings::kLargeTextKey), "1");
  Restart();
  OpenLevel();
  Steps(2);
  EXPECT_EQ(StateOf("buttonLargeText"), kOn);
  EXPECT_FLOAT_EQ(FontOf("textScore"), score * GameOptions::kLargeTextScale);
  EXPECT_FLOAT_EQ(FontOf("wordTxet"), label * GameOptions::kLargeTextScale);
  EXPECT_FLOAT_EQ(FontOf("textLevelInPlay"), stage * GameOptions::kLargeTextScale);
  EXPECT_FLOAT_EQ(Board().slotLetter.at(0)->transform().localScale.x, letter * GameOptions::kLargeTextScale);
  // Off again: back to the sizes the scene made, not grown twice or shrunk.
  Click("settingButton");
  Steps(50);
  Click("buttonGameOptionsLevel");
  Steps(2);
  Click("buttonLargeText");
  Steps(2);
  EXPECT_FLOAT_EQ(FontOf("textScore"), score);
  EXPECT_FLOAT_EQ(Board().slotLetter.at(0)->transform().localScale.x, letter);
}

TEST_F(GameOptionsTest, LessMotionIsStoredAndShortensTheAnimations) {
  // The toolbar opens by a tween of three quarters of a second: a fifth of a
  // second in, it is still opening; with less motion it is open.
  auto toolbarAfterAFifth = [this] {
    Click("settingButton");
    Steps(12);
    const float scale = Named("toolbar").transform().localScale.x;
    Click("settingButtonBack");
    Steps(60);
    return scale;
  };
  Start();
  OpenLevel();
  EXPECT_LT(toolbarAfterAFifth(), 0.9f);
  Restart();
  Flip("buttonLessMotion");
  EXPECT_EQ(engine::Prefs::GetString(PlaySettings::kReducedMotionKey), "1");
  Restart();
  EXPECT_EQ(StateOf("buttonLessMotion"), kOn);
  EXPECT_TRUE(engine::Tween::Shortened());
  OpenLevel();
  EXPECT_FLOAT_EQ(toolbarAfterAFifth(), 1.f);
  // The shuffle's letters fade out where they are and in at their new
  // places: no letter is seen on its way or turning, and by half a second
  // they are still and whole again.
  std::vector<std::vector<engine::Vec3>> places(4);
  Click("moveButton");
  bool turned = false;
  for (int f = 0; f < 30; ++f) {
    Steps(1);
    for (size_t i = 0; i < 4; ++i) {
      const engine::GameObject& letter = TrayLetter(static_cast<int>(i));
      const engine::Vec3 at = letter.transform().position();
      if (places[i].empty() || !(places[i].back() == at)) places[i].push_back(at);
      turned = turned || std::fabs(std::remainder(letter.transform().eulerAngles().z, 360.f)) > 1e-3f;
    }
  }
  EXPECT_FALSE(turned);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_LE(places[i].size(), 2u) << "letter " << i << " was seen between its places";
    EXPECT_FLOAT_EQ(TrayLetter(static_cast<int>(i)).GetComponent<engine::SpriteRenderer>()->color.a, 1.f) << i;
  }
}

TEST_F(GameOptionsTest, WithLessMotionTheWinCardAndTheCloudsFadeWithoutMoving) {
  engine::Prefs::SetString(PlaySettings::kReducedMotionKey, "1");
  Start();
  OpenLevel();
  Swipe({1, 0, 2});
  Swipe({0, 1, 2});
  // The card is whole size from the first and fades in; no coin flies.
  engine::GameObject& card = *Controller().winPage;
  engine::Image* cardBack = card.GetComponent<engine::Image>();
  ASSERT_NE(cardBack, nullptr);
  float faintest = 1;
  bool coinFlew = false;
  for (int f = 0; f < 90; ++f) {
    Steps(1);
    if (!card.activeInHierarchy()) continue;
    EXPECT_TRUE(card.transform().localScale == (engine::Vec3{1, 1, 1}) || card.transform().localScale == engine::Vec3{})
        << "frame " << f;
    faintest = std::min(faintest, cardBack->color.a);
    coinFlew = coinFlew || Named("bonusCoinin").activeInHierarchy();
  }
  EXPECT_LT(faintest, 0.5f);
  EXPECT_FLOAT_EQ(cardBack->color.a, 1.f);
  EXPECT_FALSE(coinFlew);
  Steps(120);
  EXPECT_EQ(Controller().textScore->text, engine::ToPersianDigits(Controller().coin));

  // The clouds come in where they meet, faded in, and go back faded out.
  std::vector<engine::GameObject*> clouds;
  for (int i = 0; scene_->Find("cloud_" + std::to_string(i)); ++i) clouds.push_back(scene_->Find("cloud_" + std::to_string(i)));
  ASSERT_FALSE(clouds.empty());
  std::vector<float> startX;
  for (auto* c : clouds) startX.push_back(c->transform().localPosition.x);
  Click("buttonNextLevel");
  for (int f = 0; f < 4 * 60; ++f) {
    Steps(1);
    for (size_t i = 0; i < clouds.size(); ++i) {
      const float x = clouds[i]->transform().localPosition.x;
      EXPECT_TRUE(x == 0 || x == startX[i]) << "cloud " << i << " seen at " << x << ", frame " << f;
    }
    if (f == 60) {
      for (auto* c : clouds) EXPECT_EQ(c->transform().localPosition.x, 0) << c->name;
      for (auto* c : clouds) EXPECT_FLOAT_EQ(c->GetComponent<engine::Image>()->color.a, 1.f) << c->name;
    }
  }
  for (size_t i = 0; i < clouds.size(); ++i) {
    EXPECT_EQ(clouds[i]->transform().localPosition.x, startX[i]);
    EXPECT_FLOAT_EQ(clouds[i]->GetComponent<engine::Image>()->color.a, 1.f);
  }
  EXPECT_EQ(Controller().levelNumber, 11);
}

TEST_F(GameOptionsTest, TheLeftHandsLayoutMirrorsTheButtonsWhichStillTakePresses) {
  Start();
  OpenLevel();
  const float hint = X("hintButton"), cell = X("hintCellButton"), move = X("moveButton"), bank = X("ghandon");
  ASSERT_GT(hint, 0);
  ASSERT_LT(bank, 0);
  Restart();
  Flip("buttonLeftHanded");
  Restart();
  OpenLevel();
  Steps(2);
  EXPECT_EQ(StateOf("buttonLeftHanded"), kOn);
  EXPECT_FLOAT_EQ(X("hintButton"), -hint);
  EXPECT_FLOAT_EQ(X("hintCellButton"), -cell);
  EXPECT_FLOAT_EQ(X("moveButton"), -move);
  EXPECT_FLOAT_EQ(X("ghandon"), -bank);
  // Where they are now, they are pressed: a hint letter for its price.
  const int32_t coins = Controller().coin;
  Click("hintButton");
  Steps(40);
  EXPECT_EQ(Controller().coin, coins - Controller().costOfLetters);
  Click("ghandon");
  Steps(5);
  EXPECT_TRUE(Controller().panleAdditionalWords->activeInHierarchy());
}

TEST_F(GameOptionsTest, EachOutcomeHasItsOwnMarkUnlessTheMarksAreOff) {
  Start();
  OpenLevel();
  engine::GameObject& mark = Controller().wordOutcomeMark->gameObject();
  const struct {
    std::vector<int> path;
    const char* picture;
  } words[] = {
      {{1, 0, 2}, "mark_board_word"},
      {{1, 0, 2}, "mark_repeat"},
      {{2, 0}, "mark_bonus_word"},
      {{0, 2}, "mark_not_a_word"},
  };
  for (const auto& w : words) {
    Drag(w.path);
    Release();
    EXPECT_TRUE(mark.activeInHierarchy()) << w.picture;
    EXPECT_EQ(Controller().wordOutcomeMark->sprite.name, w.picture);
    Steps(60);
  }
  Restart();
  Flip("buttonMarks");
  EXPECT_EQ(StateOf("buttonMarks"), kOff);
  Restart();
  OpenLevel();
  Drag({0, 2});
  Release();
  EXPECT_TRUE(Controller().wordOutcome->activeInHierarchy());
  EXPECT_FALSE(Controller().wordOutcomeMark->gameObject().activeInHierarchy());
}

// The stored switches alone, with no scene.
class PlaySettingsTest : public SceneFixture {};

TEST_F(PlaySettingsTest, LessMotionFollowsTheDeviceUntilThePlayerChooses) {
  const struct {
    const char* stored;
    bool device;
    bool less;
  } cases[] = {
      {"", false, false}, {"", true, true}, {"1", false, true}, {"0", true, false},
  };
  for (const auto& c : cases) {
    engine::Prefs::SetStrings({{PlaySettings::kReducedMotionKey, c.stored}});
    EXPECT_EQ(PlaySettings::Load().LessMotion(c.device), c.less) << c.stored << " " << c.device;
  }
  // Stored once chosen; a first run stores no choice for the device to override.
  PlaySettings chosen;
  chosen.reducedMotion = false;
  chosen.Store();
  EXPECT_EQ(engine::Prefs::GetString(PlaySettings::kReducedMotionKey), "0");
}

TEST_F(PlaySettingsTest, ADamagedValueIsSetAsideAndTheSwitchIsAsOnAFirstRun) {
  engine::Prefs::SetStrings({{PlaySettings::kMarksKey, "yes"}, {PlaySettings::kLeftHandedKey, "1"}});
  testsupport::LogCapture log;
  const PlaySettings s = PlaySettings::Load();
  EXPECT_TRUE(s.marks);
  EXPECT_TRUE(s.leftHanded);
  EXPECT_TRUE(log.Mentions(PlaySettings::kMarksKey));
  EXPECT_EQ(engine::Prefs::GetString(PlaySettings::kMarksKey), "");
}

}  // namespace
