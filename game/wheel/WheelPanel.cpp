#include "game/wheel/WheelPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/wheel/WheelOfLuck.h"

namespace wheel_panel {
namespace {

// The two waits are coroutine lambdas without captures (the arguments live in
// the coroutine frame), called from plain functions. clang cannot emit a
// free-standing coroutine under -fsanitize=function together with sanitizer
// coverage ("Cannot represent a difference across sections"); a lambda's call
// operator is a member function, which that check leaves alone.
constexpr auto kOpenAfterStart = [](WheelOfLuck* wheel, engine::GameObject* panel,
                                    engine::GameObject* page) -> engine::Routine {
  // The objects may go with the scene while we wait.
  std::weak_ptr<void> panelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> pageLife = page ? page->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> wheelLife = wheel ? wheel->gameObject().LifeToken() : std::weak_ptr<void>();
  co_await engine::WaitForSeconds(1);
  if (panelLife.expired() || pageLife.expired()) co_return;
  if (!wheelLife.expired() && wheel->isSave) co_return;
  Open(*panel, *page);
};

constexpr auto kCloseAfterPayout = [](engine::GameObject* panel, engine::GameObject* page) -> engine::Routine {
  std::weak_ptr<void> panelLife = panel ? panel->LifeToken() : std::weak_ptr<void>();
  std::weak_ptr<void> pageLife = page ? page->LifeToken() : std::weak_ptr<void>();
  co_await engine::WaitForSeconds(4);
  if (!panelLife.expired()) panel->SetActive(false);
  if (!pageLife.expired()) engine::Tween::MoveY(*page, 2000, 0.5f);
};

}  // namespace

void Open(engine::GameObject& panel, engine::GameObject& page) {
  panel.SetActive(true);
  engine::Tween::MoveY(page, 0, 1);
}

void Close(engine::GameObject& panel, engine::GameObject& page) {
  panel.SetActive(false);
  engine::Tween::MoveY(page, 2000, 0.5f);
}

engine::Routine OpenAfterStart(WheelOfLuck* wheel, engine::GameObject* panel, engine::GameObject* page) {
  return kOpenAfterStart(wheel, panel, page);
}

engine::Routine CloseAfterPayout(engine::GameObject* panel, engine::GameObject* page) {
  return kCloseAfterPayout(panel, page);
}

}  // namespace wheel_panel
