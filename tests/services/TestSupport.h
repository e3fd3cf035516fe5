#pragma once
// Small helpers shared by the service tests: a temporary folder, a captured
// engine log, test certificates made with openssl, and an HTTPS server run
// on a background thread.
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "timask-services-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name.data();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Every engine log line while alive.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  int Count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  bool Mentions(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

// A test certificate authority and a server certificate it signed for
// localhost and 127.0.0.1, made fresh by openssl.
struct TestCertificates {
  TempDir dir;
  std::string ca, serverCert, serverKey;

  TestCertificates() {
    const std::string d = dir.str();
    const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    std::ofstream(d + "/server.ext") << "subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                                        "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    Run("openssl req -x509" + key + " -keyout " + d + "/ca.key -out " + d +
        "/ca.pem -days 2 -subj /CN=timask-test-ca -addext basicConstraints=critical,CA:TRUE"
        " -addext keyUsage=critical,keyCertSign,cRLSign");
    Run("openssl req" + key + " -keyout " + d + "/server.key -out " + d + "/server.csr -subj /CN=localhost");
    Run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.pem -CAkey " + d +
        "/ca.key -CAcreateserial -days 2 -out " + d + "/server.pem -extfile " + d + "/server.ext");
    ca = d + "/ca.pem";
    serverCert = d + "/server.pem";
    serverKey = d + "/server.key";
  }

 private:
  static void Run(const std::string& cmd) {
    if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("openssl failed: " + cmd);
  }
};

// Serves on a free port of `host` until destroyed. The socket listens once
// bind returns, so requests queue until the accept loop runs.
class RunningServer {
 public:
  RunningServer(httplib::Server& server, const std::string& host) : server_(server) {
    port_ = server_.bind_to_any_port(host);
    if (port_ <= 0) throw std::runtime_error("cannot bind a test server on " + host);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~RunningServer() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  httplib::Server& server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testsupport
