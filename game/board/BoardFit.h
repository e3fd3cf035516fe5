#pragma once
#include "engine/core/Math.h"

// How a level's word rows are laid on the board: in one column or two
// (first words in the right-hand column, as Persian reads), the block
// centred in the board and shrunk just enough to fit. The cells keep the size
// the geometry table gives them for the level's longest word; `scale` is how
// much the whole block is shrunk on screen (1 when it fits as it is).
struct BoardRowsFit {
  int columns = 1;
  int rowsPerColumn = 1;
  engine::Vec2 rowSize;  // one row of the longest word: its cells and the gaps between them
  float scale = 1;
  // How far below the area's centre the block's centre sits, in the board's
  // units, to keep clear of the corner.
  float drop = 0;
};

struct BoardRowsShape {
  int words = 0;
  int longest = 0;           // letters of the level's longest word
  engine::Vec2 cell;         // a row's cell size
  engine::Vec2 cellSpacing;  // between the cells of a row
  engine::Vec2 rowSpacing;   // x: between the two columns, y: between rows
  engine::Vec2 area;         // where the rows may go, centred on the board
  // A corner kept clear at the area's top left (width, height).
  engine::Vec2 keptCorner;
};

// The largest block that fits: whichever of one or two columns shows the
// cells larger (one column unless two are clearly larger), never larger than
// the geometry says, moved down below the kept corner only when it would
// reach into it.
BoardRowsFit FitBoardRows(const BoardRowsShape& shape);
