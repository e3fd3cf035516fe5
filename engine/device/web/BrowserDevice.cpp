#include "engine/device/web/BrowserDevice.h"

#include <emscripten.h>

#include <cstdlib>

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

EM_JS(int, timask_copy_text, (const char* text), {
  const t = UTF8ToString(text);
  // The old way first: it works at once inside the click that asked for it,
  // where the asynchronous clipboard may still be refused.
  let copied = false;
  try {
    const area = document.createElement("textarea");
    area.value = t;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    document.body.appendChild(area);
    area.select();
    copied = document.execCommand("copy");
    area.remove();
  } catch (e) {
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(t).catch(() => {});
    copied = true;
  }
  Module.timaskCopiedText = t;  // for the page's own checks
  return copied ? 1 : 0;
});

EM_JS(void, timask_download_text, (const char* name, const char* text), {
  const blob = new Blob([UTF8ToString(text)], {type: "text/plain;charset=utf-8"});
  const a = document.createElement("a");
  a.href = URL.createObjectURL(blob);
  a.download = UTF8ToString(name);
  a.style.display = "none";
  document.body.appendChild(a);
  a.click();
  setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
});

// The picked file's text waits in Module.timaskPicked until the game takes it:
// {text} or {problem}, or {cancelled} when the player chose none.
EM_JS(void, timask_pick_file, (), {
  Module.timaskPicked = undefined;
  let input = document.getElementById("timask-progress-file");
  if (!input) {
    input = document.createElement("input");
    input.type = "file";
    input.id = "timask-progress-file";
    input.accept = ".txt,.json,text/plain,application/json";
    input.style.display = "none";
    document.body.appendChild(input);
  }
  input.value = "";
  input.onchange = () => {
    const file = input.files && input.files[0];
    if (!file) { Module.timaskPicked = {cancelled: true}; return; }
    if (file.size > 1048576) { Module.timaskPicked = {problem: "the file is larger than 1 MB"}; return; }
    file.text().then((t) => { Module.timaskPicked = {text: t}; },
                     (e) => { Module.timaskPicked = {problem: String(e)}; });
  };
  input.oncancel = () => { Module.timaskPicked = {cancelled: true}; };
  input.click();
});

// Nothing while the player is still choosing; else "T" and the text, "P"
// and the problem, or "C" when none was chosen. The caller frees it.
EM_JS(char*, timask_take_picked, (), {
  const p = Module.timaskPicked;
  if (p === undefined) return 0;
  Module.timaskPicked = undefined;
  const s = p.cancelled ? "C" : p.text !== undefined ? "T" + p.text : "P" + p.problem;
  const size = lengthBytesUTF8(s) + 1;
  const out = _malloc(size);
  stringToUTF8(s, out, size);
  return out;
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

bool BrowserClipboard::SetText(const std::string& utf8) { return timask_copy_text(utf8.c_str()) != 0; }

bool BrowserFileExchange::Offer(const std::string& name, const std::string& text, std::string& where) {
  timask_download_text(name.c_str(), text.c_str());
  where.clear();  // the browser shows the download itself
  return true;
}

void BrowserFileExchange::Pick(const std::string&) { timask_pick_file(); }

std::optional<FileExchange::Picked> BrowserFileExchange::TakePicked() {
  char* taken = timask_take_picked();
  if (!taken) return std::nullopt;
  const std::string s(taken);
  std::free(taken);
  Picked p;
  if (!s.empty() && s[0] == 'T') p.text = s.substr(1);
  if (!s.empty() && s[0] == 'P') p.problem = s.substr(1);
  return p;
}

void ShowBrowserReminder(const std::string& title, const std::string& text) {
  timask_show_reminder(title.c_str(), text.c_str());
}

}  // namespace engine
