#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Opens and closes the sign-in page and the crossword page. Each is shown
// instead of the page it was opened from, which comes back on close. The
// menu binds its buttons to these handlers.
class ServicePages : public engine::Component {
  ENGINE_COMPONENT(ServicePages)
 public:
  engine::GameObject* pageSignIn = nullptr;     // scene-set
  engine::GameObject* pageCrossword = nullptr;  // scene-set
  // The page the two are opened from (the main menu); may be unset.
  engine::GameObject* menuPage = nullptr;

  void OpenSignIn() { Open(pageSignIn); }
  void CloseSignIn() { Close(pageSignIn); }
  void OpenCrossword() { Open(pageCrossword); }
  void CloseCrossword() { Close(pageCrossword); }

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  void Open(engine::GameObject* page);
  void Close(engine::GameObject* page);
};
