// Web requests in the browser: the page's fetch(). The browser checks the
// server's certificate against its own trust store (a CA file cannot be
// given), and its main thread must never block, so only the asynchronous
// form sends anything; the answer comes back in a later frame. As natively,
// the body is read up to 64 KiB only, and dropping a request aborts it.
#include "engine/net/WebRequest.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

namespace engine {
namespace {

// The requests whose answer has not come, by id.
std::map<int, PendingPost::Impl*>& Pending() {
  static std::map<int, PendingPost::Impl*> pending;
  return pending;
}

std::string TakeString(char* s) {
  if (!s) return {};
  std::string out(s);
  free(s);
  return out;
}

}  // namespace

struct PendingPost::Impl {
  int id = 0;
  bool done = false;
  bool taken = false;
  WebResponse response;
};

}  // namespace engine

// The URL parser the request itself will use: "scheme host" in lower case, or
// nothing when the address does not parse. The caller frees the text.
EM_JS(char*, timask_url_parts, (const char* url), {
  try {
    const u = new URL(UTF8ToString(url));
    const text = u.protocol.replace(/:$/, "").toLowerCase() + " " + u.hostname.toLowerCase();
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

// POSTs the form; the outcome comes back through timask_fetch_done, unless
// timask_fetch_abort(id) comes first. Redirects are not followed, as natively.
// The body is read chunk by chunk and the transfer ends past maxBytes.
EM_JS(void, timask_fetch_post, (int id, const char* url, const char* body, int timeoutMs, int maxBytes), {
  const fetches = Module.timaskFetches = Module.timaskFetches || {};
  const abort = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; abort.abort(); }, timeoutMs);
  fetches[id] = abort;
  const done = (status, text, error) => {
    clearTimeout(timer);
    if (!(id in fetches)) return;  // dropped meanwhile
    delete fetches[id];
    const put = (s) => {
      const size = lengthBytesUTF8(s) + 1;
      const p = _malloc(size);
      stringToUTF8(s, p, size);
      return p;
    };
    _timask_fetch_done(id, status, put(text), put(error));
  };
  const readCapped = (r) => {
    if (!r.body) return Promise.resolve("");
    const reader = r.body.getReader();
    const chunks = [];
    let total = 0;
    const next = () => reader.read().then(({value, done: end}) => {
      if (end) {
        const all = new Uint8Array(total);
        let at = 0;
        for (const c of chunks) { all.set(c, at); at += c.length; }
        return new TextDecoder().decode(all);
      }
      total += value.length;
      if (total > maxBytes) {
        abort.abort();
        throw new RangeError("too large");
      }
      chunks.push(value);
      return next();
    });
    return next();
  };
  fetch(UTF8ToString(url), {
    method: "POST",
    headers: {"Content-Type": "application/x-www-form-urlencoded"},
    body: UTF8ToString(body),
    redirect: "manual",
    credentials: "omit",
    cache: "no-store",
    signal: abort.signal,
  }).then((r) => {
    if (r.type === "opaqueredirect") {
      done(0, "", "the server answered with a redirect, which is not followed");
      return;
    }
    return readCapped(r).then((t) => {
      done(r.status, t, r.status >= 400 ? "HTTP/1.1 " + r.status + (r.statusText ? " " + r.statusText : "") : "");
    });
  }).catch((e) => {
    if (e instanceof RangeError)
      done(0, "", "the server's answer is larger than " + (maxBytes / 1024) + " KiB");
    else
      done(0, "", timedOut ? "the request timed out" : "cannot reach the server (" + e.message + ")");
  });
});

// Drops a request: its transfer is aborted and its answer never delivered.
EM_JS(void, timask_fetch_abort, (int id), {
  const fetches = Module.timaskFetches || {};
  if (!(id in fetches)) return;
  const abort = fetches[id];
  delete fetches[id];
  abort.abort();
});

extern "C" EMSCRIPTEN_KEEPALIVE void timask_fetch_done(int id, int status, char* body, char* error) {
  engine::WebResponse r;
  r.body = engine::TakeString(body);
  r.error = engine::TakeString(error);
  r.status = status;
  r.ok = status > 0;
  if (!r.ok) r.body.clear();
  auto& pending = engine::Pending();
  auto it = pending.find(id);
  if (it == pending.end()) return;
  it->second->response = std::move(r);
  it->second->done = true;
  pending.erase(it);
}

namespace engine {

std::string CheckUrlAllowed(const std::string& url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return "not a valid web address";
  const std::string parts = TakeString(timask_url_parts(url.c_str()));
  if (parts.empty()) return "not a valid web address";
  const size_t space = parts.find(' ');
  const std::string scheme = parts.substr(0, space);
  const std::string host = space == std::string::npos ? "" : parts.substr(space + 1);
  if (scheme == "https") return host.empty() ? "the address names no server" : "";
  if (scheme == "http") return "plain http is not allowed; use https";
  return "only https addresses are allowed";
}

std::string EncodeForm(const FormFields& fields) {
  static const char* kHex = "0123456789ABCDEF";
  std::string body;
  auto escape = [&body](const std::string& s) {
    for (unsigned char c : s) {
      if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
        body += static_cast<char>(c);
      } else {
        body += '%';
        body += kHex[c >> 4];
        body += kHex[c & 15];
      }
    }
  };
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    escape(name);
    body += '=';
    escape(value);
  }
  return body;
}

WebResponse PostForm(const std::string& url, const FormFields&, const PostOptions&) {
  WebResponse response;
  if (std::string why = CheckUrlAllowed(url); !why.empty()) {
    response.error = "request refused: " + why;
    return response;
  }
  response.error = "the browser cannot wait for a web request; send it with PostFormAsync";
  return response;
}

PendingPost::PendingPost(std::string url, FormFields fields, PostOptions opts) : impl_(std::make_unique<Impl>()) {
  if (std::string why = CheckUrlAllowed(url); !why.empty()) {
    impl_->response.error = "request refused: " + why;
    impl_->done = true;
    return;
  }
  static int nextId = 1;
  impl_->id = nextId++;
  Pending().emplace(impl_->id, impl_.get());
  const std::string body = EncodeForm(fields);
  timask_fetch_post(impl_->id, url.c_str(), body.c_str(), static_cast<int>(std::max(1L, opts.timeoutMilliseconds)),
                    static_cast<int>(kMaxAnswerBytes));
}

PendingPost::~PendingPost() { Abort(); }

bool PendingPost::Ready() const { return impl_->done; }

// The browser cannot wait: before the answer this is a failure saying so.
WebResponse PendingPost::Take() {
  if (!impl_->done) return WebResponse{false, 0, {}, "the answer has not come yet"};
  if (impl_->taken) return WebResponse{false, 0, {}, "the answer was already taken"};
  impl_->taken = true;
  return std::move(impl_->response);
}

void PendingPost::Abort() {
  if (impl_->done) return;
  Pending().erase(impl_->id);
  timask_fetch_abort(impl_->id);
  impl_->response = WebResponse{false, 0, {}, "the request was stopped"};
  impl_->done = true;
}

std::unique_ptr<PendingPost> PostFormAsync(std::string url, FormFields fields, PostOptions opts) {
  return std::make_unique<PendingPost>(std::move(url), std::move(fields), std::move(opts));
}

}  // namespace engine
