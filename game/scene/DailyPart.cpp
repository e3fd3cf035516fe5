// The daily puzzle's button and streak on the menu, and the calendar page
// of the month over it.
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/scene/SceneParts.h"
#include "game/shell/DailyPuzzle.h"
#include "game/shell/ManagerLevel.h"

namespace scene_parts {

namespace {

constexpr engine::Color kInk = engine::Color{0.35f, 0.16f, 0.04f, 1};
// The calendar's grid: seven days a row, Saturday on the right, the whole
// row inside the panel's dashed line.
constexpr float kCellStep = 112;
constexpr float kCellSize = 106;
constexpr float kFirstRowY = 255;
// The panel is drawn this much larger than its own units, so that a day's
// step comes to a fingertip's on a phone (112 x 1.2 > kThumbUnits).
constexpr float kCalendarScale = 1.2f;

}  // namespace

DailyPuzzle& BuildDaily(engine::Scene& scene, engine::GameObject& canvas, const MainMenuPage& menu,
                        ContorllerLevel& controller, ManagerLevel& flow) {
  auto& daily = scene.CreateObject("dailyPuzzle").AddComponent<DailyPuzzle>();
  daily.contorllerLevel = &controller;
  daily.managerLevel = &flow;
  engine::GameObject& page = *menu.pageSelectLevel;

  engine::GameObject& button = UiObject(scene, page, "buttonDaily", {540, 140}, {-95, -672, 0});
  AddButton(button, "button_plain").onClick.Add([&daily] { daily.PlayToday(); });
  auto& date = AddText(UiObject(scene, button, "textDailyDate", {500, 70}, {0, 24, 0}), u"", 46);
  date.bold = true;
  date.color = kInk;
  daily.buttonDaily = &button;
  daily.textDailyDate = &date;

  engine::GameObject& calendar = UiObject(scene, page, "buttonCalendar", {180, 140}, {290, -672, 0});
  AddButton(calendar, "button_plain").onClick.Add([&daily] { daily.OpenCalendar(); });
  auto& calendarLabel = AddText(UiObject(scene, calendar, "textButtonCalendar", {160, 110}, {0, 4, 0}),
                                engine::ShapePersian(u"تقویم"), 44);
  calendarLabel.bold = true;
  calendarLabel.color = kInk;
  daily.buttonCalendar = &calendar;

  // The streak, a second line on the button. The row stays clear of the
  // start button above it and the corner buttons below.
  auto& streak = AddText(UiObject(scene, button, "textDailyStreak", {500, 50}, {0, -26, 0}), u"", 34);
  streak.bold = true;
  streak.color = engine::Color::FromBytes(120, 50, 5);
  daily.textDailyStreak = &streak;

  // The calendar page: a shade that keeps the menu from the pointer, the
  // month's name, the weekdays, six weeks of days and the streak.
  engine::GameObject& shade = Shade(scene, canvas, "pageCalendar");
  daily.pageCalendar = &shade;
  engine::GameObject& panel = UiObject(scene, shade, "panelCalendar", {960, 1240}, {0, 0, 0});
  AddImage(panel, "panel");
  panel.transform().localScale = {kCalendarScale, kCalendarScale, 1};
  auto& month = AddText(UiObject(scene, panel, "textCalendarMonth", {700, 110}, {0, 480, 0}), u"", 76);
  month.bold = true;
  month.color = kInk;
  daily.textCalendarMonth = &month;
  for (int w = 0; w < 7; ++w) {
    const float x = 3 * kCellStep - w * kCellStep;
    auto& label = AddText(UiObject(scene, panel, "textWeekday_" + std::to_string(w), {100, 80}, {x, 370, 0}), u"", 44);
    label.bold = true;
    label.color = kInk;
    daily.weekdayLabels.push_back(&label);
  }
  for (int k = 0; k < 42; ++k) {
    const int row = k / 7, column = k % 7;
    const engine::Vec3 at{3 * kCellStep - column * kCellStep, kFirstRowY - row * kCellStep, 0};
    engine::GameObject& day = UiObject(scene, panel, "calendarDay_" + std::to_string(k), {kCellSize, kCellSize}, at);
    DailyPuzzle::DayCell cell;
    cell.object = &day;
    cell.button = &AddButton(day, "cell");
    // Each day takes the presses up to its neighbours', no further.
    cell.button->hitSize = {kCellStep, kCellStep};
    cell.back = day.GetComponent<engine::Image>();
    const size_t index = static_cast<size_t>(k);
    cell.button->onClick.Add([&daily, index] { daily.DayPressed(index); });
    cell.label = &AddText(UiObject(scene, day, "textCalendarDay_" + std::to_string(k), {90, 80}, {0, 2, 0}), u"", 46);
    engine::GameObject& mark = UiObject(scene, day, "calendarWon_" + std::to_string(k), {40, 40}, {36, -36, 0});
    AddImage(mark, "coin").raycastTarget = false;
    mark.SetActive(false);
    cell.mark = &mark;
    daily.cells.push_back(cell);
  }
  auto& record = AddText(UiObject(scene, panel, "textCalendarStreak", {800, 80}, {0, -470, 0}), u"", 46);
  record.bold = true;
  record.color = kInk;
  daily.textCalendarStreak = &record;
  ButtonOf(ButtonObject(scene, panel, "buttonCloseCalendar", "button_close", {130, 130}, {380, 540, 0}))
      .onClick.Add([&daily] { daily.CloseCalendar(); });
  shade.SetActive(false);

  // A day won: the menu's labels and the calendar follow.
  controller.onDayWon.Add([&daily](int64_t) { daily.Refresh(); });
  flow.onLeaveDay.Add([&daily] { daily.Refresh(); });
  return daily;
}

}  // namespace scene_parts
