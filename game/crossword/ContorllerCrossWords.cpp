/*
 * Runs the crossword on a private copy of the levels, in which words are marked found. Awake makes
 * the copy, then Start restores the saved progress onto it and builds the grid, so the copy has to
 * exist before anything is loaded. Later, WordsFound takes up newly marked words, while the next
 * and previous moves go through ShowLevel, which repaints the existing cells. Progress is written
 * whole, under one key, by SaveProgress.
 */
#include "game/crossword/ContorllerCrossWords.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "game/data/DeepCopyHelper.h"

void ContorllerCrossWords::GetGameDataFromDatabase() {
  // Marking words found must never reach the shared levels.
  dataCrosswordLevel.clear();
  if (informtionCrosswordLevel)
    dataCrosswordLevel = DeepCopyHelper::DeepCopy(informtionCrosswordLevel->dataCrosswordLevels);
}

void ContorllerCrossWords::Start() {
  LoadProgress();
  GenerateGrid(levelNumber);
}

// Adds 80 new cells behind those already in lettersSprite and leaves the earlier ones alone. When
// the level does not exist the cells are still built, just not lit.
void ContorllerCrossWords::GenerateGrid(int levelnumber) {
  gridLevel = levelnumber;
  if (!cellPrefab || !table) {
    engine::Log::Error("crossword grid: the cell template or the table is missing");
    return;
  }
  engine::Scene& scene = gameObject().scene();
  for (int a = 0; a < kRows; ++a) {
    for (int i = 0; i < kColumns; ++i) {
      engine::GameObject& cell = scene.Instantiate(*cellPrefab, table);
      // Cells are numbered row by row: row 2, column 3 is 8 * 2 + 3 = 19, the numbering
      // indexLetter uses too.
      cell.name = std::to_string(kColumns * a + i);
      cell.SetActive(true);
      lettersSprite.push_back(&cell);
    }
  }

  const auto& levels = informtionCrosswordLevel ? informtionCrosswordLevel->dataCrosswordLevels
                                                : std::vector<std::shared_ptr<DataCrosswordLevel>>{};
  if (levelnumber < 0 || static_cast<size_t>(levelnumber) >= levels.size() || !levels[levelnumber]) {
    engine::Log::Warning("crossword grid: there is no crossword level " + std::to_string(levelnumber) +
                         " (" + std::to_string(levels.size()) + " levels); no cell is lit");
    return;
  }
  const std::set<int32_t> lit(levels[levelnumber]->indexLetter.begin(), levels[levelnumber]->indexLetter.end());
  // The last kCells cells are this grid's, whatever was built before.
  const size_t first = lettersSprite.size() - kCells;
  for (int index = 0; index < kCells; ++index) {
    if (!lit.count(index)) continue;
    if (auto* image = lettersSprite[first + index]->GetComponent<engine::Image>())
      image->color = engine::Color{1, 1, 1, 1};
  }
}

// Reuses the last 80 cells; only without a full grid or a template does it hand over to
// GenerateGrid. A number outside the working copy changes nothing.
void ContorllerCrossWords::ShowLevel(int levelnumber) {
  const int count = static_cast<int>(dataCrosswordLevel.size());
  if (levelnumber < 0 || levelnumber >= count) return;
  if (lettersSprite.size() < static_cast<size_t>(kCells) || !cellPrefab) {
    levelNumber = levelnumber;
    GenerateGrid(levelnumber);
    return;
  }
  // Every cell back as the template has it: unlit, no letter.
  const auto* blank = cellPrefab->GetComponent<engine::Image>();
  const auto* blankText = cellPrefab->GetComponentInChildren<engine::Text>(true);
  const size_t first = lettersSprite.size() - kCells;
  for (size_t k = first; k < lettersSprite.size(); ++k) {
    engine::GameObject* cell = lettersSprite[k];
    if (!cell) continue;
    if (auto* image = cell->GetComponent<engine::Image>(); image && blank) {
      image->color = blank->color;
      image->sprite = blank->sprite;
    }
    if (auto* label = cell->GetComponentInChildren<engine::Text>(true))
      label->text = blankText ? blankText->text : std::u16string();
  }
  levelNumber = levelnumber;
  // CrosswordGridView compares gridLevel with the one it last drew; a difference makes it write
  // clues, numbers and found letters into the cells blanked above.
  gridLevel = levelnumber;
  const auto& level = dataCrosswordLevel[static_cast<size_t>(levelnumber)];
  if (level)
    for (int32_t index : level->indexLetter)
      if (index >= 0 && index < kCells)
        if (auto* image = lettersSprite[first + static_cast<size_t>(index)]->GetComponent<engine::Image>())
          image->color = engine::Color{1, 1, 1, 1};
  // Only ever rises here: going back from 5 to 2 leaves it at 5, so 3 to 5 stay open.
  reachedLevel = std::max(reachedLevel, levelNumber);
  SaveProgress();
}

// A level without words is not solved, which also keeps it from paying. A null entry is passed
// over and does not hold the level back.
bool ContorllerCrossWords::LevelSolved(int levelnumber) const {
  if (levelnumber < 0 || static_cast<size_t>(levelnumber) >= dataCrosswordLevel.size()) return false;
  const auto& level = dataCrosswordLevel[static_cast<size_t>(levelnumber)];
  if (!level || level->words.empty()) return false;
  for (const auto& w : level->words)
    if (w && !w->isShowWord) return false;
  return true;
}

// With reachedLevel 4, the step from 2 to 3 is open even if 2 is unsolved, while the step from 4
// to 5 needs 4 solved. The last crossword has no next one.
bool ContorllerCrossWords::CanGoNext() const {
  if (levelNumber + 1 >= static_cast<int>(dataCrosswordLevel.size())) return false;
  return levelNumber < reachedLevel || LevelSolved(levelNumber);
}

void ContorllerCrossWords::NextLevel() {
  if (CanGoNext()) ShowLevel(levelNumber + 1);
}

void ContorllerCrossWords::PreviousLevel() {
  if (CanGoPrevious()) ShowLevel(levelNumber - 1);
}

// Worked out from the length of the word list, so 7 words pay 70. Whether the level is solved or
// already paid is for the caller to check.
int32_t ContorllerCrossWords::RewardFor(int levelnumber) const {
  if (levelnumber < 0 || static_cast<size_t>(levelnumber) >= dataCrosswordLevel.size() ||
      !dataCrosswordLevel[static_cast<size_t>(levelnumber)])
    return 0;
  return kRewardPerWord * static_cast<int32_t>(dataCrosswordLevel[static_cast<size_t>(levelnumber)]->words.size());
}

bool ContorllerCrossWords::Rewarded(int levelnumber) const {
  return levelnumber >= 0 && static_cast<size_t>(levelnumber) < rewarded.size() &&
         rewarded[static_cast<size_t>(levelnumber)];
}

// Expects the words to be marked in the working copy already, as LevelSolved reads isShowWord. It
// saves on every call, solved or not.
void ContorllerCrossWords::WordsFound(int levelnumber) {
  // Decided before the mark is set, since Rewarded answers true from then on.
  const bool pays = LevelSolved(levelnumber) && !Rewarded(levelnumber);
  if (pays) {
    // The list may still be empty when no progress was stored, so it first grows to one flag per
    // level. LevelSolved has already checked the index.
    if (rewarded.size() < dataCrosswordLevel.size()) rewarded.resize(dataCrosswordLevel.size(), false);
    rewarded[static_cast<size_t>(levelnumber)] = true;
  }
  // The mark goes into storage before the coins do: a crash between the two
  // can lose one reward, never pay it twice.
  SaveProgress();
  if (pays) onCrosswordSolved.Invoke(levelnumber, RewardFor(levelnumber));
}

void ContorllerCrossWords::SaveProgress() const {
  nlohmann::ordered_json out;
  out["levelNumber"] = levelNumber;
  out["reachedLevel"] = reachedLevel;
  nlohmann::ordered_json found = nlohmann::ordered_json::array();
  // One list per level, an empty one for a null level too, because LoadProgress matches lists to
  // levels by position.
  for (const auto& level : dataCrosswordLevel) {
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    if (level)
      for (const auto& w : level->words)
        if (w && w->isShowWord) words.push_back(engine::ToUtf8(w->word));
    found.push_back(std::move(words));
  }
  out["found"] = std::move(found);
  nlohmann::ordered_json paid = nlohmann::ordered_json::array();
  // Kept as the indices of paid levels: flags true, false, true become 0 and 2.
  for (size_t k = 0; k < rewarded.size(); ++k)
    if (rewarded[k]) paid.push_back(k);
  out["rewarded"] = std::move(paid);
  engine::Prefs::SetString(kSaveKey, out.dump());
  engine::Prefs::Save();
}

// Reads everything into locals and changes members only at the end. A missing place or word list,
// or a value of the wrong type, throws; the catch then leaves the crosswords as they were and
// hands the text to Quarantine.
void ContorllerCrossWords::LoadProgress() {
  const std::string text = engine::Prefs::GetString(kSaveKey);
  if (text.empty()) return;
  try {
    const auto in = nlohmann::json::parse(text);
    const int count = static_cast<int>(dataCrosswordLevel.size());
    // A stored place beyond the crosswords shipped now (a file with fewer of
    // them) falls back to the last one.
    auto place = [&](const char* key) {
      // With 10 crosswords a stored 12 becomes 9. Zero crosswords are split off because std::clamp
      // needs an upper bound not below the lower one, and count - 1 would be -1.
      const int v = in.at(key).get<int>();
      return count == 0 ? 0 : std::clamp(v, 0, count - 1);
    };
    const int stored = place("levelNumber");
    const int reached = std::max(place("reachedLevel"), stored);
    const auto& found = in.at("found");
    if (!found.is_array()) throw std::runtime_error("\"found\" is not a list");
    std::vector<std::vector<std::u16string>> foundWords;
    for (size_t k = 0; k < found.size() && k < dataCrosswordLevel.size(); ++k) {
      foundWords.emplace_back();
      for (const auto& text : found[k]) foundWords.back().push_back(engine::FromUtf8(text.get<std::string>()));
    }
    // Kept before the crosswords paid anything: nothing paid yet.
    std::vector<bool> paid(dataCrosswordLevel.size(), false);
    if (const auto it = in.find("rewarded"); it != in.end()) {
      if (!it->is_array()) throw std::runtime_error("\"rewarded\" is not a list");
      for (const auto& k : *it) {
        const int index = k.get<int>();
        // One beyond the crosswords shipped now is of no use any more.
        if (index >= 0 && static_cast<size_t>(index) < paid.size()) paid[static_cast<size_t>(index)] = true;
      }
    }
    // All of it read: only now does any of it change the crosswords.
    for (size_t k = 0; k < foundWords.size(); ++k) {
      if (!dataCrosswordLevel[k]) continue;
      // Matched by spelling, not position, so reordered words keep their marks and a stored word
      // the level no longer has is dropped.
      for (const auto& word : foundWords[k])
        for (const auto& w : dataCrosswordLevel[k]->words)
          if (w && w->word == word) w->isShowWord = true;
    }
    levelNumber = stored;
    reachedLevel = reached;
    rewarded = std::move(paid);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(kSaveKey) + ": stored value is not valid (" + e.what() +
                         "); kept in the damaged table, starting as if it was never saved");
    engine::Prefs::Quarantine(kSaveKey, text, e.what());
  }
}

// Lists found words for the current crossword only. A place outside the levels gives an empty list
// and a false "solved".
void ContorllerCrossWords::WriteState(nlohmann::ordered_json& out) const {
  out["levelNumber"] = levelNumber;
  out["reachedLevel"] = reachedLevel;
  out["levels"] = dataCrosswordLevel.size();
  out["cells"] = lettersSprite.size();
  nlohmann::ordered_json found = nlohmann::ordered_json::array();
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < dataCrosswordLevel.size() &&
      dataCrosswordLevel[levelNumber])
    for (const auto& w : dataCrosswordLevel[levelNumber]->words)
      if (w && w->isShowWord) found.push_back(engine::ToUtf8(w->word));
  out["foundWords"] = std::move(found);
  out["solved"] = LevelSolved(levelNumber);
  out["rewarded"] = Rewarded(levelNumber);
}
