#include "game/wheel/RewardState.h"

#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/text/Utf.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/DataLevel.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/Progress.h"
#include "game/wheel/WheelOfLuck.h"
#include "game/wheel/WheelPanel.h"
#include "game/wheel/SpinState.h"

namespace {

// The first-run placeholder: never a day number, so the first spin pays. It
// lives only in memory.
const char* const kFirstRunName = "aaa";
constexpr int32_t kFirstRunValue = 111;

int32_t Today() { return engine::Clock::Now().dayOfYear; }

void ShowParticles(engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(true);
  if (auto* effect = obj->GetComponent<engine::ParticleEffect>(); effect && !effect->isPlaying()) effect->Play();
}

struct PayoutRow {
  int32_t from, to, coins;
};
constexpr PayoutRow kPayout[] = {
    {0, 45, 35},     {46, 82, 95},    {83, 119, 25},   {120, 156, 45},  {157, 193, 10},
    {194, 230, 120}, {231, 263, 35},  {264, 298, 70},  {299, 335, 25},  {336, 360, 10},
};

}  // namespace

std::optional<int32_t> RewardState::CoinsForAngle(int32_t angle) {
  for (const PayoutRow& row : kPayout)
    if (angle >= row.from && angle <= row.to) return row.coins;
  return std::nullopt;
}

std::vector<RewardState::Sector> RewardState::Sectors() {
  // The disc always comes to rest on a multiple of the snap's step (past a
  // full turn: 370 is 10), so those are the angles where an amount is read.
  std::vector<Sector> out;
  for (int32_t k = 1; k * SpinState::kSector <= 360 + SpinState::kSector - 1; ++k) {
    const int32_t angle = (k * SpinState::kSector) % 360;
    if (auto coins = CoinsForAngle(angle)) out.push_back({static_cast<float>(angle), *coins});
  }
  return out;
}

int32_t RewardState::RoundAngle(float angle) {
  // nearbyint rounds in the current mode, which is to nearest with halves to
  // even unless someone changed it; do it by hand to not depend on that.
  const double down = std::floor(static_cast<double>(angle));
  const double frac = static_cast<double>(angle) - down;
  double whole = down;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(down, 2.0) != 0.0)) whole = down + 1;
  return static_cast<int32_t>(whole);
}

void RewardState::OnEnter(engine::GameObject* view) {
  const int32_t today = Today();
  SaveProfile = std::make_shared<ProfileSaverBinary>();
  LoadProfile = std::make_shared<ProfileSaverBinary>();
  wheelOfLuck = view ? view->GetComponent<WheelOfLuck>() : nullptr;
  if (!wheelOfLuck) return;
  if (wheelOfLuck->textScore)
    if (Progress* progress = wheelOfLuck->progress) wheelOfLuck->textScore->text = engine::ToPersianDigits(progress->coin);

  std::optional<ProfileItems> loaded;
  try {
    loaded = LoadProfile->Load();
  } catch (const ProfileFileError& e) {
    // A damaged profile only costs the memory of the last payout day: set
    // it aside for a look later and go on as on a first run.
    std::string line = std::string("Profile file unusable, ") + e.what();
    try {
      line += "; moved to " + ProfileSaverBinary::SetDamagedFileAside();
    } catch (const std::exception& moveError) {
      line += std::string("; could not move it aside (") + moveError.what() + ")";
    }
    engine::Log::Warning(line + "; the wheel starts as on a first run");
  }
  if (!loaded) {
    dataItems[kFirstRunName] = kFirstRunValue;
    return;
  }
  dataItems = std::move(*loaded);
  const std::string todayName = std::to_string(today);
  for (const auto& [name, value] : dataItems) {
    (void)value;
    if (name != todayName) continue;
    engine::Log::Info("*Have Save Today*");
    wheelOfLuck->isSave = true;
    if (wheelOfLuck->startLevel) wheelOfLuck->startLevel->interactable = true;
  }
}

void RewardState::OnExit(engine::GameObject* view) {
  if (!wheelOfLuck && view) wheelOfLuck = view->GetComponent<WheelOfLuck>();
  if (!wheelOfLuck) return;
  ShowParticles(wheelOfLuck->partcelWheel);
  finalAngle = RoundAngle(wheelOfLuck->SpinerAngle());
  engine::Log::Info(std::to_string(finalAngle));

  claimedReward = false;
  const int32_t today = Today();
  const std::string todayName = std::to_string(today);
  for (const auto& [name, value] : dataItems) {
    (void)value;
    if (name == todayName) {
      engine::Log::Info("*IsSave*");
      wheelOfLuck->isSave = true;
    } else if (!claimedReward) {
      engine::Log::Info("The wheel pays today's spin (day " + todayName + ")");
      ClaimReward(finalAngle);
      claimedReward = true;
    }
  }
  // A spin that pays nothing (today was paid already, say after midnight
  // passed during the spin) still lets the player close the panel.
  if (!claimedReward && wheelOfLuck->startLevel) wheelOfLuck->startLevel->interactable = true;
}

void RewardState::ClaimReward(int32_t angle) {
  if (!wheelOfLuck) return;
  WheelOfLuck& wheel = *wheelOfLuck;
  if (auto coins = CoinsForAngle(angle)) {
    reward = *coins;
    engine::Log::Info("Reward:  " + std::to_string(reward));
  }
  wheel.isSave = true;

  ShowParticles(wheel.partcelWheel);
  const int32_t today = Today();
  ProfileItems profile;
  profile[std::to_string(today)] = today;
  if (!SaveProfile) SaveProfile = std::make_shared<ProfileSaverBinary>();
  try {
    SaveProfile->Save(profile);
  } catch (const std::exception& e) {
    // The coins are paid all the same; only the day is not remembered.
    engine::Log::Error(std::string("Could not write the profile file: ") + e.what());
  }

  Progress* progress = wheel.progress;
  if (progress) progress->Pay(reward);
  if (wheel.textScoreReward) wheel.textScoreReward->text = engine::ToPersianDigits(reward);
  if (wheel.wheelWon && reward > 0) {
    if (wheel.textWheelWon) wheel.textWheelWon->text = u"+" + engine::ToPersianDigits(reward);
    wheel.wheelWon->SetActive(true);
    wheel.wheelWon->transform().localScale = {0, 0, 1};
    engine::Tween::Scale(*wheel.wheelWon, 1.f, 0.35f).SetEase(engine::Ease::OutBack);
  }
  wheel.StartRoutine(RewardLabelSequence(&wheel));
  if (wheel.audioAddCoin) wheel.audioAddCoin->Play();

  if (progress) progress->StoreProgress();

  StartClosingPanel(wheel);
  if (wheel.startLevel) wheel.startLevel->interactable = true;
  if (wheel.spinerButton) wheel.spinerButton->interactable = true;
}

void RewardState::UpdateTextScore() {
  if (!wheelOfLuck) return;
  ContorllerLevel* controller = wheelOfLuck->contorllerLevel;
  if (controller) {
    if (wheelOfLuck->textScore) wheelOfLuck->textScore->text = engine::ToPersianDigits(controller->coin);
    // The level page's counter shows the new total too.
    controller->Score(controller->coin);
  }
  if (wheelOfLuck->textScoreReward)
    engine::Tween::Scale(wheelOfLuck->textScoreReward->gameObject(), 0.f, 0.5f);
}

engine::Routine RewardState::RewardLabelSequence(WheelOfLuck* wheel) {
  co_await engine::WaitForSeconds(0.8);
  if (!wheel->textScoreReward) co_return;
  engine::GameObject& label = wheel->textScoreReward->gameObject();
  engine::Tween::Scale(label, 1.f, 1.f);
  const engine::Vec3 target = wheel->posTextScore ? wheel->posTextScore->transform().position()
                                                  : label.transform().position();
  engine::Tween::Move(label, target, 1.f).OnComplete([this] { UpdateTextScore(); });
}

void RewardState::StartClosingPanel(WheelOfLuck& wheel) {
  // The settings component owns the panel and sits outside it, so hiding
  // the panel does not stop the sequence.
  engine::Scene& scene = wheel.gameObject().scene();
  engine::GameObject* panel = scene.Find(wheel_panel::kPanelName);
  engine::GameObject* page = scene.Find(wheel_panel::kPageName);
  engine::Component& runner = wheel.panelOwner ? *wheel.panelOwner : static_cast<engine::Component&>(wheel);
  runner.StartRoutine(wheel_panel::CloseAfterPayout(panel, page));
}
