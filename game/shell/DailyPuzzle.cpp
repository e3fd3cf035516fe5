/*
 * Keeps the menu's daily button, streak label and month grid in step with the clock and with the
 * won days in the controller's progress. Update compares the day, streak and level with those last
 * drawn and calls Refresh when one differs; Refresh redraws the labels and, while the calendar is
 * open, the grid. FillCalendar stores a day number and a month flag in the cells, and DayPressed
 * relies on them, so the grid must be filled before a press can open anything. Boards are opened
 * through the level manager, after the calendar is closed.
 */
#include "game/shell/DailyPuzzle.h"

#include <stdexcept>

#include "engine/calendar/PersianCalendar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/play/ContorllerLevel.h"
#include "game/shell/ManagerLevel.h"

namespace {

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

// The date as a player reads it ("۴ دی"); a clock outside the calendar's
// years shows the day number rather than stopping the game.
std::u16string DayText(int64_t day) {
  try {
    return engine::PersianCalendar::DayAndMonth(day);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("daily puzzle: ") + e.what());
    return engine::ToPersianDigits(static_cast<long long>(day));
  }
}

constexpr engine::Color kInk = engine::Color{0.35f, 0.16f, 0.04f, 1};
// The same ink at 35% opacity, for days still to come.
constexpr engine::Color kFaint = engine::Color{0.35f, 0.16f, 0.04f, 0.35f};
constexpr engine::Color kWonInk = engine::Color{1, 1, 1, 1};

}  // namespace

void DailyPuzzle::Start() { Refresh(); }

void DailyPuzzle::Update() {
  const ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  const int64_t today = ContorllerLevel::Today();
  const int32_t streak = controller->progress.daily.StreakOn(today);
  if (today != shownDay_ || streak != shownStreak_ || controller->levelNumber != shownLevel_) Refresh();
}

void DailyPuzzle::Refresh() {
  const ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  const int64_t today = ContorllerLevel::Today();
  const int32_t streak = controller->progress.daily.StreakOn(today);
  // Remembered on every redraw, so Update stays quiet until one of the three changes. The header's
  // starting values, such as a streak of -1, stand for nothing drawn yet.
  shownDay_ = today;
  shownStreak_ = streak;
  shownLevel_ = controller->levelNumber;
  // Once the first level (the tutorial's) is behind the player, and only
  // with a daily set beside the pack.
  const bool offered = controller->HasDailyBoards() && controller->levelNumber >= 1;
  Show(buttonDaily, offered);
  Show(buttonCalendar, offered);
  const bool wonToday = controller->progress.daily.Won(today);
  if (textDailyDate)
    textDailyDate->text = engine::ShapePersian(wonToday ? u"معمای " + DayText(today) + u" حل شد" : u"معمای روز " + DayText(today));
  if (textDailyStreak) {
    textDailyStreak->text =
        streak > 0 ? engine::ShapePersian(engine::ToPersianDigits(streak) + u" روز پیاپی") : std::u16string();
    Show(&textDailyStreak->gameObject(), streak > 0);
  }
  // A closed grid is left as it is, because OpenCalendar fills it again when it is shown.
  if (pageCalendar && pageCalendar->activeSelf()) FillCalendar();
}

void DailyPuzzle::PlayToday() {
  ContorllerLevel* controller = contorllerLevel;
  if (!controller || !managerLevel || !controller->HasDailyBoards()) return;
  // Today's board won: the month's calendar shows what is left to play.
  if (controller->progress.daily.Won(ContorllerLevel::Today())) {
    OpenCalendar();
    return;
  }
  // Closed first, so that the page is not left lying over the board.
  CloseCalendar();
  managerLevel->OpenDay(ContorllerLevel::Today());
}

void DailyPuzzle::OpenCalendar() {
  Show(pageCalendar, true);
  FillCalendar();
}

void DailyPuzzle::CloseCalendar() { Show(pageCalendar, false); }

void DailyPuzzle::DayPressed(size_t k) {
  if (k >= cells.size() || !contorllerLevel || !managerLevel) return;
  const DayCell& cell = cells[k];
  const int64_t today = ContorllerLevel::Today();
  // Repeats the test that set the button's interactable flag, but against the clock and the record
  // at the moment of the press, which may have moved on since the grid was drawn.
  if (!cell.inMonth || cell.day > today || contorllerLevel->progress.daily.Won(cell.day)) return;
  CloseCalendar();
  managerLevel->OpenDay(cell.day);
}

void DailyPuzzle::FillCalendar() {
  const ContorllerLevel* controller = contorllerLevel;
  if (!controller) return;
  const int64_t today = ContorllerLevel::Today();
  engine::PersianDate date;
  int64_t first = 0;
  int days = 0;
  try {
    date = engine::PersianCalendar::Of(today);
    // Day numbers run on without gaps, so the month's start is found by subtraction: if today is
    // number 1000 and the 12th, the first is 1000 - 11 = 989.
    first = today - (date.day - 1);
    days = engine::PersianCalendar::DaysInMonth(date.year, date.month);
    if (textCalendarMonth)
      textCalendarMonth->text = engine::ShapePersian(engine::PersianCalendar::MonthName(date.month) + u" " +
                                                     engine::PersianCalendar::Digits(date.year));
    for (size_t w = 0; w < weekdayLabels.size() && w < 7; ++w)
      if (weekdayLabels[w])
        weekdayLabels[w]->text = engine::ShapePersian(engine::PersianCalendar::WeekdayInitial(static_cast<int>(w)));
  } catch (const std::exception& e) {
    // Leaves before the loop over the cells, which keep the days and flags they had.
    engine::Log::Warning(std::string("daily calendar: ") + e.what());
    return;
  }
  // The grid starts on the Saturday on or before the month's first day.
  const int lead = engine::PersianCalendar::Of(first).weekday;
  const auto& record = controller->progress.daily;
  for (size_t k = 0; k < cells.size(); ++k) {
    DayCell& cell = cells[k];
    // With two lead cells, cell 2 is offset 0, the month's first day, and cell 1 is -1 and hidden.
    // In a month of 30 days the last one shown is cell 31.
    const int offset = static_cast<int>(k) - lead;
    cell.inMonth = offset >= 0 && offset < days;
    // Set for hidden cells too, where it names a day of a neighbouring month; inMonth is what
    // keeps DayPressed and WriteState from using it.
    cell.day = first + offset;
    Show(cell.object, cell.inMonth);
    if (!cell.inMonth) continue;
    const bool won = record.Won(cell.day);
    const bool isToday = cell.day == today;
    const bool playable = cell.day <= today && !won;
    if (cell.label) {
      cell.label->text = engine::ToPersianDigits(offset + 1LL);
      // The order matters: a won day takes the won ink first, then days after today are faint, and
      // what remains is today or an open past day.
      cell.label->color = won ? kWonInk : cell.day > today ? kFaint : kInk;
      cell.label->bold = isToday;
    }
    if (cell.back) {
      cell.back->sprite = engine::PictureRef{won ? "cell_found" : "cell"};
      cell.back->color = isToday ? engine::Color{1, 0.85f, 0.35f, 1} : engine::Color::White();
    }
    Show(cell.mark, won);
    // Today and earlier days not yet won can be pressed; a won day stays visible but locked.
    if (cell.button) cell.button->interactable = playable;
  }
  if (textCalendarStreak) {
    const int32_t streak = record.StreakOn(today);
    textCalendarStreak->text = engine::ShapePersian(u"روزهای پیاپی: " + engine::ToPersianDigits(streak) +
                                                    u"   بهترین: " + engine::ToPersianDigits(record.Best()));
  }
}

void DailyPuzzle::WriteState(nlohmann::ordered_json& out) const {
  const ContorllerLevel* controller = contorllerLevel;
  const int64_t today = ContorllerLevel::Today();
  out["today"] = today;
  out["streak"] = controller ? controller->progress.daily.StreakOn(today) : 0;
  out["wonToday"] = controller ? controller->progress.daily.Won(today) : false;
  // Read back from the label, so this is the shaped text as drawn, unlike the numbers around it.
  out["date"] = textDailyDate ? engine::ToUtf8(textDailyDate->text) : std::string();
  out["calendarOpen"] = pageCalendar ? pageCalendar->activeSelf() : false;
  auto days = nlohmann::ordered_json::array();
  // The list follows the last filling of the grid and is empty before the first one. "won" is
  // asked of the record now, while "playable" is the button's state from that filling.
  for (const DayCell& cell : cells)
    if (cell.inMonth)
      days.push_back({{"day", cell.day},
                      {"won", controller && controller->progress.daily.Won(cell.day)},
                      {"playable", cell.button && cell.button->interactable}});
  out["days"] = std::move(days);
}
