#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine
class ContorllerLevel;
class ManagerLevel;

// The daily puzzle on the menu: the button with today's date that opens
// today's board, the streak beside it, and the calendar of the current
// Persian month (days won marked, today lit; a past day not yet won can be
// played, for its reward but no streak).
class DailyPuzzle : public engine::Component {
  ENGINE_COMPONENT(DailyPuzzle)
 public:
  // One day of the calendar's grid: six weeks of seven days, Saturday
  // first on the right.
  struct DayCell {
    engine::GameObject* object = nullptr;
    engine::Image* back = nullptr;
    engine::Text* label = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* mark = nullptr;  // a won day's tick
    int64_t day = 0;                     // the day number it shows
    bool inMonth = false;
  };

  engine::GameObject* buttonDaily = nullptr;
  engine::Text* textDailyDate = nullptr;
  engine::Text* textDailyStreak = nullptr;
  engine::GameObject* buttonCalendar = nullptr;
  engine::GameObject* pageCalendar = nullptr;
  engine::Text* textCalendarMonth = nullptr;
  engine::Text* textCalendarStreak = nullptr;
  std::vector<engine::Text*> weekdayLabels;  // Saturday first
  std::vector<DayCell> cells;

  ContorllerLevel* contorllerLevel = nullptr;
  ManagerLevel* managerLevel = nullptr;

  void Start() override;
  // The date and the streak follow the clock (a day may turn while the
  // menu is open).
  void Update() override;
  // Bound to the menu's button: today's board.
  void PlayToday();
  void OpenCalendar();
  void CloseCalendar();
  // Bound to a day of the calendar.
  void DayPressed(size_t cell);
  // The menu's labels and the calendar's days as the record holds them now.
  void Refresh();

  bool HasState() const override { return true; }
  void WriteState(nlohmann::ordered_json& out) const override;

 private:
  void FillCalendar();
  int64_t shownDay_ = INT64_MIN;
  int32_t shownStreak_ = -1;
  int32_t shownLevel_ = -1;
};
