#include "game/services/LoginManager.h"

#include <memory>

#include "BuildSettings.h"
#include "engine/core/GameObject.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

LoginManager::LoginManager() : loginUrl(LoginUrlFor(buildsettings::kLoginUrl)) {}

std::string LoginManager::LoginUrlFor(const std::string& baseAddress) {
  std::string base = baseAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/api/login";
}

void LoginManager::OnLoginButtonClicked() {
  if (running_ > 0) return;  // the answer to the last press is still awaited
  const std::u16string username = usernameInput ? usernameInput->text : std::u16string();
  const std::u16string password = passwordInput ? passwordInput->text : std::u16string();
  StartRoutine(LoginRequest(username, password));
}

// The login button takes presses, and looks as it does, only while no
// request waits; dimmed meanwhile, as the hint button is when it cannot help.
void LoginManager::SetButtonLive(bool live) {
  if (!buttonWebLogin) return;
  buttonWebLogin->interactable = live;
  auto* image = buttonWebLogin->gameObject().GetComponent<engine::Image>();
  if (!image) return;
  if (!live) liveColor_ = image->color;
  image->color = live ? liveColor_ : engine::Color{liveColor_.r * 0.6f, liveColor_.g * 0.6f, liveColor_.b * 0.6f, liveColor_.a};
}

engine::Routine LoginManager::LoginRequest(std::u16string username, std::u16string password) {
  running_ = 1;
  SetButtonLive(false);
  // The request runs off the frame loop; the routine looks once a frame. If
  // the routine goes first (the game closes), the request goes with it and
  // its transfer is stopped.
  std::unique_ptr<engine::PendingPost> answer = engine::PostFormAsync(
      loginUrl, {{"username", engine::ToUtf8(username)}, {"password", engine::ToUtf8(password)}}, postOptions);
  while (!answer->Ready()) co_await engine::NextFrame();
  running_ = 0;
  SetButtonLive(true);
  ShowOutcome(answer->Take());
}

void LoginManager::ShowOutcome(const engine::WebResponse& response) {
  if (!messageText) return;
  // The answer's body is not read: the status alone tells the outcome.
  if (response.Succeeded()) {
    messageText->text = u"Login Successful!";
    messageText->color = engine::Color{0, 1, 0, 1};
  } else {
    messageText->text = engine::ShapePersian(u"Error: " + engine::FromUtf8(response.error));
    messageText->color = engine::Color{1, 0, 0, 1};
  }
}

void LoginManager::WriteState(nlohmann::ordered_json& out) const {
  out["loginUrl"] = loginUrl;
  out["requestsRunning"] = running_;
  if (messageText) out["message"] = engine::ToUtf8(messageText->text);
}
