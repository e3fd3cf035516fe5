// The crossword page makes room for each clue by counting its letters (the
// game cannot measure text); here the real face measures every shipped clue
// to show that the room is always enough, at the page's sizes and at the
// window's half size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "game/crossword/CrosswordCell.h"
#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/JsonHandler.h"

namespace {

TEST(CrosswordCluesTest, EveryShippedClueFitsTheRoomThePageGivesIt) {
  const auto db = JsonHandler::LoadFromJson(std::string(TIMASK_SOURCE_DIR) + "/assets/crosswords.json");
  ASSERT_NE(db, nullptr);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    engine::sdl::TextRenderer tr(ren, engine::VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts"));
    const float width = CrosswordGridView::kClueColumnWidth;
    const CrosswordGridView view;
    int wrapped = 0, lines = 0;
    for (size_t l = 0; l < db->dataCrosswordLevels.size(); ++l) {
      const auto& level = *db->dataCrosswordLevels[l];
      for (const auto& e : CrosswordGridView::Entries(level)) {
        const std::u16string logical = CrosswordGridView::ClueLine(level, e.word, e.number);
        const std::u16string display = engine::ShapePersian(logical);
        for (float size = view.clueFontSize; size >= view.leastClueFontSize; size -= 2) {
          const int room = CrosswordGridView::LinesFor(logical, size, width);
          for (float scale : {1.f, 0.5f}) {
            const int px = static_cast<int>(size * scale + 0.5f);
            const int wrap = static_cast<int>(width * scale);
            const auto real = tr.Lines(display, px, false, wrap);
            EXPECT_LE(static_cast<int>(real.size()), room)
                << "crossword " << l + 1 << ", " << engine::ToUtf8(logical) << " at " << size << " x " << scale;
            const auto& block = tr.Get(display, px, false, wrap, engine::sdl::HAlign::Right);
            EXPECT_LE(block.height, room * CrosswordGridView::LineHeight(size) * scale + 1) << engine::ToUtf8(logical);
            if (scale == 1.f && size == view.clueFontSize) {
              wrapped += real.size() > 1;
              ++lines;
            }
          }
        }
      }
    }
    std::printf("%d of %d clue lines wrap at %g units\n", wrapped, lines, view.clueFontSize);
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

// Every letter the keys type, drawn in a grid cell as the page makes it,
// stays on the cell's face, fills it, and never comes near the clue number
// in the corner (numbers 1 to 12, more than any crossword has), at the
// window's full and half size.
TEST(CrosswordCellTest, EveryLetterFillsItsCellAndLeavesTheNumbersCornerClear) {
  const std::u16string letters = u"ضصثقفغعهخحجچشسیبلاتنمکگئظطژزرذدپوآ";
  for (int width : {1080, 540}) {
    SCOPED_TRACE("output " + std::to_string(width) + " wide");
    const float scale = width / 1080.f;
    rendertest::TempDir dir;
    rendertest::WritePicture(dir, "cell", 8, 8, 0xFFF2E6D0);
    engine::WindowOptions options;
    options.assetDir = dir.str();
    options.fonts = engine::VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts");
    options.width = width;
    options.height = width * 16 / 9;
    auto shoot = engine::CreateOffscreenScreenshotter(options);
    rendertest::TestScene t;
    engine::GameObject& cell = CrosswordCell::Build(t.scene, *t.canvas, "cell");
    cell.GetComponent<engine::Image>()->color = engine::Color::White();
    auto* letter = cell.FindChild("letter")->GetComponent<engine::Text>();
    auto* number = cell.FindChild("number")->GetComponent<engine::Text>();
    // The cell's square in output pixels, the picture's centre.
    const float side = CrosswordCell::kSize * scale;
    const int x0 = static_cast<int>(width / 2 - side / 2), y0 = static_cast<int>(options.height / 2 - side / 2);
    const int n = static_cast<int>(side + 0.5f);
    const rendertest::Rgb face{0xF2, 0xE6, 0xD0};
    // The ink of what the cell shows, pixel by pixel, within its square.
    auto ink = [&] {
      const std::string path = dir.file("cell.png");
      std::string error;
      EXPECT_TRUE(shoot(t.scene, options.width, options.height, path, error)) << error;
      rendertest::Shot shot(path);
      EXPECT_TRUE(shot.ok());
      EXPECT_EQ(shot.CountDifferent(0, 0, width, y0, rendertest::TestScene::kBackground), 0) << "nothing above";
      std::vector<std::pair<int, int>> out;
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
          if (!rendertest::Near(shot.at(x0 + x, y0 + y), face, 60)) out.push_back({x, y});
      return out;
    };
    // The cell picture's face: 6 % in from each side, the bottom 11 % its
    // lip, its corners rounded by a quarter of its width.
    const float left = 0.06f * n, right = 0.94f * n, upper = 0.06f * n, lower = 0.89f * n;
    const float radius = 0.24f * (right - left);
    auto onFace = [&](const std::pair<int, int>& p) {
      const float x = p.first + 0.5f, y = p.second + 0.5f;
      if (x < left || x > right || y < upper || y > lower) return false;
      const float cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, upper + radius, lower - radius);
      return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
    std::vector<std::pair<int, int>> numbers;
    letter->text.clear();
    for (int k = 1; k <= 12; ++k) {
      number->text = engine::ToPersianDigits(k);
      const auto drawn = ink();
      ASSERT_FALSE(drawn.empty()) << k;
      int off = 0, outOfCorner = 0;
      for (const auto& p : drawn) {
        off += !onFace(p);
        outOfCorner += p.first < n / 2 || p.second >= n / 2;
      }
      EXPECT_EQ(off, 0) << "pixels of number " << k << " off the face";
      EXPECT_EQ(outOfCorner, 0) << "pixels of number " << k << " outside the top right quarter";
      numbers.insert(numbers.end(), drawn.begin(), drawn.end());
    }
    number->text.clear();
    int top = n, bottom = 0, tallest = 0;
    for (char16_t c : letters) {
      const std::string name = engine::ToUtf8(std::u16string(1, c));
      letter->text = engine::ShapePersian(std::u16string(1, c));
      const auto drawn = ink();
      ASSERT_FALSE(drawn.empty()) << name;
      int gap = n, lo = n, hi = 0, off = 0;
      for (const auto& p : drawn) {
        off += !onFace(p);
        lo = std::min(lo, p.second);
        hi = std::max(hi, p.second);
        for (const auto& q : numbers) gap = std::min(gap, std::max(std::abs(p.first - q.first), std::abs(p.second - q.second)));
      }
      EXPECT_EQ(off, 0) << "pixels of " << name << " off the face";
      EXPECT_GE(gap, 2) << name << " touches the clue number";
      top = std::min(top, lo);
      bottom = std::max(bottom, hi);
      tallest = std::max(tallest, hi - lo + 1);
    }
    std::printf("%d px cells: the letters reach from %d to %d, the tallest %d high\n", n, top, bottom, tallest);
    // As large as the cell allows: the letters together reach from near the
    // face's top to near its bottom, and the tallest takes most of the cell.
    EXPECT_LE(top, 0.06f * n + 0.1f * n);
    EXPECT_GE(bottom, 0.89f * n - 0.1f * n);
    EXPECT_GE(tallest, 0.55f * n);
  }
}

}  // namespace
