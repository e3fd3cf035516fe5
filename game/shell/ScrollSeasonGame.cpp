#include "game/shell/ScrollSeasonGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/shell/SeasonGame.h"

void ScrollSeasonGame::Update() {
  const int c = transform().childCount();
  pos.assign(static_cast<size_t>(c < 0 ? 0 : c), 0.f);
  // A strip of one page has no finite step between pages and never snaps.
  const bool snaps = c >= 2;
  const float step = snaps ? 1.f / static_cast<float>(c - 1) : 0.f;
  for (int i = 0; i < c; ++i) pos[static_cast<size_t>(i)] = step * static_cast<float>(i);

  const engine::Vec3 at = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    pressAt_ = at;
    pressTravel_ = 0;
  } else if (engine::Input::GetMouseButton(0)) {
    pressTravel_ = std::max(pressTravel_, engine::Vec3::Distance(at, pressAt_));
  }

  if (engine::Input::GetMouseButton(0)) {
    if (scrollbar) scrool_pos = scrollbar->value;
  } else if (snaps && scrollbar) {
    for (float page : pos)
      if (page - step / 2 < scrool_pos && scrool_pos < page + step / 2)
        scrollbar->value = scrollbar->value + (page - scrollbar->value) * 0.1f;
  }
  ShowPageDot(snaps && scrollbar ? static_cast<int>(std::lround(scrollbar->value / step)) : 0);
}

void ScrollSeasonGame::ShowPageDot(int page) {
  if (page == litDot_) return;
  litDot_ = page;
  for (size_t i = 0; i < pageDots.size(); ++i)
    if (engine::Image* dot = pageDots[i]) dot->sprite = static_cast<int>(i) == page ? dotOn : dotOff;
}

void ScrollSeasonGame::CardPressed(SeasonGame& card) {
  // The button is pressed before this frame's step: the release point itself
  // counts towards the travel.
  const float travel = std::max(pressTravel_, engine::Vec3::Distance(engine::Input::mousePosition(), pressAt_));
  if (travel > kTapSlop) return;
  for (SeasonGame* other : seasons)
    if (other && other != &card) other->HideNote();
  card.SayLevels();
  // The strip glides to the page of the card tapped, as to the nearest page
  // after a drag.
  for (size_t i = 0; i < seasons.size() && i < pos.size(); ++i)
    if (seasons[i] == &card) scrool_pos = pos[i];
}
