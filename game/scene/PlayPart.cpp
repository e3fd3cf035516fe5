// The pieces of the level in play: the camera over the tray, the tray and its
// letter template, the selection line, the hint and move buttons, the bank
// with its bar, glow, count and panel, the repeat notice, the low-coin page
// and, until the main menu exists, the start button.
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/physics/Physics2D.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/board/ManagerSlot.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/play/DrawLineRenderer.h"
#include "game/play/Letter.h"
#include "game/play/LevelCreator.h"
#include "game/play/LineSelectLetter.h"
#include "game/scene/SceneParts.h"
#include "game/shell/ButtonSetting.h"
#include "game/shell/ManagerLevel.h"
#include "game/shell/ScripteLinker.h"
#include "game/tutorial/TutorialGame.h"

namespace scene_parts {

namespace {

// The tray's letters rest at scale 0.2 and grow to 0.4 while selected; at
// rest a tile is 0.88 world units wide, large enough to read at a glance,
// and takes touch on its inner 0.64.
constexpr float kLetterPicture = 4.4f;
constexpr float kLetterTouch = 3.2f;
constexpr engine::Vec3 kTrayCentre{0, -2.45f, 0};
// Dark ink on the cream cards and saffron buttons; cream on the dark page.
constexpr engine::Color kInk{90 / 255.f, 45 / 255.f, 10 / 255.f, 1};
constexpr engine::Color kCream{1, 236 / 255.f, 179 / 255.f, 1};

void BuildTray(engine::Scene& scene, ContorllerLevel& controller) {
  engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.AddComponent<engine::Camera>().orthographicSize = 5;

  // The tray sits at the origin so that the letters' local and world
  // positions agree when the move button deals them out.
  engine::GameObject& tray = scene.CreateObject("trayGame");
  controller.trayGame = &tray;
  engine::GameObject& back = scene.CreateObject("trayBack", &tray);
  back.transform().localPosition = kTrayCentre;
  auto& backSprite = back.AddComponent<engine::SpriteRenderer>();
  backSprite.sprite = engine::PictureRef{"tray_back"};
  backSprite.size = {4.7f, 4.7f};
  engine::GameObject& gather = scene.CreateObject("point", &tray);
  gather.transform().localPosition = kTrayCentre;
  controller.point = &gather;

  engine::GameObject& templ = scene.CreateObject("perfabsSpriteLetter");
  templ.tag = "Letter";
  templ.transform().localScale = {0.2f, 0.2f, 1};
  auto& sprite = templ.AddComponent<engine::SpriteRenderer>();
  sprite.size = {kLetterPicture, kLetterPicture};
  sprite.sortingOrder = 2;
  templ.AddComponent<engine::BoxCollider2D>().size = {kLetterTouch, kLetterTouch};
  templ.AddComponent<Letter>();
  engine::GameObject& face = scene.CreateObject("letterFace", &templ);
  auto& faceSprite = face.AddComponent<engine::SpriteRenderer>();
  faceSprite.size = {kLetterPicture, kLetterPicture};
  faceSprite.enabled = false;
  templ.SetActive(false);
  controller.perfabsSpriteLetter = &templ;

  engine::GameObject& lineObj = scene.CreateObject("drawLineRenderer");
  auto& line = lineObj.AddComponent<engine::LineRenderer>();
  line.startWidth = line.endWidth = 0.16f;
  line.sortingOrder = 1;
  line.SetPositionCount(0);
  auto& draw = lineObj.AddComponent<DrawLineRenderer>();
  draw.linerenderer = &line;
  controller.drawLineRenderer = &draw;
  lineObj.AddComponent<LineSelectLetter>().line = &line;
}

void BuildBank(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage,
               ContorllerLevel& controller, CreatWordsLevel& words, ButtonSetting& settings) {
  // The bank button: glow behind, icon, count below, bar above.
  engine::GameObject& bank = UiObject(scene, levelPage, "ghandon", {150, 150}, {-440, -800, 0});
  bank.AddComponent<engine::Button>().onClick.Add([&controller] { controller.ShowPageAdditionalWords(); });
  engine::GameObject& glow = UiObject(scene, bank, "lightAdditionalWord", {240, 240});
  AddImage(glow, "glow").raycastTarget = false;
  glow.SetActive(false);
  controller.lightAdditionalWord = &glow;
  engine::GameObject& icon = UiObject(scene, bank, "bankWordPos", {140, 140});
  AddImage(icon, "button_bank");
  controller.bankWordPos = &icon;
  words.PosparticleBankWord = &UiObject(scene, bank, "PosparticleBankWord", {10, 10}).transform();
  engine::GameObject& count = UiObject(scene, bank, "textAdditionalWords", {120, 50}, {0, -92, 0});
  controller.textAdditionalWords = &AddText(count, u"۰", 40);
  engine::GameObject& barBack = UiObject(scene, bank, "bar_back", {150, 20}, {0, 92, 0});
  AddImage(barBack, "bar_back").raycastTarget = false;
  // Scaled along X from the bar's left end.
  engine::GameObject& bar = UiObject(scene, barBack, "lineAdditionalWords", {1, 16}, {-72, 0, 0});
  bar.transform().localScale = {0, 1, 1};
  AddImage(UiObject(scene, bar, "bar_fill", {144, 16}, {72, 0, 0}), "bar_fill").raycastTarget = false;
  controller.lineAdditionalWords = &bar;
  bank.SetActive(false);
  controller.ghandon = &bank;

  // Until the bank button is shown, an extra word flies into this badge in
  // its place.
  engine::GameObject& badge = UiObject(scene, levelPage, "bankBadge", {110, 110}, {-440, -800, 0});
  AddImage(badge, "button_bank").raycastTarget = false;
  badge.SetActive(false);
  controller.bankBadge = &badge;

  // The payout, once ten words wait: what it pays on it, and how many of
  // the ten wait above it.
  engine::GameObject& convert =
      ButtonObject(scene, levelPage, "buttonAdditionalWord", "button_start", {160, 84}, {-440, -615, 0});
  ButtonOf(convert).onClick.Add([&controller] { controller.TurnExtraWordsIntoCoins(); });
  engine::Text& pays = AddText(UiObject(scene, convert, "textPayoutCoins", {150, 70}), u"", 36);
  pays.bold = true;
  pays.color = kInk;
  controller.textPayoutCoins = &pays;
  // On a dark tag: it reaches over the edge of the tray's light ring.
  engine::GameObject& waitingTag = UiObject(scene, convert, "payoutCountTag", {130, 54}, {0, 72, 0});
  engine::Image& tagBack = AddImage(waitingTag, "word_label_bg");
  tagBack.color = kInk;
  tagBack.raycastTarget = false;
  engine::Text& waiting = AddText(UiObject(scene, waitingTag, "textPayoutCount", {120, 50}), u"", 36);
  waiting.bold = true;
  waiting.color = kCream;
  controller.textPayoutCount = &waiting;
  convert.SetActive(false);
  controller.buttonAdditionalWord = &convert;

  // The icon that flies from the word label into the bank. Its parent counts
  // in world units, so that its local position is a world position.
  engine::GameObject& flight = UiObject(scene, levelPage, "bankFlight", {1, 1});
  flight.transform().localScale = {engine::Canvas::kUnitsPerWorldUnit, engine::Canvas::kUnitsPerWorldUnit, 1};
  engine::GameObject& flyer = UiObject(scene, flight, "particleBankWord", {0.55f, 0.55f});
  AddImage(flyer, "particle").raycastTarget = false;
  flyer.SetActive(false);
  words.particleBankWord = &flyer;

  // The extra-word panel: dark ink on its cream card, the words waiting out
  // of ten on a bar that is full at ten, and the payout with what it pays.
  engine::GameObject& panel = Shade(scene, canvas, "panleAdditionalWords");
  engine::GameObject& box = UiObject(scene, panel, "pageAdditionalWords", {800, 1040}, {0, 60, 0});
  AddImage(box, "panel");
  engine::Text& title =
      AddText(UiObject(scene, box, "titleAdditionalWords", {640, 110}, {0, 420, 0}), engine::ShapePersian(u"بانک واژه‌ها"), 64);
  title.bold = true;
  title.color = kInk;
  // The bonus words found on this board under their heading, a paragraph
  // that wraps right to left.
  engine::Text& heading = AddText(UiObject(scene, box, "headingBankPageWords", {700, 80}, {0, 310, 0}),
                                  engine::ShapePersian(u"واژه‌های اضافهٔ این مرحله"), 42);
  heading.color = kInk;
  heading.color.a = 0.75f;
  engine::Text& found = AddText(UiObject(scene, box, "textBankPageWords", {700, 300}, {0, 130, 0}), u"", 56);
  found.wrap = true;
  found.bold = true;
  found.color = kInk;
  controller.textBankPageWords = &found;
  AddText(UiObject(scene, box, "ruleAdditionalWords", {700, 90}, {0, -100, 0}),
          engine::ShapePersian(u"هر ۱۰ واژهٔ اضافه = ۴۰ سکه"), 44)
      .color = kInk;
  engine::GameObject& pageBarBack = UiObject(scene, box, "bankPageBarBack", {560, 44}, {0, -180, 0});
  AddImage(pageBarBack, "bar_back").raycastTarget = false;
  engine::GameObject& pageBar = UiObject(scene, pageBarBack, "bankPageBar", {1, 36}, {-272, 0, 0});
  pageBar.transform().localScale = {0, 1, 1};
  AddImage(UiObject(scene, pageBar, "bankPageBarFill", {544, 36}, {272, 0, 0}), "bar_fill").raycastTarget = false;
  controller.bankPageBar = &pageBar;
  engine::Text& pageCount = AddText(UiObject(scene, box, "textBankPageCount", {300, 80}, {0, -250, 0}), u"", 52);
  pageCount.bold = true;
  pageCount.color = kInk;
  controller.textBankPageCount = &pageCount;
  engine::GameObject& payout =
      ButtonObject(scene, box, "buttonBankPayout", "button_start", {380, 120}, {0, -390, 0});
  ButtonOf(payout).onClick.Add([&controller] { controller.TurnExtraWordsIntoCoins(); });
  engine::Text& payoutText = AddText(UiObject(scene, payout, "textBankPayout", {340, 100}), u"", 52);
  payoutText.bold = true;
  payoutText.color = kInk;
  controller.textBankPayout = &payoutText;
  controller.buttonBankPayout = &payout;
  engine::GameObject& close =
      ButtonObject(scene, box, "buttonClosePanelAdditionalWords", "button_close", {110, 110}, {340, 460, 0});
  ButtonOf(close).onClick.Add([&settings] { settings.ButtonClosePanelAdditionalWords(); });
  panel.SetActive(false);
  controller.panleAdditionalWords = &panel;
}

void BuildNotices(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage,
                  CreatWordsLevel& words, ButtonSetting& settings) {
  // The repeat notice opens below the coin counter, clear of the top bar.
  engine::GameObject& holder = UiObject(scene, levelPage, "panleMassegeHolder", {10, 10}, {0, 760, 0});
  engine::GameObject& notice = UiObject(scene, holder, "panleMassege", {460, 110});
  notice.transform().localScale = {0, 0, 1};
  words.panleMassege = &AddImage(notice, "word_label_bg");
  words.panleMassege->color = engine::Color::FromBytes(255, 236, 179);
  auto& noticeText =
      AddText(UiObject(scene, notice, "textMassege", {440, 100}), engine::ShapePersian(u"این واژه را یافته‌اید"), 40);
  noticeText.color = engine::Color::FromBytes(90, 45, 10);

  // The low-coin page: a shade and a box that opens by its height.
  engine::GameObject& shade = Shade(scene, canvas, "panleMassegeLowCoin");
  engine::GameObject& page = UiObject(scene, shade, "pageMassegeLowCoin", {760, 460}, {0, 80, 0});
  AddImage(page, "panel");
  page.transform().localScale = {1, 0, 1};
  AddText(UiObject(scene, page, "textMassegeLowCoin", {680, 160}, {0, 40, 0}),
          engine::ShapePersian(u"سکهٔ کافی ندارید"), 56);
  AddImage(UiObject(scene, page, "coinLowCoin", {90, 90}, {0, -110, 0}), "coin");
  engine::GameObject& close =
      ButtonObject(scene, page, "buttonCloseLowCoin", "button_close", {100, 100}, {320, 190, 0});
  ButtonOf(close).onClick.Add([&settings] { settings.ClosePanleMassegeLowCoin(); });
  shade.SetActive(false);
  settings.panleMassegeLowCoin = &shade;
  settings.pageMassegeLowCoin = &page;
}

}  // namespace

void BuildPlay(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage, PlayParts parts) {
  ContorllerLevel& controller = parts.controller;
  ScripteLinker& linker = parts.linker;

  auto& creator = scene.CreateObject("levelCreator").AddComponent<LevelCreator>();
  linker.levelCreator = &creator;
  // The settings and the tutorial belong to the shell; the play only needs
  // them present, so they are made here when nothing has made them yet.
  if (!linker.buttonSetting) linker.buttonSetting = &scene.CreateObject("buttonSetting").AddComponent<ButtonSetting>();
  ButtonSetting& settings = *linker.buttonSetting;
  if (!linker.tutorialGame) {
    auto& tutorial = scene.CreateObject("tutorialGame").AddComponent<TutorialGame>();
    tutorial.showTutorial = true;  // the first level takes touch from the start
    linker.tutorialGame = &tutorial;
  }

  BuildTray(scene, controller);
  linker.drawLineRenderer = controller.drawLineRenderer;

  engine::GameObject& hint = ButtonObject(scene, levelPage, "hintButton", "button_hint", {140, 140}, {450, -560, 0});
  ManagerSlot& board = parts.board;
  ButtonOf(hint).onClick.Add([&board] { board.HintShowLetter(u""); });
  settings.hintButton = &hint;
  // The price of one letter, on a tag at the button's foot.
  engine::GameObject& price = UiObject(scene, hint, "hintPrice", {128, 58}, {0, -68, 0});
  engine::Image& tag = AddImage(price, "word_label_bg");
  tag.color = kInk;
  tag.raycastTarget = false;
  AddImage(UiObject(scene, price, "hintPriceCoin", {46, 46}, {34, 0, 0}), "coin").raycastTarget = false;
  engine::Text& priceText = AddText(UiObject(scene, price, "textHintPrice", {72, 54}, {-16, 0, 0}), u"", 40);
  priceText.bold = true;
  priceText.color = kCream;
  parts.controller.textHintPrice = &priceText;
  // The chosen-cell hint above it: a press, then a press on a hidden cell
  // of the board; its own, higher price on its tag.
  engine::GameObject& cellHint =
      ButtonObject(scene, levelPage, "hintCellButton", "button_hint_cell", {140, 140}, {450, -360, 0});
  ButtonOf(cellHint).onClick.Add([&board] { board.HintChooseCell(); });
  board.hintCellButton = &cellHint;
  engine::GameObject& cellPrice = UiObject(scene, cellHint, "hintCellPrice", {128, 58}, {0, -68, 0});
  engine::Image& cellTag = AddImage(cellPrice, "word_label_bg");
  cellTag.color = kInk;
  cellTag.raycastTarget = false;
  AddImage(UiObject(scene, cellPrice, "hintCellPriceCoin", {46, 46}, {34, 0, 0}), "coin").raycastTarget = false;
  engine::Text& cellPriceText = AddText(UiObject(scene, cellPrice, "textCellHintPrice", {72, 54}, {-16, 0, 0}), u"", 40);
  cellPriceText.bold = true;
  cellPriceText.color = kCream;
  parts.controller.textCellHintPrice = &cellPriceText;
  // While a cell is being chosen, the word label's place asks for it.
  engine::GameObject& prompt = UiObject(scene, levelPage, "hintCellPrompt", {620, 110}, {0, -20, 0});
  engine::Image& promptBack = AddImage(prompt, "word_label_bg");
  promptBack.color = kCream;
  promptBack.raycastTarget = false;
  engine::Text& promptText =
      AddText(UiObject(scene, prompt, "textHintCellPrompt", {600, 100}), engine::ShapePersian(u"خانه‌ای از جدول را بزنید"), 44);
  promptText.color = kInk;
  prompt.SetActive(false);
  board.hintCellPrompt = &prompt;
  engine::GameObject& move = ButtonObject(scene, levelPage, "moveButton", "button_move", {140, 140}, {450, -760, 0});
  ButtonOf(move).onClick.Add([&controller] { controller.RotateLettersInScene(); });
  settings.moveButton = &move;

  BuildBank(scene, canvas, levelPage, controller, parts.words, settings);
  BuildNotices(scene, canvas, levelPage, parts.words, settings);

  if (!parts.flow.buttonLevel) {
    // The start button, while no main menu carries one.
    engine::GameObject& start =
        ButtonObject(scene, levelPage, "buttonLevel", "button_start", {440, 160}, {0, -560, 0});
    engine::GameObject& label = UiObject(scene, start, "textBtnStart", {400, 120});
    parts.flow.textBtnStart = &AddText(label, u"", 60);
    ManagerLevel& flow = parts.flow;
    ButtonOf(start).onClick.Add([&flow] { flow.OpenLevel(); });
    flow.buttonLevel = &start;
  }
}

}  // namespace scene_parts
