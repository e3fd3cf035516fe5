#include "game/shell/ScrollSeasonGame.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

void ScrollSeasonGame::Update() {
  const int c = transform().childCount();
  pos.assign(static_cast<size_t>(c < 0 ? 0 : c), 0.f);
  // A strip of one page has no finite step between pages and never snaps.
  const bool snaps = c >= 2;
  const float step = snaps ? 1.f / static_cast<float>(c - 1) : 0.f;
  for (int i = 0; i < c; ++i) pos[static_cast<size_t>(i)] = step * static_cast<float>(i);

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
