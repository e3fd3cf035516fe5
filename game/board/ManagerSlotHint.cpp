// The hint button: one hidden letter of the board for coins, walking down
// the rows from the cursor.
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ScripteLinker.h"
#include "game/tutorial/TutorialGame.h"

namespace {
// A hint needs this many coins in hand, whatever a letter costs.
constexpr int32_t kHintThreshold = 45;
constexpr double kHintLetterDelay = 0.5;
constexpr float kLowCoinOpenSeconds = 0.3f;
}  // namespace

void ManagerSlot::HintShowLetter(const std::u16string& /*word*/) {
  ScripteLinker* linker = ScripteLinker::instance;
  ContorllerLevel* controller = linker ? linker->contorllerLevel : nullptr;
  ButtonSetting* settings = linker ? linker->buttonSetting : nullptr;
  if (!controller) return;

  if (settings) {
    if (settings->settingButton) settings->settingButton->SetActive(false);
    if (settings->settingButtonBack) settings->settingButtonBack->SetActive(true);
  }
  for (engine::GameObject* letter : controller->listOfLetterInScene)
    if (letter)
      if (auto* area = letter->GetComponent<engine::BoxCollider2D>()) area->SetEnabled(true);
  if (settings && settings->moveButton) settings->moveButton->SetActive(true);
  if (linker->tutorialGame) linker->tutorialGame->ClosePageTutorial();
  if (linker->audioGame && linker->audioGame->audioSourceClickButton) linker->audioGame->audioSourceClickButton->Play();

  auto record = std::make_shared<DataLetter>();
  item = 0;
  itemletter = 0;

  if (controller->coin < kHintThreshold) {
    if (settings && settings->panleMassegeLowCoin) settings->panleMassegeLowCoin->SetActive(true);
    if (settings && settings->pageMassegeLowCoin)
      engine::Tween::ScaleY(*settings->pageMassegeLowCoin, 1, kLowCoinOpenSeconds);
    return;
  }

  const int32_t levelNumber = controller->levelNumber;
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < controller->data.size() &&
      controller->data[static_cast<size_t>(levelNumber)]) {
    const auto& words = controller->data[static_cast<size_t>(levelNumber)]->wordslevels;
    item = static_cast<int32_t>(words.size());
    itemletter = !words.empty() && words.back() ? static_cast<int32_t>(words.back()->word.size()) : 0;
  }

  // From row 0 the walk jumps to the cursor row, so rows above it wait for
  // the cursor to wrap.
  int32_t foundRow = -1, foundCell = -1;
  for (int32_t r = 0; r < static_cast<int32_t>(levelWords.size()); ++r) {
    if (!levelWords[static_cast<size_t>(r)] || !levelWords[static_cast<size_t>(r)]->fillItem) continue;
    if (r == 0) r = count;
    if (r < 0 || r >= static_cast<int32_t>(levelWords.size()) || !levelWords[static_cast<size_t>(r)]) break;
    const LevelWord& row = *levelWords[static_cast<size_t>(r)];
    for (size_t c = 0; c < row.letters.size(); ++c) {
      const SlotLetter* cell = row.letters[c];
      if (cell && cell->haveLetter && !cell->IsShowLetter) {
        foundRow = r;
        foundCell = static_cast<int32_t>(c);
        break;
      }
    }
    if (foundRow >= 0) break;
  }
  if (foundRow < 0) return;

  SlotLetter& cell = *CellAt(foundRow, foundCell);
  ++count;
  controller->coin -= controller->costOfLetters;
  controller->Score(controller->coin);
  cell.IsShowLetter = true;
  StartRoutine(SlowLetterInHint(foundRow, foundCell));

  DataLevelModel model;
  model.levelNumber = levelNumber;
  model.seasonGame = controller->seasonNumberGame;
  model.Coin = controller->coin;
  SaveDataLevel::SaveLevelData(model);

  if (!dataLettersLoaded_) {
    dataLettersLoaded_ = true;
    if (auto stored = SaveLetter::LoadLetterLevel()) dataLetters.insert(dataLetters.begin(), stored->begin(), stored->end());
  }
  record->letter = cell.letter;
  record->showLetter = true;
  record->levelNumber = levelNumber;
  record->indexItemWord = foundRow;
  record->indexItemLetter = foundCell;
  dataLetters.push_back(record);
  SaveLetter::SaveLetterLevel(dataLetters);

  // The cursor starts over once the last word's row shows this column or its
  // last letter.
  if (const SlotLetter* same = CellAt(item - 1, foundCell); same && same->IsShowLetter) count = 0;
  if (const SlotLetter* last = CellAt(item - 1, itemletter - 1); last && last->IsShowLetter) count = 0;
}

engine::Routine ManagerSlot::SlowLetterInHint(int32_t i, int32_t j) {
  co_await engine::WaitForSeconds(kHintLetterDelay);
  SlotLetter* cell = CellAt(i, j);
  if (!cell) co_return;
  cell->IsShowLetter = true;
  cell->gameObject().SetActive(true);
}
