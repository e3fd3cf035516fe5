#include "game/services/LoginManager.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "engine/core/Log.h"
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
  if (messageText) {
    messageText->text = engine::ShapePersian(kWaitingMessage);
    messageText->color = waitingColor;
  }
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

namespace {

bool Mentions(const std::string& text, const char* what) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find(what) != std::string::npos;
}

}  // namespace

LoginManager::Answer LoginManager::AnswerOf(const std::string& body) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return Answer::NotASignIn;
  const auto ok = j.find("ok");
  if (ok == j.end() || !ok->is_boolean()) return Answer::NotASignIn;
  return ok->get<bool>() ? Answer::SignedIn : Answer::Refused;
}

LoginManager::Outcome LoginManager::OutcomeOf(const engine::WebResponse& response) {
  if (response.Succeeded()) {
    // A 2xx status alone is not a sign-in: a captive portal, a proxy or a
    // wrong address answers 200 with a page of its own.
    switch (AnswerOf(response.body)) {
      case Answer::SignedIn: return Outcome::SignedIn;
      case Answer::Refused: return Outcome::WrongNameOrPassword;
      case Answer::NotASignIn: return Outcome::Unreadable;
    }
  }
  if (response.ok) {
    // The server answered, but not with a sign-in.
    const long s = response.status;
    if (s == 401 || s == 403) return Outcome::WrongNameOrPassword;
    if (s == 408 || s == 504) return Outcome::TimedOut;
    if (s >= 500 || s == 429) return Outcome::ServerTrouble;
    return Outcome::Unreadable;  // a redirect, or an answer the game does not know
  }
  // No answer. The reason is the transfer's own description of it.
  const std::string& why = response.error;
  if (Mentions(why, "timed out") || Mentions(why, "timeout")) return Outcome::TimedOut;
  if (Mentions(why, "larger than") || Mentions(why, "empty reply") || Mentions(why, "weird server reply") ||
      Mentions(why, "http/0.9") || Mentions(why, "redirect") || Mentions(why, "content encoding"))
    return Outcome::Unreadable;
  if (Mentions(why, "ssl") || Mentions(why, "certificate") || Mentions(why, "tls")) return Outcome::NotSecure;
  if (Mentions(why, "request refused") || Mentions(why, "cannot start") || Mentions(why, "was stopped") ||
      Mentions(why, "cannot wait"))
    return Outcome::NotPossible;
  // The host not found, the connection refused or reset, the network down.
  return Outcome::NoConnection;
}

std::u16string LoginManager::MessageFor(Outcome outcome) {
  switch (outcome) {
    case Outcome::SignedIn: return u"با موفقیت وارد شدید";
    case Outcome::WrongNameOrPassword: return u"نام کاربری یا رمز عبور درست نیست";
    case Outcome::NoConnection: return u"اتصال به سرور برقرار نشد؛ اینترنت خود را بررسی کنید";
    case Outcome::TimedOut: return u"سرور به‌موقع پاسخ نداد؛ دوباره امتحان کنید";
    case Outcome::Unreadable: return u"پاسخ سرور خوانده نشد؛ بعداً دوباره امتحان کنید";
    case Outcome::ServerTrouble: return u"سرور با خطا پاسخ داد؛ بعداً دوباره امتحان کنید";
    case Outcome::NotSecure: return u"اتصال امن با سرور برقرار نشد";
    case Outcome::NotPossible: return u"ورود فعلاً ممکن نیست";
  }
  return u"ورود فعلاً ممکن نیست";
}

void LoginManager::ShowOutcome(const engine::WebResponse& response) {
  const Outcome outcome = OutcomeOf(response);
  if (outcome == Outcome::SignedIn)
    engine::Log::Info("Login Successful!");
  else if (response.Succeeded())
    engine::Log::Warning("web login failed: the server answered HTTP " + std::to_string(response.status) + " with " +
                         (AnswerOf(response.body) == Answer::Refused
                              ? std::string("\"ok\": false")
                              : "something that is not a login answer: \"" + engine::Excerpt(response.body) + "\""));
  else
    engine::Log::Warning("web login failed: " + engine::Excerpt(response.error, 300));
  if (!messageText) return;
  messageText->text = engine::ShapePersian(MessageFor(outcome));
  messageText->color = outcome == Outcome::SignedIn ? successColor : failureColor;
}

void LoginManager::WriteState(nlohmann::ordered_json& out) const {
  out["loginUrl"] = loginUrl;
  out["requestsRunning"] = running_;
  // The user name as typed (never the password).
  out["username"] = usernameInput ? engine::ToUtf8(usernameInput->text) : std::string();
  if (messageText) out["message"] = engine::ToUtf8(messageText->text);
}
