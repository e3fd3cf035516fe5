/*
 * Builds the sign-in page, the reminder service and the buttons that lead to the service pages,
 * and wires them to the rest of the game. BuildServices runs the sequence: it makes the component
 * that owns the device services, hands raw pointers into it to the login and reminder components,
 * builds the pages, then looks up the crossword, its celebration and the menu in the scene. Those
 * lookups find only what already exists, so the menu must be built before BuildServices is called.
 * AddContactFeedback stands apart and hooks into a contact page built earlier.
 */
#include "game/scene/ServicesPart.h"

#include <functional>
#include <memory>

#include "BuildSettings.h"
#include "engine/core/Scene.h"
#include "engine/device/NotificationService.h"
#include "engine/device/StoreSignIn.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CrosswordCelebration.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/services/AlarmReceiver.h"
#include "game/services/BazaarLogin.h"
#include "game/services/ContactFeedback.h"
#include "game/services/ExampleUsage.h"
#include "game/services/InputFieldView.h"
#include "game/services/LoginManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/ServicePages.h"
#include "game/services/SetAlarm.h"
#include "game/shell/ContactUS.h"

namespace scene_parts {
namespace {

// The desktop has no store app: its sign-in screen never opens, so the app
// never leaves the foreground. It comes back at once, and the result (no
// account) is handed on as a return to the foreground would. A platform's
// own sign-in (the browser's) is asked in the desktop's place.
class ReturningSignIn : public engine::StoreSignIn {
 public:
  // Called right after each sign-in request, on the same call stack. May be left empty, in which
  // case nothing is reported back.
  std::function<void()> onScreenClosed;
  // Not owned. Null means the desktop's own sign-in answers.
  engine::StoreSignIn* platform = nullptr;

  std::shared_ptr<engine::StoreSignInClient> GetClient(const engine::SignInOptions& options) override {
    return Inner().GetClient(options);
  }
  // The request goes out first and the closing is reported second. The callback has finished
  // before this returns, so a caller must set any state the callback reads before calling.
  void StartActivityForResult(const engine::SignInIntent& intent, int requestCode) override {
    Inner().StartActivityForResult(intent, requestCode);
    if (onScreenClosed) onScreenClosed();
  }
  std::optional<engine::StoreAccount> GetSignedInAccountFromIntent(const engine::SignInResultData* data) override {
    return Inner().GetSignedInAccountFromIntent(data);
  }

 private:
  // Chosen afresh on each call, so `platform` can be set after construction, as BuildServices
  // does.
  engine::StoreSignIn& Inner() { return platform ? *platform : desktop_; }
  engine::DesktopStoreSignIn desktop_;
};

// Owns the desktop's services for the scene's lifetime. At start it shows
// the reminders that fell due while the game was closed.
class DesktopServices : public engine::Component {
  // The unique_ptr members below cannot be copied, so each instance is the sole owner of its
  // services.
  ENGINE_COMPONENT_NOCLONE(DesktopServices)
 public:
  // Stays null when BuildServices is given no data folder. NotificationManager holds a raw pointer
  // to the same service, so this must not be reset while that component is in use.
  std::unique_ptr<engine::DesktopNotificationService> notifications;
  // Made together with the component, so BuildServices can set its platform and callback without a
  // null check. BazaarLogin keeps a raw pointer to it.
  std::unique_ptr<ReturningSignIn> signIn = std::make_unique<ReturningSignIn>();
  void Start() override {
    if (notifications) notifications->ShowDueReminders();
  }
};

// Takes text in logical order and shapes it here, so callers pass the plain string and must not
// shape it first.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                    const std::u16string& logical, float fontSize, engine::Vec2 size, engine::Vec3 at = {}) {
  engine::GameObject& obj = UiObject(scene, parent, name, size, at);
  return AddText(obj, engine::ShapePersian(logical), fontSize);
}

engine::Button& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& picture, const std::u16string& logical, engine::Vec2 size,
                               engine::Vec3 at) {
  engine::GameObject& obj = UiObject(scene, parent, name, size, at);
  auto& button = AddButton(obj, picture);
  // An empty string makes a picture-only button with no label child. Otherwise the label spans the
  // button's whole rectangle.
  if (!logical.empty()) Label(scene, obj, "label", logical, 48, size).color = engine::Color::White();
  return button;
}


}  // namespace

// A text field as the game draws one: a framed box with a placeholder in
// grey, right-aligned as Persian is, that lights its frame (and shows a caret,
// when it has one) while it has the keyboard.
engine::InputField& TextField(engine::Scene& scene, engine::GameObject& page, const std::string& name,
                              const std::u16string& placeholder, engine::Vec3 at, const FieldLook& look) {
  const float kW = look.width, kH = 120, kPad = look.padding;
  engine::GameObject& obj = UiObject(scene, page, name, {kW, kH}, at);
  engine::Image& frame = AddImage(obj, "field");
  auto& field = obj.AddComponent<engine::InputField>();
  field.placeholder = engine::ShapePersian(placeholder);
  field.characterLimit = look.characterLimit;
  // The text is inset by the padding on both sides: a look 700 wide with padding 30 leaves 640 for
  // the text, and the height becomes 110.
  engine::Text& text = AddText(UiObject(scene, obj, "text", {kW - 2 * kPad, kH - 10}), u"", look.fontSize);
  text.alignment = engine::TextAnchor::MiddleRight;
  auto& view = obj.AddComponent<InputFieldView>();
  // With width 700 and padding 30 the text's right edge is at 320 from the centre, and the caret
  // goes to 350 - 30 + 12 = 332.
  if (look.caret) {
    // The caret of the empty field stands at its start, just right of the hint.
    engine::GameObject& caret = UiObject(scene, obj, "caret", {5, 62}, {kW / 2 - kPad + 12, 0, 0});
    caret.AddComponent<engine::Image>().color = engine::Color{0.1f, 0.45f, 0.5f, 1};
    caret.SetActive(false);
    view.caret = &caret;
  }
  view.field = &field;
  view.label = &text;
  view.frame = &frame;
  view.textColor = engine::Color{0.1f, 0.12f, 0.16f, 1};
  view.placeholderColor = engine::Color{0.52f, 0.5f, 0.47f, 1};
  view.framePicture = "field";
  view.focusedFramePicture = "field_focused";
  // Comes last, once the field, label, frame, colours and picture names have all been handed to
  // the view.
  view.Refresh();
  return field;
}


// The fallback BuildServices uses when its setup names no crossword file.
std::string DefaultCrosswordsPath() { return std::string(buildsettings::kAssetDir) + "/crosswords.json"; }

// Puts two ways to sign in on one panel: name and password through LoginManager, and the store
// account through BazaarLogin. The page is built hidden. The caller still has to store it in
// `pages` and give the store login its sign-in service.
SignInParts BuildSignInPage(engine::Scene& scene, engine::GameObject& canvas, ServicePages& pages) {
  engine::GameObject& page = UiObject(scene, canvas, "pageSignIn", {1080, 1920});
  page.AddComponent<engine::Image>().color = engine::Color{0.12f, 0.16f, 0.3f, 0.96f};
  engine::GameObject& panel = UiObject(scene, page, "panelSignIn", {900, 1180}, {0, 20, 0});
  AddImage(panel, "panel");
  Label(scene, panel, "titleSignIn", u"ورود به حساب", 72, {800, 120}, {0, 470, 0}).color =
      engine::Color{0.1f, 0.25f, 0.3f, 1};

  // Created at the scene's root and not under the page, so hiding the page does not deactivate the
  // login component. The same holds for the store login below.
  auto& login = scene.CreateObject("loginManager").AddComponent<LoginManager>();
  login.usernameInput = &TextField(scene, panel, "usernameInput", u"نام کاربری", {0, 290, 0}, FieldLook{});
  login.passwordInput = &TextField(scene, panel, "passwordInput", u"رمز عبور", {0, 130, 0}, FieldLook{});
  // TextField has no parameter for the content type, so it is set on the finished field.
  login.passwordInput->contentType = engine::InputField::ContentType::Password;
  auto& webButton =
      LabelledButton(scene, panel, "buttonWebLogin", "button_plain", u"ورود", {480, 130}, {0, -40, 0});
  // The handler refers to the component itself, so `login` has to live as long as the button can
  // be pressed.
  webButton.onClick.Add([&login] { login.OnLoginButtonClicked(); });
  login.buttonWebLogin = &webButton;
  login.messageText = &AddText(UiObject(scene, panel, "messageText", {720, 110}, {0, -180, 0}), u"", 40);
  login.messageText->wrap = true;
  login.messageText->color = login.waitingColor;

  auto& store = scene.CreateObject("bazaarLogin").AddComponent<BazaarLogin>();
  store.loginButton =
      &LabelledButton(scene, panel, "loginButton", "button_plain", u"ورود با حساب بازار", {640, 130}, {0, -320, 0});
  store.messageText = &AddText(UiObject(scene, panel, "storeMessageText", {720, 100}, {0, -440, 0}), u"", 36);
  store.messageText->wrap = true;

  LabelledButton(scene, page, "buttonBackSignIn", "button_back", u"", {130, 130}, {-440, 860, 0})
      .onClick.Add([&pages] { pages.CloseSignIn(); });
  page.SetActive(false);
  return SignInParts{&page, &login, &store};
}

// Puts a message line on the contact page and routes its links through ContactFeedback. It needs
// both the ContactUS component and the page object to exist already; if either is absent it
// changes nothing.
void AddContactFeedback(engine::Scene& scene) {
  auto* contact = scene.FindComponent<ContactUS>();
  engine::GameObject* page = scene.Find("contaut");
  if (!contact || !page) return;
  engine::GameObject& obj = UiObject(scene, *page, "messageContact", {760, 90}, {0, -320, 0});
  engine::Text& text = AddText(obj, u"", 42);
  text.wrap = true;
  auto& feedback = obj.AddComponent<ContactFeedback>();
  feedback.messageText = &text;
  // The present opener is saved before it is replaced. In the reverse order the feedback would be
  // given its own opener to forward to, and the platform's would be lost. A second call would wrap
  // the first feedback in another one.
  feedback.platformOpener = contact->urlOpener;
  contact->urlOpener = &feedback.Opener();
}

// The two buttons mirror each other at 440 either side of the centre. At 150 wide they reach 515,
// which leaves 25 units to the edge of a 1080-wide page.
void AddServiceButtons(engine::Scene& scene, engine::GameObject& menuPage, ServicePages& pages) {
  // Picture buttons in the menu's bottom corners.
  LabelledButton(scene, menuPage, "buttonSignIn", "button_login", u"", {150, 150}, {-440, -820, 0})
      .onClick.Add([&pages] { pages.OpenSignIn(); });
  LabelledButton(scene, menuPage, "buttonCrossword", "button_crossword", u"", {150, 150}, {440, -820, 0})
      .onClick.Add([&pages] { pages.OpenCrossword(); });
}

ServicePages& BuildServices(engine::Scene& scene, engine::GameObject& canvas, const ServicesSetup& setup) {
  engine::GameObject& services = scene.CreateObject("desktopServices");
  auto& desktop = services.AddComponent<DesktopServices>();
  // Three outcomes: with a data folder and a device callback, reminders go through the callback;
  // with only the folder, through the notifier from the setup; without a folder there is no
  // service at all, whatever else is set.
  if (!setup.dataDir.empty() && setup.device.showReminder)
    desktop.notifications =
        std::make_unique<engine::DesktopNotificationService>(setup.dataDir, setup.device.showReminder);
  else if (!setup.dataDir.empty())
    desktop.notifications = std::make_unique<engine::DesktopNotificationService>(setup.dataDir, setup.notifier,
                                                                         setup.waitForNotifier);
  // May be null, and then the desktop's sign-in is used.
  desktop.signIn->platform = setup.device.storeSignIn;

  auto& reminder = scene.CreateObject("notificationManager").AddComponent<NotificationManager>();
  // Read after the service has been chosen above, since an earlier read would give null. It is
  // still null when there is no data folder.
  reminder.notificationService = desktop.notifications.get();
  engine::GameObject& alarm = scene.CreateObject("setAlarm");
  auto& setAlarm = alarm.AddComponent<SetAlarm>();
  alarm.AddComponent<AlarmReceiver>();
  scene.CreateObject("exampleUsage").AddComponent<ExampleUsage>().setAlarm = &setAlarm;

  auto& pages = scene.CreateObject("servicePages").AddComponent<ServicePages>();
  // `pages` is passed in before its page pointers are filled. That works because the back button's
  // handler only uses it when pressed.
  const SignInParts signIn = BuildSignInPage(scene, canvas, pages);
  pages.pageSignIn = signIn.page;
  // Has to come before the crossword lookups further down, which search the scene for components.
  pages.pageCrossword = &BuildCrosswordPage(
      scene, canvas, pages, setup.crosswordsPath.empty() ? DefaultCrosswordsPath() : setup.crosswordsPath);

  BazaarLogin* store = signIn.bazaarLogin;
  store->storeSignIn = desktop.signIn.get();
  // Passing false reports a return to the foreground, which is how the store login learns that the
  // sign-in screen has closed.
  desktop.signIn->onScreenClosed = [store] { store->OnApplicationPause(false); };
  // No store app on the desktop: its "screen" never brings an account back.
  // In the browser the store's web page (when the build names one) opens in
  // another tab instead.
  if (!setup.device.storeSignIn)
    store->noAccountMessage = u"بازار روی این دستگاه نیست؛ با نام کاربری و رمز عبور وارد شوید";
  else if (std::string(buildsettings::kStorePage).empty())
    store->noAccountMessage = u"ورود با بازار تنها در برنامهٔ بازار ممکن است";
  else
    store->noAccountMessage = u"ورود با بازار تنها در برنامهٔ بازار ممکن است؛ صفحه‌ی بازار در زبانه‌ای دیگر باز شد";

  // A solved crossword's coins go into the player's progress, stored as
  // every coin gain is, and show on the coin counters.
  if (ContorllerLevel* level = setup.contorllerLevel) {
    // Either lookup may come back null, and each is checked on its own, so one can be wired
    // without the other.
    auto* crossword = scene.FindComponent<ContorllerCrossWords>();
    auto* celebration = scene.FindComponent<CrosswordCelebration>();
    // The celebration gets the address of the controller's own coin field, not a copy of its
    // value, so the controller must outlive it.
    if (celebration) celebration->coinsInHand = &level->coin;
    if (crossword)
      crossword->onCrosswordSolved.Add([level](int32_t, int32_t coins) {
        // The coins are paid in before the progress is stored, so that what is saved includes
        // them; the counter is refreshed last. Only the second argument, the coins, is used.
        level->progress.Pay(coins);
        level->progress.StoreProgress();
        level->Score(level->coin);
      });
  }

  // Without a menu page under this name the service pages are still built, but they get no buttons
  // here and `menuPage` is left unset.
  if (engine::GameObject* menu = scene.Find("pageSelectLevel")) {
    pages.menuPage = menu;
    AddServiceButtons(scene, *menu, pages);
  }
  return pages;
}

}  // namespace scene_parts
