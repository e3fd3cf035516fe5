// One frame of a level while a finger is dragging across the tray: the
// controller's per-frame step (ray cast, line points, bank glow) and the
// line's smoothed curve through seven letters and the finger, no drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Renderers.h"
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/DrawLineRenderer.h"
#include "game/save/SaveDataLevel.h"
#include "game/scene/GameScene.h"
#include "game/shell/ManagerLevel.h"

namespace {

// The length is counted in UTF-16 units, one for each of these Arabic letters: u"باد" gives 3.
std::shared_ptr<Word> MakeWord(const std::u16string& text) {
  auto w = std::make_shared<Word>();
  w->word = text;
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  return w;
}

std::shared_ptr<DataLevel> MakeLevel(const std::u16string& letters, std::vector<std::u16string> words) {
  auto l = std::make_shared<DataLevel>();
  l->stagesLetter.assign(letters.begin(), letters.end());
  for (auto& w : words) l->wordslevels.push_back(MakeWord(w));
  return l;
}

// Holds a running game scene with a drag in progress. The constructor does all the setup, so a
// benchmark that creates it before its loop times only the frames.
class SwipeInProgress {
 public:
  SwipeInProgress() {
    dir_ = std::filesystem::temp_directory_path() / ("bench_play_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    // Installed before the level record is saved and the scene built, since both work through
    // Prefs, which is handed a bare pointer to the store.
    engine::Prefs::Install(store_.get());
    engine::Log::SetSink([](std::string_view) {});
    InformtionWordsGame db;
    db.dataLevels.push_back(MakeLevel(u"باد", {u"باد"}));
    db.dataLevels.push_back(MakeLevel(u"ابتدرسکم", {u"درس", u"کتاب", u"مست", u"بست"}));
    const std::string path = (dir_ / "levels.json").string();
    SaveLevelDatabase(db, path);
    DataLevelModel model;
    // Levels count from 0, so this is the second level made above, the one with eight letters.
    model.levelNumber = 1;
    model.Coin = 100;
    SaveDataLevel::SaveLevelData(model);
    scene_ = std::make_unique<engine::Scene>();
    BuildGameScene(*scene_, GameConfig{path, dir_.string()});
    scene_->Begin();
    scene_->Step(1.f / 60);
    scene_->FindComponent<ManagerLevel>()->OpenLevel();
    scene_->Step(1.f / 60);
    controller_ = scene_->FindComponent<ContorllerLevel>();
    // Drag over seven of the eight letters and rest between two of them.
    for (int i = 0; i < 7; ++i) Hold(controller_->listOfLetterInScene[static_cast<size_t>(i)]->transform().position());
    Hold({0.2f, -2.4f, 0});
  }
  // The order matters: the scene goes while its preferences are still installed, Prefs drops its
  // pointer before the store is freed, and the folder is removed once nothing uses the files in
  // it.
  ~SwipeInProgress() {
    scene_.reset();
    engine::Prefs::Install(nullptr);
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Converts the point with the main camera, so the scene must already be running. One input
  // serves three frames, and no release is ever sent: the last Hold leaves the finger down for the
  // frames that are timed.
  void Hold(engine::Vec3 world) {
    engine::InputState in;
    in.pointerHeld = true;
    in.pointerPosition = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::SetFrame(in);
    for (int f = 0; f < 3; ++f) scene_->Step(1.f / 60);
  }
  engine::Scene& scene() { return *scene_; }
  ContorllerLevel& controller() { return *controller_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Scene> scene_;
  // Owned by scene_, so it is valid only while the scene lives.
  ContorllerLevel* controller_ = nullptr;
};

void BM_SwipeFrameSteps(benchmark::State& state) {
  SwipeInProgress swipe;
  ContorllerLevel& controller = swipe.controller();
  DrawLineRenderer& line = *controller.drawLineRenderer;
  // With fewer letters the curve would be shorter and the time not comparable. After the error the
  // loop below runs no iterations.
  if (line.numberOfLetterClicked != 7) state.SkipWithError("the swipe did not take seven letters");
  for (auto _ : state) {
    // Called directly instead of through Scene::Step, so the rest of the scene stays out of the
    // time. The controller goes first because its step handles the line's points, from which the
    // line then makes its curve.
    controller.Update();
    line.Update();
    benchmark::DoNotOptimize(line.CurvePoints().data());
  }
  // Read after the loop, this is the size of the curve left by the last frame.
  state.counters["curvePoints"] = static_cast<double>(line.CurvePoints().size());
}
BENCHMARK(BM_SwipeFrameSteps);

// The whole headless frame of the game scene in the same state, for scale.
void BM_SwipeSceneFrame(benchmark::State& state) {
  // Built outside the loop, so loading the level and the drag itself are not timed.
  SwipeInProgress swipe;
  for (auto _ : state) swipe.scene().Step(1.f / 60);
}
BENCHMARK(BM_SwipeSceneFrame);

}  // namespace

BENCHMARK_MAIN();
