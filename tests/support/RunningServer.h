#pragma once
// An HTTP(S) server run on a background thread until destroyed.
#include <httplib.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

// Serves on a free port of `host`. The socket listens once bind returns, so
// requests queue until the accept loop runs. The constructor still waits
// for that loop: the server's stop() does nothing before it has begun, and
// a loop that begins after it would never end.
class RunningServer {
 public:
  RunningServer(httplib::Server& server, const std::string& host) : server_(server) {
    port_ = server_.bind_to_any_port(host);
    if (port_ <= 0) throw std::runtime_error("cannot bind a test server on " + host);
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      ended_ = true;
    });
    while (!server_.is_running() && !ended_) std::this_thread::yield();
  }
  ~RunningServer() {
    server_.stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;
  int port() const { return port_; }

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

}  // namespace testsupport
