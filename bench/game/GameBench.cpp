// Start of the game scene on big level packs, reading the level file alone,
// and the found-word list's save and load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/scene/GameScene.h"

namespace {

const std::u16string kAlphabet = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهی";

// Removed when the program ends.
struct TempFolder {
  std::filesystem::path path;
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::filesystem::path Folder() {
  static const TempFolder dir{[] {
    auto d = std::filesystem::temp_directory_path() / ("bench_game_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }()};
  return dir.path;
}

// A pack of `count` levels: 3 to 8 tray letters, 2 to 10 words from them and
// a few extra words, a letter table and a geometry table.
std::string PackFile(int count) {
  static std::map<int, std::string> made;
  if (auto it = made.find(count); it != made.end()) return it->second;
  std::mt19937 rng(static_cast<unsigned>(count));
  InformtionWordsGame db;
  for (int n = 0; n < count; ++n) {
    auto level = std::make_shared<DataLevel>();
    const int letters = 3 + static_cast<int>(rng() % 6);
    std::u16string tray;
    for (int i = 0; i < letters; ++i) tray += kAlphabet[rng() % kAlphabet.size()];
    level->stagesLetter.assign(tray.begin(), tray.end());
    const int words = 2 + static_cast<int>(rng() % 9);
    auto makeWord = [&] {
      auto w = std::make_shared<Word>();
      const int len = 2 + static_cast<int>(rng() % static_cast<unsigned>(letters - 1));
      for (int i = 0; i < len; ++i) w->word += tray[rng() % tray.size()];
      w->numberLetterInWord = static_cast<int32_t>(w->word.size());
      return w;
    };
    for (int i = 0; i < words; ++i) level->wordslevels.push_back(makeWord());
    for (int i = 0; i < 4; ++i) level->PrepositionalWords.push_back(makeWord());
    db.dataLevels.push_back(level);
  }
  for (char16_t c : kAlphabet) {
    auto row = std::make_shared<LetterData>();
    row->charLetter = c;
    row->spriteLetter = engine::PictureRef{"letter"};
    db.letterDatas.push_back(row);
  }
  for (int len = 3; len <= 8; ++len) {
    auto g = std::make_shared<DataArrangementOfWordsInTheGameTable>();
    g->letterNumber = len;
    g->MaxWord = 10;
    g->cellSizeWord = {60, 60};
    db.dataArrangementOfWordsInTheGames.push_back(g);
  }
  const std::string path = (Folder() / ("pack_" + std::to_string(count) + ".json")).string();
  SaveLevelDatabase(db, path);
  made[count] = path;
  return path;
}

// A store holding progress in the middle of the pack: the level, 10,000
// found-word records over all levels and a few hint letters.
struct StoredProgress {
  std::unique_ptr<engine::PreferenceStore> store;
  explicit StoredProgress(int levels) {
    const auto path = Folder() / ("prefs_" + std::to_string(levels) + ".db");
    std::filesystem::remove(path);
    store = std::make_unique<engine::PreferenceStore>(path.string());
    engine::Prefs::Install(store.get());
    DataLevelModel model;
    model.levelNumber = levels / 2;
    model.Coin = 500;
    SaveDataLevel::SaveLevelData(model);
    RecordList<DataWords> found;
    for (int i = 0; i < 10000; ++i) {
      auto r = std::make_shared<DataWords>();
      r->word = u"کتاب";
      r->showWord = true;
      r->levelNumber = i % levels;
      r->numberOfWords = 1;
      found.push_back(r);
    }
    SavedWords::SaveWordLevel(found);
    RecordList<DataLetter> hints;
    for (int i = 0; i < 20; ++i) {
      auto h = std::make_shared<DataLetter>();
      h->letter = u'ک';
      h->showLetter = true;
      h->levelNumber = levels / 2;
      hints.push_back(h);
    }
    SaveLetter::SaveLetterLevel(hints);
  }
  ~StoredProgress() { engine::Prefs::Install(nullptr); }
};

void QuietLog() {
  engine::Log::SetSink([](std::string_view) {});
}

void BM_SceneStart(benchmark::State& state) {
  QuietLog();
  const int levels = static_cast<int>(state.range(0));
  const std::string pack = PackFile(levels);
  StoredProgress progress(levels);
  for (auto _ : state) {
    engine::Scene scene;
    GameConfig config;
    config.levelsPath = pack;
    config.dataDir = Folder().string();
    BuildGameScene(scene, config);
    scene.Begin();
    scene.Step(1.f / 60);
    benchmark::DoNotOptimize(scene.roots().size());
  }
}
BENCHMARK(BM_SceneStart)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadLevelFile(benchmark::State& state) {
  const std::string pack = PackFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto db = LoadLevelDatabase(pack);
    benchmark::DoNotOptimize(db.dataLevels.size());
  }
}
BENCHMARK(BM_LoadLevelFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

RecordList<DataWords> FoundWords(int count) {
  RecordList<DataWords> list;
  for (int i = 0; i < count; ++i) {
    auto r = std::make_shared<DataWords>();
    r->word = u"درست";
    r->showWord = true;
    r->levelNumber = i / 5;
    r->numberOfWords = i % 5;
    list.push_back(r);
  }
  return list;
}

void BM_SaveFoundWords(benchmark::State& state) {
  QuietLog();
  StoredProgress progress(10);
  const auto list = FoundWords(10000);
  for (auto _ : state) SavedWords::SaveWordLevel(list);
}
BENCHMARK(BM_SaveFoundWords)->Unit(benchmark::kMillisecond);

void BM_LoadFoundWords(benchmark::State& state) {
  QuietLog();
  StoredProgress progress(10);
  SavedWords::SaveWordLevel(FoundWords(10000));
  for (auto _ : state) {
    auto list = SavedWords::LoadWordLevel();
    benchmark::DoNotOptimize(list->size());
  }
}
BENCHMARK(BM_LoadFoundWords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
