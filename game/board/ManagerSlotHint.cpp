// The hint button: one hidden letter of the board for coins, walking down
// the rows from the cursor and round again from the top.
#include <cmath>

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

  StopChoosingCell();
  if (host->CoinsInHand() < kHintThreshold) {
    ShowLowCoins();
    return;
  }
  // The core chooses the letter (walking down the rows from its cursor and
  // round again), the store takes the price, and ShowHintLetter shows it.
  host->RevealHintLetter();
}

void ManagerSlot::ShowLowCoins() {
  if (panleMassegeLowCoin) panleMassegeLowCoin->SetActive(true);
  if (pageMassegeLowCoin) engine::Tween::ScaleY(*pageMassegeLowCoin, 1, kLowCoinOpenSeconds);
}

void ManagerSlot::HintChooseCell() {
  BoardHost* host = boardHost;
  if (!host) return;
  if (audioSourceClickButton) audioSourceClickButton->Play();
  if (choosingCell_) {
    StopChoosingCell();
    return;
  }
  host->HintPressed();
  onHintPressed.Invoke();
  if (host->CoinsInHand() < host->ChosenCellPrice()) {
    ShowLowCoins();
    return;
  }
  choosingCell_ = true;
  if (hintCellPrompt) hintCellPrompt->SetActive(true);
}

void ManagerSlot::StopChoosingCell() {
  choosingCell_ = false;
  if (hintCellPrompt) hintCellPrompt->SetActive(false);
}

bool ManagerSlot::CellUnder(engine::Vec3 world, int32_t& row, int32_t& cell) const {
  for (size_t i = 0; i < levelWords.size(); ++i) {
    const LevelWord* w = levelWords[i];
    if (!w || !w->fillItem || !w->gameObject().activeInHierarchy()) continue;
    for (size_t j = 0; j < w->slot.size() && j < w->word.size(); ++j) {
      const engine::Image* back = w->slot[j];
      if (!back || !back->gameObject().activeInHierarchy()) continue;
      const engine::Transform& t = back->gameObject().transform();
      const engine::Vec3 local = t.InverseTransformPoint(world);
      if (std::fabs(local.x) <= t.sizeDelta.x / 2 && std::fabs(local.y) <= t.sizeDelta.y / 2) {
        row = static_cast<int32_t>(i);
        cell = static_cast<int32_t>(j);
        return true;
      }
    }
  }
  return false;
}

bool ManagerSlot::ChooseCellAt(engine::Vec3 world) {
  BoardHost* host = boardHost;
  StopChoosingCell();
  int32_t row = -1, cell = -1;
  if (!host || !CellUnder(world, row, cell) || !host->Core().CellHidden(row, cell)) return false;
  // The coins may have gone since the button was pressed (a hint between).
  if (host->CoinsInHand() < host->ChosenCellPrice()) {
    ShowLowCoins();
    return false;
  }
  host->RevealChosenCell(row, cell);
  return true;
}

void ManagerSlot::ShowHintLetter(int32_t i, int32_t j) {
  SlotLetter* cell = CellAt(i, j);
  if (!cell) return;
  cell->IsShowLetter = true;
  StartRoutine(SlowLetterInHint(i, j));
  // The cursor and the last row's size, as the state dump shows them.
  if (boardHost) {
    const auto& rows = boardHost->Core().Rows();
    count = boardHost->Core().HintCursor();
    item = static_cast<int32_t>(rows.size());
    itemletter = rows.empty() ? 0 : static_cast<int32_t>(rows.back().word.size());
  }
}

// The hint buttons take presses only while the board hides a letter, and
// look dimmed while they do not.
void ManagerSlot::Update() {
  const bool usable = boardHost && boardHost->Core().HasHiddenLetter();
  if (!usable && choosingCell_) StopChoosingCell();
  // The chosen-cell hint shows where the plain one does (the tutorial keeps
  // both back on the first levels).
  if (hintButton && hintCellButton && hintCellButton->activeSelf() != hintButton->activeSelf()) {
    hintCellButton->SetActive(hintButton->activeSelf());
    if (!hintButton->activeSelf()) StopChoosingCell();
  }
  for (engine::GameObject* hint : {hintButton, hintCellButton}) {
    if (!hint) continue;
    if (auto* button = hint->GetComponent<engine::Button>(); button && button->interactable != usable) {
      button->interactable = usable;
      if (auto* image = hint->GetComponent<engine::Image>()) image->color = usable ? kHintUsable : kHintDimmed;
    }
  }
}

engine::Routine ManagerSlot::SlowLetterInHint(int32_t i, int32_t j) {
  co_await engine::WaitForSeconds(kHintLetterDelay);
  SlotLetter* cell = CellAt(i, j);
  if (!cell) co_return;
  cell->IsShowLetter = true;
  cell->gameObject().SetActive(true);
}
