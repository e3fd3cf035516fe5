// The hint button: one hidden letter of the board for coins, walking down
// the rows from the cursor and round again from the top.
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/board/BoardHost.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/save/Progress.h"

namespace {
// A hint needs this many coins in hand, whatever a letter costs.
constexpr int32_t kHintThreshold = 45;
constexpr double kHintLetterDelay = 0.5;
constexpr float kLowCoinOpenSeconds = 0.3f;
constexpr engine::Color kHintUsable = engine::Color::White();
constexpr engine::Color kHintDimmed{0.55f, 0.55f, 0.55f, 0.7f};
}  // namespace

void ManagerSlot::HintShowLetter(const std::u16string& /*word*/) {
  BoardHost* host = boardHost;
  if (!host) return;

  if (settingButton) settingButton->SetActive(false);
  if (settingButtonBack) settingButtonBack->SetActive(true);
  host->HintPressed();
  if (moveButton) moveButton->SetActive(true);
  onHintPressed.Invoke();
  if (audioSourceClickButton) audioSourceClickButton->Play();

  auto record = std::make_shared<DataLetter>();
  item = 0;
  itemletter = 0;

  if (host->CoinsInHand() < kHintThreshold) {
    if (panleMassegeLowCoin) panleMassegeLowCoin->SetActive(true);
    if (pageMassegeLowCoin) engine::Tween::ScaleY(*pageMassegeLowCoin, 1, kLowCoinOpenSeconds);
    return;
  }

  const int32_t levelNumber = host->LevelInPlay();
  const auto& levels = host->Levels();
  if (levelNumber >= 0 && static_cast<size_t>(levelNumber) < levels.size() && levels[static_cast<size_t>(levelNumber)]) {
    const auto& words = levels[static_cast<size_t>(levelNumber)]->wordslevels;
    item = static_cast<int32_t>(words.size());
    itemletter = !words.empty() && words.back() ? static_cast<int32_t>(words.back()->word.size()) : 0;
  }

  // The walk starts at the cursor row and wraps round to the rows above it,
  // so a press finds a hidden letter wherever one is left.
  int32_t foundRow = -1, foundCell = -1;
  FindHiddenLetter(foundRow, foundCell);
  if (foundRow < 0) return;

  SlotLetter& cell = *CellAt(foundRow, foundCell);
  ++count;
  host->PayForHintLetter();
  cell.IsShowLetter = true;
  StartRoutine(SlowLetterInHint(foundRow, foundCell));

  record->letter = cell.letter;
  record->showLetter = true;
  record->levelNumber = levelNumber;
  record->indexItemWord = foundRow;
  record->indexItemLetter = foundCell;
  if (progress) progress->StoreHintLetter(record);

  // The cursor starts over once the last word's row shows this column or its
  // last letter.
  if (const SlotLetter* same = CellAt(item - 1, foundCell); same && same->IsShowLetter) count = 0;
  if (const SlotLetter* last = CellAt(item - 1, itemletter - 1); last && last->IsShowLetter) count = 0;

  // The letter was the word's last hidden one: the word is found.
  if (RowShowsEveryLetter(foundRow)) host->WordRevealedByHints(foundRow);
}

bool ManagerSlot::RowShowsEveryLetter(int32_t r) const {
  if (r < 0 || static_cast<size_t>(r) >= levelWords.size()) return false;
  const LevelWord* row = levelWords[static_cast<size_t>(r)];
  if (!row || !row->fillItem || row->isShowWord || row->word.empty()) return false;
  bool anyLetter = false;
  for (const SlotLetter* cell : row->letters) {
    if (!cell || !cell->haveLetter) continue;
    anyLetter = true;
    if (!cell->IsShowLetter) return false;
  }
  return anyLetter;
}

bool ManagerSlot::FindHiddenLetter(int32_t& row, int32_t& cell) const {
  const int32_t rows = static_cast<int32_t>(levelWords.size());
  const int32_t start = count >= 0 && count < rows ? count : 0;
  for (int32_t k = 0; k < rows; ++k) {
    const int32_t r = (start + k) % rows;
    const LevelWord* word = levelWords[static_cast<size_t>(r)];
    if (!word || !word->fillItem) continue;
    for (size_t c = 0; c < word->letters.size(); ++c) {
      const SlotLetter* slot = word->letters[c];
      if (slot && slot->haveLetter && !slot->IsShowLetter) {
        row = r;
        cell = static_cast<int32_t>(c);
        return true;
      }
    }
  }
  return false;
}

// The hint button takes presses only while the board hides a letter, and
// looks dimmed while it does not.
void ManagerSlot::Update() {
  engine::GameObject* hint = hintButton;
  if (!hint) return;
  int32_t row = -1, cell = -1;
  const bool usable = FindHiddenLetter(row, cell);
  if (auto* button = hint->GetComponent<engine::Button>(); button && button->interactable != usable) {
    button->interactable = usable;
    if (auto* image = hint->GetComponent<engine::Image>()) image->color = usable ? kHintUsable : kHintDimmed;
  }
}

engine::Routine ManagerSlot::SlowLetterInHint(int32_t i, int32_t j) {
  co_await engine::WaitForSeconds(kHintLetterDelay);
  SlotLetter* cell = CellAt(i, j);
  if (!cell) co_return;
  cell->IsShowLetter = true;
  cell->gameObject().SetActive(true);
}
