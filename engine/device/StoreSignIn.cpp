/*
 * Stands in for the store on the desktop: a caller can go through the whole sign-in sequence as on
 * other platforms and simply ends with no account.
 */
#include "engine/device/StoreSignIn.h"

namespace engine {
namespace {

class DesktopClient : public StoreSignInClient {
 public:
  SignInIntent GetSignInIntent() override { return SignInIntent{"sign-in"}; }
};

}  // namespace

std::shared_ptr<StoreSignInClient> DesktopStoreSignIn::GetClient(const SignInOptions&) {
  return std::make_shared<DesktopClient>();
}

void DesktopStoreSignIn::StartActivityForResult(const SignInIntent&, int) {}

std::optional<StoreAccount> DesktopStoreSignIn::GetSignedInAccountFromIntent(const SignInResultData*) {
  return std::nullopt;
}

}  // namespace engine
