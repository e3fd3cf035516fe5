#include "game/services/BazaarLogin.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/StoreSignIn.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace {

// A step that cannot reach the store ends there; the reason goes to the log
// and the player is told, in their words, that it did not work.
template <class Step>
bool RunStep(const char* what, Step&& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("store sign-in: ") + what + " failed: " + e.what());
    return false;
  }
}

}  // namespace

void BazaarLogin::Start() {
  if (loginButton) loginButton->onClick.Add([this] { OnLoginButtonClick(); });
  RunStep("making the sign-in client", [this] { InitSignInClient(); });
}

void BazaarLogin::InitSignInClient() {
  if (!storeSignIn) throw std::runtime_error("no store on this device");
  engine::SignInOptions options;
  options.defaultSignIn = true;
  bazaarSignInClient = storeSignIn->GetClient(options);
}

void BazaarLogin::Tell(const std::u16string& logical, engine::Color color) {
  if (!messageText) return;
  messageText->text = engine::ShapePersian(logical);
  messageText->color = color;
}

void BazaarLogin::OnLoginButtonClick() {
  // Told and awaited first: the screen's result may come back before the
  // call that opens it returns.
  Tell(openingMessage, waitingColor);
  awaiting_ = true;
  const bool opened = RunStep("opening the sign-in screen", [this] {
    if (!storeSignIn || !bazaarSignInClient) throw std::runtime_error("the sign-in client was not made");
    const engine::SignInIntent intent = bazaarSignInClient->GetSignInIntent();
    storeSignIn->StartActivityForResult(intent, kRequestCode);
  });
  if (!opened) {
    awaiting_ = false;
    Tell(unavailableMessage, failureColor);
  }
}

void BazaarLogin::OnActivityResult(int requestCode, int resultCode, const engine::SignInResultData* data) {
  if (requestCode != kRequestCode) return;
  // The result code says nothing the account does not: it is not read.
  (void)resultCode;
  // Every return to the foreground hands a result on; the player hears of it
  // only when it answers their press.
  const bool told = awaiting_;
  awaiting_ = false;
  const bool read = RunStep("reading the signed-in account", [this, data, told] {
    if (!storeSignIn) throw std::runtime_error("no store on this device");
    const auto account = storeSignIn->GetSignedInAccountFromIntent(data);
    engine::Log::Info(account ? "Login successful!" : "Login failed or user canceled.");
    if (!told) return;
    if (account)
      Tell(signedInMessage, successColor);
    else
      Tell(noAccountMessage, failureColor);
  });
  if (!read && told) Tell(unavailableMessage, failureColor);
}

void BazaarLogin::OnApplicationPause(bool pause) {
  if (pause) return;
  OnActivityResult(kRequestCode, kResultOk, nullptr);
}

void BazaarLogin::WriteState(nlohmann::ordered_json& out) const {
  out["hasClient"] = bazaarSignInClient != nullptr;
  out["awaitingResult"] = awaiting_;
}
