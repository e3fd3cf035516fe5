#pragma once
// HTTP POST of a URL-encoded form.
//
// Only https addresses are accepted, with the server's certificate and host
// name always verified; plain http is allowed to this machine only
// (127.0.0.1, ::1, localhost), for local servers and tests. Redirects are
// not followed. Nothing here logs the form, its values or the answer.
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct PostOptions {
  // A PEM file of certificate authorities to trust instead of the system's
  // (a test server's own CA). Verification itself cannot be switched off.
  std::string caBundleFile;
  // Whole request, connection to last byte.
  long timeoutMilliseconds = 15000;
};

struct WebResponse {
  bool ok = false;    // the request reached the server and an answer came back
  long status = 0;    // HTTP status, 0 when there was no answer
  std::string body;
  // Why it failed: the refusal or transport error when !ok, or the status
  // line ("HTTP/1.1 401 Unauthorized") when the server answered anything but
  // 2xx (a redirect adds that it was not followed); empty on success.
  std::string error;

  // No transport error and a 2xx status: a redirect, which is not followed,
  // has not done what was asked.
  bool Succeeded() const { return ok && status >= 200 && status < 300; }
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Blocks until the answer, an error or the time limit.
WebResponse PostForm(const std::string& url, const FormFields& fields, const PostOptions& opts = {});

// The same on a worker thread, so a game routine can poll the future each
// frame while the request runs.
std::future<WebResponse> PostFormAsync(std::string url, FormFields fields, PostOptions opts = {});

// "name=value&name=value", every name and value percent-encoded from UTF-8.
std::string EncodeForm(const FormFields& fields);

// Empty when `url` may be requested, else why not.
std::string CheckUrlAllowed(const std::string& url);

}  // namespace engine
