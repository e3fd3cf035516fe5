#include <gtest/gtest.h>

#include "BuildSettings.h"

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/device/NotificationService.h"
#include "engine/device/StoreSignIn.h"
#include "engine/device/UrlOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/crossword/JsonHandler.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/SaveDataLevel.h"
#include "game/scene/ServicesPart.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/scene/GameScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Pointer.h"

namespace {

// The crossword key that types a letter: "key_" and its code in hex.
std::string KeyName(char16_t c) {
  static const char* kHex = "0123456789ABCDEF";
  std::string name = "key_";
  for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
  return name;
}

// One small level is all the menu needs.
std::string WriteSmallPack(const testsupport::TempDir& dir) {
  InformtionWordsGame db;
  auto level = std::make_shared<DataLevel>();
  level->stagesLetter = {u'ک', u'ت', u'ا', u'ب'};
  for (const std::u16string w : {u"کتاب", u"تاب"}) {
    auto word = std::make_shared<Word>();
    word->word = w;
    word->numberLetterInWord = static_cast<int32_t>(w.size());
    level->wordslevels.push_back(word);
  }
  db.dataLevels.push_back(level);
  auto geometry = std::make_shared<DataArrangementOfWordsInTheGameTable>();
  geometry->letterNumber = 4;
  geometry->MaxWord = 10;
  geometry->cellSizeSlotBorad = {500, 66};
  geometry->spacingSlotBorad = {80, 81};
  geometry->cellSizeWord = {80, 80};
  geometry->spacingWord = {8, 0};
  db.dataArrangementOfWordsInTheGames.push_back(geometry);
  const std::string path = dir / "levels.json";
  SaveLevelDatabase(db, path);
  return path;
}

// The real game scene: the menu leads to both pages
// and back, and the start leaves tomorrow's reminder in the data folder.
TEST(GameSceneServicesTest, MenuOpensSignInAndCrosswordAndTheStartSchedulesTheReminder) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  engine::Clock::Set(*engine::Clock::ParseIso("2024-12-31T20:15:00"));
  engine::PreferenceStore store(dir / "prefs.sqlite");
  engine::Prefs::Install(&store);
  {
    engine::Scene scene;
    BuildGameScene(scene, GameConfig{WriteSmallPack(dir), dir.str()});
    scene.Begin();
    for (int i = 0; i < 3; ++i) scene.Step(1.f / 60);

    engine::GameObject* menu = scene.Find("pageSelectLevel");
    ASSERT_NE(menu, nullptr);
    auto press = [&](const char* name) {
      engine::GameObject* obj = scene.Find(name);
      ASSERT_NE(obj, nullptr) << name;
      ASSERT_TRUE(testsupport::Tap(scene, *obj)) << name;
      scene.Step(1.f / 60);
    };
    press("buttonSignIn");
    EXPECT_TRUE(scene.Find("pageSignIn")->activeInHierarchy());
    EXPECT_FALSE(menu->activeSelf());
    press("buttonBackSignIn");
    EXPECT_FALSE(scene.Find("pageSignIn")->activeInHierarchy());
    EXPECT_TRUE(menu->activeSelf());

    press("buttonCrossword");
    EXPECT_TRUE(scene.Find("pageCrossword")->activeInHierarchy());
    // The first word of the first shipped crossword, read from its file.
    const auto crosswords = JsonHandler::LoadFromJson(scene_parts::DefaultCrosswordsPath());
    ASSERT_TRUE(crosswords && !crosswords->dataCrosswordLevels.empty() &&
                !crosswords->dataCrosswordLevels[0]->words.empty());
    for (char16_t c : crosswords->dataCrosswordLevels[0]->words[0]->word) press(KeyName(c).c_str());
    EXPECT_EQ(scene.FindComponent<CorrectWordFinder>()->count, 1);
    EXPECT_EQ(log.Count("Win"), 1);
    press("buttonBackCrossword");
    EXPECT_TRUE(menu->activeSelf());
  }
  engine::Prefs::Install(nullptr);
  engine::Clock::UseRealTime();

  const auto pending = engine::DesktopNotificationService(dir.str()).Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireTime.ToIso(), "2025-01-01T20:15:00");
}

// A platform that does things its own way (the browser) hands its services
// to the game: contact links, the store's sign-in and the reminders that fell
// due go to them, and nothing to the desktop's programs.
struct RecordingOpener : engine::UrlOpener {
  std::vector<std::string> opened;
  bool answer = true;  // false: the device has nothing that opens it
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return answer;
  }
};
struct RecordingSignIn : engine::DesktopStoreSignIn {
  int screens = 0;
  void StartActivityForResult(const engine::SignInIntent&, int) override { ++screens; }
};

TEST(GameSceneServicesTest, APlatformsOwnServicesTakeTheLinksTheStoreSignInAndTheDueReminders) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  engine::Clock::Set(*engine::Clock::ParseIso("2025-01-02T09:00:00"));
  engine::DesktopNotificationService(dir.str()).Schedule("تیماسک", "یه سری به تیماسک بزن",
                                                         *engine::Clock::ParseIso("2025-01-01T20:15:00"), "channel_id");
  ProfileSaverBinary::UseDataFolder(dir.str());  // the wheel was spun today: it stays shut
  const int32_t today = engine::Clock::Now().dayOfYear;
  ProfileSaverBinary().Save({{std::to_string(today), today}});
  engine::PreferenceStore store(dir / "prefs.sqlite");
  engine::Prefs::Install(&store);
  RecordingOpener opener;
  RecordingSignIn signIn;
  std::vector<std::string> reminders;
  {
    GameConfig config{WriteSmallPack(dir), dir.str()};
    config.notifier = dir / "must-not-run";
    config.device.urlOpener = &opener;
    config.device.storeSignIn = &signIn;
    config.device.showReminder = [&](const std::string& title, const std::string& text) {
      reminders.push_back(title + " / " + text);
    };
    engine::Scene scene;
    BuildGameScene(scene, config);
    scene.Begin();
    for (int i = 0; i < 3; ++i) scene.Step(1.f / 60);
    EXPECT_EQ(reminders, std::vector<std::string>{"تیماسک / یه سری به تیماسک بزن"});

    // Presses a button once it has come to rest, as a player would.
    auto press = [&](const char* name) {
      engine::GameObject* obj = scene.Find(name);
      ASSERT_NE(obj, nullptr) << name;
      engine::Vec3 was = engine::EventSystem::ScreenCentre(*obj);
      for (int i = 0; i < 120; ++i) {
        scene.Step(1.f / 60);
        const engine::Vec3 now = engine::EventSystem::ScreenCentre(*obj);
        if (engine::Vec3::Distance(now, was) < 0.01f) break;
        was = now;
      }
      ASSERT_TRUE(testsupport::Tap(scene, *obj)) << name;
      scene.Step(1.f / 60);
    };
    // Each link says what came of it on the page.
    auto said = [&] { return scene.Find("messageContact")->GetComponent<engine::Text>()->text; };
    press("buttonContact");
    EXPECT_EQ(said(), u"");
    press("buttonTelegram");
    EXPECT_EQ(said(), engine::ShapePersian(u"تلگرام باز می‌شود…"));
    opener.answer = false;
    press("buttonEitaa");
    EXPECT_EQ(said(), engine::ShapePersian(u"ایتا روی این دستگاه باز نشد"));
    EXPECT_TRUE(log.Mentions(std::string("contact link not opened: ") + buildsettings::kContactEitaa));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{buildsettings::kContactTelegram, buildsettings::kContactEitaa}));
    press("buttonCloseContaut");
    for (int i = 0; i < 120 && scene.Find("panleCoutact")->activeInHierarchy(); ++i) scene.Step(1.f / 60);
    press("buttonContact");
    EXPECT_EQ(said(), u"") << "a fresh opening says nothing yet";
    press("buttonCloseContaut");
    for (int i = 0; i < 120 && scene.Find("panleCoutact")->activeInHierarchy(); ++i) scene.Step(1.f / 60);

    press("buttonSignIn");
    press("loginButton");
    EXPECT_EQ(signIn.screens, 1);
    EXPECT_EQ(log.Count("Login failed or user canceled."), 1) << "no account comes back";
    // The platform's sign-in came back without an account: the player reads
    // that only the store's app signs in (and that its page opened, when
    // the build names one).
    const std::u16string onlyInTheApp = u"ورود با بازار تنها در برنامهٔ بازار ممکن است";
    EXPECT_EQ(scene.Find("storeMessageText")->GetComponent<engine::Text>()->text,
              engine::ShapePersian(std::string(buildsettings::kStorePage).empty()
                                       ? onlyInTheApp
                                       : onlyInTheApp + u"؛ صفحه‌ی بازار در زبانه‌ای دیگر باز شد"));
  }
  engine::Prefs::Install(nullptr);
  ProfileSaverBinary::UseDataFolder("");
  engine::Clock::UseRealTime();
  EXPECT_TRUE(engine::DesktopNotificationService(dir.str()).Pending().size() == 1u)
      << "the shown reminder is dropped; today's start adds one";
}

// A solved crossword pays its coins into the player's progress, stored as
// every coin gain is: the coin counter shows them, they are there after a
// restart, and solving the same crossword again pays nothing. The words are
// the shipped first crossword's, read from its file.
TEST(GameSceneServicesTest, ASolvedCrosswordPaysItsCoinsIntoTheProgressOnce) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  engine::Clock::Set(*engine::Clock::ParseIso("2025-01-02T09:00:00"));
  ProfileSaverBinary::UseDataFolder(dir.str());  // the wheel was spun today: it stays shut
  const int32_t today = engine::Clock::Now().dayOfYear;
  ProfileSaverBinary().Save({{std::to_string(today), today}});
  engine::PreferenceStore store(dir / "prefs.sqlite");
  engine::Prefs::Install(&store);
  const auto crosswords = JsonHandler::LoadFromJson(scene_parts::DefaultCrosswordsPath());
  ASSERT_NE(crosswords, nullptr);
  ASSERT_FALSE(crosswords->dataCrosswordLevels.empty());
  const DataCrosswordLevel& first = *crosswords->dataCrosswordLevels[0];
  const int32_t reward = ContorllerCrossWords::kRewardPerWord * static_cast<int32_t>(first.words.size());
  const std::string pack = WriteSmallPack(dir);

  int32_t before = 0;
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "first start" : "after a restart");
    engine::Scene scene;
    BuildGameScene(scene, GameConfig{pack, dir.str()});
    scene.Begin();
    for (int i = 0; i < 3; ++i) scene.Step(1.f / 60);
    auto* level = scene.FindComponent<ContorllerLevel>();
    auto press = [&](const std::string& name) {
      ASSERT_TRUE(testsupport::Tap(scene, name)) << name;
      scene.Step(1.f / 60);
    };
    auto coinCounter = [&] { return scene.Find("textScore")->GetComponent<engine::Text>()->text; };
    if (start == 0) {
      before = level->coin;
    } else {
      EXPECT_EQ(level->coin, before + reward) << "the reward was stored";
      EXPECT_EQ(coinCounter(), engine::ToPersianDigits(before + reward));
    }
    press("buttonCrossword");
    for (const auto& w : first.words)
      for (char16_t c : w->word) press(KeyName(c));
    const bool celebrating = scene.Find("panelCrosswordSolved")->activeInHierarchy();
    EXPECT_EQ(celebrating, start == 0) << "celebrated once";
    EXPECT_EQ(level->coin, before + reward);
    const auto stored = SaveDataLevel::LoadLevelData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Coin, before + reward);
    if (celebrating) {
      EXPECT_EQ(scene.Find("rewardCrosswordSolved")->GetComponent<engine::Text>()->text,
                u"+" + engine::ToPersianDigits(reward));
      EXPECT_EQ(scene.Find("coinsCrosswordSolved")->GetComponent<engine::Text>()->text,
                engine::ShapePersian(u"سکه‌های شما: " + engine::ToPersianDigits(before + reward)));
      for (int i = 0; i < 40; ++i) scene.Step(1.f / 60);
      press("buttonCloseCrosswordSolved");
    }
    press("buttonBackCrossword");
    EXPECT_EQ(coinCounter(), engine::ToPersianDigits(before + reward)) << "the menu's counter shows them";
  }
  engine::Prefs::Install(nullptr);
  ProfileSaverBinary::UseDataFolder("");
  engine::Clock::UseRealTime();
}

}  // namespace
