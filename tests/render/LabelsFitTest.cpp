// Every label of the game, as the scene builds it with the shipped level
// pack, fits the box the builder gave it when drawn in the window's faces:
// a line wider than its box runs over the page or the button under it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "tests/support/SceneFixture.h"

namespace {

class LabelsFitTest : public SceneFixture {};

// The object's path from the scene's root, for the message.
std::string PathOf(const engine::GameObject& g) {
  std::string path = g.name;
  for (const engine::GameObject* p = g.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

TEST_F(LabelsFitTest, EveryLabelFitsItsBoxInTheGamesFaces) {
  StartFromFile(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json");
  engine::WindowOptions o;
  o.fonts = engine::VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    engine::sdl::TextRenderer tr(ren, o.fonts, o.namedFonts);
    int labels = 0;
    scene_->ForEachObject([&](engine::GameObject& g) {
      const auto* text = g.GetComponent<engine::Text>();
      if (!text || text->text.empty() || text->wrap) return;
      ++labels;
      // Measured at the reference screen's size, where one canvas unit is
      // one pixel; a scale on the way up stretches text and box alike.
      const int px = static_cast<int>(text->fontSize + 0.5f);
      const float room = g.transform().sizeDelta.x;
      for (const std::u16string& line : engine::Split(text->text, u"\n")) {
        const int width = tr.LineWidth(line, px, text->bold, text->font);
        EXPECT_LE(width, room + 1) << PathOf(g) << ": \"" << engine::ToUtf8(line) << "\" at " << px << " is "
                                   << width << " wide in a box of " << room;
      }
    });
    EXPECT_GT(labels, 100) << "the whole game was looked at";
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

}  // namespace
