#include "game/wheel/WheelPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/wheel/WheelOfLuck.h"

namespace wheel_panel {

void Open(engine::GameObject& panel, engine::GameObject& page) {
  panel.SetActive(true);
  engine::Tween::MoveY(page, 0, 1);
}

void Close(engine::GameObject& panel, engine::GameObject& page) {
  panel.SetActive(false);
  engine::Tween::MoveY(page, 2000, 0.5f);
}

engine::Routine OpenAfterStart(WheelOfLuck* wheel, engine::GameObject* panel, engine::GameObject* page) {
  // The objects may go with the scene while we wait.
  std::weak_ptr<void> panelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> pageLife = page ? page->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> wheelLife = wheel ? wheel->gameObject().LifeToken() : std::weak_ptr<void>();
  co_await engine::WaitForSeconds(1);
  if (panelLife.expired() || pageLife.expired()) co_return;
  if (!wheelLife.expired() && wheel->isSave) co_return;
  Open(*panel, *page);
}

engine::Routine CloseAfterPayout(engine::GameObject* panel, engine::GameObject* page) {
  std::weak_ptr<void> panelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> pageLife = page ? page->LifeToken() : std::weak_ptr<void>();
  co_await engine::WaitForSeconds(4);
  if (!panelLife.expired()) panel->SetActive(false);
  if (!pageLife.expired()) engine::Tween::MoveY(*page, 2000, 0.5f);
}

}  // namespace wheel_panel
