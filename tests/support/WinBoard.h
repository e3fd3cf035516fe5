#pragma once
// Finds every word of the board in play through the word check, as swipes
// would: the core stores each find and the last one's win; the win page
// comes when the last word's letters show (WinShows frames later).
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"

inline constexpr int kWinShowsAfterFrames = 13;  // 0.2 s at 60 frames a second

inline void FindEveryBoardWord(ContorllerLevel& controller) {
  if (!controller.creatWordsLevel) return;
  const auto rows = controller.core.Rows();
  for (const auto& row : rows)
    if (!row.found) controller.creatWordsLevel->CheckCorrectWord(row.word, controller.BoardInPlay(), 0);
}
