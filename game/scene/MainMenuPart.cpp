// The main menu page: the landscapes behind it, the game's name, the season
// strip the player can drag, the start button with its label and the
// free-coin button. It is built before the level page so that the level page
// is drawn over it.
#include <limits>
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
#include "game/shell/ChangeSeason.h"
#include "game/shell/ScrollSeasonGame.h"
#include "game/shell/SeasonGame.h"
#include "game/shell/SelectBackgruondeMainMune.h"

namespace scene_parts {

namespace {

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
  // page can come to the middle. One card for each season of the table that
  // sets the seasons' values.
  const int seasonCount = SeasonCount();
  engine::GameObject& strip = UiObject(scene, page, "seasonStrip", {1080, kStripHeight}, {0, 140, 0});
  engine::GameObject& content = UiObject(
      scene, strip, "scrollSeasonGame", {seasonCount * kPageWidth + (1080 - kPageWidth), kStripHeight});
  auto& seasons = content.AddComponent<ScrollSeasonGame>();
  for (int i = 0; i < seasonCount; ++i) {
    // Right to left: the first season on the right, the next to its left.
    const float x = (seasonCount - 1) * kPageWidth / 2 - i * kPageWidth;
    engine::GameObject& season = UiObject(scene, content, "season_" + std::to_string(i), {kPageWidth, kStripHeight},
                                          {x, 0, 0});
    auto& card = season.AddComponent<SeasonGame>();
    const SeasonLevels levels = LevelsOfSeason(i).value_or(SeasonLevels{});
    card.firstLevel = levels.first;
    // The last season holds every level after its first, to the pack's end
    // (its rewards stay those of its first thousand levels).
    card.lastLevel = i + 1 == seasonCount ? std::numeric_limits<int32_t>::max() : levels.last;
    seasons.seasons.push_back(&card);
    // The card itself takes the tap; the strip tells a tap from a drag.
    engine::GameObject& picture = UiObject(scene, season, "season_card_" + std::to_string(i), kCard);
    AddButton(picture, "season_card_" + std::to_string(i)).onClick.Add([&seasons, &card] { seasons.CardPressed(card); });
    card.cardImage = picture.GetComponent<engine::Image>();
    card.lightInk = i == 4;  // the fifth picture is a night sky
    // The card's colours follow whether the season is open (SeasonGame).
    card.titleLabel = &AddText(UiObject(scene, season, "seasonTitle_" + std::to_string(i), {400, 90}, {0, 220, 0}),
                               engine::ShapePersian(u"فصل " + engine::ToPersianDigits(i + 1LL)), 64);
    card.titleLabel->bold = true;
    card.levelsLabel = &AddText(UiObject(scene, season, "seasonLevels_" + std::to_string(i), {400, 70}, {0, 150, 0}), u"", 40);
    card.progressLabel =
        &AddText(UiObject(scene, season, "seasonProgress_" + std::to_string(i), {400, 70}, {0, 90, 0}), u"", 44);
    card.progressLabel->bold = true;
    // The lock sits in the card's sky, under its words and above its land.
    engine::GameObject& lock = UiObject(scene, season, "seasonLock_" + std::to_string(i), {130, 150}, {0, -55, 0});
    AddImage(lock, "season_lock").raycastTarget = false;
    lock.SetActive(false);
    card.lockSign = &lock;
    engine::GameObject& note = UiObject(scene, season, "seasonNote_" + std::to_string(i), {410, 96}, {0, -205, 0});
    card.noteBack = &AddImage(note, "season_note");
    card.noteBack->raycastTarget = false;
    card.noteText = &AddText(UiObject(scene, note, "seasonNoteText_" + std::to_string(i), {380, 80}, {0, 2, 0}), u"", 36);
    card.noteText->bold = true;
    note.SetActive(false);
    card.note = &note;
  }
  engine::GameObject& bar = UiObject(scene, page, "scrollbar", {420, 14}, {0, -215, 0});
  auto& scrollbar = bar.AddComponent<engine::Scrollbar>();
  scrollbar.size = 1.f / seasonCount;
  // Where the strip is, one dot a season, the first on the right as the
  // cards are.
  constexpr float kDotStep = 64;
  seasons.dotOn = engine::PictureRef{"wheel_light_on"};
  seasons.dotOff = engine::PictureRef{"wheel_light_off"};
  for (int i = 0; i < seasonCount; ++i) {
    const float x = (seasonCount - 1) * kDotStep / 2 - i * kDotStep;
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
