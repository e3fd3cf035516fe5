#include "game/scene/WheelPart.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/scene/SceneParts.h"
#include "game/shell/ScripteLinker.h"
#include "game/wheel/WheelOfLuck.h"
#include "game/wheel/WheelPanel.h"
#include "game/wheel/WheelStates.h"
#include "game/wheel/RewardState.h"
#include "engine/text/Utf.h"

namespace scene_parts {

namespace {
constexpr float kDisc = 820;       // the disc's size on the page
constexpr float kDiscY = 120;      // its centre on the page
constexpr int kLights = 20;        // rim lights, between the painted studs
constexpr float kLightRing = 0.47f * 0.945f;  // of the disc's size, as painted
constexpr float kAmountRing = 0.22f;          // the amounts, inside the painted coins
// The page's card is drawn inside a margin of the picture: what is laid on
// it stays within these half sizes of the page.
constexpr float kCardHalfWidth = 420, kCardHalfHeight = 660;
const engine::Color kInk = engine::Color::FromBytes(70, 40, 20);
}  // namespace

WheelOfLuck& BuildWheelOfLuck(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker,
                              const std::string& dataDir) {
  ProfileSaverBinary::UseDataFolder(dataDir);

  // The wheel component sits outside the panel so that it starts at scene
  // start and keeps running while the panel is hidden.
  engine::GameObject& wheelObj = scene.CreateObject("wheelOfLuck");
  auto& states = wheelObj.AddComponent<WheelStates>();
  auto& wheel = wheelObj.AddComponent<WheelOfLuck>();
  wheel.stateIdle = states.idle.get();
  wheel.stateReward = states.reward.get();
  wheel.stateSpin = states.spin.get();
  wheel.wheelOfLuck = &wheelObj;
  auto sound = [&](const char* name, const char* clip) -> engine::AudioSource* {
    auto& source = scene.CreateObject(name, &wheelObj).AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip{clip};
    return &source;
  };
  wheel.audioSpiner = sound("audioSpiner", "wheel_tick");
  wheel.audioAddCoin = sound("audioAddCoin", "coin");
  linker.wheelOfLuck = &wheel;

  // The panel: a shade over everything, with the page sliding in from above.
  engine::GameObject& panel = Shade(scene, canvas, wheel_panel::kPanelName);
  engine::GameObject& page = UiObject(scene, panel, wheel_panel::kPageName, {1000, 1500}, {0, 2000, 0});
  AddImage(page, "panel");

  // The coin total in the card's top left corner, clear of the pointer; the
  // payout label flies there.
  engine::GameObject& coins =
      UiObject(scene, page, "coinsWheel", {300, 100}, {-kCardHalfWidth + 170, kCardHalfHeight - 75, 0});
  UiObject(scene, coins, "coinIconWheel", {90, 90}, {100, 0, 0}).AddComponent<engine::Image>().sprite =
      engine::PictureRef{"coin"};
  engine::GameObject& score = UiObject(scene, coins, "textScore", {190, 90}, {-45, 0, 0});
  wheel.textScore = &AddText(score, u"۰", 60);
  wheel.textScore->bold = true;
  wheel.textScore->color = kInk;
  wheel.posTextScore = &UiObject(scene, coins, "posTextScore", {10, 10}, {-40, 0, 0});

  // Closes the panel; usable once the wheel is done for today.
  engine::GameObject& close =
      UiObject(scene, page, "startLevel", {110, 110}, {kCardHalfWidth - 65, kCardHalfHeight - 75, 0});
  auto& closeButton = AddButton(close, "button_close");
  closeButton.interactable = false;
  closeButton.onClick.Add([&panel, &page] { wheel_panel::Close(panel, page); });
  wheel.startLevel = &closeButton;

  // The disc with its rim lights; the lights turn with it. Under each light
  // an unlit bulb shows while the lights are off.
  engine::GameObject& disc = UiObject(scene, page, "spiner", {kDisc, kDisc}, {0, kDiscY, 0});
  // Only seen: the page beneath it keeps the presses off the menu, and the
  // empty corners of its square leave the closer's margin alone.
  AddImage(disc, "wheel").raycastTarget = false;
  wheel.spiner = &disc;
  engine::GameObject& bulbs = UiObject(scene, disc, "lightsOff", {kDisc, kDisc});
  engine::GameObject& lit = UiObject(scene, disc, "lightsOn", {kDisc, kDisc});
  for (int i = 0; i < kLights; ++i) {
    const float a = std::numbers::pi_v<float> / 2 - static_cast<float>(i) * 2 * std::numbers::pi_v<float> / kLights;
    const engine::Vec3 at{std::cos(a) * kDisc * kLightRing, std::sin(a) * kDisc * kLightRing, 0};
    AddImage(UiObject(scene, bulbs, "lightOff" + std::to_string(i), {44, 44}, at), "wheel_light_off");
    engine::GameObject& on = UiObject(scene, lit, "lightOn" + std::to_string(i), {44, 44}, at);
    AddImage(on, "wheel_light_on");
    wheel.lightsOn.push_back(&on);
  }
  // Each amount where the pointer stops for it: the disc turned by a
  // resting angle brings the point at minus that angle under the pointer.
  // The wheel keeps them upright however the disc turns.
  int sector = 0;
  for (const RewardState::Sector& s : RewardState::Sectors()) {
    const float a = s.angle * std::numbers::pi_v<float> / 180;
    const engine::Vec3 at{std::sin(a) * kDisc * kAmountRing, std::cos(a) * kDisc * kAmountRing, 0};
    engine::GameObject& amount = UiObject(scene, disc, "wheelAmount" + std::to_string(sector++), {150, 80}, at);
    wheel.amounts.push_back(&amount);
    engine::Text& text = AddText(amount, engine::ToPersianDigits(s.coins), 60);
    text.bold = true;
    text.color = engine::Color::FromBytes(70, 35, 8);
  }
  UiObject(scene, page, "wheelPointer", {100, 138}, {0, kDiscY + kDisc / 2 + 20, 0})
      .AddComponent<engine::Image>()
      .sprite = engine::PictureRef{"wheel_pointer"};

  engine::GameObject& particles = UiObject(scene, page, "partcelWheel", {10, 10}, {0, kDiscY, 0});
  auto& effect = particles.AddComponent<engine::ParticleEffect>();
  effect.sprite = engine::PictureRef{"particle"};
  effect.burstCount = 40;
  particles.SetActive(false);
  wheel.partcelWheel = &particles;

  engine::GameObject& payout = UiObject(scene, page, "textScoreReward", {320, 160}, {0, kDiscY, 0});
  wheel.textScoreReward = &AddText(payout, u"", 110);
  wheel.textScoreReward->bold = true;
  payout.transform().localScale = {0, 0, 0};

  engine::GameObject& won = UiObject(scene, page, "wheelWon", {440, 140}, {0, -190, 0});
  AddImage(won, "word_label_bg").color = engine::Color::FromBytes(139, 69, 19);
  engine::Text& wonText = AddText(UiObject(scene, won, "textWheelWon", {420, 130}), u"", 96);
  wonText.bold = true;
  wonText.color = engine::Color::FromBytes(255, 214, 90);
  won.SetActive(false);
  wheel.wheelWon = &won;
  wheel.textWheelWon = &wonText;

  engine::GameObject& spin = UiObject(scene, page, "spinerButton", {220, 220}, {0, -450, 0});
  auto& spinButton = AddButton(spin, "button_wheel");
  spinButton.onClick.Add([&wheel] { wheel.StartSpiner(); });
  wheel.spinerButton = &spinButton;

  // Once today's spin is paid: when the next one comes, under the button.
  engine::GameObject& next = UiObject(scene, page, "nextSpin", {700, 80}, {0, -kCardHalfHeight + 45, 0});
  AddImage(next, "word_label_bg").color = engine::Color::FromBytes(139, 69, 19);
  engine::Text& nextText = AddText(UiObject(scene, next, "textNextSpin", {660, 70}), u"", 44);
  nextText.bold = true;
  nextText.color = engine::Color::FromBytes(255, 236, 200);
  next.SetActive(false);
  wheel.nextSpin = &next;
  wheel.textNextSpin = &nextText;

  panel.SetActive(false);
  return wheel;
}

}  // namespace scene_parts
