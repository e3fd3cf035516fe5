#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/gfx/PictureRef.h"
#include "game/board/BoardFit.h"
#include "game/data/DataArrangementOfWordsInTheGameTable.h"
#include "game/data/DataLevel.h"
#include "game/data/WorkingLevels.h"
#include "game/save/DataLetter.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class AudioSource;
}  // namespace engine
class LevelWord;
class SlotLetter;
class BoardHost;
struct InformtionWordsGame;

// The board: a fixed set of word rows placed in the scene. A build assigns
// the level's words to rows and letters to cells, and chooses the board's
// geometry from the level database's table.
class ManagerSlot : public engine::Component {
  ENGINE_COMPONENT(ManagerSlot)
 public:
  std::vector<engine::GameObject*> slotLetter;
  std::vector<char16_t> lettersWords;
  std::vector<LevelWord*> levelWords;
  std::vector<LevelWord*> levelAdditionalWordWords;

 private:
  std::vector<char16_t> letter;

 public:
  int32_t count = 0;
  int32_t item = 0;
  int32_t itemletter = 0;
  engine::PictureRef backLetterWin;
  engine::PictureRef spriteBackletter;
  engine::Vec2 scale;
  std::vector<engine::GameObject*> Latters;

  engine::GridLayoutGroup* gridLayoutGroupSlot = nullptr;
  engine::GridLayoutGroup* gridLayoutGroupWords = nullptr;
  std::vector<engine::GridLayoutGroup*> gridLayoutGroupWord;
  std::vector<std::shared_ptr<DataLetter>> datas;

  // Scene-set references: the level in play, the level database, the
  // buttons and pages the hint works with and the click sound.
  BoardHost* boardHost = nullptr;
  InformtionWordsGame* informtionWordsGame = nullptr;
  engine::GameObject* hintButton = nullptr;
  // The chosen-cell hint's button and the line that asks for a cell.
  engine::GameObject* hintCellButton = nullptr;
  engine::GameObject* hintCellPrompt = nullptr;
  engine::GameObject* moveButton = nullptr;
  engine::GameObject* settingButton = nullptr;
  engine::GameObject* settingButtonBack = nullptr;
  engine::GameObject* panleMassegeLowCoin = nullptr;
  engine::GameObject* pageMassegeLowCoin = nullptr;
  engine::AudioSource* audioSourceClickButton = nullptr;
  // Where the word rows may go, in the row layer's units around its centre,
  // and the corner at its top left kept clear (the owl sits there); both
  // scene-set. With no area the rows stay where the layouts put them.
  engine::Vec2 rowArea;
  engine::Vec2 keptCorner;
  // Raised when the hint button is pressed, before the click sounds (the
  // tutorial closes its page).
  engine::Event<> onHintPressed;

  // Builds the board for a level (scene start).
  void CreatedSlotLetters(int32_t levelNumber);
  // Builds the board for a level: words into rows, geometry, then the
  // level's saved found words and hint letters.
  void SeparationOfLettersFromWords(int32_t levelNumber);
  void SetWordInBorad(const std::vector<char16_t>& letters, int32_t levelNumber);
  void ArrengeSlotInScene(int32_t levelNumber);

  // Restores after a build: a stored found word, a stored hint letter, and
  // every hint letter of a level from the whole list.
  void ShowLetterInSlotInLoadWord(const std::u16string& word, bool showWord, int32_t levelNumber);
  void SlowLetterInHintINLoad(int32_t i, int32_t j);
  void LoadDataLettersForDisplay(const std::vector<std::shared_ptr<DataLetter>>& dataLetters, int32_t levelnumber);

  // A found word: its cells show on the found background 0.2 s later.
  void ShowLetterInSlot(const std::u16string& word, bool showWord);
  void AnimtionWords(int32_t i, int32_t j);
  // Bound to the hint button: one hidden letter for coins.
  void HintShowLetter(const std::u16string& word);
  // Bound to the chosen-cell hint button: the next press on a hidden cell
  // of the board shows its letter, at the chosen cell's price; a press
  // elsewhere, or on the button again, gives the choice up.
  void HintChooseCell();
  bool ChoosingCell() const { return choosingCell_; }
  // A press at this world point while a cell is being chosen: the hidden
  // cell there is revealed, or the choice is given up. True when it was a
  // hidden cell.
  bool ChooseCellAt(engine::Vec3 world);
  void StopChoosingCell();
  // The row and cell whose background lies under a world point; false when
  // the point is on no cell of a row in use.
  bool CellUnder(engine::Vec3 world, int32_t& row, int32_t& cell) const;
  // The core revealed the hint letter at row i, cell j: it shows a moment
  // later.
  void ShowHintLetter(int32_t i, int32_t j);
  // Clears every row before the next build.
  void DiebleShowLetter();
  // Keeps the hint button usable exactly while a letter is left to reveal.
  void Update() override;
  // Keeps the block of rows at its fitted size: opening a level puts the
  // row layer back at its scene scale.
  void LateUpdate() override;

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  void RemoveExtraGridData(std::vector<std::shared_ptr<DataArrangementOfWordsInTheGameTable>>& dataGird);
  int32_t GetMaxLetterNumber(const WorkingLevels& dataLevels, int32_t levelNumber);
  int32_t GetWordCount(const WorkingLevels& dataLevels, int32_t levelNumber);
  void ConfigureGrid(const DataArrangementOfWordsInTheGameTable& gridData, int32_t paddingRight,
                     int32_t scaleAdjustment);
  engine::Routine ShowLettersAfterFinding(std::u16string word, int32_t i, int32_t j);
  engine::Routine SlowLetterInHint(int32_t i, int32_t j);
  // The cell at row i, cell j, or nullptr when there is none.
  SlotLetter* CellAt(int32_t i, int32_t j) const;
  // False (and a log line) when the level cannot be laid on these rows.
  bool LevelFitsBoard(int32_t levelNumber) const;
  // Lays the level's rows in one column or two, centred on the board and as
  // large as the geometry's cells allow.
  void FitRowsToBoard();
  BoardRowsFit fit_;
  bool fitted_ = false;
  bool choosingCell_ = false;
  // Opens the low-coin page (a hint the coins in hand do not pay for).
  void ShowLowCoins();
};
