// The crossword page makes room for each clue by counting its letters (the
// game cannot measure text); here the real face measures every shipped clue
// to show that the room is always enough, at the page's sizes and at the
// window's half size.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/text/PersianShaper.h"
#include "engine/text/Utf.h"
#include "game/crossword/CrosswordGridView.h"
#include "game/crossword/JsonHandler.h"

namespace {

TEST(CrosswordCluesTest, EveryShippedClueFitsTheRoomThePageGivesIt) {
  const auto db = JsonHandler::LoadFromJson(std::string(TIMASK_SOURCE_DIR) + "/assets/crosswords.json");
  ASSERT_NE(db, nullptr);
  engine::WindowOptions o;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    engine::sdl::TextRenderer tr(ren, {o.fontFile, o.boldFontFile, o.fallbackFontFile, o.fallbackBoldFontFile});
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

}  // namespace
