/*
 * Checks store sign-in from the button press to the text the player reads, using a fake store in
 * place of a real one. The fixture builds a small scene around one login component, and tests then
 * drive it by tapping the button and by calling its pause and activity-result callbacks directly.
 * The fake's flags choose the outcome, while its counters and recorded arguments show what the
 * component asked for. Outcomes are checked twice, in the captured log and in the on-screen label.
 * The last test uses the services page as built with a default setup, with no fake store.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/device/StoreSignIn.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/scene/ServicesPart.h"
#include "game/services/BazaarLogin.h"
#include "game/services/ServicePages.h"
#include "tests/support/LogCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/text/PersianShaper.h"
#include "tests/support/Pointer.h"

namespace {

// A store that has an account to give, and notes what it was asked.
class FakeStore : public engine::StoreSignIn {
 public:
  class Client : public engine::StoreSignInClient {
   public:
    engine::SignInIntent GetSignInIntent() override { return {"fake-sign-in"}; }
  };
  bool hasAccount = true;
  bool failClient = false;
  int screensOpened = 0;
  int lastRequestCode = 0;
  std::string lastIntent;
  // Holds the pointers exactly as received, null included, so tests can compare them by address;
  // the data still belongs to the caller.
  std::vector<const engine::SignInResultData*> asked;

  std::shared_ptr<engine::StoreSignInClient> GetClient(const engine::SignInOptions& options) override {
    // Thrown before any client exists, so the component must catch it during start-up and be left
    // with a null client.
    if (failClient) throw std::runtime_error("class com.example.SignIn not found");
    EXPECT_TRUE(options.defaultSignIn);
    return std::make_shared<Client>();
  }
  void StartActivityForResult(const engine::SignInIntent& intent, int requestCode) override {
    ++screensOpened;
    lastRequestCode = requestCode;
    lastIntent = intent.action;
  }
  std::optional<engine::StoreAccount> GetSignedInAccountFromIntent(const engine::SignInResultData* data) override {
    asked.push_back(data);
    if (!hasAccount) return std::nullopt;
    return engine::StoreAccount{"player-1"};
  }
};

class BazaarLoginTest : public ::testing::Test {
 protected:
  // Set `failClient` before calling this, because the client is requested while the scene starts.
  // `hasAccount` is read at each result, so it only has to be set before the return being tested.
  void Build() {
    engine::GameObject& obj = scene.CreateObject("bazaarLogin");
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& face = scene.CreateObject("loginButton", &canvas);
    face.transform().sizeDelta = {300, 120};
    face.AddComponent<engine::Image>();
    button = &face.AddComponent<engine::Button>();
    login = &obj.AddComponent<BazaarLogin>();
    // The references are wired before `Begin`, so the component has its button, store and label
    // when it starts.
    login->loginButton = button;
    login->storeSignIn = &store;
    message = &scene.CreateObject("storeMessageText", &canvas).AddComponent<engine::Text>();
    login->messageText = message;
    scene.Begin();
    scene.Step(1.f / 60);
  }
  // Declared before the scene, so it is destroyed after it: the login component keeps a raw
  // pointer to this store.
  FakeStore store;
  engine::Scene scene;
  engine::Button* button = nullptr;
  BazaarLogin* login = nullptr;
  engine::Text* message = nullptr;
  // The label holds shaped Persian, so the logical text goes through the same shaping before the
  // two are compared.
  bool Told(const std::u16string& logical) const { return message->text == engine::ShapePersian(logical); }
  testsupport::LogCapture log;
};

TEST_F(BazaarLoginTest, ButtonOpensTheSignInScreenAndTheReturnReportsTheAccount) {
  Build();
  ASSERT_NE(login->bazaarSignInClient, nullptr);
  ASSERT_TRUE(testsupport::Tap(scene, button->gameObject()));
  EXPECT_EQ(store.screensOpened, 1);
  EXPECT_EQ(store.lastRequestCode, 1001);
  EXPECT_EQ(store.lastIntent, "fake-sign-in");
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(Told(login->openingMessage)) << "the press says the store's screen is coming";

  login->OnApplicationPause(true);  // going to the background does nothing
  EXPECT_TRUE(store.asked.empty());
  login->OnApplicationPause(false);
  // Fatal on a mismatch, since the next line indexes the first entry.
  ASSERT_EQ(store.asked.size(), 1u);
  EXPECT_EQ(store.asked[0], nullptr) << "the return hands on no data";
  EXPECT_EQ(log.lines, std::vector<std::string>{"Login successful!"});
  EXPECT_TRUE(Told(login->signedInMessage));
  EXPECT_EQ(message->color, login->successColor);

  // A later return to the foreground, with no press before it, is logged
  // but tells the player nothing.
  message->text.clear();
  login->OnApplicationPause(false);
  // One line from the return after the press and one from this return make two.
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(message->text, u"");
}

TEST_F(BazaarLoginTest, OtherRequestCodesAreIgnoredWithoutALogLine) {
  Build();
  // 1000 and 1002 sit on either side of the accepted 1001. The fake has an account here, so a code
  // let through would show up in both checks.
  for (int code : {0, 1000, 1002, -1}) login->OnActivityResult(code, -1, nullptr);
  EXPECT_TRUE(store.asked.empty());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(BazaarLoginTest, NoAccountIsAFailureWhateverTheResultCode) {
  store.hasAccount = false;
  Build();
  engine::SignInResultData data{"cancelled"};
  // Three different result codes give three identical failures, so the store's answer decides and
  // not the code.
  for (int result : {-1, 0, 1}) login->OnActivityResult(1001, result, &data);
  EXPECT_EQ(log.Count("Login failed or user canceled."), 3);
  // Compares addresses: the caller's own data object reached the store.
  EXPECT_EQ(store.asked.back(), &data);
  // Pressed, then back without an account: the player is told.
  ASSERT_TRUE(testsupport::Tap(scene, button->gameObject()));
  login->OnActivityResult(1001, 0, &data);
  EXPECT_TRUE(Told(login->noAccountMessage));
  EXPECT_EQ(message->color, login->failureColor);
}

TEST_F(BazaarLoginTest, AStoreThatCannotBeReachedEndsTheStepAndIsLogged) {
  store.failClient = true;
  Build();
  EXPECT_EQ(login->bazaarSignInClient, nullptr);
  // Start-up logs the failure once; the press below adds the second line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("com.example.SignIn not found"), std::string::npos) << log.lines[0];
  // The button is still listened to; without a client no screen opens, and
  // the player hears that it cannot be done here.
  testsupport::Tap(scene, button->gameObject());
  EXPECT_EQ(store.screensOpened, 0);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(Told(login->unavailableMessage));
  EXPECT_EQ(message->color, login->failureColor);
}

TEST(DesktopSignInTest, TheDesktopHasNoStoreAccount) {
  testsupport::LogCapture log;
  engine::Scene scene;
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  ServicePages& pages = scene_parts::BuildServices(scene, canvas, scene_parts::ServicesSetup{});
  scene.Begin();
  scene.Step(1.f / 60);
  // The sign-in page is opened and given a frame before its button is tapped.
  pages.OpenSignIn();
  scene.Step(1.f / 60);
  engine::GameObject* button = scene.Find("loginButton");
  ASSERT_NE(button, nullptr);
  // Empty before the press, so the text read at the end can only have come from it.
  EXPECT_EQ(scene.Find("storeMessageText")->GetComponent<engine::Text>()->text, u"");
  ASSERT_TRUE(testsupport::Tap(scene, *button));
  // The failure is logged by the tap itself, with no pause or resume needed to bring the result
  // back.
  EXPECT_EQ(log.Count("Login failed or user canceled."), 1);
  EXPECT_EQ(log.Count("Login successful!"), 0);
  // The player reads that the store is not on this computer, and how else
  // to sign in.
  const auto& said = scene.Find("storeMessageText")->GetComponent<engine::Text>()->text;
  EXPECT_EQ(said, engine::ShapePersian(u"بازار روی این دستگاه نیست؛ با نام کاربری و رمز عبور وارد شوید"));
}

}  // namespace
