#include "game/services/BazaarLogin.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/StoreSignIn.h"
#include "engine/ui/Button.h"

namespace {

// A step that cannot reach the store ends there; the player sees nothing and
// the reason goes to the log.
template <class Step>
void RunStep(const char* what, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("store sign-in: ") + what + " failed: " + e.what());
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

void BazaarLogin::OnLoginButtonClick() {
  RunStep("opening the sign-in screen", [this] {
    if (!storeSignIn || !bazaarSignInClient) throw std::runtime_error("the sign-in client was not made");
    const engine::SignInIntent intent = bazaarSignInClient->GetSignInIntent();
    storeSignIn->StartActivityForResult(intent, kRequestCode);
  });
}

void BazaarLogin::OnActivityResult(int requestCode, int resultCode, const engine::SignInResultData* data) {
  if (requestCode != kRequestCode) return;
  // The result code says nothing the account does not: it is not read.
  (void)resultCode;
  RunStep("reading the signed-in account", [this, data] {
    if (!storeSignIn) throw std::runtime_error("no store on this device");
    const auto account = storeSignIn->GetSignedInAccountFromIntent(data);
    engine::Log::Info(account ? "Login successful!" : "Login failed or user canceled.");
  });
}

void BazaarLogin::OnApplicationPause(bool pause) {
  if (pause) return;
  OnActivityResult(kRequestCode, kResultOk, nullptr);
}

void BazaarLogin::WriteState(nlohmann::ordered_json& out) const {
  out["hasClient"] = bazaarSignInClient != nullptr;
}
