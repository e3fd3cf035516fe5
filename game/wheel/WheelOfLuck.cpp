/*
 * Runs the lucky wheel from one press to its payout by polling flags each frame. A press hands
 * over to the spin state, whose routine turns the disc and lowers stpeSpiner when it rests; the
 * next Update then has the reward state pay. isSave means today's spin is spent: the reward state
 * raises it, from the profile or on paying, and a change of day lowers it while the panel is open.
 */
#include "game/wheel/WheelOfLuck.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/wheel/RewardState.h"
#include "game/wheel/SpinState.h"
#include "game/wheel/State.h"

namespace {

const engine::Color kPressable{1, 1, 1, 1};
const engine::Color kDimmed{0.6f, 0.6f, 0.6f, 0.35f};

// Changes the look only, not whether the button takes presses: a dimmed spin button can still be
// pressed and reach StartSpiner.
void Tint(engine::Button* button, bool pressable) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) image->color = pressable ? kPressable : kDimmed;
}

}  // namespace

// Entering the reward state reads the profile, so isSave may already be up before the first Update
// notes the day.
void WheelOfLuck::Start() {
  currentState = stateReward;
  if (stateReward) stateReward->OnEnter(wheelOfLuck);
  StartRoutine(LightSequence());
}

void WheelOfLuck::Update() {
  if (!stpeSpiner) {
    GetReward();
    // Raised again at once, so that one spin is paid once.
    stpeSpiner = true;
  }
  // Comes after GetReward so that a payout made in this frame is dated in it too.
  if (isSave && !wasSave_) paidDay = engine::Clock::Now().dayOfYear;
  wasSave_ = isSave;
  // The close button shows whether it can be pressed.
  if (startLevel) Tint(startLevel, startLevel->interactable);
  ShowWhenTheNextSpinComes();
}

void WheelOfLuck::LateUpdate() { KeepAmountsUpright(); }

void WheelOfLuck::ShowWhenTheNextSpinComes() {
  // Only while the panel is open: the clock is read for it.
  if (!spiner || !spiner->activeInHierarchy()) return;
  const engine::LocalDateTime now = engine::Clock::Now();
  // Compares for a different day, not a later one, so the step from day 365 to day 1 counts as
  // well.
  if (isSave && currentState != stateSpin && now.dayOfYear != paidDay) {
    engine::Log::Info("A new day: the wheel can be spun again");
    isSave = wasSave_ = false;
    if (spinerButton) spinerButton->interactable = true;
  }
  if (nextSpin && nextSpin->activeSelf() != isSave) nextSpin->SetActive(isSave);
  if (isSave && textNextSpin) {
    std::u16string line = NextSpinText(now.hour, now.minute, now.second);
    // Compares the unshaped line, since the label holds the shaped one; shaping runs only when the
    // wording changes.
    if (line != shownNextSpin_) {
      textNextSpin->text = engine::ShapePersian(line);
      shownNextSpin_ = std::move(line);
    }
  }
  // The spin button looks spent while there is nothing to spin for.
  Tint(spinerButton, !isSave);
}

// Counts the seconds to midnight. At 22:30:00, 5400 are left, and (5400 + 3599) / 3600 gives 2
// hours; at 23:00:00 exactly it still says 1, and a second later the under-an-hour wording takes
// over.
std::u16string WheelOfLuck::NextSpinText(int hour, int minute, int second) {
  const long left = 24L * 3600 - (hour * 3600L + minute * 60L + second);
  std::u16string when;
  if (left < 3600) {
    when = u"کمتر از یک ساعت دیگر";
  } else {
    // Rounded up: the spin is there by the hour said.
    when = engine::ToPersianDigits((left + 3599) / 3600) + u" ساعت دیگر";
  }
  return u"گردونهٔ بعدی: " + when;
}

void WheelOfLuck::StartSpiner() {
  if (isSave) {
    // Nothing to spin for today: the line that says when is pointed out.
    if (nextSpin && nextSpin->activeInHierarchy()) {
      // Ends a pulse still running, so that quick presses don't leave two tweens pulling at the
      // scale.
      engine::Tween::Kill(*nextSpin);
      nextSpin->transform().localScale = {1.2f, 1.2f, 1};
      engine::Tween::Scale(*nextSpin, 1.f, 0.35f).SetEase(engine::Ease::OutBack);
    }
    return;
  }
  // Keeps a second press from starting another spin routine over this one, as isSave stays down
  // until the payout; ClaimReward turns the button on again.
  if (spinerButton) spinerButton->interactable = false;
  // Yesterday's win goes with a new spin.
  if (wheelWon) wheelWon->SetActive(false);
  currentState = stateSpin;
  if (stateSpin) stateSpin->OnEnter(wheelOfLuck);
  engine::Log::Info("spiner");
}

void WheelOfLuck::GetReward() {
  currentState = stateReward;
  // Leaving the reward state is what pays: its OnExit reads the resting angle.
  if (stateReward) stateReward->OnExit(wheelOfLuck);
}

float WheelOfLuck::SpinerAngle() const {
  if (!spiner) return 0;
  float z = std::fmod(spiner->transform().eulerAngles().z, 360.f);
  if (z < 0) z += 360.f;
  // A tiny negative angle plus 360 can round to 360 itself in float, which is the same place as 0.
  return z >= 360.f ? 0.f : z;
}

void WheelOfLuck::RotateSpiner(float degrees) {
  if (!spiner) return;
  SetSpinerAngle(spiner->transform().localEulerAngles.z + degrees);
}

void WheelOfLuck::SetSpinerAngle(float degrees) {
  if (!spiner) return;
  // Kept within one turn, as the angle is read back.
  float z = std::fmod(degrees, 360.f);
  if (z < 0) z += 360.f;
  if (z >= 360.f) z = 0;
  spiner->transform().localEulerAngles.z = z;
  KeepAmountsUpright();
}

// Turns each amount back by the disc's own angle: at 74 degrees it gets -74. LateUpdate repeats
// this for turns not made through SetSpinerAngle.
void WheelOfLuck::KeepAmountsUpright() {
  if (!spiner) return;
  const float z = spiner->transform().localEulerAngles.z;
  for (engine::GameObject* amount : amounts)
    if (amount) amount->transform().localEulerAngles.z = -z;
}

// Blinks without end, one second off and one second on.
engine::Routine WheelOfLuck::LightSequence() {
  for (;;) {
    co_await engine::WaitForSeconds(1);
    for (engine::GameObject* light : lightsOn)
      if (light) light->SetActive(false);
    co_await engine::WaitForSeconds(1);
    for (engine::GameObject* light : lightsOn)
      if (light) light->SetActive(true);
  }
}

void WheelOfLuck::WriteState(nlohmann::ordered_json& out) const {
  const char* state = "none";
  // The null check keeps an unset current state from matching an unset state asset.
  if (currentState && currentState == stateReward) state = "reward";
  else if (currentState && currentState == stateSpin) state = "spin";
  else if (currentState && currentState == stateIdle) state = "idle";
  out["currentState"] = state;
  out["isSave"] = isSave;
  out["stpeSpiner"] = stpeSpiner;
  out["spinerAngle"] = SpinerAngle();
  out["spinerButton"] = spinerButton && spinerButton->interactable;
  out["startLevel"] = startLevel && startLevel->interactable;
  out["nextSpin"] = nextSpin && nextSpin->activeInHierarchy();
  // The spin's values are written only when the asset really is a SpinState; a null pointer fails
  // the cast too.
  if (auto* spin = dynamic_cast<const SpinState*>(stateSpin)) {
    out["randomValue"] = spin->randomValue;
    out["restAngle"] = spin->restAngle;
    out["spinSeconds"] = spin->elapsed;
  }
  if (auto* reward = dynamic_cast<const RewardState*>(stateReward)) {
    out["reward"] = reward->reward;
    out["finalAngle"] = reward->finalAngle;
    out["claimedReward"] = reward->claimedReward;
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    for (const auto& [name, value] : reward->dataItems) items[name] = value;
    out["dataItems"] = items;
  }
}
