#pragma once
// Signing in with the app store's account: a client made from sign-in
// options, a sign-in screen opened from the client's intent, and the account
// (or nothing) read back from the screen's result.
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct SignInOptions {
  bool defaultSignIn = true;
};

// What opens the store's sign-in screen; opaque to the game.
struct SignInIntent {
  std::string action;
};

// The result a sign-in screen hands back; absent when there is none.
struct SignInResultData {
  std::string payload;
};

struct StoreAccount {
  std::string accountId;
};

class StoreSignInClient {
 public:
  virtual ~StoreSignInClient() = default;
  virtual SignInIntent GetSignInIntent() = 0;
};

class StoreSignIn {
 public:
  virtual ~StoreSignIn() = default;
  virtual std::shared_ptr<StoreSignInClient> GetClient(const SignInOptions& options) = 0;
  // Shows the sign-in screen; its result comes back later with `requestCode`.
  virtual void StartActivityForResult(const SignInIntent& intent, int requestCode) = 0;
  virtual std::optional<StoreAccount> GetSignedInAccountFromIntent(const SignInResultData* data) = 0;
};

// Desktop: there is no store app, so a client exists but no screen opens and
// no account ever comes back.
class DesktopStoreSignIn : public StoreSignIn {
 public:
  std::shared_ptr<StoreSignInClient> GetClient(const SignInOptions& options) override;
  void StartActivityForResult(const SignInIntent& intent, int requestCode) override;
  std::optional<StoreAccount> GetSignedInAccountFromIntent(const SignInResultData* data) override;
};

}  // namespace engine
