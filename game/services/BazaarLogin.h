#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Text;
class StoreSignIn;
class StoreSignInClient;
struct SignInResultData;
}  // namespace engine

// Signs the player in with the store account and reports the outcome in the
// log, and to the player in a label under the button. Nothing is kept: the
// account is only reported.
class BazaarLogin : public engine::Component {
  ENGINE_COMPONENT(BazaarLogin)
 public:
  static constexpr int kRequestCode = 1001;
  static constexpr int kResultOk = -1;

  std::shared_ptr<engine::StoreSignInClient> bazaarSignInClient;
  engine::Button* loginButton = nullptr;      // scene-set
  engine::StoreSignIn* storeSignIn = nullptr;  // the device's store (scene-set)
  engine::Text* messageText = nullptr;         // what happened (scene-set, optional)

  // What the player is told, in reading order. The scene sets the words for
  // a device whose store comes back without an account every time (the
  // desktop has no store app).
  std::u16string openingMessage = u"صفحهٔ ورود بازار باز می‌شود…";
  std::u16string signedInMessage = u"با حساب بازار وارد شدید";
  std::u16string noAccountMessage = u"ورود با بازار انجام نشد یا لغو شد";
  std::u16string unavailableMessage = u"ورود با بازار روی این دستگاه ممکن نیست";
  engine::Color successColor{0.05f, 0.5f, 0.15f, 1};
  engine::Color failureColor{0.75f, 0.1f, 0.1f, 1};
  engine::Color waitingColor{0.1f, 0.25f, 0.3f, 1};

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
  void Tell(const std::u16string& logical, engine::Color color);
  bool awaiting_ = false;  // a press opened the sign-in screen; its result is due
};
