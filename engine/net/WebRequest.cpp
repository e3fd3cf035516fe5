/*
 * Sends a form by HTTPS POST through libcurl, either blocking or on a worker thread. Both ways run
 * the same Transfer, which checks the address, encodes the form, drives a curl multi handle and
 * turns the outcome into a WebResponse. The asynchronous way shares its multi handle, abort flag
 * and result between caller and worker: the flag is atomic, and the result is guarded by a mutex.
 * The multi interface is used even for a single request because its wait can be woken from another
 * thread.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// Runs curl's global setup once however many threads ask. The public entry points call it before
// they create a curl handle.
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

// Copies the part out and frees curl's own string. A part that is absent gives an empty string,
// which CheckUrlAllowed reads as a missing host.
std::string Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

struct MultiDeleter {
  void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The body as it arrives, up to the cap: one byte more and the transfer ends.
struct Sink {
  std::string* body = nullptr;
  bool tooLarge = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // Compares with the room left instead of adding sizes, so nothing can overflow. With 65000 bytes
  // held, 536 remain: a chunk of 536 is kept, one of 537 ends the transfer.
  if (n > kMaxAnswerBytes - std::min(kMaxAnswerBytes, sink->body->size())) {
    sink->tooLarge = true;
    return 0;  // anything but n stops the transfer
  }
  sink->body->append(data, n);
  return n;
}

const std::string kTooLarge = "the server's answer is larger than " + std::to_string(kMaxAnswerBytes / 1024) + " KiB";
const char* kStopped = "the request was stopped";

// Gives null for a status not listed; the error text then carries the number alone.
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
  const std::string host = Part(u.get(), CURLUPART_HOST);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "https") return host.empty() ? "the address names no server" : "";
  if (scheme == "http") return "plain http is not allowed; use https";
  return "only https addresses are allowed";
}

std::string EncodeForm(const FormFields& fields) {
  GlobalInit();
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&name, &value}) {
      // Escaping each part by itself keeps '&' and '=' inside a value apart from the separators:
      // the field "a b" with value "1&2" becomes "a%20b=1%262".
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

namespace {

// One transfer on `multi`, driven here until it ends or `abort` is set (the
// aborting thread then wakes the wait with curl_multi_wakeup).
WebResponse Transfer(const std::string& url, const FormFields& fields, const PostOptions& opts, CURLM* multi,
                     const std::atomic<bool>& abort) {
  WebResponse response;
  // The blocking and the threaded form both pass through here, so a refused address fails before
  // anything is sent, with ok false and status 0.
  if (std::string why = CheckUrlAllowed(url); !why.empty()) {
    response.error = "request refused: " + why;
    return response;
  }
  std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl || !multi) {
    response.error = "cannot start a web request";
    return response;
  }
  const std::string body = EncodeForm(fields);
  std::unique_ptr<curl_slist, ListDeleter> headers(
      curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded"));
  char errorText[CURL_ERROR_SIZE] = {0};
  // Collect appends straight into the response's body, so a failed transfer can leave part of an
  // answer there; the failure branch below clears it.
  Sink sink{&response.body};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!opts.caBundleFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, opts.caBundleFile.c_str());
  // curl takes 0 as no time limit, so the least passed is 1 ms.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, std::max(1L, opts.timeoutMilliseconds));
  // Keeps curl from using signals for timeouts, which don't suit a process with several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075700
  // Dropping a transfer that is still looking up the host does not wait
  // for the lookup to finish.
  curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
#endif
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  // The size must be set before COPYPOSTFIELDS, which copies that many bytes at the moment it is
  // called.
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  // An announced length beyond the cap fails before the body comes.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

  if (curl_multi_add_handle(multi, c) != CURLM_OK) {
    response.error = "cannot start a web request";
    return response;
  }
  CURLcode rc = CURLE_OK;
  bool finished = false, stopped = false;
  while (!finished) {
    // Checked before each round of work, so an abort that comes before the first round also ends
    // as stopped. Once the transfer has finished, a later abort no longer changes its result.
    if (abort.load()) {
      stopped = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      rc = CURLE_FAILED_INIT;
      break;
    }
    int left = 0;
    // The transfer's own result arrives only as a message here; curl_multi_perform reports just
    // the state of the multi handle.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) {
        rc = msg->data.result;
        finished = true;
      }
    }
    if (finished) break;
    // Sleeps until the socket is ready, curl's own timer is due, or a wakeup.
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
      rc = CURLE_FAILED_INIT;
      break;
    }
  }
  // The easy handle must leave the multi handle before it is cleaned up at the end of this
  // function. On an abort this also drops the unfinished transfer.
  curl_multi_remove_handle(multi, c);

  // The order of the reasons matters: when Collect refuses a chunk, curl reports only a write
  // error, so the sink's flag is looked at before curl's own text.
  if (stopped || !finished || rc != CURLE_OK) {
    response.body.clear();
    if (stopped)
      response.error = kStopped;
    else if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
      response.error = kTooLarge;
    else
      response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    return response;
  }
  // From here ok stays true even for an error status, and the body is kept. A 401 gives ok with
  // the error "HTTP/1.1 401 Unauthorized", so callers wanting a 2xx must ask Succeeded().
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

}  // namespace

WebResponse PostForm(const std::string& url, const FormFields& fields, const PostOptions& opts) {
  GlobalInit();
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  // Nothing sets this flag, so a blocking request ends only by an answer, an error or the time
  // limit.
  const std::atomic<bool> never{false};
  return Transfer(url, fields, opts, multi.get(), never);
}

namespace {

// Owned jointly by the PendingPost and its worker. The mutex guards done, taken and response;
// abort is atomic because the worker reads it without the lock.
struct Shared {
  std::unique_ptr<CURLM, MultiDeleter> multi;
  std::atomic<bool> abort{false};
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool taken = false;
  WebResponse response;
};

}  // namespace

struct PendingPost::Impl {
  std::shared_ptr<Shared> shared = std::make_shared<Shared>();
  std::thread worker;
};

PendingPost::PendingPost(std::string url, FormFields fields, PostOptions opts) : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  // Made before the worker starts, so that Abort has a handle to wake from the first moment. If
  // curl gives none, Transfer reports that the request cannot start.
  impl_->shared->multi.reset(curl_multi_init());
  impl_->worker = std::thread([s = impl_->shared, url = std::move(url), fields = std::move(fields),
                               opts = std::move(opts)] {
    WebResponse r = Transfer(url, fields, opts, s->multi.get(), s->abort);
    // The transfer runs without the lock, so Ready never waits for the network. The response is
    // stored before done is set, and both under the lock, so whoever sees done sees the whole
    // answer.
    std::lock_guard lock(s->m);
    s->response = std::move(r);
    s->done = true;
    s->cv.notify_all();
  });
}

// The abort comes first so that the join is short; destroying a thread that is still joinable
// would end the program.
PendingPost::~PendingPost() {
  Abort();
  if (impl_->worker.joinable()) impl_->worker.join();
}

bool PendingPost::Ready() const {
  std::lock_guard lock(impl_->shared->m);
  return impl_->shared->done;
}

WebResponse PendingPost::Take() {
  Shared& s = *impl_->shared;
  std::unique_lock lock(s.m);
  // Blocks until the worker has finished, so a game routine that must not stall asks Ready first.
  // Ready stays true after the answer is taken, but a second Take gives a failure.
  s.cv.wait(lock, [&s] { return s.done; });
  if (s.taken) return WebResponse{false, 0, {}, "the answer was already taken"};
  s.taken = true;
  return std::move(s.response);
}

void PendingPost::Abort() {
  Shared& s = *impl_->shared;
  // The flag is set before the wakeup, so the woken worker finds it. A wakeup sent while the
  // worker isn't waiting makes its next curl_multi_poll return at once, so it isn't lost between
  // the check and the wait.
  s.abort.store(true);
  if (s.multi) curl_multi_wakeup(s.multi.get());
}

std::unique_ptr<PendingPost> PostFormAsync(std::string url, FormFields fields, PostOptions opts) {
  return std::make_unique<PendingPost>(std::move(url), std::move(fields), std::move(opts));
}

}  // namespace engine
