#pragma once
// HTTP POST of a URL-encoded form.
//
// Only https addresses are accepted, with the server's certificate and host
// name always verified; there is no plain http, not even to this machine.
// Redirects are not followed. The answer's body is read up to 64 KiB: a
// larger one fails the request. Nothing here logs the form, its values or
// the answer.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The most of an answer's body that is kept; beyond it the request fails.
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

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

// A request running on a worker thread, so that a game routine can look at it
// each frame. Abort(), or destroying the object, stops the transfer at once:
// the worker wakes from its wait, drops the connection and is joined, so that
// closing the game never waits for a slow or silent server.
class PendingPost {
 public:
  PendingPost(std::string url, FormFields fields, PostOptions opts);
  ~PendingPost();
  PendingPost(const PendingPost&) = delete;
  PendingPost& operator=(const PendingPost&) = delete;

  bool Ready() const;
  // Waits for the answer and hands it over (once). An aborted request's
  // answer is a failure saying it was stopped.
  WebResponse Take();
  void Abort();

  struct Impl;  // the platform's: a worker thread natively, fetch() in the browser

 private:
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<PendingPost> PostFormAsync(std::string url, FormFields fields, PostOptions opts = {});

// "name=value&name=value", every name and value percent-encoded from UTF-8.
std::string EncodeForm(const FormFields& fields);

// Empty when `url` may be requested, else why not.
std::string CheckUrlAllowed(const std::string& url);

}  // namespace engine
