#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace engine {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::string Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

const char* ReasonPhrase(long status) {
  switch (status) {
    case 300: return "Multiple Choices";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 402: return "Payment Required";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return nullptr;
  }
}

}  // namespace

std::string CheckUrlAllowed(const std::string& url) {
  GlobalInit();
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return "not a valid web address";
  std::string scheme = Part(u.get(), CURLUPART_SCHEME);
  std::string host = Part(u.get(), CURLUPART_HOST);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "https") return host.empty() ? "the address names no server" : "";
  if (scheme == "http") {
    if (host == "127.0.0.1" || host == "[::1]" || host == "::1" || host == "localhost") return "";
    return "plain http is only allowed to this machine; use https";
  }
  return "only https addresses are allowed";
}

std::string EncodeForm(const FormFields& fields) {
  GlobalInit();
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&name, &value}) {
      char* escaped = curl_easy_escape(curl.get(), part->data(), static_cast<int>(part->size()));
      if (escaped) {
        body += escaped;
        curl_free(escaped);
      }
      if (part == &name) body += '=';
    }
  }
  return body;
}

WebResponse PostForm(const std::string& url, const FormFields& fields, const PostOptions& opts) {
  WebResponse response;
  if (std::string why = CheckUrlAllowed(url); !why.empty()) {
    response.error = "request refused: " + why;
    return response;
  }
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    response.error = "cannot start a web request";
    return response;
  }
  const std::string body = EncodeForm(fields);
  std::unique_ptr<curl_slist, ListDeleter> headers(
      curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
  char errorText[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!opts.caBundleFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, opts.caBundleFile.c_str());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, std::max(1L, opts.timeoutMilliseconds));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) {
    response.body.clear();
    response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    return response;
  }
  response.ok = true;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  if (response.status < 200 || response.status >= 300) {
    const char* reason = ReasonPhrase(response.status);
    response.error = "HTTP/1.1 " + std::to_string(response.status) + (reason ? std::string(" ") + reason : "");
    // Redirects are not followed, so the form never reached its end.
    if (response.status >= 300 && response.status < 400) response.error += " (redirect not followed)";
  }
  return response;
}

std::future<WebResponse> PostFormAsync(std::string url, FormFields fields, PostOptions opts) {
  GlobalInit();
  return std::async(std::launch::async, [url = std::move(url), fields = std::move(fields), opts = std::move(opts)] {
    return PostForm(url, fields, opts);
  });
}

}  // namespace engine
