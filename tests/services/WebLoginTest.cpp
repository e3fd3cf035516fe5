#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <set>
#include <condition_variable>
#include <mutex>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/scene/ServicesPart.h"
#include "game/services/InputFieldView.h"
#include "game/services/LoginManager.h"
#include "game/services/ServicePages.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunningServer.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestCertificates.h"
#include "tests/support/Pointer.h"

namespace {

using engine::Color;

// What the login endpoint saw, and how it answers.
struct Endpoint {
  std::mutex m;
  std::condition_variable cv;
  bool hold = false;  // answers wait until Release()
  int requests = 0;
  std::string body, contentType, username, password;
  bool hasUsername = false, hasPassword = false;
  int status = 200;
  std::string answer = "{\"ok\":true}";

  void Install(httplib::Server& server) {
    server.Post("/api/login", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(m);
      ++requests;
      cv.notify_all();
      cv.wait(lock, [this] { return !hold; });
      body = req.body;
      contentType = req.get_header_value("Content-Type");
      hasUsername = req.has_param("username");
      hasPassword = req.has_param("password");
      username = req.get_param_value("username");
      password = req.get_param_value("password");
      res.status = status;
      res.set_content(answer, "application/json");
    });
  }
  void WaitForRequests(int n) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return requests >= n; });
  }
  void Release() {
    std::lock_guard lock(m);
    hold = false;
    cv.notify_all();
  }
};

class WebLoginTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { certs_ = new testsupport::TestCertificates(); }
  static void TearDownTestSuite() {
    delete certs_;
    certs_ = nullptr;
  }

  void SetUp() override {
    server_ = std::make_unique<httplib::SSLServer>(certs_->serverCert.c_str(), certs_->serverKey.c_str());
    ASSERT_TRUE(server_->is_valid());
    endpoint.Install(*server_);
    running_ = std::make_unique<testsupport::RunningServer>(*server_, "127.0.0.1");

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    pages = &scene_parts::BuildServices(scene, canvas, scene_parts::ServicesSetup{});
    login = scene.FindComponent<LoginManager>();
    login->loginUrl = "https://localhost:" + std::to_string(running_->port()) + "/api/login";
    login->postOptions.caBundleFile = certs_->ca;
    scene.Begin();
    scene.Step(1.f / 60);
    pages->OpenSignIn();
    scene.Step(1.f / 60);
  }
  void TearDown() override {
    endpoint.Release();
    scene.Step(1.f / 60);
    running_.reset();
  }

  engine::InputField& Field(const char* name) { return *scene.Find(name)->GetComponent<engine::InputField>(); }
  engine::Text& Message() { return *scene.Find("messageText")->GetComponent<engine::Text>(); }
  // The label tells this outcome, in Persian with no Latin letter, digit or
  // technical word in it.
  void ExpectTold(LoginManager::Outcome outcome) {
    EXPECT_EQ(Message().text, engine::ShapePersian(LoginManager::MessageFor(outcome)))
        << engine::ToUtf8(Message().text);
    for (char16_t c : Message().text) EXPECT_FALSE(c < 0x80 && std::isalnum(c)) << engine::ToUtf8(Message().text);
  }

  // Presses the page's login button and steps frames until every request
  // has its answer (the request runs beside the frame loop).
  void PressLoginAndWait() {
    // The finger goes down, then up: the release presses the button in the
    // frame's input step; the request is on its way before the frame runs.
    engine::GameObject& button = *scene.Find("buttonWebLogin");
    engine::InputState in;
    in.pointerPosition = engine::EventSystem::ScreenCentre(button);
    in.pointerDown = in.pointerHeld = true;
    testsupport::PointerFrame(scene, in);
    in.pointerDown = in.pointerHeld = false;
    in.pointerUp = true;
    engine::Input::SetFrame(in);
    engine::EventSystem::Process(scene);
    EXPECT_EQ(login->RequestsRunning(), 1) << "the press does not block the frame";
    scene.Step(1.f / 60);
    engine::Input::SetFrame(engine::InputState{});
    WaitForTheAnswer();
  }
  void WaitForTheAnswer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (login->RequestsRunning() > 0 && std::chrono::steady_clock::now() < deadline) scene.Step(1.f / 60);
    ASSERT_EQ(login->RequestsRunning(), 0) << "no answer in time";
  }
  engine::Button& LoginButton() { return *scene.Find("buttonWebLogin")->GetComponent<engine::Button>(); }

  static testsupport::TestCertificates* certs_;
  std::unique_ptr<httplib::SSLServer> server_;
  std::unique_ptr<testsupport::RunningServer> running_;
  Endpoint endpoint;
  engine::Scene scene;
  ServicePages* pages = nullptr;
  LoginManager* login = nullptr;
};
testsupport::TestCertificates* WebLoginTest::certs_ = nullptr;

TEST_F(WebLoginTest, AnAnswerThatSaysOkIsSuccessInGreen) {
  testsupport::LogCapture log;
  Field("usernameInput").text = u"sara";
  Field("passwordInput").text = u"open sesame";
  PressLoginAndWait();
  ExpectTold(LoginManager::Outcome::SignedIn);
  EXPECT_EQ(Message().color, login->successColor);
  EXPECT_GT(Message().color.g, 2 * Message().color.r) << "green";
  EXPECT_TRUE(log.Mentions("Login Successful!"));
}

// A 2xx status is a sign-in only when the body says so: anything else a
// server, a portal or a proxy may answer 200 with is a failure, told in red.
TEST_F(WebLoginTest, A2xxAnswerThatIsNotASignInIsAFailure) {
  using O = LoginManager::Outcome;
  const struct {
    int status;
    std::string body;
    O told;
    const char* logged;
  } cases[] = {
      {200, R"({"ok":false})", O::WrongNameOrPassword, "HTTP 200 with \"ok\": false"},
      {200, "<html><body>Welcome to the hotel's network</body></html>", O::Unreadable,
       "HTTP 200 with something that is not a login answer: \"<html><body>Welcome"},
      {200, "", O::Unreadable, "not a login answer: \"\""},
      {200, "{}", O::Unreadable, "not a login answer"},
      {200, R"({"ok":"true"})", O::Unreadable, "not a login answer"},
      {200, R"([{"ok":true}])", O::Unreadable, "not a login answer"},
      {200, R"({"ok":true)", O::Unreadable, "not a login answer"},
      {202, std::string(5000, 'x'), O::Unreadable, "xxxxxxxx… (5000 bytes)"},
      {201, R"({"ok":true,"name":"sara"})", O::SignedIn, "Login Successful!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 40));
    testsupport::LogCapture log;
    endpoint.status = c.status;
    endpoint.answer = c.body;
    Field("passwordInput").text = u"secret";
    PressLoginAndWait();
    ExpectTold(c.told);
    EXPECT_EQ(Message().color, c.told == O::SignedIn ? login->successColor : login->failureColor);
    EXPECT_TRUE(log.Mentions(c.logged));
    EXPECT_EQ(log.Count("Login Successful!"), c.told == O::SignedIn ? 1 : 0);
    for (const auto& line : log.lines) EXPECT_LT(line.size(), 300u) << line;
  }
}

// Every answer but a sign-in is told in the player's words, in red; what
// the server said goes to the log, and only there.
TEST_F(WebLoginTest, TheServersAnswerIsToldInThePlayersWordsAndLoggedAsItWas) {
  using O = LoginManager::Outcome;
  const struct {
    int status;
    O told;
    const char* logged;
  } cases[] = {
      {401, O::WrongNameOrPassword, "HTTP/1.1 401 Unauthorized"},
      {403, O::WrongNameOrPassword, "HTTP/1.1 403 Forbidden"},
      {500, O::ServerTrouble, "HTTP/1.1 500 Internal Server Error"},
      {503, O::ServerTrouble, "HTTP/1.1 503 Service Unavailable"},
      {504, O::TimedOut, "HTTP/1.1 504 Gateway Timeout"},
      {404, O::Unreadable, "HTTP/1.1 404 Not Found"},
      // Redirects are not followed, so the form never reached a login.
      {301, O::Unreadable, "HTTP/1.1 301 Moved Permanently (redirect not followed)"},
      {302, O::Unreadable, "HTTP/1.1 302 Found (redirect not followed)"},
      {307, O::Unreadable, "HTTP/1.1 307 Temporary Redirect (redirect not followed)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    testsupport::LogCapture log;
    endpoint.status = c.status;
    endpoint.answer = "{\"ok\":true}";
    Field("usernameInput").text = u"sara";
    Field("passwordInput").text = u"wrong";
    PressLoginAndWait();
    ExpectTold(c.told);
    EXPECT_EQ(Message().color, login->failureColor);
    EXPECT_TRUE(log.Mentions(c.logged));
  }
  std::lock_guard lock(endpoint.m);
  EXPECT_EQ(endpoint.requests, static_cast<int>(std::size(cases)));
}

TEST_F(WebLoginTest, TheServerSeesTheExactUrlEncodedForm) {
  Field("usernameInput").text = u"علی a+b";
  Field("passwordInput").text = u"p&ss=w%rd رمز";
  PressLoginAndWait();
  std::lock_guard lock(endpoint.m);
  EXPECT_EQ(endpoint.requests, 1);
  EXPECT_EQ(endpoint.contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(endpoint.body,
            "username=%D8%B9%D9%84%DB%8C%20a%2Bb&password=p%26ss%3Dw%25rd%20%D8%B1%D9%85%D8%B2");
  EXPECT_EQ(endpoint.username, "علی a+b");
  EXPECT_EQ(endpoint.password, "p&ss=w%rd رمز");
}

TEST_F(WebLoginTest, EmptyFieldsStillSendBothFields) {
  PressLoginAndWait();
  std::lock_guard lock(endpoint.m);
  EXPECT_EQ(endpoint.body, "username=&password=");
  EXPECT_TRUE(endpoint.hasUsername);
  EXPECT_TRUE(endpoint.hasPassword);
}

TEST_F(WebLoginTest, OneLoginAtATimeTheButtonIsDeadUntilTheAnswer) {
  endpoint.hold = true;
  ASSERT_TRUE(testsupport::Tap(scene, "buttonWebLogin"));
  endpoint.WaitForRequests(1);
  EXPECT_FALSE(LoginButton().interactable);
  auto& look = *scene.Find("buttonWebLogin")->GetComponent<engine::Image>();
  EXPECT_LT(look.color.r, 1.f) << "it looks dimmed while the answer is awaited";
  EXPECT_EQ(Message().text, engine::ShapePersian(LoginManager::kWaitingMessage)) << "and the page says so";
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(testsupport::Tap(scene, "buttonWebLogin")) << "press " << i;
  login->OnLoginButtonClicked();  // nor does a direct call start a second one
  EXPECT_EQ(login->RequestsRunning(), 1);

  endpoint.Release();
  WaitForTheAnswer();
  ExpectTold(LoginManager::Outcome::SignedIn);
  EXPECT_TRUE(LoginButton().interactable) << "pressable again once the answer is shown";
  EXPECT_EQ(look.color, (Color{1, 1, 1, 1})) << "and it looks it";
  PressLoginAndWait();
  std::lock_guard lock(endpoint.m);
  EXPECT_EQ(endpoint.requests, 2);
}

TEST_F(WebLoginTest, AnAnswerBeyond64KiBCannotBeRead) {
  testsupport::LogCapture log;
  endpoint.answer = std::string(engine::kMaxAnswerBytes + 1, '{');
  PressLoginAndWait();
  ExpectTold(LoginManager::Outcome::Unreadable);
  EXPECT_EQ(Message().color, login->failureColor);
  EXPECT_TRUE(log.Mentions("the server's answer is larger than 64 KiB"));
}

// The server takes the connection and never answers: the page says it did
// not answer in time once the request's time limit has passed.
TEST_F(WebLoginTest, AServerThatNeverAnswersIsToldAsNotAnsweringInTime) {
  testsupport::LogCapture log;
  testsupport::SilentServer silent;
  login->loginUrl = silent.Url();
  login->postOptions.timeoutMilliseconds = 250;
  PressLoginAndWait();
  ExpectTold(LoginManager::Outcome::TimedOut);
  EXPECT_EQ(Message().color, login->failureColor);
  // curl says "timed out" when the answer is late and "timeout" when a busy
  // machine lets the time pass while still connecting; both are this outcome.
  EXPECT_TRUE(log.Mentions("timed out") || log.Mentions("timeout"));
}

// Nothing to reach: a host name that never resolves, and a port of this
// machine where nothing listens.
TEST_F(WebLoginTest, AServerThatCannotBeReachedIsToldAsNoConnection) {
  int closedPort = 0;
  {
    testsupport::SilentServer gone;  // a free port, closed again at once
    closedPort = gone.port();
  }
  const struct {
    std::string url, logged;
  } cases[] = {{"https://login.invalid/api/login", "login.invalid"},
               {"https://127.0.0.1:" + std::to_string(closedPort) + "/api/login", "127.0.0.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    testsupport::LogCapture log;
    login->loginUrl = c.url;
    PressLoginAndWait();
    ExpectTold(LoginManager::Outcome::NoConnection);
    EXPECT_EQ(Message().color, login->failureColor);
    EXPECT_TRUE(log.Mentions("web login failed: ")) << "the technical reason is logged";
    EXPECT_TRUE(log.Mentions(c.logged));
  }
}

// The reasons the browser's requests give (fetch has no status for them),
// and the few the native transfer gives that no test server can provoke.
TEST(LoginOutcomeTest, EachTechnicalReasonHasThePlayersWordsForIt) {
  using O = LoginManager::Outcome;
  const struct {
    bool ok;
    long status;
    const char* error;
    O outcome;
  } cases[] = {
      {false, 0, "the request timed out", O::TimedOut},
      {false, 0, "Resolving timed out after 5000 milliseconds", O::TimedOut},
      {false, 0, "cannot reach the server (Failed to fetch)", O::NoConnection},
      {false, 0, "Could not resolve host: login.example.org", O::NoConnection},
      {false, 0, "Recv failure: Connection reset by peer", O::NoConnection},
      {false, 0, "the server answered with a redirect, which is not followed", O::Unreadable},
      {false, 0, "Empty reply from server", O::Unreadable},
      {false, 0, "SSL certificate problem: unable to get local issuer certificate", O::NotSecure},
      {false, 0, "request refused: plain http is not allowed; use https", O::NotPossible},
      {true, 429, "HTTP/1.1 429 Too Many Requests", O::ServerTrouble},
      {true, 408, "HTTP/1.1 408 Request Timeout", O::TimedOut},
      {true, 204, "", O::Unreadable},  // no body: no answer to the login
  };
  for (const auto& c : cases) {
    engine::WebResponse r;
    r.ok = c.ok;
    r.status = c.status;
    r.error = c.error;
    EXPECT_EQ(LoginManager::OutcomeOf(r), c.outcome) << c.error;
  }
  std::set<std::u16string> messages;
  for (O o : {O::SignedIn, O::WrongNameOrPassword, O::NoConnection, O::TimedOut, O::Unreadable, O::ServerTrouble,
              O::NotSecure, O::NotPossible})
    EXPECT_TRUE(messages.insert(LoginManager::MessageFor(o)).second) << "two outcomes told alike";
}

// The server never answers and the time limit is an hour: only dropping the
// transfer lets the game's scene go, so a close that waited would hang here.
TEST(WebLoginClose, ClosingTheGameWhileALoginWaitsDoesNotWaitForIt) {
  testsupport::SilentServer silent;
  for (int round = 0; round < 3; ++round) {
    engine::Scene game;
    engine::GameObject& canvas = game.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    ServicePages& pages = scene_parts::BuildServices(game, canvas, scene_parts::ServicesSetup{});
    auto* login = game.FindComponent<LoginManager>();
    login->loginUrl = silent.Url();
    login->postOptions.timeoutMilliseconds = 3600 * 1000;
    game.Begin();
    game.Step(1.f / 60);
    pages.OpenSignIn();
    game.Step(1.f / 60);
    ASSERT_TRUE(testsupport::Tap(game, "buttonWebLogin"));
    game.Step(1.f / 60);
    EXPECT_EQ(login->RequestsRunning(), 1);
  }  // the scene closes here with the request still waiting
}

TEST_F(WebLoginTest, TheCertificateIsVerified) {
  // Without the test authority the server's certificate is not trusted.
  testsupport::LogCapture log;
  login->postOptions.caBundleFile.clear();
  PressLoginAndWait();
  ExpectTold(LoginManager::Outcome::NotSecure);
  EXPECT_EQ(Message().color, login->failureColor);
  EXPECT_TRUE(log.Mentions("certificate")) << "the reason goes to the log";
}

TEST_F(WebLoginTest, AnAddressThatIsNotHttpsIsRefusedBeforeAnythingIsSent) {
  const std::string loopbackHttp = "http://127.0.0.1:" + std::to_string(running_->port()) + "/api/login";
  for (const std::string& url : {std::string("http://login.example.org/api/login"), loopbackHttp,
                                std::string("ftp://127.0.0.1/api/login")}) {
    testsupport::LogCapture log;
    login->loginUrl = url;
    PressLoginAndWait();
    ExpectTold(LoginManager::Outcome::NotPossible);
    EXPECT_TRUE(log.Mentions("refused")) << url;
  }
  std::lock_guard lock(endpoint.m);
  EXPECT_EQ(endpoint.requests, 0);
}

TEST_F(WebLoginTest, ThePasswordIsNeverLoggedShownOrDumped) {
  testsupport::LogCapture log;
  // Its Persian part is no word the page shows (the wrong-password message
  // says رمز).
  const std::u16string secret = u"Zx9-secret-زنبق";
  Field("usernameInput").text = u"sara";
  Field("passwordInput").text = secret;
  scene.Step(1.f / 60);
  endpoint.status = 401;
  PressLoginAndWait();

  const std::string utf8 = engine::ToUtf8(secret);
  EXPECT_FALSE(log.Mentions("secret"));
  // What the page draws and what the automation dumps show dots only.
  std::string seen;
  scene.ForEachObject([&](engine::GameObject& g) {
    for (auto& c : g.components()) {
      nlohmann::ordered_json j;
      c->DescribeVisible(j);
      c->WriteState(j);
      seen += j.dump();
      if (auto* t = dynamic_cast<engine::Text*>(c.get())) seen += engine::ToUtf8(t->text);
    }
  });
  EXPECT_EQ(seen.find("secret"), std::string::npos);
  EXPECT_EQ(seen.find(engine::ToUtf8(engine::ShapePersian(u"زنبق"))), std::string::npos);
  auto* label = scene.Find("passwordInput")->FindChild("text")->GetComponent<engine::Text>();
  EXPECT_EQ(label->text, std::u16string(secret.size(), u'\u2022'));
}

TEST_F(WebLoginTest, FieldsTakePersianAndLatinTypingAndShowItInDisplayForm) {
  auto& name = Field("usernameInput");
  auto* label = scene.Find("usernameInput")->FindChild("text")->GetComponent<engine::Text>();
  auto frame = [&](const char* field) { return scene.Find(field)->GetComponent<engine::Image>()->sprite.name; };
  auto caret = [&](const char* field) { return scene.Find(field)->FindChild("caret")->activeInHierarchy(); };
  EXPECT_EQ(label->text, name.placeholder) << "the placeholder while empty";
  EXPECT_EQ(frame("usernameInput"), "field");
  EXPECT_FALSE(caret("usernameInput"));
  // A press on the field gives it the keyboard: its frame lights up and the
  // caret stands at its start, the hint still there.
  testsupport::TapAt(scene, engine::EventSystem::ScreenCentre(*scene.Find("usernameInput")));
  EXPECT_TRUE(name.isFocused);
  EXPECT_EQ(frame("usernameInput"), "field_focused");
  EXPECT_EQ(frame("passwordInput"), "field");
  EXPECT_TRUE(caret("usernameInput"));
  EXPECT_EQ(label->text, name.placeholder);
  engine::InputState typing;
  typing.typed = "علی";
  engine::Input::SetFrame(typing);
  scene.Step(1.f / 60);
  typing.typed = " ab";
  engine::Input::SetFrame(typing);
  scene.Step(1.f / 60);
  engine::Input::SetFrame(engine::InputState{});
  scene.Step(1.f / 60);
  EXPECT_EQ(name.text, u"علی ab");
  // The caret follows the text now, as one more character at its end.
  EXPECT_EQ(label->text, engine::ShapePersian(std::u16string(u"علی ab") + InputFieldView::kCaret));
  EXPECT_FALSE(caret("usernameInput"));
  EXPECT_EQ(Field("passwordInput").text, u"") << "only the focused field takes the typing";

  // The other field takes the keyboard: the first shows its text alone.
  testsupport::TapAt(scene, engine::EventSystem::ScreenCentre(*scene.Find("passwordInput")));
  EXPECT_FALSE(name.isFocused);
  EXPECT_EQ(label->text, engine::ShapePersian(u"علی ab"));
  EXPECT_EQ(frame("usernameInput"), "field");
  EXPECT_EQ(frame("passwordInput"), "field_focused");
  EXPECT_TRUE(caret("passwordInput"));
  typing.typed = "pw";
  engine::Input::SetFrame(typing);
  scene.Step(1.f / 60);
  engine::Input::SetFrame(engine::InputState{});
  scene.Step(1.f / 60);
  EXPECT_EQ(scene.Find("passwordInput")->FindChild("text")->GetComponent<engine::Text>()->text,
            std::u16string(u"\u2022\u2022") + InputFieldView::kCaret);
}

TEST(LoginUrlTest, BaseAddressAndPath) {
  EXPECT_EQ(LoginManager::LoginUrlFor("https://login.example.org"), "https://login.example.org/api/login");
  EXPECT_EQ(LoginManager::LoginUrlFor("https://login.example.org/"), "https://login.example.org/api/login");
  const std::string shipped = LoginManager().loginUrl;
  EXPECT_EQ(shipped.rfind("https://", 0), 0u) << shipped;
  EXPECT_EQ(shipped.substr(shipped.size() - 10), "/api/login");
}

}  // namespace
