#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "BuildSettings.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/crossword/CrosswordAsset.h"
#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/JsonHandler.h"
#include "game/crossword/Keyboard.h"
#include "game/scene/ServicesPart.h"
#include "game/services/ServicePages.h"
#include "tests/support/Levels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/Pointer.h"
#include "engine/store/Prefs.h"
#include "engine/store/PreferenceStore.h"
#include <optional>

namespace {

// A level from its words and the cells/letters they occupy.
std::shared_ptr<DataCrosswordLevel> MakeLevel(std::vector<std::u16string> words, std::vector<int32_t> cells,
                                              std::u16string letters = u"") {
  auto level = std::make_shared<DataCrosswordLevel>();
  for (auto& w : words) {
    level->words.push_back(MakeWord(w));
    level->questions.push_back(u"؟");
  }
  level->indexLetter = std::move(cells);
  level->letters.assign(letters.begin(), letters.end());
  return level;
}

// The key of a letter on the page: "key_" and its code in hex.
std::string KeyName(char16_t c) {
  static const char* kHex = "0123456789ABCDEF";
  std::string name = "key_";
  for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
  return name;
}

// The crossword page built from a level file of its own, with the log
// captured; the keyboard, checker and controller found by type.
class CrosswordTest : public ::testing::Test {
 protected:
  void Build(const InformtionCrosswordLevel& levels) {
    JsonHandler::SaveToJson(levels, dir / "crosswords.json");
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    pages = &scene.CreateObject("servicePages").AddComponent<ServicePages>();
    pages->pageCrossword = &scene_parts::BuildCrosswordPage(scene, canvas, *pages, dir / "crosswords.json");
    scene.Begin();
    scene.Step(1.f / 60);
    controller = scene.FindComponent<ContorllerCrossWords>();
    finder = scene.FindComponent<CorrectWordFinder>();
    keyboard = scene.FindComponent<Keyboard>();
  }
  void Type(const std::u16string& text) {
    for (char16_t c : text) keyboard->AddLetter(std::u16string(1, c));
  }
  const InformtionCrosswordLevel& Asset() { return *scene.FindComponent<CrosswordAsset>()->levels; }

  testsupport::TempDir dir;
  testsupport::LogCapture log;
  engine::Scene scene;
  ServicePages* pages = nullptr;
  ContorllerCrossWords* controller = nullptr;
  CorrectWordFinder* finder = nullptr;
  Keyboard* keyboard = nullptr;
};

InformtionCrosswordLevel OneLevel(std::shared_ptr<DataCrosswordLevel> level) {
  InformtionCrosswordLevel db;
  db.dataCrosswordLevels.push_back(std::move(level));
  return db;
}

TEST_F(CrosswordTest, GridHasEightyCellsInOrderWithTheLevelsCellsLit) {
  Build(OneLevel(MakeLevel({u"کتاب"}, {0, 9, 79})));
  ASSERT_EQ(controller->lettersSprite.size(), 80u);
  const engine::GameObject* table = scene.Find("table");
  ASSERT_EQ(table->children().size(), 80u);
  const engine::Color dim = scene.Find("cellPrefab")->GetComponent<engine::Image>()->color;
  ASSERT_NE(dim, engine::Color::White());
  for (int i = 0; i < 80; ++i) {
    const engine::GameObject* cell = controller->lettersSprite[static_cast<size_t>(i)];
    EXPECT_EQ(cell->name, std::to_string(i));
    EXPECT_EQ(table->children()[static_cast<size_t>(i)].get(), cell);
    EXPECT_TRUE(cell->activeSelf());
    const bool lit = i == 0 || i == 9 || i == 79;
    EXPECT_EQ(cell->GetComponent<engine::Image>()->color, lit ? engine::Color(1, 1, 1, 1) : dim) << i;
  }
  // Cell 9 is the second cell of the second row: rows of eight.
  pages->OpenCrossword();
  scene.Step(1.f / 60);
  const auto& c0 = controller->lettersSprite[0]->transform().localPosition;
  const auto& c8 = controller->lettersSprite[8]->transform().localPosition;
  const auto& c9 = controller->lettersSprite[9]->transform().localPosition;
  EXPECT_FLOAT_EQ(c8.x, c0.x);
  EXPECT_LT(c8.y, c0.y);
  EXPECT_FLOAT_EQ(c9.y, c8.y);
  EXPECT_LT(c9.x, c8.x) << "the rows run from the right";
}

TEST_F(CrosswordTest, TypingAWordMarksItOnTheLastLetterOnce) {
  Build(OneLevel(MakeLevel({u"کتاب", u"باران"}, {0, 1, 2, 3})));
  Type(u"کتا");
  EXPECT_EQ(finder->count, 0);
  EXPECT_EQ(log.Count("Win"), 0);
  keyboard->AddLetter(u"ب");
  EXPECT_EQ(finder->count, 1);
  EXPECT_EQ(log.Count("Win"), 1);
  EXPECT_TRUE(controller->dataCrosswordLevel[0]->words[0]->isShowWord);
  EXPECT_FALSE(Asset().dataCrosswordLevels[0]->words[0]->isShowWord) << "only the working copy is marked";
  // The found word is done with: the typed text starts afresh, while the
  // label shows the word in green for a moment.
  EXPECT_EQ(keyboard->inputText, u"");
  const engine::Text& label = *scene.Find("inputWords")->FindChild("text")->GetComponent<engine::Text>();
  EXPECT_EQ(label.text, engine::ShapePersian(u"کتاب"));
  EXPECT_EQ(label.color, keyboard->foundColor);
  for (int i = 0; i < 90; ++i) scene.Step(1.f / 60);
  EXPECT_EQ(label.text, u"") << "gone after a moment";

  // Typing it again does not count it a second time.
  Type(u"کتاب");
  EXPECT_EQ(finder->count, 1);
  EXPECT_EQ(log.Count("Win"), 1);
  EXPECT_EQ(keyboard->inputText, u"کتاب") << "nothing new was found";
  EXPECT_EQ(label.color, keyboard->typedColor);
}

TEST_F(CrosswordTest, DeletingBackToAShorterLevelWordMarksIt) {
  Build(OneLevel(MakeLevel({u"بار", u"باران"}, {})));
  Type(u"بارا");
  EXPECT_EQ(finder->count, 1) << "بار on the way";
  EXPECT_EQ(keyboard->inputText, u"ا") << "the letter after a found word starts the next";
  keyboard->Clear();
  // بار found already: باران is typed through it.
  Type(u"باران");
  EXPECT_EQ(finder->count, 2);

  // A fresh level word reached by deleting only.
  keyboard->Clear();
  Type(u"باری");
  EXPECT_EQ(keyboard->inputText, u"باری");
  controller->dataCrosswordLevel[0]->words[0]->isShowWord = false;
  keyboard->Backspace();
  EXPECT_EQ(finder->count, 3);
  EXPECT_EQ(keyboard->inputText, u"");
  EXPECT_EQ(log.Count("Win"), 3);
}

TEST_F(CrosswordTest, AWordListedTwiceCountsTwoOnOneMatch) {
  Build(OneLevel(MakeLevel({u"نان", u"کار", u"نان"}, {})));
  Type(u"نان");
  EXPECT_EQ(finder->count, 2);
  EXPECT_EQ(log.Count("Win"), 2);
  EXPECT_TRUE(controller->dataCrosswordLevel[0]->words[0]->isShowWord);
  EXPECT_FALSE(controller->dataCrosswordLevel[0]->words[1]->isShowWord);
  EXPECT_TRUE(controller->dataCrosswordLevel[0]->words[2]->isShowWord);
}

TEST_F(CrosswordTest, DeleteOnEmptyInputDoesNothing) {
  Build(OneLevel(MakeLevel({u"کتاب"}, {})));
  keyboard->Backspace();
  EXPECT_EQ(keyboard->inputText, u"");
  EXPECT_EQ(finder->count, 0);
  EXPECT_TRUE(log.lines.empty());
  // And the next letter starts a fresh text.
  Type(u"کتاب");
  EXPECT_EQ(finder->count, 1);
}

TEST_F(CrosswordTest, AMatchNeedsExactEquality) {
  Build(OneLevel(MakeLevel({u"کتاب"}, {})));
  for (const std::u16string text : {u"کتابی", u"کتا", u"كتاب" /* Arabic kaf */, u"کتاب ", u""}) {
    finder->FindWord(0, text);
  }
  EXPECT_EQ(finder->count, 0);
  finder->FindWord(0, u"کتاب");
  EXPECT_EQ(finder->count, 1);
}

TEST_F(CrosswordTest, TheKeyboardChecksTheLevelInLevelNumber) {
  InformtionCrosswordLevel db;
  db.dataCrosswordLevels.push_back(MakeLevel({u"کتاب"}, {}));
  db.dataCrosswordLevels.push_back(MakeLevel({u"باران"}, {}));
  Build(db);
  controller->levelNumber = 1;
  Type(u"کتاب");
  EXPECT_EQ(finder->count, 0);
  keyboard->Clear();
  Type(u"باران");
  EXPECT_EQ(finder->count, 1);
  // A level that does not exist checks nothing and breaks nothing.
  controller->levelNumber = 7;
  keyboard->Backspace();
  finder->FindWord(-1, u"بارا");
  EXPECT_EQ(finder->count, 1);
}

TEST_F(CrosswordTest, KeysOnThePageTypeTheirLetters) {
  Build(OneLevel(MakeLevel({u"کتاب"}, {0, 1, 2, 3}, u"کتاب")));
  pages->OpenCrossword();
  scene.Step(1.f / 60);
  int letterKeys = 0;
  for (auto& key : scene.Find("keyboard")->children()) letterKeys += key->name.rfind("key_", 0) == 0;
  EXPECT_EQ(letterKeys, 34);
  for (const char* name : {"key_06A9", "key_062A", "key_0627", "key_0628"})
    ASSERT_TRUE(testsupport::Tap(scene, name)) << name;
  EXPECT_EQ(finder->count, 1);
  EXPECT_EQ(keyboard->inputText, u"");

  // The found word's letters appear in its cells, right to left.
  scene.Step(1.f / 60);
  const std::u16string word = u"کتاب";
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* cell = controller->lettersSprite[static_cast<size_t>(i)];
    EXPECT_EQ(cell->GetComponent<engine::Image>()->sprite.name, "cell_found");
    EXPECT_EQ(cell->FindChild("letter")->GetComponent<engine::Text>()->text,
              engine::ShapePersian(std::u16string(1, word[static_cast<size_t>(i)])));
  }
  EXPECT_EQ(controller->lettersSprite[4]->GetComponent<engine::Image>()->sprite.name, "cell");
  EXPECT_EQ(scene.Find("foundCounter")->GetComponent<engine::Text>()->text, engine::ShapePersian(u"۱ از ۱"));
}

// A finger on a key for `seconds` of game time, then lifted there (or,
// with `slideOff`, moved off the key after 0.3 s and lifted away from it).
void HoldKey(engine::Scene& scene, const std::string& name, float seconds, bool slideOff = false,
             const std::function<void()>& beforeRelease = {}) {
  engine::InputState in;
  in.pointerPosition = engine::EventSystem::ScreenCentre(*scene.Find(name));
  in.pointerDown = in.pointerHeld = true;
  testsupport::PointerFrame(scene, in);
  in.pointerDown = false;
  for (float t = 1.f / 60; t < seconds; t += 1.f / 60) {
    if (slideOff && t >= 0.3f) in.pointerPosition.y = 1900;
    testsupport::PointerFrame(scene, in);
  }
  if (beforeRelease) beforeRelease();
  in.pointerHeld = false;
  in.pointerUp = true;
  testsupport::PointerFrame(scene, in);
}

// After «کتاب», «کوه» is typed on an empty line, not after it; a tap on
// delete takes one letter, a long press the whole line.
TEST_F(CrosswordTest, TheNextWordStartsAfreshAndAHeldDeleteClearsTheLine) {
  // نان is left unfound: the crossword stays unsolved, its keys uncovered.
  Build(OneLevel(MakeLevel({u"کتاب", u"کوه", u"نان"}, {0, 1, 2, 3, 8, 16}, u"کتابوه")));
  pages->OpenCrossword();
  scene.Step(1.f / 60);
  const engine::Text& label = *scene.Find("inputWords")->FindChild("text")->GetComponent<engine::Text>();
  auto type = [&](const std::u16string& text) {
    for (char16_t c : text) ASSERT_TRUE(testsupport::Tap(scene, KeyName(c))) << KeyName(c);
  };
  type(u"کتاب");
  EXPECT_EQ(finder->count, 1);
  type(u"کو");
  EXPECT_EQ(keyboard->inputText, u"کو");
  EXPECT_EQ(label.text, engine::ShapePersian(u"کو"));
  EXPECT_EQ(label.color, keyboard->typedColor);
  type(u"ه");
  EXPECT_EQ(finder->count, 2);
  EXPECT_EQ(keyboard->inputText, u"");
  EXPECT_EQ(label.text, engine::ShapePersian(u"کوه"));

  type(u"کتابی");  // a found word typed again is not found again: the line runs on
  EXPECT_EQ(keyboard->inputText, u"کتابی");
  ASSERT_TRUE(testsupport::Tap(scene, "keyBackspace"));
  EXPECT_EQ(keyboard->inputText, u"کتاب");
  // Held for less than the long press: one letter, on release.
  HoldKey(scene, "keyBackspace", 0.3f);
  EXPECT_EQ(keyboard->inputText, u"کتا");
  // Slid off the key: nothing at all.
  HoldKey(scene, "keyBackspace", 1.2f, true);
  EXPECT_EQ(keyboard->inputText, u"کتا");
  // Held long: the whole line goes while the finger is still down, and the
  // release takes nothing more.
  HoldKey(scene, "keyBackspace", 0.8f, false, [&] {
    EXPECT_EQ(keyboard->inputText, u"");
    EXPECT_EQ(label.text, u"");
  });
  EXPECT_EQ(keyboard->inputText, u"");
  type(u"ک");
  EXPECT_EQ(keyboard->inputText, u"ک");
  EXPECT_EQ(finder->count, 2);
}

TEST_F(CrosswordTest, WithoutLevelsTheGridIsBuiltUnlitAndSaysWhy) {
  Build(InformtionCrosswordLevel{});
  EXPECT_EQ(controller->lettersSprite.size(), 80u);
  EXPECT_TRUE(log.Mentions("no crossword level 0"));
  Type(u"کتاب");
  EXPECT_EQ(finder->count, 0);
}

TEST(KeyboardTest, MergeLetterJoinsWithoutSeparator) {
  Keyboard k;
  EXPECT_EQ(k.MergeLetter({u"ک", u"تا", u"ب"}), u"کتاب");
  EXPECT_EQ(k.MergeLetter({}), u"");
}

// --- the crossword file ---

class CrosswordFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& text) { std::ofstream(dir / "c.json") << text; }
  std::string Error() {
    try {
      JsonHandler::LoadFromJson(dir / "c.json");
    } catch (const CrosswordFileError& e) {
      return e.what();
    }
    return "(no error)";
  }
  testsupport::TempDir dir;
};

TEST_F(CrosswordFileTest, SaveThenLoadGivesTheSameLevels) {
  InformtionCrosswordLevel db;
  db.dataCrosswordLevels.push_back(MakeLevel({u"کتاب", u"کوه"}, {0, 1, 2, 3, 8, 16}, u"کتابوه"));
  db.dataCrosswordLevels.back()->words[1]->isShowWord = true;
  db.dataCrosswordLevels.back()->questions = {u"چیزی برای خواندن", u"بلندتر از تپه"};
  db.dataCrosswordLevels.push_back(std::make_shared<DataCrosswordLevel>());
  const std::string path = dir / "c.json";
  JsonHandler::SaveToJson(db, path);

  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("{\n    \"dataCrosswordLevels\": [\n", 0), 0u) << "indented";
  EXPECT_NE(text.str().find("\"word\": \"کتاب\""), std::string::npos) << "Persian written as its letters";

  const auto back = JsonHandler::LoadFromJson(path);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->dataCrosswordLevels.size(), 2u);
  const auto& a = *db.dataCrosswordLevels[0];
  const auto& b = *back->dataCrosswordLevels[0];
  ASSERT_EQ(b.words.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(b.words[i]->word, a.words[i]->word);
    EXPECT_EQ(b.words[i]->numberLetterInWord, a.words[i]->numberLetterInWord);
    EXPECT_EQ(b.words[i]->isShowWord, a.words[i]->isShowWord);
  }
  EXPECT_EQ(b.letters, a.letters);
  EXPECT_EQ(b.indexLetter, a.indexLetter);
  EXPECT_EQ(b.questions, a.questions);
  EXPECT_TRUE(back->dataCrosswordLevels[1]->words.empty());

  // Saving again replaces the file.
  JsonHandler::SaveToJson(InformtionCrosswordLevel{}, path);
  EXPECT_TRUE(JsonHandler::LoadFromJson(path)->dataCrosswordLevels.empty());
}

TEST_F(CrosswordFileTest, MissingFileYieldsNothing) {
  EXPECT_EQ(JsonHandler::LoadFromJson(dir / "none.json"), nullptr);
}

TEST_F(CrosswordFileTest, DamagedFileIsAClearError) {
  // A megabyte-long value is quoted by a short piece and its size.
  const std::string huge(1u << 20, 'x');
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"{\"dataCrosswordLevels\": [", "not JSON"},
      {"[]", "expected an object, found array"},
      {"{\"dataCrosswordLevels\": {}}", "dataCrosswordLevels: expected a list, found object"},
      {"{\"dataCrosswordLevels\": [{\"indexLetter\": [1, \"x\"]}]}",
       "dataCrosswordLevels[0].indexLetter[1]: expected a whole number, found string"},
      {"{\"dataCrosswordLevels\": [{\"letters\": [\"کت\"]}]}", "dataCrosswordLevels[0].letters[0]: expected one letter"},
      {"{\"dataCrosswordLevels\": [{\"words\": [{\"word\": 5}]}]}",
       "dataCrosswordLevels[0].words[0].word: expected a text, found number"},
      {"{\"dataCrosswordLevels\": [{\"indexLetter\": [99999999999]}]}", "out of range"},
      {"{\"dataCrosswordLevels\": [{\"indexLetter\": [1e400]}]}", "1e400"},
      {"{\"dataCrosswordLevels\": [{\"letters\": [\"" + huge + "\"]}]}",
       "expected one letter, found \"" + huge.substr(0, 60) + "… (1048576 bytes)\""},
      {"{\"dataCrosswordLevels\": [{\"letters\": [\"" + huge + "\n\"]}]}", "not JSON"},
  };
  for (const auto& c : cases) {
    Write(c.text);
    const std::string error = Error();
    EXPECT_NE(error.find(dir / "c.json"), std::string::npos) << error.substr(0, 300);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text.substr(0, 80) << " -> " << error.substr(0, 300);
    EXPECT_LT(error.size(), 400u) << error.substr(0, 300);
  }
}

// A rectangle of the canvas an interface object covers.
struct Box {
  float left, right, bottom, top;
  bool Inside(const Box& o) const {
    return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f && top <= o.top + 0.5f;
  }
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
Box BoxOf(const engine::GameObject& g) {
  const engine::Transform& t = g.transform();
  const engine::Vec3 a = t.TransformPoint({-t.sizeDelta.x / 2, -t.sizeDelta.y / 2, 0});
  const engine::Vec3 b = t.TransformPoint({t.sizeDelta.x / 2, t.sizeDelta.y / 2, 0});
  return {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
}
std::ostream& operator<<(std::ostream& o, const Box& b) {
  return o << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

// The shipped crosswords are real ones: every answer sits in the lit cells
// across (right to left) or down, every lit cell belongs to an answer, every
// run of lit cells along a row or a column is one answer, and the answers
// hang together in one piece.
TEST(ShippedCrosswordsTest, EveryLevelIsACleanConnectedCrossword) {
  const auto db = JsonHandler::LoadFromJson(scene_parts::DefaultCrosswordsPath());
  ASSERT_NE(db, nullptr);
  ASSERT_GE(db->dataCrosswordLevels.size(), 30u);
  for (size_t l = 0; l < db->dataCrosswordLevels.size(); ++l) {
    const auto& level = *db->dataCrosswordLevels[l];
    SCOPED_TRACE("crossword " + std::to_string(l + 1));
    EXPECT_GE(level.words.size(), 5u);
    EXPECT_LE(level.words.size(), 9u);
    EXPECT_EQ(level.questions.size(), level.words.size());
    ASSERT_EQ(level.letters.size(), level.indexLetter.size());
    std::map<int, char16_t> grid;
    for (size_t k = 0; k < level.indexLetter.size(); ++k) {
      const int cell = level.indexLetter[k];
      ASSERT_GE(cell, 0);
      ASSERT_LT(cell, 80);
      EXPECT_TRUE(grid.emplace(cell, level.letters[k]).second) << "cell " << cell << " twice";
    }
    const auto entries = CrosswordGridView::Entries(level);
    ASSERT_EQ(entries.size(), level.words.size()) << "every word is in the grid";
    std::set<int> covered;
    std::set<std::vector<int>> wordCells;
    for (size_t i = 0; i < level.words.size(); ++i) {
      const auto& w = *level.words[i];
      const std::string text = engine::ToUtf8(w.word);
      EXPECT_FALSE(w.isShowWord);
      EXPECT_EQ(w.numberLetterInWord, static_cast<int32_t>(w.word.size())) << text;
      EXPECT_FALSE(level.questions[i].empty()) << text;
      EXPECT_EQ(level.questions[i].find(w.word), std::u16string::npos) << "the clue of " << text << " holds it";
      for (size_t j = 0; j < level.words.size(); ++j) {
        if (j == i) continue;
        EXPECT_EQ(level.words[j]->word.find(w.word), std::u16string::npos) << text << " inside another";
      }
      covered.insert(entries[i].cells.begin(), entries[i].cells.end());
      wordCells.insert(entries[i].cells);
    }
    std::set<int> lit;
    for (const auto& [cell, letter] : grid) lit.insert(cell);
    EXPECT_EQ(covered, lit) << "no lit cell outside the words";

    // Every run of two lit cells or more, across a row from the right or
    // down a column, is exactly one word: nothing reads as a longer word.
    auto runs = [&](bool across) {
      std::vector<std::vector<int>> out;
      for (int line = 0; line < (across ? 10 : 8); ++line) {
        std::vector<int> run;
        for (int k = 0; k <= (across ? 8 : 10); ++k) {
          const bool inside = k < (across ? 8 : 10);
          const int cell = across ? line * 8 + k : k * 8 + line;
          if (inside && grid.count(cell)) {
            run.push_back(cell);
            continue;
          }
          if (run.size() >= 2) out.push_back(run);
          run.clear();
        }
      }
      return out;
    };
    size_t runCount = 0;
    for (bool across : {true, false})
      for (const auto& run : runs(across)) {
        ++runCount;
        EXPECT_TRUE(wordCells.count(run)) << "a run of " << run.size() << " cells from cell " << run[0]
                                         << " is not a word";
      }
    EXPECT_EQ(runCount, level.words.size());

    // One piece: every word reached from the first through shared cells.
    std::vector<bool> reached(entries.size(), false);
    std::vector<size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
      const size_t at = todo.back();
      todo.pop_back();
      const std::set<int> mine(entries[at].cells.begin(), entries[at].cells.end());
      for (size_t j = 0; j < entries.size(); ++j) {
        if (reached[j]) continue;
        for (int cell : entries[j].cells)
          if (mine.count(cell)) {
            reached[j] = true;
            todo.push_back(j);
            break;
          }
      }
    }
    for (size_t j = 0; j < entries.size(); ++j)
      EXPECT_TRUE(reached[j]) << engine::ToUtf8(level.words[j]->word) << " does not hang with the others";
  }
}

TEST(CrosswordNumbersTest, FirstCellsAreNumberedInReadingOrderAndASharedStartHasOneNumber) {
  // Row 0, from the right: کتاب across from cell 0; کوه down from cell 0;
  // بار down from cell 3; نان across from cell 18 (row 2) is not in the grid.
  DataCrosswordLevel level;
  for (const char16_t* w : {u"بار", u"کوه", u"کتاب"}) level.words.push_back(MakeWord(w));
  level.indexLetter = {0, 1, 2, 3, 8, 11, 16, 19};
  const std::u16string letters = u"کتابواهر";
  level.letters.assign(letters.begin(), letters.end());
  level.words.push_back(MakeWord(u"نان"));
  const auto entries = CrosswordGridView::Entries(level);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].word, 0u);
  EXPECT_EQ(entries[0].cells, (std::vector<int>{3, 11, 19}));
  EXPECT_FALSE(entries[0].across);
  EXPECT_EQ(entries[0].number, 2);
  EXPECT_EQ(entries[1].cells, (std::vector<int>{0, 8, 16}));
  EXPECT_FALSE(entries[1].across);
  EXPECT_EQ(entries[1].number, 1);
  EXPECT_TRUE(entries[2].across);
  EXPECT_EQ(entries[2].number, 1) << "the across and the down word of cell 0 share its number";
  EXPECT_EQ(CrosswordGridView::ClueLine(level, 0, 2), u"۲.  (۳)");
}

TEST(ShippedCrosswordsTest, TheGameSceneShowsThemAndComesBack) {
  testsupport::LogCapture log;
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& menu = scene.CreateObject("pageSelectLevel", &canvas);
  ServicePages& pages = scene_parts::BuildServices(scene, canvas, scene_parts::ServicesSetup{});
  scene.Begin();
  scene.Step(1.f / 60);
  EXPECT_EQ(pages.menuPage, &menu);
  EXPECT_FALSE(scene.Find("pageCrossword")->activeSelf());

  ASSERT_TRUE(testsupport::Tap(scene, "buttonCrossword"));
  EXPECT_TRUE(scene.Find("pageCrossword")->activeSelf());
  EXPECT_FALSE(menu.activeSelf());
  scene.Step(1.f / 60);
  const auto* controller = scene.FindComponent<ContorllerCrossWords>();
  ASSERT_GE(controller->dataCrosswordLevel.size(), 30u);
  const size_t count = controller->dataCrosswordLevel.size();

  // The letters the keys on the page type, learned by pressing each one.
  auto* keyboard = scene.FindComponent<Keyboard>();
  std::map<char16_t, std::string> keyOf;
  for (auto& key : scene.Find("keyboard")->children()) {
    if (key->name == "keyBackspace") continue;
    ASSERT_TRUE(testsupport::Tap(scene, *key)) << key->name;
    ASSERT_EQ(keyboard->inputText.size(), 1u) << key->name;
    EXPECT_TRUE(keyOf.emplace(keyboard->inputText[0], key->name).second) << "two keys type the same letter";
    ASSERT_TRUE(testsupport::Tap(scene, "keyBackspace"));
  }
  const Box page = BoxOf(*scene.Find("pageCrossword"));
  for (auto& key : scene.Find("keyboard")->children()) EXPECT_TRUE(BoxOf(*key).Inside(page)) << key->name;
  for (const auto& level : controller->dataCrosswordLevel)
    for (const auto& w : level->words)
      for (char16_t c : w->word)
        EXPECT_TRUE(keyOf.count(c)) << "no key types " << engine::ToUtf8(std::u16string(1, c)) << " of "
                                    << engine::ToUtf8(w->word);

  auto text = [&](const engine::GameObject& g) { return g.GetComponent<engine::Text>()->text; };
  auto activeLines = [&](const char* column) {
    std::vector<engine::GameObject*> out;
    for (auto& line : scene.Find(column)->children())
      if (line->activeSelf() && line->name.find("Title") == std::string::npos) out.push_back(line.get());
    return out;
  };
  // What the page shows of the crossword on it: the numbers in the grid
  // match the clue lines, in reading order, and nothing sits over anything
  // else or off the page.
  auto checkPage = [&](size_t k) {
    SCOPED_TRACE("crossword " + std::to_string(k + 1));
    const auto& level = *controller->dataCrosswordLevel[k];
    const auto entries = CrosswordGridView::Entries(level);
    std::map<int, bool> inGrid;  // number → seen
    int last = 0;
    for (int cell = 0; cell < 80; ++cell) {
      const std::u16string number = text(*controller->lettersSprite[static_cast<size_t>(cell)]->FindChild("number"));
      if (number.empty()) continue;
      bool starts = false;
      for (const auto& e : entries)
        if (e.cells[0] == cell && engine::ToPersianDigits(e.number) == number) starts = true;
      EXPECT_TRUE(starts) << "cell " << cell << " shows " << engine::ToUtf8(number);
      EXPECT_EQ(number, engine::ToPersianDigits(++last)) << "numbers in reading order";
    }
    size_t lines = 0;
    for (const char* column : {"cluesAcross", "cluesDown"}) {
      const bool across = std::string(column) == "cluesAcross";
      const Box area = BoxOf(*scene.Find(column));
      const auto shown = activeLines(column);
      lines += shown.size();
      int previous = 0;
      for (engine::GameObject* line : shown) {
        // The line starts with its number; a word of that number and this
        // direction has its first cell where the grid shows it.
        const std::u16string shownText = text(*line);
        bool matched = false;
        for (const auto& e : entries) {
          if (e.across != across) continue;
          if (shownText == engine::ShapePersian(CrosswordGridView::ClueLine(level, e.word, e.number))) {
            matched = true;
            EXPECT_EQ(text(*controller->lettersSprite[static_cast<size_t>(e.cells[0])]->FindChild("number")),
                      engine::ToPersianDigits(e.number));
            EXPECT_GT(e.number, previous) << "clues by number";
            previous = e.number;
          }
        }
        EXPECT_TRUE(matched) << line->name << ": " << engine::ToUtf8(shownText);
        EXPECT_GE(line->GetComponent<engine::Text>()->fontSize, 30.f);
        EXPECT_TRUE(BoxOf(*line).Inside(area)) << line->name << " " << BoxOf(*line) << " outside " << area;
      }
      EXPECT_TRUE(area.Inside(page));
      EXPECT_FALSE(area.Overlaps(BoxOf(*scene.Find("keyboard"))));
      EXPECT_FALSE(area.Overlaps(BoxOf(*scene.Find("table"))));
      EXPECT_FALSE(area.Overlaps(BoxOf(*scene.Find("inputWords"))));
    }
    EXPECT_EQ(lines, level.words.size());
    EXPECT_TRUE(BoxOf(*scene.Find("table")).Inside(page));
    EXPECT_FALSE(BoxOf(*scene.Find("table")).Overlaps(BoxOf(*scene.Find("inputWords"))));
    EXPECT_FALSE(BoxOf(*scene.Find("keyboard")).Overlaps(BoxOf(*scene.Find("inputWords"))));
  };

  // Every shipped crossword is reached by solving the one before with the
  // keys and pressing next; previous walks back to the first.
  for (size_t k = 0; k < count; ++k) {
    ASSERT_EQ(controller->levelNumber, static_cast<int32_t>(k));
    checkPage(k);
    for (const auto& w : controller->dataCrosswordLevel[k]->words) {
      for (char16_t c : w->word) {
        ASSERT_TRUE(keyOf.count(c));
        ASSERT_TRUE(testsupport::Tap(scene, keyOf[c])) << keyOf[c] << " for " << engine::ToUtf8(w->word);
      }
      // Found, so the next word starts on an empty line.
      ASSERT_EQ(keyboard->inputText, u"") << engine::ToUtf8(w->word);
    }
    EXPECT_TRUE(controller->LevelSolved(static_cast<int>(k)));
    ASSERT_TRUE(scene.Find("panelCrosswordSolved")->activeInHierarchy()) << "the celebration";
    for (int i = 0; i < 40; ++i) scene.Step(1.f / 60);  // the card springs open first
    ASSERT_TRUE(testsupport::Tap(scene, "buttonCloseCrosswordSolved"));
    const bool last = k + 1 == count;
    const auto next = testsupport::Tap(scene, "buttonNextCrossword");
    EXPECT_EQ(static_cast<bool>(next), !last) << next.message();
    scene.Step(1.f / 60);
  }
  for (size_t k = count - 1; k > 0; --k) ASSERT_TRUE(testsupport::Tap(scene, "buttonPreviousCrossword"));
  EXPECT_EQ(controller->levelNumber, 0);
  scene.Step(1.f / 60);
  checkPage(0);
  // Found clues are shown green.
  for (auto* line : activeLines("cluesAcross")) EXPECT_GT(line->GetComponent<engine::Text>()->color.g, 0.5f);

  ASSERT_TRUE(testsupport::Tap(scene, "buttonBackCrossword"));
  EXPECT_FALSE(scene.Find("pageCrossword")->activeSelf());
  EXPECT_TRUE(menu.activeSelf());

  ASSERT_TRUE(testsupport::Tap(scene, "buttonSignIn"));
  EXPECT_TRUE(scene.Find("pageSignIn")->activeSelf());
  EXPECT_FALSE(menu.activeSelf());
  ASSERT_TRUE(testsupport::Tap(scene, "buttonBackSignIn"));
  EXPECT_FALSE(scene.Find("pageSignIn")->activeSelf());
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_FALSE(log.Mentions("crossword levels not loaded"));
}

}  // namespace

namespace {
// Three crosswords played through the page's keys and buttons, with the
// place and the found words kept in the preference store across a restart.
class CrosswordPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InformtionCrosswordLevel db;
    db.dataCrosswordLevels.push_back(MakeLevel({u"کتاب"}, {0, 1, 2, 3}, u"کتاب"));
    db.dataCrosswordLevels.push_back(
        MakeLevel({u"باران", u"نان"}, {8, 9, 10, 11, 12, 20, 28}, u"بارانان"));
    db.dataCrosswordLevels.push_back(MakeLevel({u"سیب"}, {0, 1, 2}, u"سیب"));
    JsonHandler::SaveToJson(db, dir / "crosswords.json");
    store = std::make_unique<engine::PreferenceStore>(dir / "prefs.db");
    engine::Prefs::Install(store.get());
    Start();
  }
  void TearDown() override {
    scene.reset();
    engine::Prefs::Install(nullptr);
  }
  // A start of the game: a new scene, the crossword page opened.
  void Start() {
    scene.reset();
    scene.emplace();
    engine::GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto* pages = &scene->CreateObject("servicePages").AddComponent<ServicePages>();
    pages->pageCrossword = &scene_parts::BuildCrosswordPage(*scene, canvas, *pages, dir / "crosswords.json");
    scene->Begin();
    scene->Step(1.f / 60);
    pages->OpenCrossword();
    scene->Step(1.f / 60);
    controller = scene->FindComponent<ContorllerCrossWords>();
  }
  ::testing::AssertionResult Press(const std::string& name) {
    auto r = testsupport::Tap(*scene, name);
    scene->Step(1.f / 60);
    return r;
  }
  // Types the word with the page's keys; the celebration of a crossword it
  // solves is closed with its button, unless `keepCelebration`.
  void TypeWithKeys(const std::u16string& word, bool keepCelebration = false) {
    for (char16_t c : word) ASSERT_TRUE(Press(KeyName(c))) << KeyName(c);
    if (!keepCelebration && Celebrating()) {
      ASSERT_TRUE(CloseCelebration());
    }
  }
  bool Celebrating() { return scene->Find("panelCrosswordSolved")->activeInHierarchy(); }
  // Presses its button once the card has sprung open, as a player would.
  ::testing::AssertionResult CloseCelebration() {
    for (int i = 0; i < 40; ++i) scene->Step(1.f / 60);
    auto pressed = Press("buttonCloseCrosswordSolved");
    if (pressed && Celebrating()) return ::testing::AssertionFailure() << "the celebration stays";
    return pressed;
  }
  std::string CellPicture(int cell) {
    return controller->lettersSprite[static_cast<size_t>(cell)]->GetComponent<engine::Image>()->sprite.name;
  }
  bool Lit(int cell) {
    return controller->lettersSprite[static_cast<size_t>(cell)]->GetComponent<engine::Image>()->color.r == 1.f;
  }
  std::u16string Shown(const std::string& name) { return scene->Find(name)->GetComponent<engine::Text>()->text; }

  testsupport::TempDir dir;
  testsupport::LogCapture log;
  std::unique_ptr<engine::PreferenceStore> store;
  std::optional<engine::Scene> scene;
  ContorllerCrossWords* controller = nullptr;
};

TEST_F(CrosswordPagesTest, ASolvedCrosswordOpensTheNextAndEveryEarlierOneStaysOpen) {
  EXPECT_EQ(Shown("titleCrossword"), engine::ShapePersian(u"جدول ۱ از ۳"));
  EXPECT_FALSE(Press("buttonNextCrossword")) << "the first crossword is not solved yet";
  EXPECT_FALSE(Press("buttonPreviousCrossword"));
  EXPECT_EQ(controller->levelNumber, 0);

  TypeWithKeys(u"کتاب");
  ASSERT_TRUE(Press("buttonNextCrossword"));
  EXPECT_EQ(controller->levelNumber, 1);
  EXPECT_EQ(Shown("titleCrossword"), engine::ShapePersian(u"جدول ۲ از ۳"));
  // The grid shows the second crossword only: its cells lit, the first one's
  // letters gone.
  EXPECT_FALSE(Lit(0));
  EXPECT_EQ(CellPicture(0), "cell");
  EXPECT_TRUE(Lit(8));
  EXPECT_TRUE(Lit(28));
  // باران across from cell 8 is 1, نان down from cell 12 is 2.
  EXPECT_EQ(Shown("clueAcross0"), engine::ShapePersian(u"۱. ؟ (۵)"));
  EXPECT_EQ(Shown("clueDown0"), engine::ShapePersian(u"۲. ؟ (۳)"));
  EXPECT_EQ(controller->lettersSprite[8]->FindChild("number")->GetComponent<engine::Text>()->text, u"۱");
  EXPECT_EQ(controller->lettersSprite[12]->FindChild("number")->GetComponent<engine::Text>()->text, u"۲");
  EXPECT_EQ(scene->FindComponent<Keyboard>()->inputText, u"") << "the typed text starts afresh";
  EXPECT_FALSE(Press("buttonNextCrossword"));

  TypeWithKeys(u"نان");
  EXPECT_EQ(CellPicture(28), "cell_found");
  EXPECT_EQ(Shown("foundCounter"), engine::ShapePersian(u"۱ از ۲"));
  // Back to the first: still solved, its letters in place, one clue line.
  ASSERT_TRUE(Press("buttonPreviousCrossword"));
  EXPECT_EQ(controller->levelNumber, 0);
  EXPECT_EQ(CellPicture(0), "cell_found");
  EXPECT_EQ(CellPicture(28), "cell");
  EXPECT_FALSE(scene->Find("clueDown0")->activeSelf());
  EXPECT_FALSE(scene->Find("cluesDownTitle")->activeSelf()) << "no down word, no down title";
  EXPECT_EQ(controller->lettersSprite[12]->FindChild("number")->GetComponent<engine::Text>()->text, u"");
  EXPECT_EQ(Shown("foundCounter"), engine::ShapePersian(u"۱ از ۱"));
  // The second was reached before: it opens although it is not solved.
  ASSERT_TRUE(Press("buttonNextCrossword"));
  EXPECT_EQ(controller->levelNumber, 1);
  EXPECT_EQ(CellPicture(28), "cell_found");
  EXPECT_FALSE(Press("buttonNextCrossword"));

  // A restart comes back to the second crossword with نان found.
  Start();
  EXPECT_EQ(controller->levelNumber, 1);
  EXPECT_EQ(Shown("titleCrossword"), engine::ShapePersian(u"جدول ۲ از ۳"));
  EXPECT_EQ(CellPicture(28), "cell_found");
  EXPECT_EQ(CellPicture(8), "cell");
  EXPECT_EQ(Shown("foundCounter"), engine::ShapePersian(u"۱ از ۲"));
  TypeWithKeys(u"باران");
  ASSERT_TRUE(Press("buttonNextCrossword"));
  EXPECT_EQ(controller->levelNumber, 2);
  TypeWithKeys(u"سیب");
  EXPECT_FALSE(Press("buttonNextCrossword")) << "the last crossword has no next";
  ASSERT_TRUE(Press("buttonPreviousCrossword"));
  ASSERT_TRUE(Press("buttonPreviousCrossword"));
  EXPECT_EQ(controller->levelNumber, 0);
  EXPECT_EQ(CellPicture(0), "cell_found");
}

// The crossword that is solved celebrates, and pays kRewardPerWord coins a
// word to whoever listens, once: the crosswords paid are stored, so a
// restart, going back, or its words typed again pay nothing more.
TEST_F(CrosswordPagesTest, ASolvedCrosswordCelebratesAndPaysItsRewardOnceAcrossRestarts) {
  std::vector<std::pair<int32_t, int32_t>> paid;
  auto listen = [&] {
    controller->onCrosswordSolved.Add([&paid](int32_t level, int32_t coins) { paid.push_back({level, coins}); });
  };
  using Paid = std::vector<std::pair<int32_t, int32_t>>;
  listen();
  TypeWithKeys(u"کتاب", true);
  ASSERT_TRUE(Celebrating());
  EXPECT_EQ(paid, (Paid{{0, ContorllerCrossWords::kRewardPerWord}}));
  EXPECT_EQ(Shown("textCrosswordSolved"), engine::ShapePersian(u"جدول ۱ حل شد"));
  EXPECT_EQ(Shown("rewardCrosswordSolved"), u"+" + engine::ToPersianDigits(ContorllerCrossWords::kRewardPerWord));
  EXPECT_TRUE(scene->Find("starsCrosswordSolved")->GetComponent<engine::ParticleEffect>()->isPlaying());
  EXPECT_EQ(Shown("foundCounter"), engine::ShapePersian(u"۱ از ۱"));
  EXPECT_FALSE(Press("buttonNextCrossword")) << "the page under it takes no press";
  ASSERT_TRUE(CloseCelebration());
  EXPECT_FALSE(Celebrating());
  EXPECT_GT(scene->Find("foundCounter")->GetComponent<engine::Text>()->color.g, 0.5f) << "solved shows green";

  TypeWithKeys(u"کتاب", true);
  EXPECT_FALSE(Celebrating());
  EXPECT_EQ(paid.size(), 1u);
  const auto stored = nlohmann::json::parse(engine::Prefs::GetString(ContorllerCrossWords::kSaveKey));
  EXPECT_EQ(stored.at("rewarded"), nlohmann::json::parse("[0]"));

  // Two words: the first pays nothing, the second the crossword's reward.
  ASSERT_TRUE(Press("buttonNextCrossword"));
  TypeWithKeys(u"نان", true);
  EXPECT_FALSE(Celebrating());
  EXPECT_EQ(paid.size(), 1u);
  Start();
  listen();
  EXPECT_TRUE(controller->Rewarded(0));
  EXPECT_FALSE(controller->Rewarded(1));
  TypeWithKeys(u"باران", true);
  ASSERT_TRUE(Celebrating());
  EXPECT_EQ(paid.back(), (std::pair<int32_t, int32_t>{1, 2 * ContorllerCrossWords::kRewardPerWord}));
  EXPECT_EQ(Shown("textCrosswordSolved"), engine::ShapePersian(u"جدول ۲ حل شد"));
  ASSERT_TRUE(CloseCelebration());

  // Back on the first after another start: solved, paid, silent.
  Start();
  listen();
  ASSERT_TRUE(Press("buttonPreviousCrossword"));
  TypeWithKeys(u"کتاب", true);
  EXPECT_FALSE(Celebrating());
  EXPECT_EQ(paid.size(), 2u);
}

TEST_F(CrosswordPagesTest, ADamagedStoredPlaceStartsOnTheFirstCrosswordAndSaysSo) {
  for (const char* damaged : {"{", "{\"levelNumber\":\"x\"}", "{\"levelNumber\":1,\"reachedLevel\":1,\"found\":3}",
                              "{\"levelNumber\":1,\"reachedLevel\":1,\"found\":[],\"rewarded\":{}}"}) {
    engine::Prefs::SetString(ContorllerCrossWords::kSaveKey, damaged);
    Start();
    EXPECT_EQ(controller->levelNumber, 0) << damaged;
    EXPECT_FALSE(Press("buttonNextCrossword")) << damaged;
    EXPECT_TRUE(log.Mentions("SaveCrossword: stored value is not valid")) << damaged;
  }
  // A place beyond the crosswords there are now is the last one.
  engine::Prefs::SetString(ContorllerCrossWords::kSaveKey, R"({"levelNumber":9,"reachedLevel":9,"found":[]})");
  Start();
  EXPECT_EQ(controller->levelNumber, 2);
  EXPECT_EQ(Shown("titleCrossword"), engine::ShapePersian(u"جدول ۳ از ۳"));
}
}  // namespace
