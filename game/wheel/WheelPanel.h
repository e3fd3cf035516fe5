#pragma once
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}
class WheelOfLuck;

// The lucky-wheel panel (`panleWheelOfLuck`) and the page inside it
// (`pageWheel`): the settings component opens it shortly after start, the
// payout closes it a few seconds after paying, and the wheel's `startLevel`
// button closes it at once.
namespace wheel_panel {

inline constexpr const char* kPanelName = "panleWheelOfLuck";
inline constexpr const char* kPageName = "pageWheel";

// Shows the panel and slides the page to world Y 0 over 1 s.
void Open(engine::GameObject& panel, engine::GameObject& page);
// Hides the panel and slides the page to world Y 2000 over 0.5 s.
void Close(engine::GameObject& panel, engine::GameObject& page);

// The start-up entry: wait 1 s, then open the panel unless the wheel's
// `isSave` says today's spin is paid. Run it on a component that stays
// active (the settings component).
engine::Routine OpenAfterStart(WheelOfLuck* wheel, engine::GameObject* panel, engine::GameObject* page);
// After a payout: wait 4 s, then close. Runs on a component that the hidden
// panel does not stop.
engine::Routine CloseAfterPayout(engine::GameObject* panel, engine::GameObject* page);

}  // namespace wheel_panel
