#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/net/WebRequest.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

// The web login form: posts the user name and password to the login server
// and shows the outcome in a label. Neither value is logged or kept.
class LoginManager : public engine::Component {
  ENGINE_COMPONENT(LoginManager)
 public:
  LoginManager();

  engine::InputField* usernameInput = nullptr;  // scene-set
  engine::InputField* passwordInput = nullptr;  // scene-set
  engine::Text* messageText = nullptr;          // scene-set
  // The login server's base address (a build setting) and "/api/login".
  std::string loginUrl;
  // Trusted certificate authorities and the time limit of a request.
  engine::PostOptions postOptions;

  void OnLoginButtonClicked();
  // Requests still waiting for their answer.
  int RequestsRunning() const { return running_; }

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

  // "<base>/api/login", without doubling a slash the base ends with.
  static std::string LoginUrlFor(const std::string& baseAddress);

 private:
  engine::Routine LoginRequest(std::u16string username, std::u16string password);
  void ShowOutcome(const engine::WebResponse& response);
  int running_ = 0;
};
