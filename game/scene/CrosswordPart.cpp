/*
 * Builds the crossword page, switched off, and wires up the objects that run it. The levels are
 * read from a file first, because the controller works on them in place and the number of clue
 * lines is counted from them. A key press goes to the keyboard object, which is linked to the
 * controller and the word finder. The grid view is linked to those same two and to the texts it
 * shows. When the controller reports a crossword solved, the celebration card opens. These working
 * objects are made outside the page, so switching the page off does not switch them off.
 */
#include <algorithm>
#include <exception>
#include <iterator>


#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/gfx/Renderers.h"
#include "game/crossword/ContorllerCrossWords.h"
#include "game/crossword/CorrectWordFinder.h"
#include "game/crossword/CrosswordAsset.h"
#include "game/crossword/CrosswordCelebration.h"
#include "game/crossword/CrosswordCell.h"
#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/InformtiomLevel.h"
#include "game/crossword/JsonHandler.h"
#include "game/crossword/Keyboard.h"
#include "game/crossword/LongPress.h"
#include "game/data/DeepCopyHelper.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ServicesPart.h"
#include "game/services/ServicePages.h"

namespace scene_parts {
namespace {

// The page from the top: the title bar, the grid with the pager buttons
// beside it, the typed word, the clues in two columns and the keyboard.
constexpr float kCell = CrosswordCell::kSize, kCellGap = 4;
// Heights are the centres of the parts, measured upwards from the middle of the 1920-unit page.
constexpr float kGridY = 437;
constexpr float kTypedY = 36;
// These fit closely between their neighbours. The typed word's box, 88 high about 36, ends at -8,
// which is 10 above the clues. The keyboard, 340 high about -724, begins at -554, which is 6 below
// them. Moving one of them means checking the others.
constexpr float kCluesTop = -18, kCluesBottom = -548;
constexpr float kKeyboardY = -724;

// The on-screen keyboard's rows, left to right as on a Persian keyboard.
const char16_t* const kKeyRows[] = {
    u"ضصثقفغعهخحجچ",
    u"شسیبلاتنمکگئ",
    u"ظطژزرذدپوآ",
};

// Names a key by its letter's code in four hex digits, highest first, so that object names stay
// plain ASCII: U+0622 gives "key_0622".
std::string KeyName(char16_t letter) {
  static const char* kHex = "0123456789ABCDEF";
  std::string name = "key_";
  for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(letter >> shift) & 0xF];
  return name;
}

// Fills the levels object in place, so pointers to it stay good. When there is no file, or reading
// it throws, the object keeps what it held and the page is still built, with the reason in the
// log.
void LoadLevels(InformtionCrosswordLevel& into, const std::string& path) {
  try {
    if (auto loaded = JsonHandler::LoadFromJson(path)) {
      into = std::move(*loaded);
    } else {
      engine::Log::Warning("crossword levels: no file " + path + "; the crossword has no levels");
    }
  } catch (const std::exception& e) {
    // The main game does not need the crossword: it carries on without it.
    engine::Log::Error(std::string("crossword levels not loaded: ") + e.what());
  }
}

// Lays the rows out from the top down, each centred on its own width. The buttons keep a reference
// to the keyboard, so it must live as long as they do.
void BuildKeyboard(engine::Scene& scene, engine::GameObject& page, Keyboard& keyboard) {
  engine::GameObject& keys = UiObject(scene, page, "keyboard", {1080, 340}, {0, kKeyboardY, 0});
  constexpr float kKeyW = 80, kKeyH = 100, kGap = 8, kRowGap = 12;
  constexpr float kDeleteW = 150;
  float y = kKeyH + kRowGap;
  for (const char16_t* row : kKeyRows) {
    // One key is made for each UTF-16 unit, so a letter added to the rows must be a single unit,
    // not a base letter with a combining mark.
    const std::u16string letters(row);
    const bool last = row == kKeyRows[std::size(kKeyRows) - 1];
    // A row of n keys has n - 1 gaps; the last row also makes room for the delete key and one gap.
    // Twelve keys take 12 * 80 + 11 * 8 = 1048 of the 1080 units, so a thirteenth would not fit.
    const float width = letters.size() * kKeyW + (letters.size() - 1) * kGap + (last ? kDeleteW + kGap : 0);
    // The centre of the first key. In the last row it is pushed right past the delete key: with
    // ten keys the row is 1030 wide, and the first centre is -515 + 40 + 158 = -317.
    float x = -width / 2 + kKeyW / 2 + (last ? kDeleteW + kGap : 0);
    for (char16_t letter : letters) {
      engine::GameObject& key = UiObject(scene, keys, KeyName(letter), {kKeyW, kKeyH}, {x, y, 0});
      AddImage(key, "key");
      engine::Text& label =
          AddText(UiObject(scene, key, "label", {kKeyW, kKeyH}), engine::ShapePersian(std::u16string(1, letter)), 54);
      label.color = engine::Color::Black();
      label.font = CrosswordCell::kFont;  // a key's letter as its cell will show it
      const std::u16string text(1, letter);
      // The letter is captured by value because the press comes long after this loop has ended.
      // The keyboard gets the plain letter; only the label is shaped.
      key.AddComponent<engine::Button>().onClick.Add([&keyboard, text] { keyboard.AddLetter(text); });
      x += kKeyW + kGap;
    }
    y -= kKeyH + kRowGap;
  }
  // Delete sits at the end of the last row, on the left.
  const float lastWidth = std::u16string(kKeyRows[std::size(kKeyRows) - 1]).size() * (kKeyW + kGap) + kDeleteW;
  // The loop has left y one step below the last row, so a step is added back: -224 + 112 = -112.
  // With lastWidth 1030 the key is centred at -440 and ends at -365, one gap short of the first
  // letter's left edge at -357.
  engine::GameObject& del =
      UiObject(scene, keys, "keyBackspace", {kDeleteW, kKeyH}, {-lastWidth / 2 + kDeleteW / 2, y + kKeyH + kRowGap, 0});
  AddImage(del, "key");
  AddText(UiObject(scene, del, "label", {kDeleteW, kKeyH}), engine::ShapePersian(u"حذف"), 44).color =
      engine::Color::Black();
  del.AddComponent<engine::Button>().onClick.Add([&keyboard] { keyboard.Backspace(); });
  // Held down, it takes the whole typed text away at once.
  del.AddComponent<LongPress>().onLongPress.Add([&keyboard] { keyboard.Clear(); });
}

// The card over the page when a crossword is solved: stars, the crossword's
// number, the coins it paid and the coins in hand; its button closes it.
CrosswordCelebration& BuildCelebration(engine::Scene& scene, engine::GameObject& page) {
  // The component sits on an object of its own, not on the panel, so it stays active while the
  // panel is hidden.
  auto& celebration = scene.CreateObject("crosswordCelebration").AddComponent<CrosswordCelebration>();
  engine::GameObject& shade = UiObject(scene, page, "panelCrosswordSolved", {1080, 1920});
  shade.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
  // Stars burst from behind the card, out over the page around it.
  engine::GameObject& stars = UiObject(scene, shade, "starsCrosswordSolved", {10, 10}, {0, 120, 0});
  auto& burst = stars.AddComponent<engine::ParticleEffect>();
  burst.sprite = engine::PictureRef{"particle"};
  burst.burstCount = 70;
  burst.speed = 5.5f;
  burst.lifetime = 1.6f;
  burst.startSize = 0.32f;
  burst.gravity = -2.5f;
  burst.startColor = engine::Color{1, 0.86f, 0.35f, 1};
  // The end colour has no alpha, so the stars fade out instead of vanishing at once.
  burst.endColor = engine::Color{1, 0.6f, 0.2f, 0};
  engine::GameObject& card = UiObject(scene, shade, "cardCrosswordSolved", {820, 820}, {0, 80, 0});
  AddImage(card, "panel");
  engine::Text& title = AddText(UiObject(scene, card, "titleCrosswordSolved", {700, 130}, {0, 270, 0}),
                                engine::ShapePersian(u"آفرین!"), 96);
  title.bold = true;
  title.color = engine::Color{0.45f, 0.2f, 0.1f, 1};
  engine::Text& message = AddText(UiObject(scene, card, "textCrosswordSolved", {700, 90}, {0, 150, 0}), u"", 56);
  message.color = engine::Color{0.1f, 0.25f, 0.3f, 1};
  // The reward beside a coin.
  UiObject(scene, card, "coinCrosswordReward", {120, 120}, {130, 20, 0}).AddComponent<engine::Image>().sprite =
      engine::PictureRef{"coin"};
  engine::Text& reward = AddText(UiObject(scene, card, "rewardCrosswordSolved", {260, 120}, {-50, 20, 0}), u"", 84);
  reward.bold = true;
  reward.color = engine::Color{0.75f, 0.45f, 0.05f, 1};
  // The coins in hand, the reward counted in.
  engine::Text& coins = AddText(UiObject(scene, card, "coinsCrosswordSolved", {700, 70}, {0, -100, 0}), u"", 46);
  coins.color = engine::Color{0.1f, 0.25f, 0.3f, 1};
  engine::GameObject& close = UiObject(scene, card, "buttonCloseCrosswordSolved", {420, 130}, {0, -250, 0});
  AddButton(close, "button_plain").onClick.Add([&celebration] { celebration.Close(); });
  AddText(UiObject(scene, close, "label", {420, 130}), engine::ShapePersian(u"ادامه"), 52).color =
      engine::Color::White();

  // The texts left empty above are reached through these pointers, so the card's parts must not be
  // destroyed before the component.
  celebration.panel = &shade;
  celebration.card = &card;
  celebration.messageText = &message;
  celebration.rewardText = &reward;
  celebration.coinsText = &coins;
  celebration.particles = &burst;
  shade.SetActive(false);
  return celebration;
}

}  // namespace

// Returns the page so that the caller can show it. The back button keeps a reference to the
// service pages, which must outlive it.
engine::GameObject& BuildCrosswordPage(engine::Scene& scene, engine::GameObject& canvas, ServicePages& pages,
                                       const std::string& crosswordsPath) {
  auto& asset = scene.CreateObject("informtionCrosswordLevel").AddComponent<CrosswordAsset>();
  // This has to come before the clue lines are counted below: with the levels still empty, both
  // columns would get a title and no lines.
  LoadLevels(*asset.levels, crosswordsPath);
  // The asset owns the levels. This object and the controller hold plain pointers to the same
  // ones, so a change made through one is seen by the other.
  scene.CreateObject("informtiomLevel").AddComponent<InformtiomLevel>().crosswordLevel = asset.levels.get();
  scene.CreateObject("deepCopyHelper").AddComponent<DeepCopyHelper>();

  engine::GameObject& page = UiObject(scene, canvas, "pageCrossword", {1080, 1920});
  page.AddComponent<engine::Image>().color = engine::Color{0.93f, 0.89f, 0.8f, 1};
  auto& back = UiObject(scene, page, "buttonBackCrossword", {130, 130}, {-440, 860, 0});
  AddButton(back, "button_back").onClick.Add([&pages] { pages.CloseCrossword(); });
  engine::Text& title =
      AddText(UiObject(scene, page, "titleCrossword", {500, 120}, {0, 860, 0}), engine::ShapePersian(u"جدول"), 72);
  title.color = engine::Color::Black();
  engine::Text& counter = AddText(UiObject(scene, page, "foundCounter", {220, 100}, {400, 860, 0}), u"", 48);
  counter.color = engine::Color::Black();

  // The cell template: an unlit cell with an empty letter and an empty clue
  // number; lit cells turn white.
  engine::GameObject& prefab = CrosswordCell::Build(scene, page, "cellPrefab");
  // The template hangs under the page and not under the table, where the grid layout would take it
  // for a cell.
  prefab.SetActive(false);

  // Sized to hold the cells exactly: n cells in a line have n - 1 gaps between them, the same gap
  // the grid layout below uses.
  engine::GameObject& table = UiObject(
      scene, page, "table",
      {ContorllerCrossWords::kColumns * kCell + (ContorllerCrossWords::kColumns - 1) * kCellGap,
       ContorllerCrossWords::kRows * kCell + (ContorllerCrossWords::kRows - 1) * kCellGap},
      {0, kGridY, 0});
  auto& grid = table.AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {kCell, kCell};
  grid.spacing = {kCellGap, kCellGap};
  grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = ContorllerCrossWords::kColumns;
  // Persian reads from the right: cell 0 is the top right one.
  grid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;

  auto& controller = scene.CreateObject("contorllerCrossWords").AddComponent<ContorllerCrossWords>();
  controller.informtionCrosswordLevel = asset.levels.get();
  controller.cellPrefab = &prefab;
  controller.table = &table;
  controller.levelNumber = 0;

  auto& finder = scene.CreateObject("correctWordFinder").AddComponent<CorrectWordFinder>();
  finder.ContorllerCrossWords = &controller;

  auto& keyboard = scene.CreateObject("keyboardCrossword").AddComponent<Keyboard>();
  keyboard.contorllerCrossWords = &controller;
  keyboard.correctWordFinder = &finder;
  engine::GameObject& typed = UiObject(scene, page, "inputWords", {700, 88}, {0, kTypedY, 0});
  AddImage(typed, "button_plain");
  keyboard.inputWords = &AddText(UiObject(scene, typed, "text", {660, 80}), u"", 56);
  keyboard.inputWords->color = engine::Color::Black();
  BuildKeyboard(scene, page, keyboard);

  // Made before the clue columns, which take their font size from it and store their lines in it.
  auto& view = scene.CreateObject("crosswordGridView").AddComponent<CrosswordGridView>();
  view.contorllerCrossWords = &controller;
  view.correctWordFinder = &finder;
  view.counterText = &counter;
  view.titleText = &title;

  // The clues of the crossword shown: across on the right (Persian reads
  // from the right), down on the left, each under its title, as many lines
  // as the crossword with the most words that way needs.
  size_t acrossLines = 0, downLines = 0;
  // Each direction takes its own maximum. With one crossword of 5 across and 3 down and another of
  // 2 across and 6 down, 5 and 6 lines are made. The lines are made only once, so turning to
  // another crossword needs no new objects.
  for (const auto& level : asset.levels->dataCrosswordLevels) {
    if (!level) continue;
    size_t a = 0, d = 0;
    for (const auto& e : CrosswordGridView::Entries(*level)) (e.across ? a : d) += 1;
    acrossLines = std::max(acrossLines, a);
    downLines = std::max(downLines, d);
  }
  constexpr float kColumnW = CrosswordGridView::kClueColumnWidth, kColumnGap = 40;
  // From -18 down to -548 is 530 units. The block is placed by its centre, the mean of the two,
  // -283.
  const float columnH = kCluesTop - kCluesBottom;
  engine::GameObject& clues =
      UiObject(scene, page, "questions", {2 * kColumnW + kColumnGap, columnH}, {0, (kCluesTop + kCluesBottom) / 2, 0});
  // Builds one column and records its area, title and lines in the view. The lines start empty,
  // and their order in the list is their order from the top.
  auto column = [&](CrosswordGridView::ClueColumn& into, const char* name, const char16_t* title, float x,
                    const char* lineName, size_t lines) {
    engine::GameObject& area = UiObject(scene, clues, name, {kColumnW, columnH}, {x, 0, 0});
    auto& stack = area.AddComponent<engine::VerticalLayoutGroup>();
    stack.childAlignment = engine::TextAnchor::UpperRight;
    into.area = &area;
    into.title = &AddText(UiObject(scene, area, std::string(name) + "Title", {kColumnW, 58}),
                          engine::ShapePersian(title), 40);
    into.title->bold = true;
    into.title->alignment = engine::TextAnchor::MiddleRight;
    into.title->color = engine::Color{0.45f, 0.2f, 0.1f, 1};
    for (size_t i = 0; i < lines; ++i) {
      engine::Text& line =
          AddText(UiObject(scene, area, lineName + std::to_string(i), {kColumnW, 58}), u"", view.clueFontSize);
      line.alignment = engine::TextAnchor::UpperRight;
      line.wrap = true;
      line.color = engine::Color::Black();
      into.lines.push_back(&line);
    }
  };
  // Centres at plus and minus half of a column and a gap leave the 40 units between the columns
  // and make the outer edges meet those of the block.
  column(view.across, "cluesAcross", u"افقی", (kColumnW + kColumnGap) / 2, "clueAcross", acrossLines);
  column(view.down, "cluesDown", u"عمودی", -(kColumnW + kColumnGap) / 2, "clueDown", downLines);

  // Beside the grid: the next crossword on the left (Persian reads from the
  // right), the one before on the right. The typed text starts afresh.
  auto pager = [&](const char* name, const char16_t* label, float x, bool next) -> engine::Button& {
    engine::GameObject& button = UiObject(scene, page, name, {150, 110}, {x, kGridY, 0});
    engine::Button& b = AddButton(button, "button_plain");
    AddText(UiObject(scene, button, "label", {150, 110}), engine::ShapePersian(label), 40).color =
        engine::Color::Black();
    // The direction is captured by value, since it is a parameter that is gone when the button is
    // pressed. Clearing comes after the turn, so letters typed for one crossword are not carried
    // into the next.
    b.onClick.Add([&controller, &keyboard, next] {
      if (next)
        controller.NextLevel();
      else
        controller.PreviousLevel();
      keyboard.Clear();
    });
    return b;
  };
  view.nextButton = &pager("buttonNextCrossword", u"بعدی", -430, true);
  view.previousButton = &pager("buttonPreviousCrossword", u"قبلی", 430, false);

  // Added after the page's other parts so that the shade and the card lie over the grid, the clues
  // and the keyboard.
  CrosswordCelebration& celebration = BuildCelebration(scene, page);
  // The level and the coins are handed on just as the controller reports them; nothing is worked
  // out here.
  controller.onCrosswordSolved.Add([&celebration](int32_t level, int32_t coins) { celebration.Show(level, coins); });

  page.SetActive(false);
  return page;
}

}  // namespace scene_parts
