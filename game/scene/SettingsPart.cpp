/*
 * Builds the hidden interface behind the settings: the level toolbar, the exit and close
 * questions, the contact and progress transfer pages, and the play settings page. The code here
 * only makes objects and binds them. Each press is passed to a handler on ButtonSetting, ContactUS
 * or GameOptions, and pointers to the parts that the first and last of these work with are stored
 * in their fields. BuildSettings has to run first, because BuildGameOptions adds its buttons to
 * the toolbar and menu page recorded in the linker's ButtonSetting. The handlers capture those
 * components by reference, so the components must live as long as the buttons do.
 */
#include "game/scene/SettingsPart.h"

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/board/ManagerSlot.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ServicesPart.h"
#include "game/services/InputFieldView.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ContactUS.h"
#include "game/shell/GameOptions.h"
#include "game/shell/ManagerLevel.h"
#include "game/save/StartOver.h"
#include "game/shell/ScripteLinker.h"
#include "game/shell/StoreNotice.h"
#include "game/wheel/WheelPanel.h"

namespace scene_parts {

namespace {

// Off-screen rest places of the dialogs; the handlers slide them in from
// here. The close-game box rests at world Y 1500, far above the screen.
constexpr float kExitLevelRestY = 1500;
// Counted in world units, while the two rest heights beside it are canvas units. BuildDialogs
// converts it before use; passing it straight to UiObject would put the box at the wrong height.
constexpr float kCloseGameRestWorldY = 1500;
constexpr float kContactRestY = 1000;

// Takes the text in logical order and shapes it here, so callers must not shape it first. The Text
// is returned so that a caller can change what differs from the usual brown label, such as bold,
// wrapping or alignment.
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                    const std::u16string& logical, float size, engine::Vec2 box, engine::Vec3 at) {
  engine::Text& text = AddText(UiObject(scene, parent, name, box, at), engine::ShapePersian(logical), size);
  text.color = engine::Color::FromBytes(70, 40, 20);
  return text;
}

// A plain button with a Persian label on it.
engine::GameObject& LabelledButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                   const std::u16string& logical, engine::Vec3 at) {
  // The label box added below is 520 by 110 inside a button of 560 by 130, which leaves 20 units
  // free at each side and 10 above and below. The object is returned rather than its Button, so
  // that a caller can reach the picture as well, as the red start-over button does.
  engine::GameObject& obj = ButtonObject(scene, parent, name, "button_plain", {560, 130}, at);
  AddText(UiObject(scene, obj, name + "Text", {520, 110}), engine::ShapePersian(logical), 52);
  return obj;
}

// The settings button at the top of the level page, the one that closes
// the toolbar in its place, and the toolbar that grows beneath them.
void BuildToolbar(engine::Scene& scene, engine::GameObject& levelPage, ButtonSetting& settings) {
  // Both the opening and the closing button use this spot, so one takes the other's place. The
  // toolbar hangs from it too: its origin is 70 units lower, at y 815.
  const engine::Vec3 corner{-170, 885, 0};
  engine::GameObject& open = ButtonObject(scene, levelPage, "settingButton", "button_settings", {120, 120}, corner);
  ButtonOf(open).onClick.Add([&settings] { settings.ActiveButtonsSetting(); });
  settings.settingButton = &open;
  engine::GameObject& back = ButtonObject(scene, levelPage, "settingButtonBack", "button_close", {120, 120}, corner);
  ButtonOf(back).onClick.Add([&settings] { settings.DeactiveButtonsSetting(); });
  // The closing button is hidden in two ways, by zero scale and by being inactive. Code that shows
  // it has to undo both; activating it alone would leave it too small to see.
  back.transform().localScale = {0, 0, 0};
  back.SetActive(false);
  settings.settingButtonBack = &back;

  // Closed by scale; it opens downwards from under the button.
  engine::GameObject& bar = UiObject(scene, levelPage, "toolbar", {10, 10}, {corner.x, corner.y - 70, 0});
  // The panel hangs from the bar's origin: 450 high and centred at -225, it reaches from 0 down to
  // -450. Scaling the bar therefore keeps the top edge in place. It ignores presses, being only a
  // background for the buttons.
  AddImage(UiObject(scene, bar, "toolbarBack", {150, 450}, {0, -225, 0}), "panel").raycastTarget = false;
  engine::GameObject& music = ButtonObject(scene, bar, "musicButton", "button_music_on", {120, 120}, {0, -80, 0});
  ButtonOf(music).onClick.Add([&settings] { settings.OnBanMusic(); });
  // The switch is kept as a Button, but its crossed-out mark below is kept as a GameObject. The
  // sound pair is stored the same way.
  settings.musicButton = &ButtonOf(music);
  // The crossed-out marks lie over the switches and switch back on.
  engine::GameObject& musicOff =
      ButtonObject(scene, bar, "banMusicButton", "button_music_off", {120, 120}, {0, -80, 0});
  ButtonOf(musicOff).onClick.Add([&settings] { settings.OffBanMusic(); });
  // The marks start hidden, so the toolbar is built in its "on" state for both music and sound. No
  // saved choice is read here.
  musicOff.SetActive(false);
  settings.banMusicButton = &musicOff;
  engine::GameObject& sound = ButtonObject(scene, bar, "SoundButton", "button_sound_on", {120, 120}, {0, -220, 0});
  ButtonOf(sound).onClick.Add([&settings] { settings.OnBanSound(); });
  settings.SoundButton = &ButtonOf(sound);
  engine::GameObject& soundOff =
      ButtonObject(scene, bar, "banSoundButton", "button_sound_off", {120, 120}, {0, -220, 0});
  ButtonOf(soundOff).onClick.Add([&settings] { settings.OffBanSound(); });
  soundOff.SetActive(false);
  settings.banSoundButton = &soundOff;
  engine::GameObject& exit = ButtonObject(scene, bar, "buttonExitLevel", "button_back", {120, 120}, {0, -360, 0});
  ButtonOf(exit).onClick.Add([&settings] { settings.ExitLevel(); });
  // Unlike the closing button, the bar stays active and is hidden by its scale alone, so opening
  // it needs only the scale to change.
  bar.transform().localScale = {0, 0, 0};
  settings.toolbar = &bar;
}

// The exit-level and close-game boxes over one backdrop.
void BuildDialogs(engine::Scene& scene, engine::GameObject& canvas, ButtonSetting& settings) {
  // Both boxes are children of this one backdrop, and each is also made inactive by itself.
  // Turning on the backdrop therefore shows neither question until one box is activated too.
  engine::GameObject& shade = Shade(scene, canvas, "panleCloseGame");

  engine::GameObject& exit = UiObject(scene, shade, "exitLevel", {820, 520}, {0, kExitLevelRestY, 0});
  AddImage(exit, "panel");
  Label(scene, exit, "textExitLevel", u"از این مرحله بیرون می‌روید؟", 54, {740, 120}, {0, 110, 0});
  Label(scene, exit, "textExitLevelNote", u"پیشرفت شما نگه داشته می‌شود.", 40, {740, 90}, {0, 10, 0});
  // Yes stands at the right and No at the left. The close-game and import questions keep the same
  // sides, so a player's habit holds across the dialogs.
  ButtonOf(ButtonObject(scene, exit, "buttonYesExitLevel", "button_yes", {170, 170}, {150, -140, 0}))
      .onClick.Add([&settings] { settings.ButtonYesExitLevel(); });
  ButtonOf(ButtonObject(scene, exit, "buttonNoExitLevel", "button_no", {170, 170}, {-150, -140, 0}))
      .onClick.Add([&settings] { settings.ButtonNoExitLevel(); });
  exit.SetActive(false);
  settings.exitLevel = &exit;

  // The canvas scales its children into the world only once it wakes, so
  // the world rest height is given here in canvas units.
  const float closeRestY = kCloseGameRestWorldY * engine::Canvas::kUnitsPerWorldUnit;
  engine::GameObject& close = UiObject(scene, shade, "pageMassageCloseGame", {820, 520}, {0, closeRestY, 0});
  AddImage(close, "panel");
  Label(scene, close, "textCloseGame", u"از بازی بیرون می‌روید؟", 56, {740, 130}, {0, 90, 0});
  // Shown with the question while saves wait to be stored.
  engine::GameObject& unsaved = UiObject(scene, close, "closeGameUnsaved", {740, 60}, {0, 175, 0});
  // The warning text is fetched and shaped once, while the scene is built. After that only its
  // visibility changes, through closeGameUnsaved.
  engine::Text& unsavedText = AddText(unsaved, engine::ShapePersian(StoreNotice::CloseWarning()), 38);
  unsavedText.color = engine::Color::FromBytes(170, 30, 20);
  unsavedText.bold = true;
  // Hidden apart from the box, so that the question can appear without the warning when there is
  // nothing to warn about.
  unsaved.SetActive(false);
  settings.closeGameUnsaved = &unsaved;
  ButtonOf(ButtonObject(scene, close, "buttonYesCloseGame", "button_yes", {170, 170}, {150, -130, 0}))
      .onClick.Add([&settings] { settings.ButtonYesCloseGame(); });
  ButtonOf(ButtonObject(scene, close, "buttonNoCloseGame", "button_no", {170, 170}, {-150, -130, 0}))
      .onClick.Add([&settings] { settings.ButtonNoCloseGame(); });
  close.SetActive(false);
  settings.pageMassageCloseGame = &close;

  shade.SetActive(false);
  settings.panleCloseGame = &shade;
}

// The contact page with its three links.
void BuildContactPage(engine::Scene& scene, engine::GameObject& canvas, ButtonSetting& settings, ContactUS& contact) {
  engine::GameObject& shade = Shade(scene, canvas, "panleCoutact");
  // AddContactFeedback looks this page up by the name "contaut", so the spelling has to stay as it
  // is in both places.
  engine::GameObject& page = UiObject(scene, shade, "contaut", {860, 900}, {0, kContactRestY, 0});
  AddImage(page, "panel");
  Label(scene, page, "textContact", u"با ما در تماس باشید", 64, {760, 130}, {0, 330, 0}).bold = true;
  // The three link buttons go to the ContactUS component, while the close button goes to
  // ButtonSetting, which holds the page and its backdrop.
  ButtonOf(LabelledButton(scene, page, "buttonEitaa", u"ایتا", {0, 140, 0})).onClick.Add([&contact] {
    contact.OpenEitaPage();
  });
  ButtonOf(LabelledButton(scene, page, "buttonRubika", u"روبیکا", {0, -20, 0})).onClick.Add([&contact] {
    contact.OpenRobikaPage();
  });
  ButtonOf(LabelledButton(scene, page, "buttonTelegram", u"تلگرام", {0, -180, 0})).onClick.Add([&contact] {
    contact.OpenTel();
  });
  // Placed just inside the top right corner: the page reaches 430 across and 450 up from its
  // middle, and this button's edges lie at 425 and 445. A change of page size has to move it too.
  ButtonOf(ButtonObject(scene, page, "buttonCloseContaut", "button_close", {110, 110}, {370, 390, 0}))
      .onClick.Add([&settings] { settings.ClosePageContaut(); });
  page.SetActive(false);
  shade.SetActive(false);
  settings.contaut = &page;
  settings.panleCoutact = &shade;
}

// ---- Progress transfer: the menu's button and its pages ----------------------

engine::GameObject& TransferPage(engine::Scene& scene, engine::GameObject& shade, const std::string& name,
                                 const std::u16string& title, ButtonSetting& settings) {
  // The transfer pages rest in the middle of the screen, not above it as the sliding dialogs do,
  // so being active is all that decides which one is seen.
  engine::GameObject& page = UiObject(scene, shade, name, {900, 1100}, {0, 0, 0});
  AddImage(page, "panel");
  Label(scene, page, name + "Title", title, 58, {780, 120}, {0, 430, 0}).bold = true;
  // The page's own name is put in front of "Title" and "Close", so the parts of the four pages
  // have different names and a search by name can tell them apart.
  ButtonOf(ButtonObject(scene, page, name + "Close", "button_close", {110, 110}, {390, 490, 0}))
      .onClick.Add([&settings] { settings.CloseTransferPage(); });
  // Returned inactive; the caller still fills the page and stores it in ButtonSetting. Nothing
  // appears until both the page and the shared backdrop are activated.
  page.SetActive(false);
  return page;
}

// An empty, wrapping line of text for messages that are known only while the game runs. The caller
// stores the pointer so that the handlers can write into it.
engine::Text& Note(engine::Scene& scene, engine::GameObject& page, const std::string& name, float y) {
  engine::Text& text = Label(scene, page, name, u"", 38, {780, 200}, {0, y, 0});
  text.wrap = true;
  return text;
}


// Makes four pages over one backdrop: the choices, the code to copy, the field for a code, and the
// question before progress is replaced. The buttons never switch pages directly; each calls a
// ButtonSetting handler, so the order of the steps is decided there.
void BuildTransferPages(engine::Scene& scene, engine::GameObject& canvas, ButtonSetting& settings) {
  engine::GameObject& shade = Shade(scene, canvas, "panleTransfer");
  // Shortens the repeated button calls below. The handler comes in by value and is moved into the
  // button, so it outlives this function, while the captured scene is used only during building.
  auto button = [&scene](engine::GameObject& page, const std::string& name, const std::u16string& label,
                         engine::Vec3 at, std::function<void()> onClick) {
    ButtonOf(LabelledButton(scene, page, name, label, at)).onClick.Add(std::move(onClick));
  };

  engine::GameObject& choices = TransferPage(scene, shade, "pageTransfer", u"انتقال پیشرفت", settings);
  Label(scene, choices, "textTransferNote", u"برای ادامهٔ بازی در دستگاه دیگر", 40, {780, 90}, {0, 330, 0});
  button(choices, "buttonExportCode", u"گرفتن کد", {0, 170, 0}, [&settings] { settings.ShowExportCode(); });
  button(choices, "buttonExportFile", u"ذخیرهٔ پرونده", {0, 20, 0}, [&settings] { settings.ExportFile(); });
  button(choices, "buttonImportCode", u"وارد کردن کد", {0, -170, 0}, [&settings] { settings.OpenImportCode(); });
  button(choices, "buttonImportFile", u"خواندن پرونده", {0, -320, 0}, [&settings] { settings.ImportFile(); });
  settings.pageTransfer = &choices;

  engine::GameObject& out = TransferPage(scene, shade, "pageExportCode", u"کد پیشرفت شما", settings);
  // Made with AddText and not Label, because a transfer code is not a Persian phrase to be shaped.
  // It starts empty and is reached through textTransferCode.
  engine::Text& code = AddText(UiObject(scene, out, "textTransferCode", {800, 200}, {0, 230, 0}), u"", 40);
  code.color = engine::Color::FromBytes(40, 30, 20);
  settings.textTransferCode = &code;
  settings.textExportNote = &Note(scene, out, "textExportNote", 40);
  button(out, "buttonCopyCode", u"کپی کد", {0, -160, 0}, [&settings] { settings.CopyExportCode(); });
  // Back calls the same handler as the menu's transfer button, which leads to the choices, while
  // the corner button calls CloseTransferPage.
  button(out, "buttonBackTransfer", u"بازگشت", {0, -320, 0}, [&settings] { settings.OpenTransferPage(); });
  settings.pageExportCode = &out;

  // The field on this page sets its FieldLook by position: width 780, padding 30, font size 34, a
  // limit of 400 characters and no caret. The default limit of 64 is meant for sign-in fields; a
  // longer code needs the raised one. Reordering FieldLook's members would silently change these
  // meanings.
  engine::GameObject& in = TransferPage(scene, shade, "pageImportCode", u"وارد کردن پیشرفت", settings);
  // The field a code is pasted or typed into, drawn as the sign-in fields are.
  settings.inputTransferCode = &TextField(scene, in, "inputTransferCode", u"کد پیشرفت", {0, 260, 0},
                                          FieldLook{780, 30, 34, 400, false});
  settings.textImportMessage = &Note(scene, in, "textImportMessage", 90);
  button(in, "buttonPasteCode", u"چسباندن", {0, -90, 0}, [&settings] { settings.PasteImportCode(); });
  button(in, "buttonCheckImport", u"بررسی کد", {0, -240, 0}, [&settings] { settings.CheckImportCode(); });
  button(in, "buttonBackImport", u"بازگشت", {0, -390, 0}, [&settings] { settings.OpenTransferPage(); });
  settings.pageImportCode = &in;

  engine::GameObject& ask = TransferPage(scene, shade, "pageImportConfirm", u"جایگزینی پیشرفت", settings);
  settings.textImportConfirm = &Note(scene, ask, "textImportConfirm", 180);
  // The question is set larger than the usual note size of 38, since it is the main text of its
  // page.
  settings.textImportConfirm->fontSize = 44;
  ButtonOf(ButtonObject(scene, ask, "buttonYesImport", "button_yes", {170, 170}, {150, -150, 0}))
      .onClick.Add([&settings] { settings.ButtonYesImport(); });
  ButtonOf(ButtonObject(scene, ask, "buttonNoImport", "button_no", {170, 170}, {-150, -150, 0}))
      .onClick.Add([&settings] { settings.ButtonNoImport(); });
  settings.pageImportConfirm = &ask;

  shade.SetActive(false);
  settings.panleTransfer = &shade;
}

// ---- The play settings page: four switches, the tutorial, starting over ------

// One switch: what it does on the right, read first, and its state on a
// button at the left that flips it.
engine::Text& SwitchRow(engine::Scene& scene, engine::GameObject& page, const std::string& name,
                        const std::u16string& what, float y, std::function<void()> flip) {
  // The label and the button share the row without overlapping: the label is 480 wide around x
  // 120, from -120 to 360, and the button is 260 wide around -250, from -380 to -120. Widening
  // either means moving the other.
  engine::Text& label = Label(scene, page, name + "Label", what, 44, {480, 110}, {120, y, 0});
  // Persian is read from the right, so the description starts at the outer edge of the row.
  label.alignment = engine::TextAnchor::MiddleRight;
  engine::GameObject& button = ButtonObject(scene, page, name, "button_plain", {260, 110}, {-250, y, 0});
  ButtonOf(button).onClick.Add(std::move(flip));
  // The state text starts empty and is handed back, so that the caller can store it in
  // GameOptions. The flip handler is bound to the button only; nothing here updates the text after
  // a press.
  engine::Text& state = AddText(UiObject(scene, button, name + "State", {240, 96}), u"", 46);
  state.bold = true;
  return state;
}

}  // namespace

// Builds the play settings page and gives GameOptions what it acts on. The linker's members may be
// null: a missing menu page or toolbar only costs its button, and other missing parts leave their
// option unset, while the page itself is still built.
GameOptions& BuildGameOptions(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker) {
  auto& options = scene.CreateObject("gameOptions").AddComponent<GameOptions>();
  options.controller = linker.contorllerLevel;
  engine::GameObject& shade = Shade(scene, canvas, "panleGameOptions");
  engine::GameObject& page = UiObject(scene, shade, "pageGameOptions", {900, 1240}, {0, 0, 0});
  AddImage(page, "panel");
  Label(scene, page, "titleGameOptions", u"تنظیمات بازی", 58, {700, 120}, {0, 520, 0}).bold = true;
  ButtonOf(ButtonObject(scene, page, "buttonGameOptionsClose", "button_close", {110, 110}, {390, 560, 0}))
      .onClick.Add([&options] { options.ClosePage(); });
  // The four rows stand 140 units apart, at 360, 220, 80 and -60. With rows 110 high that leaves
  // gaps of 30, so a fifth row would need the buttons below moved down.
  options.textLargeTextState =
      &SwitchRow(scene, page, "buttonLargeText", u"متن درشت‌تر", 360, [&options] { options.ToggleLargeText(); });
  options.textLessMotionState =
      &SwitchRow(scene, page, "buttonLessMotion", u"حرکت کمتر", 220, [&options] { options.ToggleLessMotion(); });
  options.textLeftHandedState = &SwitchRow(scene, page, "buttonLeftHanded", u"دکمه‌ها برای دست چپ", 80,
                                           [&options] { options.ToggleLeftHanded(); });
  options.textMarksState = &SwitchRow(scene, page, "buttonMarks", u"نشانه کنار رنگ هر واژه", -60,
                                      [&options] { options.ToggleMarks(); });
  ButtonOf(LabelledButton(scene, page, "buttonPlayTutorialAgain", u"دیدن دوبارهٔ آموزش", {0, -250, 0}))
      .onClick.Add([&options] { options.PlayTutorialAgain(); });
  // Leads to the question first. StartOverYes is bound to the red button on that question and to
  // no other button here.
  ButtonOf(LabelledButton(scene, page, "buttonStartOver", u"پاک کردن پیشرفت", {0, -410, 0}))
      .onClick.Add([&options] { options.AskStartOver(); });

  // The question before starting over, over the page.
  engine::GameObject& ask = UiObject(scene, shade, "pageStartOver", {900, 1100}, {0, 0, 0});
  AddImage(ask, "panel");
  Label(scene, ask, "titleStartOver", u"پیشرفت پاک شود؟", 58, {780, 120}, {0, 400, 0}).bold = true;
  engine::Text& what = Label(scene, ask, "textStartOverWhat",
                             u"مرحله‌ها، سکه‌ها، واژه‌های یافته، بانک واژه‌ها، معماهای روز و گردونه پاک می‌شوند و بازی "
                             u"مانند بار نخست از مرحلهٔ ۱ آغاز می‌شود. این کار برگشت‌پذیر نیست.",
                             44, {680, 300}, {0, 170, 0});
  // The sentence is far wider than its 680-unit box, so without wrapping it would not fit.
  what.wrap = true;
  // Stays empty until there is something to tell the player, and is red to stand out from the
  // explanation above it.
  engine::Text& note = Label(scene, ask, "textStartOverMessage", u"", 40, {680, 120}, {0, -30, 0});
  note.wrap = true;
  note.color = engine::Color::FromBytes(178, 58, 48);
  options.textStartOverMessage = &note;
  // The safe answer first; the one that clears stands apart in red.
  ButtonOf(LabelledButton(scene, ask, "buttonStartOverNo", u"نه، بماند", {0, -200, 0}))
      .onClick.Add([&options] { options.StartOverNo(); });
  engine::GameObject& yes = LabelledButton(scene, ask, "buttonStartOverYes", u"بله، پاک شود", {0, -360, 0});
  ButtonOf(yes).onClick.Add([&options] { options.StartOverYes(); });
  // LabelledButton gives the button the plain picture, so the warning picture has to be set
  // afterwards. The press handler and label are not affected.
  if (auto* back = yes.GetComponent<engine::Image>()) back->sprite = engine::PictureRef{"button_plain_warn"};
  ask.SetActive(false);
  options.pageStartOver = &ask;
  // The names are easy to mix up: optionsCard is the panel with the switches, while page, set
  // below, is the backdrop that holds both this card and the start-over question. Hiding page
  // hides them both.
  options.optionsCard = &page;
  shade.SetActive(false);
  options.page = &shade;

  // Opened from the main menu and from the level's toolbar.
  ButtonSetting* settings = linker.buttonSetting;
  // The bottom row of the menu holds three buttons 150 wide: this one at x -220, contact at 0 and
  // transfer at 220, with gaps of 70 between them.
  if (settings && settings->pageMainMeun)
    ButtonOf(ButtonObject(scene, *settings->pageMainMeun, "buttonGameOptions", "button_options", {150, 150},
                          {-220, -820, 0}))
        .onClick.Add([&options] { options.OpenPage(); });
  if (settings && settings->toolbar) {
    if (engine::GameObject* back = settings->toolbar->FindChild("toolbarBack")) {
      // Makes room for a fourth toolbar button. It is 120 high around -500 and so ends at -560;
      // the panel, now 590 high around -295, still starts at 0 and ends at -590. That keeps the 30
      // units of margin the panel had below the exit button.
      back->transform().sizeDelta = {150, 590};
      back->transform().localPosition = {0, -295, 0};
    }
    ButtonOf(ButtonObject(scene, *settings->toolbar, "buttonGameOptionsLevel", "button_options", {120, 120},
                          {0, -500, 0}))
        .onClick.Add([&options] { options.OpenPage(); });
  }

  // What the left hand's layout moves across, and the board's letters that
  // larger text makes larger.
  for (const char* name : {"hintButton", "hintCellButton", "moveButton", "ghandon", "bankBadge", "buttonAdditionalWord"})
    if (engine::GameObject* g = scene.Find(name)) options.handedButtons.push_back(g);
  // Needs the board to be built already, since the letters and the tray's middle point are taken
  // from the level's components at this moment.
  if (linker.managerSlot) options.boardLetters = linker.managerSlot->slotLetter;
  if (linker.contorllerLevel) options.trayMiddle = linker.contorllerLevel->point;
  options.tutorial = linker.tutorialGame;
  // The pointer is captured by value, because the local variable ends with this statement. The
  // level flow itself has to outlive the options.
  if (ManagerLevel* flow = linker.managerLevel) options.openLevel = [flow] { flow->OpenLevel(); };
  // The saved names to clear are listed in start_over, as whole keys and as prefixes. The question
  // above tells the player in words what will be lost, so a change to those lists may need a
  // change to that text.
  options.progressKeys = start_over::ProgressKeys();
  options.progressKeyPrefixes = start_over::ProgressKeyPrefixes();

  return options;
}

// Finds the pages made earlier, then builds the settings parts around them. The search happens
// once, so a page or button made after this call is not picked up. Without a level page there is
// no toolbar, and without a menu page its two buttons are left out; the dialogs, contact page and
// transfer pages are built in either case.
void BuildSettings(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker) {
  // An existing component is reused, keeping the fields other parts have filled. A new one is
  // stored in the linker, where BuildGameOptions looks for it.
  if (!linker.buttonSetting) linker.buttonSetting = &scene.CreateObject("buttonSetting").AddComponent<ButtonSetting>();
  ButtonSetting& settings = *linker.buttonSetting;
  auto& contact = scene.CreateObject("contactUS").AddComponent<ContactUS>();

  // The pages come from the level flow when it has them, else by name.
  ManagerLevel* flow = linker.managerLevel;
  // The search by name also covers a level flow that exists but has not been given its page. These
  // page fields are overwritten whatever they held, unlike the low-coin and hint fields further
  // down.
  settings.pageLevelGame = flow && flow->pageGameLevel ? flow->pageGameLevel : scene.Find("pageGameLevel");
  settings.pageMainMeun = flow && flow->pageSelectLevel ? flow->pageSelectLevel : scene.Find("pageSelectLevel");
  // The in-level button bar goes with the level.
  settings.cavesButtons = flow && flow->canvesButton ? flow->canvesButton : scene.Find("canvesButton");
  // The wheel's page is searched for inside its panel, so when there is no panel the page is set
  // to null too.
  settings.panleWheelOfLuck = scene.Find(wheel_panel::kPanelName);
  settings.pageWheel = settings.panleWheelOfLuck ? settings.panleWheelOfLuck->FindChild(wheel_panel::kPageName)
                                                 : nullptr;
  // The low-coin page and the extra-word panel are made and bound to their
  // close handlers with the level play; only fill in what it left empty.
  if (!settings.panleMassegeLowCoin) settings.panleMassegeLowCoin = scene.Find("panleMassegeLowCoin");
  if (!settings.pageMassegeLowCoin) settings.pageMassegeLowCoin = scene.Find("pageMassegeLowCoin");
  // Set only when still empty, so that a button already bound elsewhere is not replaced by
  // whatever the name finds.
  if (!settings.hintButton) settings.hintButton = scene.Find("hintButton");
  if (!settings.moveButton) settings.moveButton = scene.Find("moveButton");

  // The toolbar is a child of the level page, so it goes with that page. BuildGameOptions checks
  // for a toolbar before adding to it, since this step can be skipped.
  if (settings.pageLevelGame) BuildToolbar(scene, *settings.pageLevelGame, settings);
  BuildDialogs(scene, canvas, settings);
  BuildContactPage(scene, canvas, settings, contact);
  if (settings.pageMainMeun)
    ButtonOf(ButtonObject(scene, *settings.pageMainMeun, "buttonContact", "button_contact", {150, 150}, {0, -820, 0}))
        .onClick.Add([&settings] { settings.OpenPageContaut(); });
  BuildTransferPages(scene, canvas, settings);
  // Uses the same picture as the level page's settings button, but opens the transfer choices.
  if (settings.pageMainMeun)
    ButtonOf(ButtonObject(scene, *settings.pageMainMeun, "buttonTransfer", "button_settings", {150, 150}, {220, -820, 0}))
        .onClick.Add([&settings] { settings.OpenTransferPage(); });
}

}  // namespace scene_parts
