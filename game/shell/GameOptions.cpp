#include "game/shell/GameOptions.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/PersianShaper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/StartOver.h"
#include "game/tutorial/TutorialGame.h"

namespace {

// Every text is looked at again this often, for labels made after a change.
constexpr int kFramesBetweenTextWalks = 30;

std::u16string StateLine(bool on) { return engine::ShapePersian(on ? u"روشن" : u"خاموش"); }

// A switch that is off looks greyed beside its word, one that is on bright.
constexpr engine::Color kSwitchOffTint{0.62f, 0.66f, 0.66f, 1};

void ShowSwitch(engine::Text* state, bool on) {
  if (!state) return;
  state->text = StateLine(on);
  if (engine::GameObject* button = state->gameObject().parent())
    if (auto* image = button->GetComponent<engine::Image>()) image->color = on ? engine::Color::White() : kSwitchOffTint;
}

}  // namespace

void GameOptions::Awake() { settings = PlaySettings::Load(); }

void GameOptions::Start() { Apply(); }

void GameOptions::OnDestroy() {
  // The tweens' setting is the engine's, shared by every scene after this one.
  engine::Tween::SetShortened(false);
}

float GameOptions::Keep(std::unordered_map<const void*, Kept>& kept, const void* key, float now,
                        const std::function<float(float)>& f) {
  auto [it, added] = kept.try_emplace(key);
  Kept& k = it->second;
  if (added || now != k.written) k.base = now;
  k.written = f(k.base);
  return k.written;
}

void GameOptions::Apply() {
  engine::Tween::SetShortened(LessMotion());
  if (controller) controller->outcomeMarks = settings.marks;
  ShowStates();
  ScaleTexts();
  LateUpdate();
}

void GameOptions::LateUpdate() {
  // The buttons' places come from the scene or the layout, never from what
  // was written here, so that the layout may keep and restore them freely.
  for (engine::GameObject* g : handedButtons) {
    if (!g) continue;
    engine::Transform& t = g->transform();
    const float built = builtX_.try_emplace(g, t.localPosition.x).first->second;
    const std::optional<float> laid = laidOutX ? laidOutX(*g) : std::nullopt;
    const float x = laid.value_or(built);
    float axis = 0;
    if (trayMiddle && g->parent())
      axis = g->parent()->transform().InverseTransformPoint(trayMiddle->transform().position()).x;
    t.localPosition.x = settings.leftHanded ? 2 * axis - x : x;
  }
  const float grow = settings.largeText ? kLargeTextScale : 1.f;
  for (engine::GameObject* g : boardLetters) {
    if (!g) continue;
    engine::Vec3& scale = g->transform().localScale;
    scale.x = Keep(lettersX_, g, scale.x, [grow](float v) { return v * grow; });
    scale.y = Keep(lettersY_, g, scale.y, [grow](float v) { return v * grow; });
  }
  if (--framesToTextWalk_ <= 0) ScaleTexts();
}

void GameOptions::ScaleTexts() {
  framesToTextWalk_ = kFramesBetweenTextWalks;
  const float grow = settings.largeText ? kLargeTextScale : 1.f;
  gameObject().scene().ForEachObject([this, grow](engine::GameObject& g) {
    for (auto& c : g.components())
      if (auto* text = dynamic_cast<engine::Text*>(c.get())) {
        text->fontSize = Keep(texts_, text, text->fontSize, [grow](float v) { return v * grow; });
        // A grown line that would run over its box is drawn only as large as
        // the box allows (never smaller than it was).
        text->shrinkToFit = settings.largeText && !text->wrap;
      }
  });
}

void GameOptions::ShowStates() {
  ShowSwitch(textLargeTextState, settings.largeText);
  ShowSwitch(textLessMotionState, LessMotion());
  ShowSwitch(textLeftHandedState, settings.leftHanded);
  ShowSwitch(textMarksState, settings.marks);
}

void GameOptions::Changed() {
  settings.Store();
  Apply();
}

void GameOptions::OpenPage() {
  ShowStates();
  if (page) page->SetActive(true);
}

void GameOptions::ClosePage() {
  StartOverNo();
  if (page) page->SetActive(false);
}

void GameOptions::PlayTutorialAgain() {
  ClosePage();
  if (!tutorial) return;
  if (!tutorial->PlayAgain() && openLevel) openLevel();
}

void GameOptions::AskStartOver() {
  if (textStartOverMessage) textStartOverMessage->text.clear();
  if (optionsCard) optionsCard->SetActive(false);
  if (pageStartOver) pageStartOver->SetActive(true);
}

void GameOptions::StartOverNo() {
  if (pageStartOver) pageStartOver->SetActive(false);
  if (optionsCard) optionsCard->SetActive(true);
}

void GameOptions::StartOverYes() {
  std::string problem;
  if (!start_over::ClearProgress(progressKeys, progressKeyPrefixes, problem)) {
    if (textStartOverMessage)
      textStartOverMessage->text = engine::ShapePersian(u"پیشرفت پاک نشد؛ چیزی از دست نرفت. کمی بعد دوباره بزنید.");
    return;
  }
  // Built again from what is stored now: a first start's state.
  engine::App::RequestRestart();
}

void GameOptions::ToggleLargeText() {
  settings.largeText = !settings.largeText;
  Changed();
}

void GameOptions::ToggleLessMotion() {
  settings.reducedMotion = !LessMotion();
  Changed();
}

void GameOptions::ToggleLeftHanded() {
  settings.leftHanded = !settings.leftHanded;
  Changed();
}

void GameOptions::ToggleMarks() {
  settings.marks = !settings.marks;
  Changed();
}

void GameOptions::WriteState(nlohmann::ordered_json& out) const {
  out["largeText"] = settings.largeText;
  out["lessMotion"] = LessMotion();
  out["leftHanded"] = settings.leftHanded;
  out["marks"] = settings.marks;
  out["askingStartOver"] = pageStartOver && pageStartOver->activeSelf();
}
