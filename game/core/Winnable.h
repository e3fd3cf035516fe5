#pragma once
// Whether a level can be won at all: a tray the game can lay out, at least
// one board word, every board word spelled by the tray's letters and fitting
// the board. A level that cannot be won is passed over in play (the makers'
// check names the same faults in the file).
#include <cstddef>
#include <string>
#include <vector>

#include "game/data/DataLevel.h"

inline constexpr std::size_t kTrayLettersMin = 3;
inline constexpr std::size_t kTrayLettersMax = 8;

// Why `level` cannot be won, in a short sentence, or empty when it can.
// `rowCells` holds the cells of each board row in order; empty, the board
// sets no limit.
std::string WhyLevelCannotBeWon(const DataLevel& level, const std::vector<std::size_t>& rowCells = {});
