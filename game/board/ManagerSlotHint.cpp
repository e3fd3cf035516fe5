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

  if (host->CoinsInHand() < kHintThreshold) {
    if (panleMassegeLowCoin) panleMassegeLowCoin->SetActive(true);
    if (pageMassegeLowCoin) engine::Tween::ScaleY(*pageMassegeLowCoin, 1, kLowCoinOpenSeconds);
    return;
  }
  // The core chooses the letter (walking down the rows from its cursor and
  // round again), the store takes the price, and ShowHintLetter shows it.
  host->RevealHintLetter();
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

// The hint button takes presses only while the board hides a letter, and
// looks dimmed while it does not.
void ManagerSlot::Update() {
  engine::GameObject* hint = hintButton;
  if (!hint) return;
  const bool usable = boardHost && boardHost->Core().HasHiddenLetter();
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
