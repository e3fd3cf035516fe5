// The main menu page: the landscapes behind it, the game's name, the season
// strip the player can drag, the start button with its label and the
// free-coin button. It is built before the level page so that the level page
// is drawn over it.
#include <climits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "game/scene/SceneParts.h"
#include "game/shell/AnimtoinBack.h"
#include "game/shell/ScrollSeasonGame.h"
#include "game/shell/SeasonGame.h"
#include "game/shell/SelectBackgruondeMainMune.h"

namespace scene_parts {

namespace {

constexpr int kSeasons = 5;
constexpr float kPageWidth = 560;
constexpr engine::Vec2 kCard{430, 605};
constexpr float kStripHeight = 660;

const char* const kBackgrounds[] = {"shahadari", "elgoli", "kandovan", "arasbaran", "hafeziyeh", "babak_castle"};

}  // namespace

MainMenuPage BuildMainMenu(engine::Scene& scene, engine::GameObject& canvas) {
  MainMenuPage menu;
  engine::GameObject& page = UiObject(scene, canvas, "pageSelectLevel", {1080, 1920});
  menu.pageSelectLevel = &page;

  // Only the first background is shown until the level decides otherwise.
  for (int i = 0; i < 6; ++i) {
    engine::GameObject& back = UiObject(scene, page, kBackgrounds[i], {1080, 1920});
    AddImage(back, kBackgrounds[i]).raycastTarget = false;
    back.AddComponent<AnimtoinBack>();
    back.SetActive(i == 0);
    menu.backgrounds[i] = &back;
  }

  engine::GameObject& title = UiObject(scene, page, "titleGame", {900, 200}, {0, 700, 0});
  auto& name = AddText(title, engine::ShapePersian(u"تیماسک"), 150);
  name.bold = true;
  name.color = engine::Color::FromBytes(255, 250, 235);

  // The season strip: a viewport the width of the screen, its content one
  // page per season, with half a viewport's slack at both ends so that every
  // page can come to the middle.
  engine::GameObject& strip = UiObject(scene, page, "seasonStrip", {1080, kStripHeight}, {0, 140, 0});
  engine::GameObject& content = UiObject(
      scene, strip, "scrollSeasonGame", {kSeasons * kPageWidth + (1080 - kPageWidth), kStripHeight});
  auto& seasons = content.AddComponent<ScrollSeasonGame>();
  for (int i = 0; i < kSeasons; ++i) {
    // Right to left: the first season on the right, the next to its left.
    const float x = (kSeasons - 1) * kPageWidth / 2 - i * kPageWidth;
    engine::GameObject& season = UiObject(scene, content, "season_" + std::to_string(i), {kPageWidth, kStripHeight},
                                          {x, 0, 0});
    auto& card = season.AddComponent<SeasonGame>();
    // A hundred levels a season; the last runs on to the end of the pack.
    card.firstLevel = i * 100;
    card.lastLevel = i + 1 == kSeasons ? INT32_MAX : i * 100 + 99;
    seasons.seasons.push_back(&card);
    AddImage(UiObject(scene, season, "season_card_" + std::to_string(i), kCard), "season_card_" + std::to_string(i))
        .raycastTarget = false;
    auto& label = AddText(UiObject(scene, season, "seasonTitle_" + std::to_string(i), {400, 90}, {0, 220, 0}),
                          engine::ShapePersian(u"فصل " + engine::ToPersianDigits(i + 1LL)), 64);
    label.bold = true;
    label.color = engine::Color::FromBytes(70, 50, 30);
    card.levelsLabel = &AddText(UiObject(scene, season, "seasonLevels_" + std::to_string(i), {400, 70}, {0, 150, 0}), u"", 40);
    card.levelsLabel->color = engine::Color::FromBytes(90, 60, 30);
    card.progressLabel =
        &AddText(UiObject(scene, season, "seasonProgress_" + std::to_string(i), {400, 70}, {0, 90, 0}), u"", 44);
    card.progressLabel->bold = true;
    card.progressLabel->color = engine::Color::FromBytes(20, 110, 100);
  }
  engine::GameObject& bar = UiObject(scene, page, "scrollbar", {420, 14}, {0, -215, 0});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.size = 1.f / kSeasons;
  // Where the strip is, one dot a season, the first on the right as the
  // cards are.
  constexpr float kDotStep = 64;
  seasons.dotOn = engine::PictureRef{"wheel_light_on"};
  seasons.dotOff = engine::PictureRef{"wheel_light_off"};
  for (int i = 0; i < kSeasons; ++i) {
    const float x = (kSeasons - 1) * kDotStep / 2 - i * kDotStep;
    engine::GameObject& dot = UiObject(scene, bar, "seasonDot_" + std::to_string(i), {46, 46}, {x, 0, 0});
    engine::Image& image = AddImage(dot, i == 0 ? "wheel_light_on" : "wheel_light_off");
    image.raycastTarget = false;
    seasons.pageDots.push_back(&image);
  }
  seasons.scrollbar = &scrollbar;
  auto& view = strip.AddComponent<engine::ScrollRect>();
  view.content = &content;
  view.horizontalScrollbar = &scrollbar;
  view.rightToLeft = true;
  menu.scrollSeasonGame = &seasons;

  engine::GameObject& start = UiObject(scene, page, "buttonLevel", {640, 220}, {0, -470, 0});
  menu.startButton = &AddButton(start, "button_start");
  auto& label = AddText(UiObject(scene, start, "textBtnStart", {560, 150}, {0, 6, 0}), u"", 84);
  label.bold = true;
  label.color = engine::Color::FromBytes(90, 40, 10);
  menu.buttonLevel = &start;
  menu.textBtnStart = &label;

  engine::GameObject& coinFree = UiObject(scene, page, "buttonCoinFree", {170, 170}, {-400, 840, 0});
  menu.coinFreeButton = &AddButton(coinFree, "button_wheel");
  menu.buttonCoinFree = &coinFree;
  return menu;
}

void WireMainMenuBackgrounds(const MainMenuPage& menu, SelectBackgruondeMainMune& chooser) {
  chooser.shahadari = menu.backgrounds[0];
  chooser.elgoli = menu.backgrounds[1];
  chooser.kandovan = menu.backgrounds[2];
  chooser.arasbaran = menu.backgrounds[3];
  chooser.hafeziyeh = menu.backgrounds[4];
  chooser.babak_castle = menu.backgrounds[5];
}

}  // namespace scene_parts
