#pragma once
// The device services in the browser: links open in a new tab, reminders
// become the browser's notifications where the player allowed them and a
// banner in the page otherwise, and the store's sign-in (there is no store
// app in a browser) is the store's page when one is configured.
#include <memory>
#include <optional>
#include <string>

#include "engine/device/Clipboard.h"
#include "engine/device/FileExchange.h"
#include "engine/device/StoreSignIn.h"
#include "engine/device/UrlOpener.h"

namespace engine {

// Opens http, https, mailto and tg addresses (IsOpenableUrl) in a new tab,
// with no access back to the game's page.
class BrowserUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// A sign-in "screen" that is the store's page in a new tab (none when
// `storePage` is empty). No account ever comes back to the page.
class BrowserStoreSignIn : public StoreSignIn {
 public:
  BrowserStoreSignIn(UrlOpener& opener, std::string storePage);
  std::shared_ptr<StoreSignInClient> GetClient(const SignInOptions& options) override;
  void StartActivityForResult(const SignInIntent& intent, int requestCode) override;
  std::optional<StoreAccount> GetSignedInAccountFromIntent(const SignInResultData* data) override;

 private:
  UrlOpener& opener_;
  std::string storePage_;
};

// The page's clipboard: writing goes through navigator.clipboard (and a
// hidden text area where that is refused); reading is left to the page's
// own paste into a text field, the only way a browser allows without asking.
class BrowserClipboard : public Clipboard {
 public:
  bool SetText(const std::string& utf8) override;
  std::optional<std::string> GetText() override { return std::nullopt; }
};

// A download of the file offered, and the browser's file picker for one to
// read (its text arrives when the player has chosen; nothing when cancelled).
class BrowserFileExchange : public FileExchange {
 public:
  bool Offer(const std::string& name, const std::string& text, std::string& where) override;
  void Pick(const std::string& name) override;
  std::optional<Picked> TakePicked() override;
};

// Shows a reminder now: a browser notification when the page may post them,
// else a banner over the game whose link asks the player for that permission.
void ShowBrowserReminder(const std::string& title, const std::string& text);

}  // namespace engine
