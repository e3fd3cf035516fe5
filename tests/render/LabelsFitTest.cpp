// Every label of the game, as the scene builds it with the shipped level
// pack, fits the box the builder gave it when drawn in the window's faces:
// a line wider than its box runs over the page or the button under it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/TextRenderer.h"
#include "engine/text/Utf.h"
#include "engine/text/PersianShaper.h"
#include "engine/ui/Graphic.h"
#include "game/shell/GameOptions.h"
#include "game/shell/PlaySettings.h"
#include "game/shell/StoreNotice.h"
#include "tests/support/SceneFixture.h"

namespace {

class LabelsFitTest : public SceneFixture {};

// The object's path from the scene's root, for the message.
std::string PathOf(const engine::GameObject& g) {
  std::string path = g.name;
  for (const engine::GameObject* p = g.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Each label is measured as the scene builds it, and with the larger text
// the player may choose.
class EveryLabelFitsTest : public LabelsFitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EveryLabelFitsTest, EveryLabelFitsItsBoxInTheGamesFaces) {
  if (GetParam()) engine::Prefs::SetString(PlaySettings::kLargeTextKey, "1");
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
      int px = static_cast<int>(text->fontSize + 0.5f);
      const float room = g.transform().sizeDelta.x;
      if (GetParam()) {
        // Grown, a line that would run over is drawn as large as its box
        // allows, and never smaller than without the larger text.
        EXPECT_TRUE(text->shrinkToFit) << PathOf(g);
        if (text->shrinkToFit) px = tr.FittingPixels(text->text, px, text->bold, text->font, room);
        EXPECT_GE(px, static_cast<int>(text->fontSize / GameOptions::kLargeTextScale)) << PathOf(g);
      }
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

INSTANTIATE_TEST_SUITE_P(LargerText, EveryLabelFitsTest, ::testing::Bool());

// The store's notice is filled in as things happen, so its lines are not in
// the scene as built: each one it can show, with long numbers, must fit the
// strip's boxes too.
TEST_F(LabelsFitTest, EveryLineOfTheStoreNoticeFitsTheStrip) {
  StartFromFile(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json");
  engine::WindowOptions o;
  o.fonts = engine::VazirmatnFirst(std::string(TIMASK_SOURCE_DIR) + "/assets/fonts");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(ren, nullptr);
  {
    engine::sdl::TextRenderer tr(ren, o.fonts, o.namedFonts);
    auto expectFits = [&](const std::string& label, const std::u16string& line) {
      const engine::GameObject* found = scene_->Find(label);
      ASSERT_NE(found, nullptr) << label;
      const engine::GameObject& g = *found;
      const auto* text = g.GetComponent<engine::Text>();
      ASSERT_NE(text, nullptr) << label;
      const int px = static_cast<int>(text->fontSize + 0.5f);
      const int width = tr.LineWidth(engine::ShapePersian(line), px, text->bold, text->font);
      EXPECT_LE(width, g.transform().sizeDelta.x + 1)
          << label << ": \"" << engine::ToUtf8(line) << "\" is " << width << " wide";
    };
    using engine::StoreFault;
    for (StoreFault f : {StoreFault::ReadOnly, StoreFault::Full, StoreFault::Locked, StoreFault::Damaged,
                         StoreFault::Io, StoreFault::Other}) {
      expectFits("textStoreNoticeTitle", StoreNotice::NotSavingTitle());
      expectFits("textStoreNoticeReason", StoreNotice::FaultReason(f));
    }
    for (RecordOrigin origin : {RecordOrigin::Stored, RecordOrigin::FirstRun, RecordOrigin::LastGood, RecordOrigin::Lost})
      for (bool rebuilt : {false, true})
        for (const std::vector<std::string>& missed : {std::vector<std::string>{}, {"SaveData", "SaveWord"}})
          for (bool takenBack : {false, true}) {
            engine::StoreRepair repair;
            repair.rebuilt = rebuilt;
            repair.problem = "damaged";
            repair.missedKeys = missed;
            repair.keysMissed = missed.size();
            const StoreNotice::Lines lines = StoreNotice::StartLines(repair, origin, takenBack, 9998, 1999999);
            expectFits("textStoreNoticeTitle", lines.title);
            expectFits("textStoreNoticeReason", lines.detail);
          }
  }
  SDL_DestroyRenderer(ren);
  SDL_FreeSurface(target);
}

}  // namespace
