// Web requests in the browser: the page's fetch(). The browser checks the
// server's certificate against its own trust store (a CA file cannot be
// given), and its main thread must never block, so only the asynchronous
// form sends anything; the answer comes back in a later frame.
#include "engine/net/WebRequest.h"

#include <emscripten.h>

#include <cctype>
#include <map>
#include <memory>

namespace engine {
namespace {

std::map<int, std::promise<WebResponse>>& Pending() {
  static std::map<int, std::promise<WebResponse>> pending;
  return pending;
}

std::string TakeString(char* s) {
  if (!s) return {};
  std::string out(s);
  free(s);
  return out;
}

}  // namespace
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

// POSTs the form; the outcome comes back through timask_fetch_done. Redirects
// are not followed, as natively.
EM_JS(void, timask_fetch_post, (int id, const char* url, const char* body, int timeoutMs), {
  const done = (status, text, error) => {
    const put = (s) => {
      const size = lengthBytesUTF8(s) + 1;
      const p = _malloc(size);
      stringToUTF8(s, p, size);
      return p;
    };
    _timask_fetch_done(id, status, put(text), put(error));
  };
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), timeoutMs);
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
      clearTimeout(timer);
      done(0, "", "the server answered with a redirect, which is not followed");
      return;
    }
    return r.text().then((t) => {
      clearTimeout(timer);
      done(r.status, t, r.status >= 400 ? "HTTP/1.1 " + r.status + (r.statusText ? " " + r.statusText : "") : "");
    });
  }).catch((e) => {
    clearTimeout(timer);
    done(0, "", abort.signal.aborted ? "the request timed out" : "cannot reach the server (" + e.message + ")");
  });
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
  it->second.set_value(std::move(r));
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
  if (scheme == "http") {
    if (host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost") return "";
    return "plain http is only allowed to this machine; use https";
  }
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

std::future<WebResponse> PostFormAsync(std::string url, FormFields fields, PostOptions opts) {
  std::promise<WebResponse> promise;
  std::future<WebResponse> future = promise.get_future();
  if (std::string why = CheckUrlAllowed(url); !why.empty()) {
    WebResponse refused;
    refused.error = "request refused: " + why;
    promise.set_value(std::move(refused));
    return future;
  }
  static int nextId = 1;
  const int id = nextId++;
  Pending().emplace(id, std::move(promise));
  const std::string body = EncodeForm(fields);
  timask_fetch_post(id, url.c_str(), body.c_str(), static_cast<int>(std::max(1L, opts.timeoutMilliseconds)));
  return future;
}

}  // namespace engine
