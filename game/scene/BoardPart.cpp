#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/board/SlotLetter.h"
#include "game/scene/SceneParts.h"

namespace scene_parts {

namespace {
constexpr engine::Vec2 kCell{60, 60};
constexpr engine::Vec2 kCellSpacing{4, 0};
constexpr engine::Vec2 kRow{8 * 60 + 7 * 4, 66};
}  // namespace

void BuildBoard(engine::Scene& scene, engine::GameObject& levelPage, ManagerSlot& board) {
  board.backLetterWin = engine::PictureRef{"cell_found"};
  board.spriteBackletter = engine::PictureRef{"cell"};

  engine::GameObject& area = UiObject(scene, levelPage, "boradGame", {1060, 760}, {0, 440, 0});
  // The board's pictures only show: a press on them is a press on empty
  // space, as on the tray between the letters.
  auto& background = UiObject(scene, area, "BackgroundBorad", {1060, 760}).AddComponent<engine::Image>();
  background.sprite = engine::PictureRef{"board_season_0"};
  background.raycastTarget = false;

  // The word layer. Opening a level puts it 120 units up; its top padding
  // keeps the rows on the board. The layer it holds is as wide as it is, so
  // the right padding the geometry sets does not push the rows off centre.
  engine::GameObject& words = UiObject(scene, area, "boradWords", {1040, 720}, {0, 120, 0});
  auto& wordsGrid = words.AddComponent<engine::GridLayoutGroup>();
  wordsGrid.cellSize = {1040, 720};
  wordsGrid.padding.top = 120;
  wordsGrid.childAlignment = engine::TextAnchor::UpperLeft;
  board.gridLayoutGroupWords = &wordsGrid;

  // The rows with their cell backgrounds, filled from the top right, column
  // by column; each build lays them in one column or two, centred on the
  // board (see ManagerSlot::FitRowsToBoard).
  engine::GameObject& slots = UiObject(scene, words, "boradSlot", {1040, 720});
  // Margins inside the board's frame; the owl stands over its top left
  // corner (see the level page), which the rows keep clear of.
  board.rowArea = {1040 - 2 * 24, 720 - 2 * 30};
  board.keptCorner = {232, 86};
  auto& slotGrid = slots.AddComponent<engine::GridLayoutGroup>();
  slotGrid.cellSize = kRow;
  slotGrid.spacing = {24, 6};
  slotGrid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
  slotGrid.startAxis = engine::GridLayoutGroup::Axis::Vertical;
  slotGrid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  slotGrid.constraintCount = kBoardRows / 2;
  slotGrid.childAlignment = engine::TextAnchor::UpperRight;
  slotGrid.padding.top = 40;
  board.gridLayoutGroupSlot = &slotGrid;

  for (int r = 0; r < kBoardRows; ++r) {
    engine::GameObject& rowObj = UiObject(scene, slots, "levelWords_" + std::to_string(r), kRow);
    auto& rowGrid = rowObj.AddComponent<engine::GridLayoutGroup>();
    rowGrid.cellSize = kCell;
    rowGrid.spacing = kCellSpacing;
    rowGrid.startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    rowGrid.childAlignment = engine::TextAnchor::MiddleRight;
    rowGrid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    rowGrid.constraintCount = 1;
    auto& row = rowObj.AddComponent<LevelWord>();
    board.gridLayoutGroupWord.push_back(&rowGrid);
    for (int k = 0; k < kCellsPerRow; ++k) {
      const std::string id = std::to_string(r) + "_" + std::to_string(k);
      // The background stays in the layout; only its picture is shown or not.
      engine::GameObject& back = UiObject(scene, rowObj, "slot_" + id, kCell);
      engine::Image& backImage = AddImage(back, "cell");
      backImage.enabled = false;
      backImage.raycastTarget = false;
      engine::GameObject& cellObj = UiObject(scene, back, "letters_" + id, {100, 100});
      cellObj.transform().localScale = {0.52f, 0.52f, 1};
      cellObj.AddComponent<engine::Image>().raycastTarget = false;
      auto& cell = cellObj.AddComponent<SlotLetter>();
      cell.id = r * kCellsPerRow + k;
      cellObj.SetActive(false);
      row.letters.push_back(&cell);
      row.slot.push_back(&backImage);
      board.slotLetter.push_back(&cellObj);
    }
    rowObj.SetActive(false);
    board.levelWords.push_back(&row);
  }

  // Takes the letter scale with the cells.
  engine::GameObject& latters = UiObject(scene, area, "Latters", {100, 100});
  latters.SetActive(false);
  board.Latters.push_back(&latters);
}

}  // namespace scene_parts
