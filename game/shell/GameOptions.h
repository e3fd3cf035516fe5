#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/PlaySettings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ContorllerLevel;
class TutorialGame;

// The play settings page and what each setting does to the scene: larger
// text (every label and the board's letters), less motion (every tween
// shortened), the hint, shuffle and bank buttons on the other side for the
// left hand, and marks beside the word outcome's colour. The settings are
// stored at each change and applied again at every start. The page also
// offers the tutorial again, and starting over from a first start's state
// after a question.
class GameOptions : public engine::Component {
  ENGINE_COMPONENT(GameOptions)
 public:
  // Labels grow by this much with larger text, the board's letters too.
  static constexpr float kLargeTextScale = 1.25f;

  PlaySettings settings;
  // The device asks for less motion (the browser's prefers-reduced-motion);
  // it decides while the player has not chosen.
  bool deviceAsksLessMotion = false;

  // Scene-set references: the page, the state line of each switch, the
  // buttons the left hand's layout moves across, the board's letters and
  // the level in play (its outcome marks).
  engine::GameObject* page = nullptr;
  engine::Text* textLargeTextState = nullptr;
  engine::Text* textLessMotionState = nullptr;
  engine::Text* textLeftHandedState = nullptr;
  engine::Text* textMarksState = nullptr;
  std::vector<engine::GameObject*> handedButtons;
  // Where the level page's layout puts one of them across (its local x),
  // when the layout moves it; otherwise it stands where the scene built it.
  std::function<std::optional<float>(const engine::GameObject&)> laidOutX;
  // The tray's middle: the left hand's layout mirrors the buttons across it.
  engine::GameObject* trayMiddle = nullptr;
  std::vector<engine::GameObject*> boardLetters;
  ContorllerLevel* controller = nullptr;
  TutorialGame* tutorial = nullptr;
  // Opens the level in play from the menu (the start button's own step).
  std::function<void()> openLevel;
  // The question before starting over, its message line, and the keys of
  // every progress record it removes.
  engine::GameObject* pageStartOver = nullptr;
  // The switches' card, which the question takes the place of.
  engine::GameObject* optionsCard = nullptr;
  engine::Text* textStartOverMessage = nullptr;
  std::vector<std::string> progressKeys;
  std::vector<std::string> progressKeyPrefixes;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Keeps the settings on whatever the layout did this frame.
  void LateUpdate() override;

  void OpenPage();
  void ClosePage();
  // The switches, bound to the page's buttons: each flips, is stored and
  // shows at once.
  void ToggleLargeText();
  void ToggleLessMotion();
  void ToggleLeftHanded();
  void ToggleMarks();
  // The tutorial's first guides over the level in play, opened for them
  // when the page was opened from the menu.
  void PlayTutorialAgain();
  // Starting over: the question, and its two answers. Yes removes the
  // progress records and starts the game again; when they cannot be
  // removed now, the question says so and nothing is lost.
  void AskStartOver();
  void StartOverYes();
  void StartOverNo();

  bool LessMotion() const { return settings.LessMotion(deviceAsksLessMotion); }
  // Applies every setting to the scene now.
  void Apply();

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  void Changed();
  void ShowStates();
  void ScaleTexts();
  // One value that a setting changes on top of what the scene set: the last
  // value written here tells a change the layout made (the new base) from
  // the setting's own.
  struct Kept {
    float base = 0;
    float written = 0;
  };
  // The new value for `now`, from the kept base through `f`.
  static float Keep(std::unordered_map<const void*, Kept>& kept, const void* key, float now,
                    const std::function<float(float)>& f);
  std::unordered_map<const void*, Kept> texts_;
  // Each mirrored button's place across as the scene built it.
  std::unordered_map<const void*, float> builtX_;
  std::unordered_map<const void*, Kept> lettersX_;
  std::unordered_map<const void*, Kept> lettersY_;
  int framesToTextWalk_ = 0;
};
