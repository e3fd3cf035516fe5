#include "engine/device/web/BrowserDevice.h"

#include <emscripten.h>

#include "engine/core/Log.h"

// "noopener": the new tab gets no handle on the game's page.
EM_JS(int, timask_open_tab, (const char* url), {
  const w = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
  // With noopener the browser hands back no window even when it opened one;
  // a blocked pop-up throws or is reported by the browser itself.
  return w === undefined ? 0 : 1;
});

EM_JS(void, timask_show_reminder, (const char* title, const char* text), {
  const t = UTF8ToString(title);
  const b = UTF8ToString(text);
  if (typeof Notification !== "undefined" && Notification.permission === "granted") {
    try {
      new Notification(t, {body: b, lang: "fa", dir: "rtl"});
      return;
    } catch (e) {
      // Some browsers post notifications only from a service worker.
    }
  }
  let banner = document.getElementById("reminder");
  if (!banner) {
    banner = document.createElement("div");
    banner.id = "reminder";
    banner.setAttribute("role", "status");
    banner.dir = "rtl";
    document.body.appendChild(banner);
  }
  banner.textContent = "";
  const strong = document.createElement("strong");
  strong.textContent = t;
  banner.appendChild(strong);
  banner.appendChild(document.createTextNode(" " + b + " "));
  if (typeof Notification !== "undefined" && Notification.permission === "default") {
    const ask = document.createElement("a");
    ask.href = "#";
    ask.textContent = "یادآوری با اعلان مرورگر";
    ask.onclick = (e) => {
      e.preventDefault();
      Notification.requestPermission().finally(() => banner.remove());
    };
    banner.appendChild(ask);
  }
  const close = document.createElement("button");
  close.textContent = "×";
  close.setAttribute("aria-label", "بستن");
  close.onclick = () => banner.remove();
  banner.appendChild(close);
});

namespace engine {
namespace {

class BrowserClient : public StoreSignInClient {
 public:
  SignInIntent GetSignInIntent() override { return SignInIntent{"sign-in"}; }
};

}  // namespace

bool BrowserUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("refused to open an address that is not http, https, mailto or tg");
    return false;
  }
  return timask_open_tab(url.c_str()) != 0;
}

BrowserStoreSignIn::BrowserStoreSignIn(UrlOpener& opener, std::string storePage)
    : opener_(opener), storePage_(std::move(storePage)) {}

std::shared_ptr<StoreSignInClient> BrowserStoreSignIn::GetClient(const SignInOptions&) {
  return std::make_shared<BrowserClient>();
}

void BrowserStoreSignIn::StartActivityForResult(const SignInIntent&, int) {
  if (!storePage_.empty()) opener_.Open(storePage_);
}

std::optional<StoreAccount> BrowserStoreSignIn::GetSignedInAccountFromIntent(const SignInResultData*) {
  return std::nullopt;
}

void ShowBrowserReminder(const std::string& title, const std::string& text) {
  timask_show_reminder(title.c_str(), text.c_str());
}

}  // namespace engine
