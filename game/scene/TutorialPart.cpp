// The tutorial's pages and hands over the level page: a backdrop that lets
// the pointer through to the buttons and the tray, pages that slide in from
// below, and the hands of the swipe demonstration and the button helps.
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/gfx/Renderers.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ScripteLinker.h"
#include "game/tutorial/TutorialGame.h"

namespace scene_parts {

namespace {

constexpr float kBelowScreen = -1500;

engine::GameObject& Page(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 size) {
  engine::GameObject& page = UiObject(scene, parent, name, size, {0, kBelowScreen, 0});
  AddImage(page, "panel");
  page.SetActive(false);
  return page;
}

// The part of a page inside the panel picture's dashed line, which runs
// 7.8 % in from each side, and the room a line keeps from that line on
// either side so that no letter touches it.
constexpr float kPanelInside = 0.84f;
constexpr float kLineMargin = 24;

// One shaped line of text on a page (or on a button), as wide as its inside.
engine::Text& Line(engine::Scene& scene, engine::GameObject& page, const std::string& name, std::u16string_view text,
                   float y, float size) {
  const float room = page.transform().sizeDelta.x * kPanelInside - 2 * kLineMargin;
  auto& label = AddText(UiObject(scene, page, name, {room, size * 1.6f}, {0, y, 0}), engine::ShapePersian(text), size);
  label.color = engine::Color::FromBytes(70, 45, 20);
  return label;
}

engine::GameObject& HandObject(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               engine::Vec3 at, float angle) {
  engine::GameObject& hand = UiObject(scene, parent, name, {170, 170}, at);
  AddImage(hand, "hand").raycastTarget = false;
  hand.transform().localEulerAngles.z = angle;
  hand.SetActive(false);
  return hand;
}

}  // namespace

TutorialGame& BuildTutorial(engine::Scene& scene, engine::GameObject& canvas, ScripteLinker& linker,
                            ContorllerLevel& controller) {
  TutorialGame* existing = linker.tutorialGame;
  TutorialGame& tutorial = existing ? *existing : scene.CreateObject("tutorialGame").AddComponent<TutorialGame>();
  linker.tutorialGame = &tutorial;
  // The first level takes touch from the start: the swipe demonstration
  // invites the first word while its page is up, and a word found while page
  // one is still showing is welcome too.
  tutorial.showTutorial = true;
  tutorial.ashghe = controller.ashghe;

  engine::GameObject& backdrop = UiObject(scene, canvas, "panleTutorial", {engine::kWidestReferenceWidth, 1920});
  auto& shade = backdrop.AddComponent<engine::Image>();
  shade.color = engine::Color{0, 0, 0, 0.35f};
  shade.raycastTarget = false;
  backdrop.SetActive(false);
  tutorial.panleTutorial = &backdrop;

  engine::GameObject& character = UiObject(scene, backdrop, "ashighCharcter", {380, 380}, {270, 640, 0});
  AddImage(character, "character").raycastTarget = false;
  character.SetActive(false);
  tutorial.ashighCharcter = &character;

  engine::GameObject& one = Page(scene, backdrop, "pageWelcomeOne", {860, 640});
  Line(scene, one, "textWelcomeOneTitle", u"به تیماسک خوش آمدی!", 190, 70).bold = true;
  Line(scene, one, "textWelcomeOneLine1", u"حرف‌های درون دایره را به هم وصل کن", 60, 44);
  Line(scene, one, "textWelcomeOneLine2", u"و واژه‌های جدول را پیدا کن.", -10, 44);
  engine::Button& next = AddButton(UiObject(scene, one, "buttonNextOne", {170, 170}, {0, -190, 0}), "button_next");
  next.onClick.Add([&tutorial] { tutorial.ShowPageWelcomeTwo(); });
  next.gameObject().SetActive(false);
  tutorial.pageWelcomeOne = &one;
  tutorial.buttonNextOne = &next.gameObject();

  engine::GameObject& two = Page(scene, backdrop, "pageWelcomeTwo", {820, 420});
  Line(scene, two, "textWelcomeTwoLine1", u"انگشتت را از روی حرف‌ها بکش", 70, 50);
  Line(scene, two, "textWelcomeTwoLine2", u"تا نخستین واژه ساخته شود.", -10, 50);
  AddButton(UiObject(scene, two, "buttonClosePageTwo", {100, 100}, {350, 150, 0}), "button_close")
      .onClick.Add([&tutorial] { tutorial.OffTutorialCreatedWordOne(); });
  tutorial.pageWelcomeTwo = &two;

  engine::GameObject& word = Page(scene, backdrop, "tutorialWord", {820, 480});
  Line(scene, word, "textTutorialWordTitle", u"آفرین!", 130, 70).bold = true;
  Line(scene, word, "textTutorialWordLine1", u"نخستین واژه را پیدا کردی.", 30, 48);
  tutorial.thirdLetterLine =
      &Line(scene, word, "textTutorialWordLine2", u"حالا حرف سوم هم آمده است.", -40, 44).gameObject();
  AddButton(UiObject(scene, word, "buttonCloseTutorialWord", {360, 118}, {0, -150, 0}), "button_plain")
      .onClick.Add([&tutorial] { tutorial.CloseTutorialWord(); });
  Line(scene, *word.FindChild("buttonCloseTutorialWord"), "textCloseTutorialWord", u"ادامه", 0, 52).color =
      engine::Color::White();
  tutorial.tutorialWord = &word;

  engine::GameObject& bank = Page(scene, backdrop, "tutorialBankWord", {860, 560});
  Line(scene, bank, "textTutorialBankTitle", u"بانک واژه‌ها", 180, 66).bold = true;
  Line(scene, bank, "textTutorialBankLine1", u"واژه‌های درستی که در جدول نیستند", 70, 44);
  Line(scene, bank, "textTutorialBankLine2", u"به بانک می‌روند؛ هر ۱۰ واژه، ۴۰ سکه.", 0, 44);
  AddButton(UiObject(scene, bank, "buttonCloseTutorialBankWord", {360, 118}, {0, -170, 0}), "button_plain")
      .onClick.Add([&tutorial] { tutorial.ClosePageTutorial(); });
  Line(scene, *bank.FindChild("buttonCloseTutorialBankWord"), "textCloseTutorialBankWord", u"فهمیدم", 0, 52).color =
      engine::Color::White();
  tutorial.tutorialBankWord = &bank;

  engine::GameObject& hint = Page(scene, backdrop, "diplayeButtonHelpeTutorialHint", {820, 300});
  Line(scene, hint, "textHelpHintLine1", u"دکمهٔ راهنما با چند سکه یک حرف", 45, 40);
  Line(scene, hint, "textHelpHintLine2", u"از جدول را نشان می‌دهد. امتحانش کن!", -30, 40);
  tutorial.diplayeButtonHelpeTutorialHint = &hint;

  engine::GameObject& move = Page(scene, backdrop, "diplayeButtonHelpeTutorialMove", {820, 300});
  Line(scene, move, "textHelpMoveLine1", u"دکمهٔ جابه‌جایی جای حرف‌های دایره را", 45, 40);
  Line(scene, move, "textHelpMoveLine2", u"عوض می‌کند. امتحانش کن!", -30, 40);
  tutorial.diplayeButtonHelpeTutorialMove = &move;

  // The swipe hand glides over the tray. The button hands point at the
  // column of the hint and move buttons and bounce between the two buttons'
  // heights (each help hides the other button).
  tutorial.Hand = &HandObject(scene, backdrop, "Hand", {-12, -450, 0}, 0);
  ButtonSetting* settings = linker.buttonSetting;
  auto besideButton = [&](engine::GameObject* button, float fallbackY) {
    const engine::Vec3 at = button ? button->transform().position() : engine::Vec3{};
    const engine::Vec3 local = button ? backdrop.transform().InverseTransformPoint(at) : engine::Vec3{450, fallbackY, 0};
    return engine::Vec3{local.x - 190, local.y, 0};
  };
  const engine::Vec3 hintAt = besideButton(settings ? settings->hintButton : nullptr, -560);
  const engine::Vec3 moveAt = besideButton(settings ? settings->moveButton : nullptr, -760);
  // Turned to point right, at the button beside it.
  tutorial.handTwo = &HandObject(scene, backdrop, "handTwo", hintAt, -90);
  tutorial.handOne = &HandObject(scene, backdrop, "handOne", moveAt, -90);
  tutorial.posHandStart = &UiObject(scene, backdrop, "posHandStart", {10, 10}, hintAt);
  tutorial.posHandEnd = &UiObject(scene, backdrop, "posHandEnd", {10, 10}, moveAt);
  return tutorial;
}

}  // namespace scene_parts
