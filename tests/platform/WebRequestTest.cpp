// TLS support comes from the library's own compile flags (pkg-config).
#include <httplib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/support/RunningServer.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestCertificates.h"

namespace {

using engine::FormFields;
using engine::PostForm;
using engine::PostOptions;

// Certificates made fresh for this run: a test CA, a server certificate for
// localhost/127.0.0.1 signed by it, one for another host name signed by it,
// and a second CA that signed nothing we serve.
struct Certificates : testsupport::TestCertificates {
  std::string wrongHostCert, wrongHostKey, otherCa;

  Certificates() {
    otherCa = MakeCa("otherca");
    MakeServer("wronghost", "DNS:wrong.example");
    wrongHostCert = dir / "wronghost.pem";
    wrongHostKey = dir / "wronghost.key";
  }
};

// What the login endpoint saw.
struct Seen {
  // Guards the fields below: the handler writes them on a server thread while the test reads them
  // on its own.
  std::mutex m;
  int requests = 0;
  std::string body, contentType, username, password;
  bool hasUsername = false, hasPassword = false;
};

// The handler keeps a reference to seen, so seen must outlive the serving of requests. The
// password "right" gets a 200 and any other a 401, which lets a test choose the outcome through
// the form alone.
void AddLogin(httplib::Server& server, Seen& seen) {
  server.Post("/api/login", [&seen](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(seen.m);
    ++seen.requests;
    seen.body = req.body;
    seen.contentType = req.get_header_value("Content-Type");
    // A missing parameter also reads as an empty string, so presence is recorded apart from the
    // value.
    seen.hasUsername = req.has_param("username");
    seen.hasPassword = req.has_param("password");
    seen.username = req.get_param_value("username");
    seen.password = req.get_param_value("password");
    if (seen.password == "right") {
      res.set_content("welcome", "text/plain");
    } else {
      res.status = 401;
      res.set_content("{\"error\":\"bad credentials\"}", "application/json");
    }
  });
}

using testsupport::RunningServer;

class WebRequestTest : public ::testing::Test {
 protected:
  // One set of certificates serves the whole suite; the tests only read it, so their order does
  // not matter.
  static void SetUpTestSuite() { certs_ = new Certificates(); }
  static void TearDownTestSuite() {
    delete certs_;
    certs_ = nullptr;
  }
  static Certificates* certs_;
};
Certificates* WebRequestTest::certs_ = nullptr;

TEST_F(WebRequestTest, PostsTheExactFormOverVerifiedHttps) {
  httplib::SSLServer server(certs_->serverCert.c_str(), certs_->serverKey.c_str());
  ASSERT_TRUE(server.is_valid());
  Seen seen;
  AddLogin(server, seen);
  RunningServer running(server, "127.0.0.1");
  PostOptions opts;
  // The fresh CA is in no system store, so without this bundle the handshake would fail.
  opts.caBundleFile = certs_->ca;

  const std::string user = "\xD8\xB9\xD9\x84\xDB\x8C a+b";  // "علی a+b"
  const std::string url = "https://127.0.0.1:" + std::to_string(running.port()) + "/api/login";
  // The result has two levels: ok means an HTTP answer arrived, Succeeded() also needs a good
  // status. The 401 below is therefore ok but not succeeded, and its error holds the status line.
  const auto ok = PostForm(url, {{"username", user}, {"password", "right"}}, opts);
  EXPECT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_TRUE(ok.Succeeded());
  EXPECT_EQ(ok.body, "welcome");
  EXPECT_EQ(ok.error, "");
  {
    // The inner scope releases the lock before the next request, since the handler takes the same
    // mutex and would otherwise block while the test waits for its answer.
    std::lock_guard lock(seen.m);
    // The space becomes %20 and the plus %2B, so a server that reads + as a space still gets the
    // name back unchanged. Each of the three Persian letters is two escaped bytes.
    EXPECT_EQ(seen.body, "username=%D8%B9%D9%84%DB%8C%20a%2Bb&password=right");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.username, user);
    EXPECT_EQ(seen.password, "right");
  }

  // Uses the host name this time, as the certificate covers both localhost and the address.
  // Unescaped, the & and = in the password would split it into further fields.
  const auto denied = PostForm("https://localhost:" + std::to_string(running.port()) + "/api/login",
                               {{"username", "x"}, {"password", "p&ss=w rd"}}, opts);
  EXPECT_TRUE(denied.ok) << denied.error;
  EXPECT_EQ(denied.status, 401);
  EXPECT_FALSE(denied.Succeeded());
  EXPECT_EQ(denied.error, "HTTP/1.1 401 Unauthorized");
  {
    std::lock_guard lock(seen.m);
    EXPECT_EQ(seen.password, "p&ss=w rd");
  }

  auto later = engine::PostFormAsync(url, {{"username", ""}, {"password", ""}}, opts);
  const auto empty = later->Take();
  EXPECT_EQ(empty.status, 401);
  // Locked only after Take() has returned the answer; held earlier, it would stall the handler.
  std::lock_guard lock(seen.m);
  EXPECT_EQ(seen.body, "username=&password=");
  EXPECT_TRUE(seen.hasUsername);
  EXPECT_TRUE(seen.hasPassword);
  // One accepted, one denied and one empty login, so nothing was sent twice.
  EXPECT_EQ(seen.requests, 3);
}

TEST_F(WebRequestTest, UntrustedCertificateOrWrongHostFailsVerification) {
  httplib::SSLServer server(certs_->serverCert.c_str(), certs_->serverKey.c_str());
  httplib::SSLServer wrongHost(certs_->wrongHostCert.c_str(), certs_->wrongHostKey.c_str());
  Seen seen;
  AddLogin(server, seen);
  AddLogin(wrongHost, seen);
  RunningServer running(server, "127.0.0.1");
  RunningServer runningWrong(wrongHost, "127.0.0.1");
  // The password is the accepted one, so a login that got through would succeed and the failures
  // can only come from the connection.
  const FormFields form = {{"username", "u"}, {"password", "right"}};

  PostOptions otherCa;
  otherCa.caBundleFile = certs_->otherCa;
  PostOptions rightCa;
  rightCa.caBundleFile = certs_->ca;
  // The rows vary which CA is trusted and which host the certificate names. Default options fall
  // back on the system store, which does not know a CA made for this run. Status 0 means no HTTP
  // answer was read.
  const struct {
    const char* name;
    std::string url;
    PostOptions opts;
  } cases[] = {
      {"unknown CA", "https://127.0.0.1:" + std::to_string(running.port()) + "/api/login", otherCa},
      {"system trust store", "https://127.0.0.1:" + std::to_string(running.port()) + "/api/login", PostOptions{}},
      {"certificate for another host", "https://127.0.0.1:" + std::to_string(runningWrong.port()) + "/api/login",
       rightCa},
  };
  for (const auto& c : cases) {
    const auto r = PostForm(c.url, form, c.opts);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
  // Both servers record into the same seen, so one count covers all the rows.
  std::lock_guard lock(seen.m);
  EXPECT_EQ(seen.requests, 0) << "a request went through an unverified connection";
}

TEST_F(WebRequestTest, PlainHttpIsRefusedEvenToThisMachine) {
  httplib::Server loopback;
  Seen seen;
  AddLogin(loopback, seen);
  // A login server really listens on this port, so a plain request that slipped through would
  // reach it and be counted.
  RunningServer running(loopback, "127.0.0.1");
  const std::string port = std::to_string(running.port());

  const std::vector<std::string> refused = {"http://127.0.0.1:" + port + "/api/login",
                                            "http://localhost:" + port + "/api/login",
                                            "http://[::1]:" + port + "/api/login",
                                            "http://example.com/api/login",
                                            "ftp://127.0.0.1/x",
                                            "file:///etc/passwd",
                                            "not an address",
                                            ""};
  for (const std::string& url : refused) {
    const auto r = PostForm(url, {{"username", "u"}, {"password", "right"}});
    EXPECT_FALSE(r.ok) << url;
    EXPECT_NE(r.error.find("refused"), std::string::npos) << url << ": " << r.error;
    // An empty string means the address is allowed; otherwise the text is the reason. The check
    // and PostForm must agree on each address.
    EXPECT_FALSE(engine::CheckUrlAllowed(url).empty()) << url;
  }
  // These are only checked, never contacted. The last one shows that the case of the scheme does
  // not matter.
  for (const char* url : {"https://login.example.org/api/login", "https://127.0.0.1:8443/api/login",
                          "HTTPS://Login.Example.org/api/login"}) {
    EXPECT_EQ(engine::CheckUrlAllowed(url), "") << url;
  }
  std::lock_guard lock(seen.m);
  EXPECT_EQ(seen.requests, 0) << "a refused address was contacted";
}

// The body is kept up to 64 KiB; one byte more fails the request, whether
// the server announces the length or streams without end.
TEST_F(WebRequestTest, AnAnswerBeyond64KiBFailsWithAClearMessage) {
  httplib::SSLServer server(certs_->serverCert.c_str(), certs_->serverKey.c_str());
  // Taken from the engine so that the two sizes below sit exactly on the limit and one byte past
  // it.
  const size_t cap = engine::kMaxAnswerBytes;
  server.Post("/exact", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(cap, 'a'), "text/plain");
  });
  server.Post("/one-more", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(cap + 1, 'a'), "text/plain");
  });
  server.Post("/endless", [](const httplib::Request&, httplib::Response& res) {
    // The library calls the provider again for as long as it returns true, and no length is
    // announced. Four blocks of 16 KiB fill the limit and the fifth passes it, so the client has
    // to stop by counting what it receives.
    res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      const std::string block(16 * 1024, 'z');
      return sink.write(block.data(), block.size());  // false once the client has gone
    });
  });
  RunningServer running(server, "127.0.0.1");
  PostOptions opts;
  opts.caBundleFile = certs_->ca;
  const std::string base = "https://127.0.0.1:" + std::to_string(running.port());

  const auto exact = PostForm(base + "/exact", {}, opts);
  EXPECT_TRUE(exact.Succeeded()) << exact.error;
  EXPECT_EQ(exact.body.size(), cap);
  for (const char* path : {"/one-more", "/endless"}) {
    const auto r = PostForm(base + path, {}, opts);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_FALSE(r.Succeeded()) << path;
    EXPECT_EQ(r.error, "the server's answer is larger than 64 KiB") << path;
    // The part already received is dropped, so a cut answer cannot be taken for a whole one.
    EXPECT_EQ(r.body, "") << path;
  }
}

// A server that never answers, and a time limit of an hour: only the abort
// can end these requests, so a wait for the server would hang the test.
TEST_F(WebRequestTest, AbortOrDroppingStopsAWaitingRequestAtOnce) {
  testsupport::SilentServer silent;
  PostOptions opts;
  opts.caBundleFile = certs_->ca;
  opts.timeoutMilliseconds = 3600 * 1000;

  auto aborted = engine::PostFormAsync(silent.Url(), {{"username", "u"}, {"password", "p"}}, opts);
  // Shows the request is still pending, so the result below comes from the abort and not from an
  // early failure.
  EXPECT_FALSE(aborted->Ready());
  aborted->Abort();
  const auto r = aborted->Take();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "the request was stopped");

  // Each handle is dropped at the end of its pass without Abort() or Take(). Destroying it must
  // stop the request by itself; reaching the end of the loop is the check.
  for (int i = 0; i < 5; ++i) {
    auto dropped = engine::PostFormAsync(silent.Url(), {{"username", "u"}, {"password", "p"}}, opts);
    EXPECT_FALSE(dropped->Ready());
  }
}

TEST(EncodeForm, PercentEncodesNamesAndValues) {
  EXPECT_EQ(engine::EncodeForm({}), "");
  EXPECT_EQ(engine::EncodeForm({{"a b", "c&d=e"}, {"k", ""}, {"\xD8\xA2", "~-._"}}),
            "a%20b=c%26d%3De&k=&%D8%A2=~-._");
}

}  // namespace
