#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class StoreSignIn;
class StoreSignInClient;
struct SignInResultData;
}  // namespace engine

// Signs the player in with the store account and reports the outcome in the
// log. Nothing is kept: the account is only reported.
class BazaarLogin : public engine::Component {
  ENGINE_COMPONENT(BazaarLogin)
 public:
  static constexpr int kRequestCode = 1001;
  static constexpr int kResultOk = -1;

  std::shared_ptr<engine::StoreSignInClient> bazaarSignInClient;
  engine::Button* loginButton = nullptr;      // scene-set
  engine::StoreSignIn* storeSignIn = nullptr;  // the device's store (scene-set)

  void Start() override;
  void OnLoginButtonClick();
  void OnActivityResult(int requestCode, int resultCode, const engine::SignInResultData* data);
  // Called by the platform when the app goes to the background (true) or
  // comes back (false); coming back hands the sign-in screen's result on.
  void OnApplicationPause(bool pause);

  void WriteState(nlohmann::ordered_json& out) const override;
  bool HasState() const override { return true; }

 private:
  void InitSignInClient();
};
