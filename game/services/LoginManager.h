#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/net/WebRequest.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

// The web login form: posts the user name and password to the login server
// and shows the outcome in a label, in Persian and in words a player
// understands; the technical reason goes to the log. Neither value is
// logged or kept. One request at a time: the button is dead until the
// answer (or the failure) is shown, and a request still waiting when the
// game closes is dropped at once.
class LoginManager : public engine::Component {
  ENGINE_COMPONENT(LoginManager)
 public:
  LoginManager();

  engine::InputField* usernameInput = nullptr;  // scene-set
  engine::InputField* passwordInput = nullptr;  // scene-set
  engine::Text* messageText = nullptr;          // scene-set
  engine::Button* buttonWebLogin = nullptr;     // scene-set: the login button
  // The login server's base address (a build setting) and "/api/login".
  std::string loginUrl;
  // Trusted certificate authorities and the time limit of a request.
  engine::PostOptions postOptions;
  // The label's colours, dark enough to read on the light page.
  engine::Color successColor{0.05f, 0.5f, 0.15f, 1};
  engine::Color failureColor{0.75f, 0.1f, 0.1f, 1};
  engine::Color waitingColor{0.1f, 0.25f, 0.3f, 1};

  // What became of a login, as the player is told it.
  enum class Outcome {
    SignedIn,
    WrongNameOrPassword,  // the server refused the user name and password
    NoConnection,         // the server could not be reached
    TimedOut,             // it did not answer within the time limit
    Unreadable,           // its answer could not be read or used
    ServerTrouble,        // it answered with an error of its own
    NotSecure,            // no secure connection could be made to it
    NotPossible,          // the game could not even send the request
  };
  // What a 2xx answer's body says. The server's answer to a login is a JSON
  // object with "ok": true (signed in) or "ok": false (the user name or the
  // password is wrong); any other body is not an answer to a login.
  enum class Answer { SignedIn, Refused, NotASignIn };
  static Answer AnswerOf(const std::string& body);
  static Outcome OutcomeOf(const engine::WebResponse& response);
  // The player's words for it, in reading order.
  static std::u16string MessageFor(Outcome outcome);
  static constexpr const char16_t* kWaitingMessage = u"در حال ورود…";

  void OnLoginButtonClicked();
  // Requests still waiting for their answer: 0 or 1.
  int RequestsRunning() const { return running_; }

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

  // "<base>/api/login", without doubling a slash the base ends with.
  static std::string LoginUrlFor(const std::string& baseAddress);

 private:
  engine::Routine LoginRequest(std::u16string username, std::u16string password);
  void ShowOutcome(const engine::WebResponse& response);
  void SetButtonLive(bool live);
  int running_ = 0;
  engine::Color liveColor_;
};
