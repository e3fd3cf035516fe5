// The word rows on the board, as a player sees them once a level is open:
// for every shape of level the pack can hold, the rows lie on the board,
// clear of the owl, centred, and as large as the board allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "tools/authoring/PackBuilder.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScreenRect.h"

namespace {

struct Shape {
  int words;
  int longest;
};

// A level of `words` words, the first `longest` letters long and the others
// shorter, from one tray.
InformtionWordsGame LevelOfShape(const Shape& s) {
  const std::u16string tray = std::u16string(u"ابتدکرسم").substr(0, static_cast<size_t>(s.longest));
  std::vector<std::u16string> words;
  for (int k = 0; k < s.words; ++k) {
    const int length = k == 0 ? s.longest : 2 + k % (s.longest - 1);
    std::u16string w;
    for (int i = 0; i < length; ++i) w += tray[static_cast<size_t>((i + k) % s.longest)];
    words.push_back(w);
  }
  // Played as the third level: the first has its tutorial over the board.
  InformtionWordsGame db;
  for (int k = 0; k < 2; ++k) db.dataLevels.push_back(MakeLevel(u"باد", {u"باد", u"اب"}));
  db.dataLevels.push_back(MakeLevel(tray, words));
  AddLetterPictures(db, tray);
  // The row the shipped pack gives such a level.
  db.dataArrangementOfWordsInTheGames.push_back(std::make_shared<DataArrangementOfWordsInTheGameTable>(
      authoring::PackGeometry(s.longest, s.words <= 10 ? 10 : 20)));
  return db;
}

class BoardLayout : public ShellFixture, public ::testing::WithParamInterface<Shape> {};

TEST_P(BoardLayout, RowsLieOnTheBoardClearOfTheOwlCentredAndAsLargeAsTheyFit) {
  const Shape s = GetParam();
  SaveProgress(2, 100);
  StartScene(LevelOfShape(s));
  Click("buttonLevel");
  Seconds(3);
  const ScreenBox board = ScreenRect(Named("BackgroundBorad"));
  const ScreenBox owl = ScreenRect(Named("ashghe"));
  ASSERT_TRUE(Named("ashghe").activeInHierarchy());

  std::vector<ScreenBox> cells, rows;
  ScreenBox block;
  int shownRows = 0;
  for (LevelWord* row : Board().levelWords) {
    if (!row->gameObject().activeInHierarchy()) continue;
    ++shownRows;
    rows.emplace_back();
    for (engine::Image* back : row->slot) {
      if (!back->isActiveAndEnabled()) continue;
      cells.push_back(ScreenRect(back->gameObject()));
      block.Add(cells.back());
      rows.back().Add(cells.back());
    }
  }
  // In reading order (screen y grows upwards): each word below the one
  // before, or at the top of the next column to its left.
  for (size_t r = 1; r < rows.size(); ++r)
    EXPECT_TRUE(rows[r].y1 <= rows[r - 1].y0 || rows[r].x1 <= rows[r - 1].x0) << "word " << r;
  ASSERT_EQ(shownRows, s.words);
  int letters = 0;
  for (const auto& w : Board().levelWords)
    if (w->fillItem) letters += static_cast<int>(w->word.size());
  ASSERT_EQ(static_cast<int>(cells.size()), letters);

  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_TRUE(cells[i].Inside(board)) << "cell " << i << " leaves the board";
    EXPECT_FALSE(cells[i].Overlaps(owl)) << "cell " << i << " is under the owl";
    for (size_t j = i + 1; j < cells.size(); ++j) EXPECT_FALSE(cells[i].Overlaps(cells[j])) << i << " and " << j;
  }
  // Centred across the board.
  EXPECT_NEAR((block.x0 + block.x1) / 2, (board.x0 + board.x1) / 2, 1.f);
  // As large as it can be: the cells at the size the geometry gives them,
  // or the block across the board's width or down its height (less the
  // margins inside its frame, and the owl's band when the block has to pass
  // below it).
  const float cell = cells.front().Width();
  const bool atFullSize = std::abs(Board().gridLayoutGroupSlot->transform().localScale.x - 1.f) < 1e-4f;
  const bool acrossOrDown = block.Width() >= 0.9f * board.Width() || block.Height() >= 0.75f * board.Height();
  EXPECT_TRUE(atFullSize || acrossOrDown) << "block " << block.Width() << "x" << block.Height() << " on a board "
                                          << board.Width() << "x" << board.Height() << ", cells " << cell;
}

INSTANTIATE_TEST_SUITE_P(PackShapes, BoardLayout,
                         ::testing::Values(Shape{1, 8}, Shape{2, 3}, Shape{3, 3}, Shape{3, 4}, Shape{5, 4},
                                           Shape{4, 5}, Shape{7, 5}, Shape{5, 6}, Shape{8, 6}, Shape{11, 6},
                                           Shape{6, 7}, Shape{10, 7}, Shape{7, 8}, Shape{12, 8}, Shape{20, 8}),
                         [](const auto& info) {
                           return std::to_string(info.param.words) + "Words" + std::to_string(info.param.longest) +
                                  "Letters";
                         });

}  // namespace
