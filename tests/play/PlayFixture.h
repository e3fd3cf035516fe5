#pragma once
// The game scene with a level opened, and a finger to swipe over the tray.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/play/DrawLineRenderer.h"
#include "game/play/Letter.h"
#include "game/shell/ManagerLevel.h"
#include "game/tutorial/TutorialGame.h"
#include "tests/support/Pointer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Pointer.h"

class PlayFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Input::SetFrame(engine::InputState{});  // no finger (nor a turned screen) left over from another test
  }
  // Starts the scene and opens its level from the start button.
  void Play(const InformtionWordsGame& db) {
    StartScene(db);
    OpenLevel();
  }
  // The start button, pressed where a player presses it. Its release also
  // reaches the newly opened tray as an empty swipe, whose reset follows
  // 0.1 s later: wait it out so that it does not cut a test's first swipe.
  void OpenLevel() {
    Click("buttonLevel");
    Steps(7);
  }

  engine::GameObject& TrayLetter(int i) { return *Controller().listOfLetterInScene.at(static_cast<size_t>(i)); }
  Letter& LetterAt(int i) { return *Controller().tempLetters.at(static_cast<size_t>(i)); }
  DrawLineRenderer& Line() { return *Controller().drawLineRenderer; }
  engine::LineRenderer& LineDrawing() { return *Line().linerenderer; }
  TutorialGame& Tutorial() { return *Linker().tutorialGame; }
  engine::GameObject& Named(const std::string& name) {
    engine::GameObject* g = scene_->Find(name);
    if (!g) throw std::runtime_error("no object " + name);
    return *g;
  }
  void Click(const std::string& name) { ASSERT_TRUE(TapAtRest(Named(name))); }

  // One frame with the finger held at a world point (pressed in this frame
  // when `down`).
  void Hold(engine::Vec3 world, bool down = false) {
    engine::InputState in;
    in.screenWidth = engine::Input::screenWidth();  // the screen stays as it is
    in.pointerPosition = engine::Camera::main()->WorldToScreenPoint(world);
    in.pointerHeld = true;
    in.pointerDown = down;
    engine::Input::SetFrame(in);
    scene_->Step(1.f / 60);
    held_ = in.pointerPosition;
  }
  void Release() {
    engine::InputState in;
    in.screenWidth = engine::Input::screenWidth();  // the screen stays as it is
    in.pointerPosition = held_;
    in.pointerUp = true;
    engine::Input::SetFrame(in);
    scene_->Step(1.f / 60);
    engine::Input::SetFrame(testsupport::NoInput(engine::Input::screenWidth()));
  }
  // Presses on letter `path[0]`, moves over the others in order (two frames
  // on each, one between), without lifting.
  void Drag(const std::vector<int>& path) {
    for (size_t k = 0; k < path.size(); ++k) {
      const engine::Vec3 at = TrayLetter(path[k]).transform().position();
      if (k > 0) Hold(engine::Lerp(TrayLetter(path[k - 1]).transform().position(), at, 0.5f));
      Hold(at, k == 0);
      Hold(at);
    }
  }
  // A whole swipe, its check and the reset after it.
  void Swipe(const std::vector<int>& path) {
    Drag(path);
    Release();
    Steps(12);
  }
  std::u16string Selected() {
    std::u16string s;
    for (const auto& w : Controller().SelectedLetters()) s += w;
    return s;
  }

  engine::Vec3 held_{};
};

// A pack of `fillers` plain one-word levels, then `played`, then one more
// level to go on to.
inline InformtionWordsGame PackAfter(int32_t fillers, std::shared_ptr<DataLevel> played) {
  InformtionWordsGame db;
  for (int32_t i = 0; i < fillers; ++i) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
  db.dataLevels.push_back(std::move(played));
  db.dataLevels.push_back(MakeLevel(u"دست", {u"دست"}));
  AddLetterPictures(db, u"ابتدرسکمنوهی");
  return db;
}

// A pack whose level 0 is a plain one-word level and whose level 1 is
// `level`; the play starts on level 1 with `coins`.
inline InformtionWordsGame PackWith(std::shared_ptr<DataLevel> level, std::vector<std::shared_ptr<DataLevel>> more = {}) {
  InformtionWordsGame db;
  db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
  db.dataLevels.push_back(std::move(level));
  for (auto& l : more) db.dataLevels.push_back(std::move(l));
  AddLetterPictures(db, u"ابتدرسکمنوهی");
  return db;
}
