#pragma once
// The real game scene over a real store in a fresh folder, with the log
// captured; shared by the scene tests of several areas.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/SaveDataLevel.h"
#include "game/scene/GameScene.h"
#include "game/scene/LevelDatabaseAsset.h"
#include "game/shell/ScripteLinker.h"
#include "tests/support/Levels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Pointer.h"
#include "tests/support/TempDir.h"

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Input::SetFrame(engine::InputState{});  // upright, whatever the test before did
    dir_ = folder_.emplace().path();
    OpenStore();
    log_.emplace();
  }
  void TearDown() override {
    scene_.reset();
    log_.reset();
    CloseStore();
    ProfileSaverBinary::UseDataFolder("");
    folder_.reset();
  }

  void OpenStore() {
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::Prefs::Install(store_.get());
  }
  void CloseStore() {
    engine::Prefs::Install(nullptr);
    store_.reset();
  }

  // Stores the progress a run starts from, as a previous run saved it.
  void SaveProgress(int32_t levelNumber, int32_t coins = 0, int32_t seasonGame = 0) {
    DataLevelModel model;
    model.Coin = coins;
    model.levelNumber = levelNumber;
    model.seasonGame = seasonGame;
    SaveDataLevel::SaveLevelData(model);
  }

  // Writes the level file, builds the scene and runs its first frame.
  void StartScene(const InformtionWordsGame& db) {
    const std::string path = (dir_ / "levels.json").string();
    SaveLevelDatabase(db, path);
    StartFromFile(path);
  }
  void StartFromFile(const std::string& path) {
    if (wheelSpunToday_) MarkWheelSpunToday();
    scene_ = std::make_unique<engine::Scene>();
    BuildGameScene(*scene_, GameConfig{path, dir_.string()});
    scene_->Begin();
    scene_->Step(1.f / 60);
  }
  // A new run on the same data: the scene and the store are closed and
  // opened again.
  void Restart() {
    scene_.reset();
    CloseStore();
    OpenStore();
    StartFromFile((dir_ / "levels.json").string());
  }
  // The daily wheel opens over everything until it is spun; most tests play
  // as someone who has spun it already today.
  void MarkWheelSpunToday() {
    ProfileSaverBinary::UseDataFolder(dir_.string());
    const int32_t today = engine::Clock::Now().dayOfYear;
    ProfileSaverBinary().Save({{std::to_string(today), today}});
    log_->lines.clear();
  }
  // Presses a button where a player presses it, once it has come to rest:
  // a page still sliding or growing into place moves its buttons away from
  // under the finger, and one that has not started to open yet (scaled to
  // nothing) is waited for too.
  ::testing::AssertionResult TapAtRest(engine::GameObject& target) {
    auto collapsed = [&target] {
      for (const engine::GameObject* g = &target; g; g = g->parent())
        if (std::abs(g->transform().localScale.x) < 1e-5f || std::abs(g->transform().localScale.y) < 1e-5f) return true;
      return false;
    };
    engine::Vec3 was = engine::EventSystem::ScreenCentre(target);
    for (int i = 0; i < 120; ++i) {
      Steps(1);
      const engine::Vec3 now = engine::EventSystem::ScreenCentre(target);
      if (engine::Vec3::Distance(now, was) < 0.01f && !collapsed()) break;
      was = now;
    }
    return testsupport::Tap(*scene_, target);
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) scene_->Step(1.f / 60);
  }

  ContorllerLevel& Controller() { return *scene_->FindComponent<ContorllerLevel>(); }
  ManagerSlot& Board() { return *scene_->FindComponent<ManagerSlot>(); }
  CreatWordsLevel& Words() { return *scene_->FindComponent<CreatWordsLevel>(); }
  // The registry of the scene, found in it as any other component.
  ScripteLinker& Linker() { return *scene_->FindComponent<ScripteLinker>(); }
  const InformtionWordsGame& Database() { return *Linker().InformtionWordsGame; }
  // Level n as the level file holds it, read afresh.
  std::shared_ptr<DataLevel> FileLevel(size_t n) { return scene_->FindComponent<LevelDatabaseAsset>()->file->ReadLevel(n); }
  LevelWord& Row(int r) { return *Board().levelWords[static_cast<size_t>(r)]; }
  size_t LogCount(const std::string& line) { return static_cast<size_t>(log_->Count(line)); }
  bool LogHas(const std::string& part) { return log_->Mentions(part); }

  std::optional<testsupport::TempDir> folder_;
  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::optional<testsupport::LogCapture> log_;
  std::unique_ptr<engine::Scene> scene_;
  bool wheelSpunToday_ = true;
};
