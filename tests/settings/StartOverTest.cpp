// Starting over and seeing the tutorial again, from the play settings page:
// after a clear question the game is as on a first start (its state, the
// stored values and the data folder's files), the settings stay; a store
// that cannot be written keeps everything and says so.
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/automation/Driver.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"
#include "game/save/SaveDataLevel.h"
#include "game/shell/GameOptions.h"
#include "game/shell/PlaySettings.h"
#include "tests/play/PlayFixture.h"
#include "tests/support/OutsideLock.h"

namespace {

class StartOverTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    engine::Clock::Set(*engine::Clock::ParseIso("2024-05-06T10:00:00"));
    engine::App::ClearRestart();
  }
  void TearDown() override {
    engine::App::ClearRestart();
    engine::Clock::UseRealTime();
    PlayFixture::TearDown();
  }
  InformtionWordsGame Pack() {
    return PackWith(MakeLevel(u"ابر", {u"بار", u"ابر"}, {u"را"}),
                    {MakeLevel(u"ابرا", {u"بار", u"ابر", u"ربا"}, {u"را"}), MakeLevel(u"دست", {u"دست"})});
  }
  void Begin() {
    engine::Random::Seed(3);
    StartScene(Pack());
  }
  // Every stored value, by key.
  std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open((dir_ / "prefs.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
  }
  std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A run that has played: level 2 with coins, a word found, a bonus word
  // waiting in the bank, a hint letter shown and the wheel spun today; and
  // larger text chosen.
  void PlaySome() {
    SaveProgress(1, 300);
    Begin();
    OpenLevel();
    Swipe({1, 0, 2});  // بار
    Swipe({2, 0});     // را, a bonus word
    Click("hintButton");
    Steps(40);
    engine::Prefs::SetString(PlaySettings::kLargeTextKey, "1");
    Click("settingButton");
    Steps(50);
    Click("buttonGameOptionsLevel");
    Steps(2);
  }
  struct Snapshot {
    nlohmann::ordered_json state;
    std::map<std::string, std::string> stored;
    std::vector<std::string> files;
  };
  Snapshot Take() { return {engine::Driver::State(*scene_), Stored(), Files()}; }
};

TEST_F(StartOverTest, AfterTheQuestionTheGameIsAsOnAFirstStartAndTheSettingsStay) {
  PlaySome();
  ASSERT_TRUE(std::filesystem::exists(dir_ / "save.data"));
  const auto before = Stored();
  ASSERT_TRUE(before.count("SaveWord") && before.count("SaveLetter") && before.count("SaveBankLevels"));

  // The question first; "no" keeps everything.
  Click("buttonStartOver");
  Steps(2);
  ASSERT_TRUE(Named("pageStartOver").activeInHierarchy());
  EXPECT_EQ(Stored(), before) << "asking removes nothing";
  Click("buttonStartOverNo");
  Steps(2);
  EXPECT_FALSE(Named("pageStartOver").activeInHierarchy());
  EXPECT_EQ(Stored(), before);
  EXPECT_FALSE(engine::App::RestartRequested());

  Click("buttonStartOver");
  Steps(2);
  Click("buttonStartOverYes");
  EXPECT_TRUE(engine::App::RestartRequested()) << "the game starts again on what is stored";
  engine::App::ClearRestart();
  // The app builds the scene again, as a new run on the same data.
  wheelSpunToday_ = false;
  scene_.reset();
  CloseStore();
  OpenStore();
  engine::Random::Seed(3);
  StartFromFile((dir_ / "levels.json").string());
  Steps(90);
  const Snapshot reset = Take();
  EXPECT_EQ(Controller().levelNumber, 0);
  EXPECT_EQ(reset.stored.count(PlaySettings::kLargeTextKey), 1u) << "the settings stay";

  // A first start on a fresh folder with the same settings chosen.
  scene_.reset();
  CloseStore();
  folder_.emplace();
  dir_ = folder_->path();
  OpenStore();
  engine::Prefs::SetString(PlaySettings::kLargeTextKey, "1");
  SaveLevelDatabase(Pack(), (dir_ / "levels.json").string());
  engine::Random::Seed(3);
  StartFromFile((dir_ / "levels.json").string());
  Steps(90);
  const Snapshot first = Take();

  EXPECT_EQ(reset.stored, first.stored);
  EXPECT_EQ(reset.files, first.files);
  EXPECT_EQ(reset.state.dump(1), first.state.dump(1));
}

TEST_F(StartOverTest, AStoreThatCannotBeWrittenNowKeepsEverythingAndSaysSo) {
  PlaySome();
  const auto before = Stored();
  Click("buttonStartOver");
  Steps(2);
  {
    testsupport::OutsideLock lock((dir_ / "prefs.db").string());
    Click("buttonStartOverYes");
  }
  EXPECT_FALSE(engine::App::RestartRequested());
  EXPECT_TRUE(Named("pageStartOver").activeInHierarchy());
  EXPECT_EQ(Named("textStartOverMessage").GetComponent<engine::Text>()->text,
            engine::ShapePersian(u"پیشرفت پاک نشد؛ چیزی از دست نرفت. کمی بعد دوباره بزنید."));
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "save.data")) << "the wheel's day stays with the progress";
  EXPECT_TRUE(LogHas("starting over: nothing removed"));
  // Pressed again once the store is free, it goes through.
  Click("buttonStartOverYes");
  EXPECT_TRUE(engine::App::RestartRequested());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.data"));
  EXPECT_EQ(Stored().count(SaveDataLevel::kKey), 0u);
}

TEST_F(StartOverTest, SeeingTheTutorialAgainRunsTheFirstGuidesOverTheLevelInPlay) {
  SaveProgress(1, 300);
  Begin();
  OpenLevel();
  Steps(150);
  auto shown = [this](const char* name) { return Named(name).activeInHierarchy(); };
  ASSERT_FALSE(shown("pageWelcomeOne")) << "no tutorial on the second level";
  Click("settingButton");
  Steps(50);
  Click("buttonGameOptionsLevel");
  Steps(2);
  Click("buttonPlayTutorialAgain");
  Steps(2);
  EXPECT_FALSE(shown("panleGameOptions"));
  EXPECT_TRUE(shown("pageWelcomeOne"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(TrayLetter(i).activeInHierarchy()) << "the tray stays whole: " << i;
  Steps(70);
  Click("buttonNextOne");
  Steps(40);
  EXPECT_TRUE(shown("pageWelcomeTwo"));
  EXPECT_TRUE(shown("Hand"));
  // The first word found since has its page, without the first level's
  // line about a third letter.
  Swipe({1, 0, 2});
  Steps(20);
  EXPECT_TRUE(shown("tutorialWord"));
  EXPECT_FALSE(shown("textTutorialWordLine2"));
  EXPECT_FALSE(shown("Hand"));
  Click("buttonCloseTutorialWord");
  Steps(70);
  EXPECT_FALSE(shown("panleTutorial"));
  EXPECT_FALSE(Tutorial().PlayingAgain());
  EXPECT_EQ(Controller().levelNumber, 1) << "the progress is as it was";
  // Another word has no page any more.
  Swipe({0, 1, 2});
  Steps(20);
  EXPECT_FALSE(shown("tutorialWord"));
}

TEST_F(StartOverTest, FromTheMenuTheTutorialAgainOpensTheLevelWithTheWelcome) {
  SaveProgress(1, 300);
  Begin();
  Click("buttonGameOptions");
  Steps(2);
  Click("buttonPlayTutorialAgain");
  Steps(5);
  EXPECT_TRUE(Named("pageGameLevel").activeInHierarchy());
  Steps(150);
  EXPECT_TRUE(Named("pageWelcomeOne").activeInHierarchy());
  EXPECT_TRUE(Tutorial().PlayingAgain());
  EXPECT_EQ(Controller().levelNumber, 1);
}

}  // namespace
