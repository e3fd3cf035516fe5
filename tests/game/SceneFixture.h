/*
 * Builds small level databases in code and runs the game on them, one frame at a time, under
 * gtest. The free helpers make words, levels and letter pictures. The fixture writes such a
 * database to disk, starts a scene from that file and gives tests access to its components and log
 * lines. SetUp opens the store before a scene exists, and teardown goes the other way. The
 * component accessors need a started scene.
 */
#pragma once
// The real game scene over a real store in a fresh folder, with the log
// captured; shared by the scene tests of several areas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/board/LevelWord.h"
#include "game/board/ManagerSlot.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/play/CreatWordsLevel.h"
#include "game/scene/GameScene.h"
#include "game/shell/ScripteLinker.h"

inline std::shared_ptr<Word> MakeWord(const std::u16string& text) {
  auto w = std::make_shared<Word>();
  w->word = text;
  // Counts UTF-16 units, so a combining mark adds one: a letter followed by U+064B gives 2.
  w->numberLetterInWord = static_cast<int32_t>(text.size());
  return w;
}

inline std::shared_ptr<DataLevel> MakeLevel(std::u16string letters, std::vector<std::u16string> words,
                                            std::vector<std::u16string> extra = {}) {
  auto l = std::make_shared<DataLevel>();
  l->stagesLetter.assign(letters.begin(), letters.end());
  for (auto& w : words) l->wordslevels.push_back(MakeWord(w));
  for (auto& w : extra) l->PrepositionalWords.push_back(MakeWord(w));
  return l;
}

// The letter pictures "letter_XXXX" for every character of `letters`.
inline void AddLetterPictures(InformtionWordsGame& db, const std::u16string& letters) {
  // A character that occurs twice gets two rows. The name is its code in at least four hex digits:
  // 'A' gives "letter_0041".
  for (char16_t c : letters) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    char name[32];
    std::snprintf(name, sizeof name, "letter_%04X", static_cast<unsigned>(c));
    row->spriteLetter = engine::PictureRef{name};
    db.letterDatas.push_back(row);
  }
}

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("scene_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    OpenStore();
    // The store is already open here, so lines logged during its first opening are not in log_;
    // those from Restart are.
    previous_ = engine::Log::SetSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  void TearDown() override {
    // The scene goes first, while the store is still installed and the sink can still write to
    // log_.
    scene_.reset();
    engine::Log::SetSink(previous_);
    CloseStore();
    std::filesystem::remove_all(dir_);
  }

  void OpenStore() {
    store_ = std::make_unique<engine::PreferenceStore>((dir_ / "prefs.db").string());
    engine::Prefs::Install(store_.get());
  }
  void CloseStore() {
    // Prefs holds a raw pointer to the store, so it is cleared before the store is destroyed.
    engine::Prefs::Install(nullptr);
    store_.reset();
  }

  // Writes the level file, builds the scene and runs its first frame.
  void StartScene(const InformtionWordsGame& db) {
    // Restart opens this same file name, so it needs levels.json in the folder.
    const std::string path = (dir_ / "levels.json").string();
    SaveLevelDatabase(db, path);
    StartFromFile(path);
  }
  void StartFromFile(const std::string& path) {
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
  void Steps(int frames) {
    // Sixty frames make one second of game time.
    for (int i = 0; i < frames; ++i) scene_->Step(1.f / 60);
  }

  ContorllerLevel& Controller() { return *scene_->FindComponent<ContorllerLevel>(); }
  ManagerSlot& Board() { return *scene_->FindComponent<ManagerSlot>(); }
  CreatWordsLevel& Words() { return *scene_->FindComponent<CreatWordsLevel>(); }
  const InformtionWordsGame& Database() { return *ScripteLinker::instance->InformtionWordsGame; }
  LevelWord& Row(int r) { return *Board().levelWords[static_cast<size_t>(r)]; }
  // Matches whole lines only, whereas LogHas accepts a part of a line.
  size_t LogCount(const std::string& line) { return static_cast<size_t>(std::count(log_.begin(), log_.end(), line)); }
  bool LogHas(const std::string& part) {
    return std::any_of(log_.begin(), log_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::PreferenceStore> store_;
  engine::Log::Sink previous_;
  std::vector<std::string> log_;
  // Declared after store_, so it is destroyed before it even without TearDown.
  std::unique_ptr<engine::Scene> scene_;
};
