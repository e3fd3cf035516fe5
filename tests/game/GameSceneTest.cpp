#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/scene/GameScene.h"
#include "tests/support/WinBoard.h"
#include "tests/support/SceneFixture.h"

namespace {

std::shared_ptr<DataArrangementOfWordsInTheGameTable> Geometry(int letters, int maxWord, float cell) {
  auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
  g->letterNumber = letters;
  g->MaxWord = maxWord;
  g->cellSizeSlotBorad = {500, 66};
  g->spacingSlotBorad = {cell, cell + 1};
  g->cellSizeWord = {cell, cell};
  g->spacingWord = {cell / 10, 0};
  return g;
}

// Three small levels; levels 0 and 1 both hold a word with alef madda and an
// extra word contained in a level word.
InformtionWordsGame SmallPack() {
  InformtionWordsGame db;
  db.dataLevels.push_back(MakeLevel(u"کتاب", {u"کتاب", u"آب"}, {u"تاب", u"بت"}));
  db.dataLevels.push_back(MakeLevel(u"باد", {u"باد", u"آب"}, {u"اب"}));
  db.dataLevels.push_back(MakeLevel(u"درست", {u"درست", u"دست", u"ترس"}, {u"سرد"}));
  for (char16_t c : std::u16string(u"کتابدرس")) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = engine::PictureRef{"first"};
    db.letterDatas.push_back(row);
    auto later = std::make_shared<LetterData>();
    later->charLetter = c;
    char name[32];
    std::snprintf(name, sizeof name, "letter_%04X", static_cast<unsigned>(c));
    later->spriteLetter = engine::PictureRef{name};
    db.letterDatas.push_back(later);
  }
  db.dataArrangementOfWordsInTheGames.push_back(Geometry(4, 10, 80));
  db.dataArrangementOfWordsInTheGames.push_back(Geometry(3, 10, 90));
  return db;
}

class GameSceneTest : public SceneFixture {
 protected:
  void Start(const InformtionWordsGame& db = SmallPack()) { StartScene(db); }
};

TEST_F(GameSceneTest, AFirstStartPlaysTheSceneLevelWithTheSceneCoins) {
  Start();
  EXPECT_EQ(Controller().levelNumber, 0);
  EXPECT_EQ(Controller().coin, 100);
  EXPECT_EQ(Controller().textScore->text, u"۱۰۰");
  EXPECT_EQ(log_->lines.front(), "loadData: ");
  // The board holds the level's words, one per row, right from the start.
  EXPECT_EQ(Row(0).word, u"کتاب");
  EXPECT_EQ(Row(1).word, u"اب");
  EXPECT_TRUE(Row(0).fillItem);
  EXPECT_FALSE(Row(2).fillItem);
  EXPECT_TRUE(Row(0).gameObject().activeSelf());
  EXPECT_FALSE(Row(2).gameObject().activeSelf());
  EXPECT_FALSE(Controller().winPage->activeInHierarchy());
  EXPECT_FALSE(Controller().verticalLayoutGroup->enabled);
  // Nothing stray drawn over the screens: the line helper's tuning button
  // stays off in the game.
  Steps(2);
  EXPECT_TRUE(engine::GUI::Items().empty());
}

// A start reads the level it shows, not every level: the others are read
// when they are built, and the file is indexed once, not at every start.
TEST_F(GameSceneTest, AStartReadsOnlyTheLevelItShows) {
  SaveProgress(1);
  Start();
  EXPECT_EQ(Controller().data.size(), 3u);
  // The scene's own level, folded at wake-up before the stored one is known,
  // and the stored level, shown.
  EXPECT_EQ(Controller().data.made(), 2u);
  EXPECT_EQ(Row(0).word, u"باد");
  EXPECT_EQ(scene_->FindComponent<LevelDatabaseAsset>()->file->source(), LevelFile::Source::kNewIndex);
  Restart();
  EXPECT_EQ(scene_->FindComponent<LevelDatabaseAsset>()->file->source(), LevelFile::Source::kKeptIndex);
  EXPECT_EQ(Controller().data.made(), 2u);
  EXPECT_EQ(Row(0).word, u"باد");
}

TEST_F(GameSceneTest, WakeUpFoldsAlefMaddaOnlyForTheStartLevelAndKeepsWordsInsideBoardWords) {
  Start();
  const auto& data = Controller().data;
  EXPECT_EQ(data[0]->wordslevels[1]->word, u"اب");
  EXPECT_EQ(data[1]->wordslevels[1]->word, u"آب");  // another level stays as stored
  // تاب is inside کتاب and still a bonus word.
  ASSERT_EQ(data[0]->PrepositionalWords.size(), 2u);
  EXPECT_EQ(data[0]->PrepositionalWords[0]->word, u"تاب");
  EXPECT_EQ(data[0]->PrepositionalWords[1]->word, u"بت");
  EXPECT_EQ(data[1]->PrepositionalWords.size(), 1u);
  // The level file itself is untouched, and the working level is a copy.
  EXPECT_EQ(FileLevel(0)->wordslevels[1]->word, u"آب");
  EXPECT_EQ(FileLevel(0)->PrepositionalWords.size(), 2u);
  Controller().data[0]->wordslevels[0]->isShowWord = true;
  EXPECT_FALSE(FileLevel(0)->wordslevels[0]->isShowWord);
  EXPECT_TRUE(Controller().data[0]->wordslevels[0]->isShowWord);
  // The letter rows are the database's own.
  ASSERT_EQ(Controller().letterDatas.size(), Database().letterDatas.size());
  EXPECT_EQ(Controller().letterDatas[0], Database().letterDatas[0]);
}

TEST_F(GameSceneTest, TheStoredLevelIsBuiltWithLetterPicturesAndBackgrounds) {
  SaveProgress(2, 250, 1);
  Start();
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_EQ(Controller().coin, 250);
  EXPECT_EQ(Controller().seasonNumberGame, 1);
  EXPECT_EQ(Controller().textScore->text, u"۲۵۰");
  LevelWord& row = Row(1);  // "دست" in a row of 8 cells
  EXPECT_EQ(row.word, u"دست");
  for (size_t k = 0; k < row.letters.size(); ++k) {
    const bool holds = k < 3;
    EXPECT_EQ(row.slot[k]->enabled, holds) << k;
    EXPECT_EQ(row.letters[k]->haveLetter, holds) << k;
    EXPECT_FALSE(row.letters[k]->gameObject().activeSelf()) << k;  // hidden until found
  }
  EXPECT_EQ(row.letters[0]->letter, u'د');
  // The later of two rows for a letter wins.
  EXPECT_EQ(row.letters[0]->LetterImage()->sprite.name, "glyph_062F") << "the tile's bare glyph";
  EXPECT_TRUE(row.letters[5]->LetterImage()->sprite.IsNull());
  const auto& stored = Board().lettersWords;
  EXPECT_EQ(std::u16string(stored.begin(), stored.end()), u"درستدستترس");
}

TEST_F(GameSceneTest, WinningStoresTheNextIndexWithTheRewardAndSeasonZero) {
  SaveProgress(0, 30, 3);
  Start();
  Controller().rewardLevel = 10;
  Words().CheckCorrectWord(u"کتاب", 0, 3);  // one of two words: no win
  Controller().WinLevel(0, Words().count, 3);
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), R"({"Coin":30,"levelNumber":0,"seasonGame":3})");
  EXPECT_FALSE(Controller().winPage->activeInHierarchy());

  Words().CheckCorrectWord(u"اب", 0, 3);
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), R"({"Coin":40,"levelNumber":1,"seasonGame":0})");
  Steps(kWinShowsAfterFrames);
  EXPECT_EQ(Controller().coin, 40);
  EXPECT_EQ(Controller().levelNumber, 0);  // the level flow moves on, not the win
  EXPECT_EQ(Words().count, 0);
  EXPECT_EQ(Controller().textNextLevel->text, u"۱  ﻪﻠﺣﺮﻣ ﻥﺎﯾﺎﭘ");
  EXPECT_TRUE(Controller().winPage->activeInHierarchy());
  Steps(70);  // the finished board shows 0.8 s, then the page opens over 0.3 s
  EXPECT_FLOAT_EQ(Controller().winPage->transform().localScale.x, 1);
  // Asked again (the level opened from the menu), the win pays nothing more.
  Controller().WinCheck();
  EXPECT_EQ(Controller().coin, 40);
}

TEST_F(GameSceneTest, FoundWordsAndHintLettersComeBack) {
  auto found = std::make_shared<DataWords>();
  found->word = u"کتاب";
  found->showWord = true;
  found->levelNumber = 0;
  found->numberOfWords = 1;
  auto elsewhere = std::make_shared<DataWords>(*found);
  elsewhere->levelNumber = 1;
  elsewhere->numberOfWords = 7;
  SavedWords::SaveWordLevel({found, elsewhere});
  RecordList<DataLetter> hints;
  for (int c = 0; c < 3; ++c) {
    auto h = std::make_shared<DataLetter>();
    h->letter = std::u16string(u"اب")[static_cast<size_t>(c % 2)];
    h->showLetter = true;
    h->levelNumber = 0;
    h->indexItemWord = 1;
    h->indexItemLetter = c % 2;
    hints.push_back(h);
  }
  hints[1]->indexItemLetter = 0;    // the same cell twice: shown once
  hints[2]->indexItemLetter = 40;  // beyond the row: skipped with a line in the log
  SaveLetter::SaveLetterLevel(hints);
  Start();

  EXPECT_EQ(Words().count, 1);
  EXPECT_TRUE(Row(0).isShowWord);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(Row(0).letters[k]->IsShowLetter);
    EXPECT_TRUE(Row(0).letters[k]->gameObject().activeSelf());
    EXPECT_EQ(Row(0).slot[k]->sprite.name, "cell_found");
  }
  EXPECT_FALSE(Row(0).letters[4]->gameObject().activeSelf());
  EXPECT_TRUE(Row(1).letters[0]->IsShowLetter);
  EXPECT_FALSE(Row(1).letters[1]->IsShowLetter);
  EXPECT_EQ(Row(1).slot[0]->sprite.name, "cell");  // hint letters keep the ordinary background
  EXPECT_FALSE(Controller().core.Rows()[1].found);
  EXPECT_TRUE(LogHas("cell 40 is not on the board"));
  EXPECT_FALSE(Controller().winPage->activeInHierarchy());
}

// (A level before the first is bad data, set aside: see StoreNoticeTest.)
TEST_F(GameSceneTest, AStoredLevelPastTheLastBuildsNothing) {
  DataLevelModel model;
  model.levelNumber = 3;
  SaveDataLevel::SaveLevelData(model);
  Start();
  EXPECT_EQ(Controller().levelNumber, 3);
  EXPECT_FALSE(Row(0).fillItem);
  EXPECT_EQ(Controller().textScore->text, u"۰");  // the scene value: nothing was loaded
  Controller().WinLevel(3, 0, 0);
  EXPECT_TRUE(LogHas("level 3: win check: there is no such level"));
  EXPECT_EQ(engine::Prefs::GetString("SaveData"), ToJson(model));
}

TEST_F(GameSceneTest, ALevelThatDoesNotFitTheBoardIsPassedOverAndNeverLaidOut) {
  InformtionWordsGame db = SmallPack();
  std::vector<std::u16string> many(21, u"ابت");
  db.dataLevels[0] = MakeLevel(u"ابت", many);
  db.dataLevels[1] = MakeLevel(u"ابتثجچحخ", {u"ابتثجچحخد"});
  Start(db);
  EXPECT_TRUE(LogHas("level 0 cannot be played: it has 21 board words; the board has 20 rows; it is passed over"));
  EXPECT_TRUE(LogHas("level 1 cannot be played: the tray cannot spell the board word \"ابتثجچحخد\": it needs \"د\" 1 "
                     "time(s), the tray has it 0 time(s); it is passed over"));
  EXPECT_EQ(Controller().levelNumber, 2);
  EXPECT_TRUE(Row(2).fillItem);
  // Asked to all the same, the board lays neither out.
  Board().SeparationOfLettersFromWords(0);
  EXPECT_TRUE(LogHas("level 0: 21 words but only 20 rows; board not built"));
  EXPECT_FALSE(Row(3).fillItem);
  Board().SeparationOfLettersFromWords(1);
  EXPECT_TRUE(LogHas("level 1: word 0 \"ابتثجچحخد\" has 9 letters but row 3 has 8 cells; board not built"));
  EXPECT_FALSE(Row(3).fillItem);
}

TEST_F(GameSceneTest, ADamagedProgressRecordStartsAsAFirstRun) {
  engine::Prefs::SetString("SaveData", "{\"Coin\":12,");
  Start();
  EXPECT_EQ(Controller().levelNumber, 0);
  EXPECT_EQ(Controller().coin, 100);
  EXPECT_TRUE(LogHas("SaveData: stored value is not valid"));
  ASSERT_EQ(store_->Damaged().size(), 1u);
  EXPECT_EQ(store_->Damaged()[0].text, "{\"Coin\":12,");
}

TEST_F(GameSceneTest, ABadLevelFileStopsTheBuildBeforeAnythingIsMade) {
  const std::string path = (dir_ / "broken.json").string();
  { std::ofstream(path) << "{\"dataLevels\":[{\"stagesLetter\":[1]}]}"; }
  engine::Scene scene;
  try {
    BuildGameScene(scene, GameConfig{path, dir_.string()});
    FAIL();
  } catch (const LevelFileError& e) {
    EXPECT_EQ(std::string(e.what()), path + ": dataLevels[0].stagesLetter[0]: expected a one-character string, found a number");
  }
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(GameSceneTest, TheWordLabelLayoutFollowsItsText) {
  Start();
  Controller().CheckFullTextWord(u"کت");
  EXPECT_TRUE(Controller().verticalLayoutGroup->enabled);
  Controller().CheckFullTextWord(u"");
  EXPECT_FALSE(Controller().verticalLayoutGroup->enabled);
}

TEST_F(GameSceneTest, StateShowsTheControllerWordCheckAndBoardFields) {
  Start();
  nlohmann::ordered_json controller, words, board;
  Controller().WriteState(controller);
  Words().WriteState(words);
  Board().WriteState(board);
  EXPECT_EQ(controller["levelNumber"], 0);
  EXPECT_EQ(controller["coin"], 100);
  EXPECT_EQ(controller["currentLevel"]["wordslevels"][1]["word"], "اب");
  EXPECT_EQ(words["count"], 0);
  EXPECT_EQ(board["levelWords"].size(), 20u);
  EXPECT_EQ(board["levelWords"][0]["word"], "کتاب");
  EXPECT_EQ(board["levelWords"][0]["letters"][0]["letter"], "ک");
  EXPECT_EQ(board["paddingRight"], 70);
}

// ---- geometry ---------------------------------------------------------------

struct GeometryCase {
  const char* name;
  int words;       // words in the level
  int longest;     // letters of its longest word
  std::vector<std::pair<int, int>> table;  // (letterNumber, MaxWord) per row
  int applied;     // index of the row left in effect, -1 for none
  float padding;   // expected right padding when a row applies
  float offset;    // scale adjustment
};

class GeometrySelection : public GameSceneTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometrySelection, PicksTheRowByLongestWordAndWordCount) {
  const GeometryCase& c = GetParam();
  InformtionWordsGame db = SmallPack();
  db.dataArrangementOfWordsInTheGames.clear();
  std::u16string longest(static_cast<size_t>(c.longest), u'ا');
  std::vector<std::u16string> words(static_cast<size_t>(c.words), u"اب");
  words[0] = longest;
  db.dataLevels.push_back(MakeLevel(u"اب", words));
  for (size_t i = 0; i < c.table.size(); ++i)
    db.dataArrangementOfWordsInTheGames.push_back(
        Geometry(c.table[i].first, c.table[i].second, 40.f + 10.f * static_cast<float>(i)));
  // Start on a level no row fits, so the scene's own geometry stays.
  SaveProgress(2);
  Start(db);
  const float before = Row(0).Grid()->cellSize.x;
  Board().ArrengeSlotInScene(3);
  if (c.applied < 0) {
    EXPECT_EQ(Row(0).Grid()->cellSize.x, before);
    return;
  }
  const float cell = 40.f + 10.f * static_cast<float>(c.applied);
  EXPECT_EQ(Board().gridLayoutGroupWords->padding.right, c.padding);
  EXPECT_EQ(Board().gridLayoutGroupSlot->spacing.x, cell);
  for (int r : {0, 19}) {
    EXPECT_EQ(Row(r).Grid()->cellSize.x, cell);
    EXPECT_EQ(Row(r).Grid()->spacing.x, cell / 10);
    EXPECT_FLOAT_EQ(Row(r).letters[7]->transform().localScale.x, (cell - c.offset) / 100);
    EXPECT_EQ(Row(r).letters[7]->transform().localScale.z, 0);
  }
  EXPECT_FLOAT_EQ(Board().Latters[0]->transform().localScale.y, (cell - c.offset) / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeometrySelection,
    ::testing::Values(
        GeometryCase{"TenWordsNeedMaxWordTen", 10, 5, {{5, 9}, {5, 11}, {5, 10}}, 2, 70, 8},
        GeometryCase{"ElevenWordsTakeElevenToTwenty", 11, 5, {{5, 10}, {5, 21}, {5, 11}}, 2, 0, 3},
        GeometryCase{"TwelveWordsKeepTheLastQualifyingRow", 12, 6, {{6, 20}, {6, 15}, {5, 15}}, 1, 0, 3},
        GeometryCase{"SixWordsUseTheFirstQualifyingRow", 6, 6, {{6, 8}, {6, 7}, {6, 10}}, 0, 70, 8},
        GeometryCase{"LongestWordMustMatch", 4, 7, {{6, 10}, {8, 10}}, -1, 0, 0},
        GeometryCase{"MoreThanTwentyWordsKeepThePrevious", 21, 5, {{5, 20}, {5, 30}}, -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, TheGeometryTableIsTrimmedAtEveryBuild) {
  for (auto [rows, after] : std::vector<std::pair<int, std::vector<int>>>{{12, {11, 10, 10}}, {14, {12, 11, 10}}}) {
    InformtionWordsGame db = SmallPack();
    db.dataArrangementOfWordsInTheGames.clear();
    for (int i = 0; i < rows; ++i) db.dataArrangementOfWordsInTheGames.push_back(Geometry(100 + i, 10, 50));
    SaveProgress(5);  // nothing built at start
    Start(db);
    auto& table = const_cast<InformtionWordsGame&>(Database()).dataArrangementOfWordsInTheGames;
    ASSERT_EQ(table.size(), static_cast<size_t>(rows));
    for (int expected : after) {
      Board().ArrengeSlotInScene(0);
      EXPECT_EQ(table.size(), static_cast<size_t>(expected));
    }
    // 14 rows lose 0 and 2, then 1, then 3; 12 rows lose 0, then 1.
    EXPECT_EQ(table[0]->letterNumber, rows == 14 ? 104 : 102);
  }
}

}  // namespace

namespace {

TEST_F(GameSceneTest, TheFloatingRewardLabelJumpsToItsStartAndShowsAgain) {
  Start();
  engine::GameObject& label = *Controller().textTewardAddition;
  label.SetActive(true);
  label.transform().localPosition = {0, 0, 0};
  Controller().PosScore(70);
  EXPECT_EQ(Controller().textScore->text, u"۷۰");
  EXPECT_FALSE(label.activeSelf());
  Steps(3);
  EXPECT_TRUE(label.activeSelf());
  const auto at = label.transform().position();
  const auto start = Controller().postextTewardAdditionFrist->transform().position();
  EXPECT_NEAR(at.x, start.x, 1e-4);
  EXPECT_NEAR(at.y, start.y, 1e-4);
}

}  // namespace
