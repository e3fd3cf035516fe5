// The game shell's pieces of the scene: the level flow with its pages, the
// season setup, the clouds of the level transition, the bonus-coin flight of
// the win page and the final-level message.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/shell/AnimtionWin.h"
#include "game/shell/AudioGame.h"
#include "game/shell/ChangeSeason.h"
#include "game/shell/CloudManager.h"
#include "game/shell/SeasonGame.h"
#include "game/shell/ScrollSeasonGame.h"
#include "game/shell/Level.h"
#include "game/shell/ManagerLevel.h"
#include "game/shell/Rotate.h"
#include "game/shell/ScripteLinker.h"
#include "game/shell/SelectBackgruondeMainMune.h"
#include "game/wheel/WheelPanel.h"

namespace scene_parts {

namespace {

// The clouds cover the whole screen once they meet in the middle: six rows,
// coming in turn from the left and the right, each wider than the screen and
// overlapping the next, every other one mirrored and a little larger so that
// the cover does not read as one picture repeated; the top row reaches past
// the corners. Their layer is drawn above every other.
void BuildClouds(engine::Scene& scene, CloudManager& clouds) {
  engine::GameObject& layer = scene.CreateObject("canvasClouds");
  layer.AddComponent<engine::Canvas>().sortingOrder = 100;
  struct Place {
    float fromX, y;
    engine::Vec2 size;
    bool mirrored;
  };
  const Place places[] = {{-1700, 1000, {2300, 1200}, false}, {1700, 640, {1900, 1050}, true},
                          {-1700, 260, {2100, 1100}, false},  {1700, -120, {1900, 1050}, true},
                          {-1700, -500, {2100, 1100}, false}, {1700, -880, {2300, 1200}, true}};
  int i = 0;
  for (const Place& p : places) {
    engine::GameObject& cloud = UiObject(scene, layer, "cloud_" + std::to_string(i++), p.size, {p.fromX, p.y, 0});
    if (p.mirrored) cloud.transform().localScale = {-1, 1, 1};
    AddImage(cloud, "cloud").raycastTarget = false;
    clouds.clouds.push_back(&cloud);
  }
}

// The flight layer counts in world units at the world origin, so that the
// start markers' world x and y put the coin and the amount back in place.
void BuildCoinFlight(engine::Scene& scene, ContorllerLevel& controller, AnimtionWin& win, engine::GameObject& coinIcon) {
  engine::GameObject& winLayer = *controller.canvasWinPage;
  engine::GameObject& page = *controller.winPage;

  engine::GameObject& glow = UiObject(scene, page, "glowWin", {620, 620}, {0, 60, 0});
  AddImage(glow, "glow").raycastTarget = false;
  engine::GameObject& flip = UiObject(scene, page, "CoinFlib", {150, 150}, {-200, 60, 0});
  AddImage(flip, "coin").raycastTarget = false;
  flip.AddComponent<Rotate>();
  win.CoinFlib = &flip;

  win.posCoinStart = &UiObject(scene, page, "posCoinStart", {10, 10}, {-60, -110, 0});
  win.posScoreStart = &UiObject(scene, page, "posScoreStart", {10, 10}, {80, -110, 0});
  win.posCoinEnd = &UiObject(scene, coinIcon, "posCoinEnd", {10, 10});
  win.posScoreEnd = &UiObject(scene, coinIcon, "posScoreEnd", {10, 10}, {-120, -70, 0});

  engine::GameObject& flight = UiObject(scene, winLayer, "coinFlight", {1, 1});
  flight.transform().localScale = {engine::Canvas::kUnitsPerWorldUnit, engine::Canvas::kUnitsPerWorldUnit, 1};
  engine::GameObject& coin = UiObject(scene, flight, "bonusCoinin", {0.7f, 0.7f});
  AddImage(coin, "coin").raycastTarget = false;
  coin.transform().localScale = {0, 0, 0};
  coin.SetActive(false);
  win.bonusCoinin = &coin;
  engine::GameObject& amount = UiObject(scene, flight, "textNumberBonusCoin", {1.6f, 0.5f});
  auto& text = AddText(amount, u"", 0.42f);
  text.bold = true;
  text.color = engine::Color::FromBytes(255, 214, 64);
  amount.transform().localScale = {0, 0, 0};
  win.textNumberBonusCoin = &text;

  auto& sound = scene.CreateObject("audioBounsCoin", &win.gameObject()).AddComponent<engine::AudioSource>();
  sound.clip = engine::AudioClip{"coin"};
  win.audioBounsCoin = &sound;
}

void BuildFinalMessage(engine::Scene& scene, engine::GameObject& canvas, ManagerLevel& flow) {
  engine::GameObject& box = UiObject(scene, canvas, "massegeFinalLevel", {860, 620}, {0, 100, 0});
  AddImage(box, "panel");
  // Dark ink on the cream panel.
  const engine::Color ink = engine::Color::FromBytes(90, 45, 10);
  engine::Text& one = AddText(UiObject(scene, box, "textFinalLevelOne", {780, 110}, {0, 130, 0}),
                              engine::ShapePersian(u"آفرین!"), 84);
  one.bold = true;
  one.color = ink;
  AddText(UiObject(scene, box, "textFinalLevelTwo", {780, 90}, {0, 10, 0}),
          engine::ShapePersian(u"همهٔ مرحله‌ها را تمام کردی."), 54)
      .color = ink;
  AddText(UiObject(scene, box, "textFinalLevelThree", {780, 90}, {0, -80, 0}),
          engine::ShapePersian(u"مرحله‌های تازه در راه است."), 46)
      .color = ink;
  engine::GameObject& close = UiObject(scene, box, "buttonCloseFinalLevel", {110, 110}, {360, 260, 0});
  AddButton(close, "button_close").onClick.Add([&flow] { flow.ClosePageEndLevel(); });
  box.transform().localScale = {0, 0, 0};
  flow.massegeFinalLevel = &box;
}

}  // namespace

void BuildShell(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& levelPage,
                const MainMenuPage& menu, ShellParts parts) {
  ScripteLinker& linker = parts.linker;
  ContorllerLevel& controller = parts.controller;
  ManagerLevel& flow = parts.flow;

  // The season values are set after the controller's start-up, from the level
  // it has read at wake-up.
  auto& season = scene.CreateObject("changeSeason").AddComponent<ChangeSeason>();
  season.contorllerLevel = &controller;
  for (int i = 0; i < 5; ++i) season.spritesBackgroundBorad.emplace_back("board_season_" + std::to_string(i));
  if (engine::GameObject* back = levelPage.FindChild("boradGame/BackgroundBorad"))
    season.BackgroundBorad = back->GetComponent<engine::Image>();
  linker.scrollSeasonGame = menu.scrollSeasonGame;
  if (menu.scrollSeasonGame)
    for (SeasonGame* card : menu.scrollSeasonGame->seasons)
      if (card) {
        card->levelInPlay = &controller.levelNumber;
        card->levels = &controller.data;
      }
  if (linker.SelectBackgruondeMainMune) WireMainMenuBackgrounds(menu, *linker.SelectBackgruondeMainMune);
  linker.level = &scene.CreateObject("level").AddComponent<Level>();

  flow.buttonLevel = menu.buttonLevel;
  flow.textBtnStart = menu.textBtnStart;
  menu.startButton->onClick.Add([&flow] { flow.OpenLevel(); });
  flow.buttonCoinFree = menu.buttonCoinFree;
  engine::Scene* at = &scene;
  menu.coinFreeButton->onClick.Add([at] {
    engine::GameObject* panel = at->Find(wheel_panel::kPanelName);
    engine::GameObject* page = panel ? panel->FindChild(wheel_panel::kPageName) : nullptr;
    if (panel && page) wheel_panel::Open(*panel, *page);
  });
  flow.pageSelectLevel = menu.pageSelectLevel;
  flow.pageGameLevel = &levelPage;
  flow.boradGame = levelPage.FindChild("boradGame");
  flow.boradWords = levelPage.FindChild("boradGame/boradWords");
  flow.boradSlot = levelPage.FindChild("boradGame/boradWords/boradSlot");

  // The coin counter is seen on the menu and over the win page, where the
  // bonus coin lands on it.
  engine::GameObject* coins = controller.textScore ? controller.textScore->gameObject().parent() : nullptr;
  if (coins) coins->SetParent(&canvas);
  flow.canvesScroe = coins;

  engine::GameObject& contllerGame = UiObject(scene, levelPage, "contllerGame", {1080, 1920});
  contllerGame.SetActive(false);
  flow.contllerGame = &contllerGame;
  engine::GameObject& buttons = UiObject(scene, levelPage, "canvesButton", {1080, 1920});
  buttons.SetActive(false);
  flow.canvesButton = &buttons;
  // The tray's ring lives in the world with the letters.
  engine::GameObject* ring = controller.trayGame ? controller.trayGame->FindChild("trayBack") : nullptr;
  flow.trayLetter = ring ? ring : &scene.CreateObject("trayLetter");

  auto& clouds = scene.CreateObject("cloudManager").AddComponent<CloudManager>();
  BuildClouds(scene, clouds);
  flow.cloudManager = &clouds;

  if (controller.winPage && controller.canvasWinPage && linker.animtionWin) {
    engine::GameObject* icon = coins ? coins->FindChild("coinIcon") : nullptr;
    BuildCoinFlight(scene, controller, *linker.animtionWin, icon ? *icon : canvas);
  }
  // The win page's title reads on its light panel.
  if (controller.textNextLevel) {
    controller.textNextLevel->color = engine::Color::FromBytes(90, 45, 10);
    controller.textNextLevel->bold = true;
  }
  if (engine::GameObject* next = controller.winPage ? controller.winPage->FindChild("buttonNextLevel") : nullptr)
    if (auto* button = next->GetComponent<engine::Button>()) button->onClick.Add([&flow] { flow.NextLevel(); });

  BuildFinalMessage(scene, canvas, flow);

  // The menu is what the player sees first, with its music.
  levelPage.SetActive(false);
  if (linker.audioGame && linker.audioGame->audioSourceMainMeun) linker.audioGame->audioSourceMainMeun->playOnAwake = true;
}

}  // namespace scene_parts
