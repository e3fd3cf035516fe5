/*
 * Lays a level's words on the rows of the board and writes the board's state out as JSON. A build
 * first measures the words against the free rows; only then does it have the host prepare the
 * level, fill the cells, size the grids from the arrangement table, fit the block and bring back
 * found words. The rows' fillItem flags link the measuring and the filling: both pass over rows
 * already taken. Levels and letter pictures come from boardHost, the arrangement table from
 * informtionWordsGame.
 */
#include "game/board/ManagerSlot.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/SlotLetter.h"
#include "game/data/InformtionWordsGame.h"
#include "game/data/Spelling.h"
#include "game/board/BoardHost.h"

namespace {

// Null for a number outside the set as well as for an empty entry, so callers have one result to
// test.
const DataLevel* LevelAt(const WorkingLevels& levels, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= levels.size()) return nullptr;
  return levels[static_cast<size_t>(n)].get();
}

}  // namespace

void ManagerSlot::CreatedSlotLetters(int32_t levelNumber) { SeparationOfLettersFromWords(levelNumber); }

// A level that does not fit is turned away whole, so no row is left half filled. True also means
// that boardHost is set and the level exists, which the build relies on without testing again.
bool ManagerSlot::LevelFitsBoard(int32_t levelNumber) const {
  const DataLevel* level = boardHost ? LevelAt(boardHost->Levels(), levelNumber) : nullptr;
  if (!level) {
    engine::Log::Warning("level " + std::to_string(levelNumber) + ": no such level; board not built");
    return false;
  }
  // Walk the words onto the free rows the way the build will.
  size_t row = 0;
  for (size_t k = 0; k < level->wordslevels.size(); ++k) {
    while (row < levelWords.size() && (!levelWords[row] || levelWords[row]->fillItem)) ++row;
    if (row >= levelWords.size()) {
      engine::Log::Warning("level " + std::to_string(levelNumber) + ": " + std::to_string(level->wordslevels.size()) +
                           " words but only " + std::to_string(levelWords.size()) + " rows; board not built");
      return false;
    }
    const auto& w = level->wordslevels[k];
    const size_t length = w ? w->word.size() : 0;
    const LevelWord& target = *levelWords[row];
    // Both lists are indexed by letter position, so the shorter one sets the limit. The message
    // may use w freely: a null word has length 0, which exceeds no size.
    if (length > target.letters.size() || length > target.slot.size()) {
      engine::Log::Warning("level " + std::to_string(levelNumber) + ": word " + std::to_string(k) + " \"" +
                           engine::Excerpt(engine::ToUtf8(w->word)) + "\" has " + std::to_string(length) + " letters but row " +
                           std::to_string(row) + " has " + std::to_string(target.letters.size()) +
                           " cells; board not built");
      return false;
    }
    // fillItem is only read here, so the row just used has to be stepped past by hand. With rows 0
    // and 1 taken, word 0 is measured against row 2 and word 1 against row 3.
    ++row;
  }
  return true;
}

void ManagerSlot::SeparationOfLettersFromWords(int32_t levelNumber) {
  if (!LevelFitsBoard(levelNumber)) return;
  // Whichever way the level is reached, its words are folded to plain alef
  // (as its tray is) and its extra words lose those inside its words, before
  // anything is laid on the board or entered into the bank.
  boardHost->PrepareLevel(levelNumber);
  // Fetched after PrepareLevel, so that the letters joined below are the folded ones.
  const DataLevel& level = *LevelAt(boardHost->Levels(), levelNumber);
  std::u16string joined;
  for (const auto& w : level.wordslevels)
    if (w) joined += w->word;
  // Appended, not replaced: letters already in the list stay in front of these.
  lettersWords.insert(lettersWords.end(), joined.begin(), joined.end());
  SetWordInBorad(lettersWords, levelNumber);
  ArrengeSlotInScene(levelNumber);
  FitRowsToBoard();
  // Comes last because the found words and hint letters are shown in cells the steps above have
  // filled.
  boardHost->RestoreFoundWords();
}

void ManagerSlot::SetWordInBorad(const std::vector<char16_t>& /*letters*/, int32_t levelNumber) {
  const DataLevel* level = boardHost ? LevelAt(boardHost->Levels(), levelNumber) : nullptr;
  if (!level) return;
  // Cells match with the folded letter but show the word as it is spelled:
  // آب is drawn with its madda and found by swiping ا and ب.
  std::map<SlotLetter*, char16_t> shown;
  for (size_t k = 0; k < level->wordslevels.size(); ++k) {
    const auto& w = level->wordslevels[k];
    if (!w) continue;
    LevelWord* row = nullptr;
    for (LevelWord* candidate : levelWords)
      if (candidate && !candidate->fillItem) {
        row = candidate;
        break;
      }
    if (!row) continue;
    row->word = w->word;
    // One tile per bare letter; a spelling that is not this word's (an older
    // copy, a damaged file) shows the bare letters.
    const std::u16string written = boardHost->SpelledWord(levelNumber, k);
    std::u16string spelled = spelling::TileLetters(written);
    // Equal sizes keep spelled[p] in range for every letter of the word; equal bare letters make
    // sure the spelling belongs to it. An empty answer from the host fails the size test for any
    // word that has letters.
    if (spelled.size() != w->word.size() || spelling::BareLetters(written) != w->word) spelled = w->word;
    for (size_t p = 0; p < w->word.size() && p < row->letters.size() && p < row->slot.size(); ++p) {
      // Inside the loop, so a word without letters does not switch its row on.
      row->gameObject().SetActive(true);
      SlotLetter* cell = row->letters[p];
      if (!cell) continue;
      cell->letter = w->word[p];
      cell->haveLetter = true;
      shown[cell] = spelled[p];
      if (row->slot[p]) row->slot[p]->enabled = true;
    }
    // From here the search for the next word passes over this row, and so does a later build while
    // the flag stays set.
    row->fillItem = true;
  }
  for (LevelWord* row : levelWords) {
    if (!row) continue;
    for (SlotLetter* cell : row->letters) {
      if (!cell) continue;
      auto it = shown.find(cell);
      const char16_t look = it != shown.end() ? it->second : cell->letter;
      bool drawn = false;
      // The search runs to the end of the list, so the last usable entry for a letter decides the
      // picture.
      for (const auto& entry : boardHost->LetterPictures())
        if (entry && entry->charLetter == look)
          if (engine::Image* image = cell->LetterImage()) {
            image->sprite = SlotLetter::BoardPicture(entry->spriteLetter);
            drawn = true;
          }
      // A file without a picture row for آ still shows the letter, as ا.
      if (!drawn && look != cell->letter)
        for (const auto& entry : boardHost->LetterPictures())
          if (entry && entry->charLetter == cell->letter)
            if (engine::Image* image = cell->LetterImage()) image->sprite = SlotLetter::BoardPicture(entry->spriteLetter);
      cell->DressFor(false);
    }
  }
}

void ManagerSlot::ArrengeSlotInScene(int32_t levelNumber) {
  InformtionWordsGame* db = informtionWordsGame;
  if (!db || !boardHost) return;
  // Trimmed before the search below, which therefore sees only the rows that are left.
  RemoveExtraGridData(db->dataArrangementOfWordsInTheGames);
  // The working level has the same words and lengths as the file's.
  const int32_t maxLetters = GetMaxLetterNumber(boardHost->Levels(), levelNumber);
  const int32_t wordCount = GetWordCount(boardHost->Levels(), levelNumber);
  for (const auto& row : db->dataArrangementOfWordsInTheGames) {
    if (!row || row->letterNumber != maxLetters) continue;
    if (wordCount <= 10) {
      // The first row with room for the words is taken. For 7 words, with MaxWord 6, 8 and 10 in
      // that order, 6 is too small and 8 is used.
      if (wordCount <= row->MaxWord && row->MaxWord <= 10) {
        ConfigureGrid(*row, 70, 8);
        break;
      }
    } else if (wordCount <= row->MaxWord && row->MaxWord <= 20) {
      // The search goes on after a match here, so the last fitting row stands: for 12 words, 15
      // and then 20 are both applied and 20 remains. Above 20 words nothing matches and the grids
      // keep their settings.
      ConfigureGrid(*row, 0, 3);
    }
  }
}

// Trims the table in memory at every build: with a running position i, the
// row at i goes while i is below the row count minus ten.
void ManagerSlot::RemoveExtraGridData(std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>>& dataGird) {
  // The size is signed so that a table of fewer than ten rows gives a negative limit instead of
  // wrapping. From 16 rows, the original rows 0, 2 and 4 go, and the loop stops at i = 3 with 13
  // left.
  for (size_t i = 0; static_cast<long long>(i) < static_cast<long long>(dataGird.size()) - 10; ++i)
    dataGird.erase(dataGird.begin() + static_cast<std::ptrdiff_t>(i));
}

// Goes by the stored numberLetterInWord, not by the word's own length. A missing level gives 0.
int32_t ManagerSlot::GetMaxLetterNumber(const WorkingLevels& dataLevels, int32_t levelNumber) {
  const DataLevel* level = LevelAt(dataLevels, levelNumber);
  int32_t longest = 0;
  if (level)
    for (const auto& w : level->wordslevels)
      if (w && w->numberLetterInWord > longest) longest = w->numberLetterInWord;
  return longest;
}

// Null entries count as words too.
int32_t ManagerSlot::GetWordCount(const WorkingLevels& dataLevels, int32_t levelNumber) {
  const DataLevel* level = LevelAt(dataLevels, levelNumber);
  return level ? static_cast<int32_t>(level->wordslevels.size()) : 0;
}

void ManagerSlot::ConfigureGrid(const DataArrangementOfWordsInTheGameTable& gridData, int32_t paddingRight,
                                int32_t scaleAdjustment) {
  if (gridLayoutGroupWords) gridLayoutGroupWords->padding.right = static_cast<float>(paddingRight);
  if (gridLayoutGroupSlot) gridLayoutGroupSlot->spacing = gridData.spacingSlotBorad;
  // Cell size in hundredths, less the adjustment: a width of 100 with an adjustment of 8 gives a
  // scale of 0.92.
  const engine::Vec3 s{(gridData.cellSizeWord.x - static_cast<float>(scaleAdjustment)) / 100.f,
                       (gridData.cellSizeWord.y - static_cast<float>(scaleAdjustment)) / 100.f, 0};
  for (LevelWord* row : levelWords) {
    if (!row) continue;
    if (engine::GridLayoutGroup* grid = row->Grid()) {
      grid->cellSize = gridData.cellSizeWord;
      grid->spacing = gridData.spacingWord;
    }
    for (engine::GameObject* o : Latters) {
      for (SlotLetter* cell : row->letters)
        if (cell) cell->transform().localScale = s;
      if (o) o->transform().localScale = s;
    }
  }
}

void ManagerSlot::WriteState(nlohmann::ordered_json& out) const {
  auto rows = nlohmann::ordered_json::array();
  for (const LevelWord* row : levelWords) {
    nlohmann::ordered_json r = nlohmann::ordered_json::object();
    // A null row is written as an empty object, so a row's place in the array is still its index
    // in levelWords.
    if (row) row->WriteState(r);
    rows.push_back(std::move(r));
  }
  out["levelWords"] = std::move(rows);
  out["lettersWords"] = engine::ToUtf8(std::u16string(lettersWords.begin(), lettersWords.end()));
  out["count"] = count;
  out["item"] = item;
  out["itemletter"] = itemletter;
  out["backLetterWin"] = backLetterWin.name;
  out["spriteBackletter"] = spriteBackletter.name;
  out["Latters"] = Latters.size();
  if (fitted_)
    out["fit"] = {{"columns", fit_.columns}, {"rowsPerColumn", fit_.rowsPerColumn}, {"scale", fit_.scale}};
  if (gridLayoutGroupWords) out["paddingRight"] = gridLayoutGroupWords->padding.right;
  if (gridLayoutGroupSlot)
    out["spacingSlot"] = {{"x", gridLayoutGroupSlot->spacing.x}, {"y", gridLayoutGroupSlot->spacing.y}};
  // The first row can speak for the others because ConfigureGrid gives every row's grid the same
  // cell size and spacing.
  if (!levelWords.empty() && levelWords[0] && levelWords[0]->Grid()) {
    const auto* grid = levelWords[0]->Grid();
    out["cellSizeWord"] = {{"x", grid->cellSize.x}, {"y", grid->cellSize.y}};
    out["spacingWord"] = {{"x", grid->spacing.x}, {"y", grid->spacing.y}};
  }
}
