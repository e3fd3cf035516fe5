// Start of the game scene on level packs shaped like the shipped one, reading
// the level file alone, and what one found word and one found extra word
// cost to store against the floor of one commit of the preference store.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "bench/game/ShippedShape.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LevelDatabaseFile.h"
#include "game/play/ContorllerLevel.h"
#include "game/save/Progress.h"
#include "game/save/SaveDataLevel.h"
#include "game/save/SaveLetter.h"
#include "game/save/SavedWords.h"
#include "game/scene/GameScene.h"

namespace {

constexpr int kShippedLevels = 2000;
// Where the stored progress of the start benchmark stands: the same level in
// every pack, so that only the pack's size differs.
constexpr int kPlayedLevel = 320;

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

std::string PackFile(int levels) {
  static std::map<int, std::string> made;
  if (auto it = made.find(levels); it != made.end()) return it->second;
  const std::string path = (Folder() / ("pack_" + std::to_string(levels) + ".json")).string();
  WriteShippedShapePack(levels, path);
  made[levels] = path;
  return path;
}

// The found-word records a player has stored on reaching `level`: every
// board word of the levels before it, as the word check writes them (the
// count of words found so far, 0 for the word that wins the level).
RecordList<DataWords> HistoryBefore(int level) {
  const auto& shipped = ShippedPack().dataLevels;
  RecordList<DataWords> found;
  for (int l = 0; l < level; ++l) {
    const auto& words = shipped[static_cast<std::size_t>(l) % shipped.size()]->wordslevels;
    for (std::size_t k = 0; k < words.size(); ++k) {
      auto r = std::make_shared<DataWords>();
      r->word = words[k]->word;
      r->showWord = true;
      r->levelNumber = l;
      r->numberOfWords = k + 1 < words.size() ? static_cast<int32_t>(k + 1) : 0;
      found.push_back(r);
    }
  }
  return found;
}

// A preference store of its own, installed for the benchmark's life.
struct Store {
  std::unique_ptr<engine::PreferenceStore> store;
  explicit Store(const std::string& name) {
    const auto path = Folder() / (name + ".db");
    std::filesystem::remove(path);
    store = std::make_unique<engine::PreferenceStore>(path.string());
    engine::Prefs::Install(store.get());
  }
  ~Store() { engine::Prefs::Install(nullptr); }
};

// Progress stored at kPlayedLevel: the level record, every earlier level's
// found words and two hint letters of the played level.
void StoreProgress() {
  DataLevelModel model;
  model.levelNumber = kPlayedLevel;
  model.Coin = 500;
  SaveDataLevel::SaveLevelData(model);
  SavedWords::SaveWordLevel(HistoryBefore(kPlayedLevel));
  RecordList<DataLetter> hints;
  for (int i = 0; i < 2; ++i) {
    auto h = std::make_shared<DataLetter>();
    h->letter = u'ا';
    h->showLetter = true;
    h->levelNumber = kPlayedLevel;
    h->indexItemWord = 0;
    h->indexItemLetter = i;
    hints.push_back(h);
  }
  SaveLetter::SaveLetterLevel(hints);
}

void QuietLog() {
  engine::Log::SetSink([](std::string_view) {});
}

// From nothing to the first frame of the menu, as the game starts.
void StartOnce(const std::string& pack) {
  engine::Scene scene;
  BuildGameScene(scene, GameConfig{pack, Folder().string()});
  scene.Begin();
  scene.Step(1.f / 60);
  benchmark::DoNotOptimize(scene.roots().size());
}

// Every start schedules a reminder for the next day, kept in the data
// folder until it is due: a thousand starts in a row would each write a
// thousand of them. A player's start finds the few of the last day.
void ForgetReminders() {
  std::error_code ec;
  std::filesystem::remove(Folder() / "reminders.json", ec);
}

// Any start but the first on a level file.
void BM_SceneStart(benchmark::State& state) {
  QuietLog();
  const int levels = static_cast<int>(state.range(0));
  const std::string pack = PackFile(levels);
  Store store("start_" + std::to_string(levels));
  StoreProgress();
  StartOnce(pack);  // the first start indexes the file
  for (auto _ : state) {
    state.PauseTiming();
    ForgetReminders();
    state.ResumeTiming();
    StartOnce(pack);
  }
  state.counters["levels"] = levels;
}
BENCHMARK(BM_SceneStart)->Arg(kShippedLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first start on a new level file, which reads all of it once.
void BM_SceneFirstStart(benchmark::State& state) {
  QuietLog();
  const int levels = static_cast<int>(state.range(0));
  const std::string pack = PackFile(levels);
  Store store("first_" + std::to_string(levels));
  StoreProgress();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(Folder() / "level-index");
    ForgetReminders();
    state.ResumeTiming();
    StartOnce(pack);
  }
  state.counters["levels"] = levels;
}
BENCHMARK(BM_SceneFirstStart)->Arg(640)->Arg(kShippedLevels)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LoadLevelFile(benchmark::State& state) {
  const std::string pack = PackFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto db = LoadLevelDatabase(pack);
    benchmark::DoNotOptimize(db.dataLevels.size());
  }
}
BENCHMARK(BM_LoadLevelFile)->Arg(kShippedLevels)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor under every save: one small value that differs each time (the
// level record with the coins moved on), so the store writes and commits.
void BM_CommitFloor(benchmark::State& state) {
  QuietLog();
  Store store("floor");
  DataLevelModel model;
  model.levelNumber = 10;
  for (auto _ : state) {
    ++model.Coin;
    SaveDataLevel::SaveLevelData(model);
  }
}
BENCHMARK(BM_CommitFloor)->Unit(benchmark::kMillisecond);

// One board word found on level N after every earlier level was played
// (stored by an older build, which kept every level's found words): the list
// the word check stores is the controller's, with the new word added. Each
// iteration the new word is another one, so every save changes the stored
// text and is committed.
void BM_StoreFoundWord(benchmark::State& state) {
  QuietLog();
  const int level = static_cast<int>(state.range(0));
  Store store("found_" + std::to_string(level));
  DataLevelModel model;
  model.levelNumber = level;
  model.Coin = 500;
  SaveDataLevel::SaveLevelData(model);
  SavedWords::SaveWordLevel(HistoryBefore(level));
  engine::Scene scene;
  BuildGameScene(scene, GameConfig{PackFile(10000), Folder().string()});
  scene.Begin();
  scene.Step(1.f / 60);
  const ContorllerLevel& controller = *scene.FindComponent<ContorllerLevel>();
  const auto& words = ShippedPack().dataLevels[static_cast<std::size_t>(level) % kShippedLevels]->wordslevels;
  std::size_t k = 0, stored = 0;
  for (auto _ : state) {
    auto list = controller.LoadWordsInGame;
    auto found = std::make_shared<DataWords>();
    found->word = words[k % words.size()]->word + (k % 2 ? u"" : u"ا");
    found->showWord = true;
    found->levelNumber = level;
    found->numberOfWords = static_cast<int32_t>(k % words.size());
    ++k;
    list.push_back(found);
    SavedWords::SaveWordLevel(list);
    stored = list.size();
  }
  state.counters["stored records"] = static_cast<double>(stored);
}
BENCHMARK(BM_StoreFoundWord)->Arg(10)->Arg(3000)->Unit(benchmark::kMillisecond);

// A made-up word of four letters, different for every n below 32^4.
std::u16string ExtraWord(std::size_t n) {
  static const std::u16string letters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوی";
  std::u16string w;
  for (int i = 0; i < 4; ++i, n /= letters.size()) w += letters[n % letters.size()];
  return w;
}

// One extra word found on the level in play while the bank holds N found
// words of earlier levels that were never turned into coins (five a level)
// and the level's own 40 extra words. Each iteration marks another of the
// level's words; once all 40 are found they are unmarked, untimed.
void BM_StoreBonusWord(benchmark::State& state) {
  QuietLog();
  const auto waiting = static_cast<std::size_t>(state.range(0));
  Store store("bonus_" + std::to_string(waiting));
  constexpr int32_t kLevel = 5000;
  constexpr std::size_t kLevelWords = 40;
  Progress progress;
  progress.levelNumber = kLevel;
  auto add = [&progress](int32_t level, const std::u16string& word, bool found) {
    auto entry = std::make_shared<DataAdditionalWord>();
    entry->levelNumber = level;
    entry->additionalWords->word = word;
    entry->additionalWords->numberLetterInWord = static_cast<int32_t>(word.size());
    entry->additionalWords->isShowWord = found;
    auto copy = std::make_shared<DataAdditionalWord>(*entry);
    copy->additionalWords = std::make_shared<Word>(*entry->additionalWords);
    progress.bankWord.push_back(std::move(entry));
    progress.tempBankWord.push_back(std::move(copy));
  };
  for (std::size_t i = 0; i < waiting; ++i) add(static_cast<int32_t>(i / 5), ExtraWord(i), true);
  for (std::size_t i = 0; i < kLevelWords; ++i) add(kLevel, ExtraWord(waiting + i), false);
  progress.StoreBank();
  std::size_t k = 0;
  for (auto _ : state) {
    if (k == kLevelWords) {
      state.PauseTiming();
      for (std::size_t i = waiting; i < waiting + kLevelWords; ++i) {
        progress.bankWord[i]->additionalWords->isShowWord = false;
        progress.tempBankWord[i]->additionalWords->isShowWord = false;
      }
      k = 0;
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(progress.StoreBonusWord(BoardKey::Level(kLevel), ExtraWord(waiting + k++)));
  }
  state.counters["bank entries"] = static_cast<double>(progress.bankWord.size());
}
BENCHMARK(BM_StoreBonusWord)->Arg(10)->Arg(7500)->Unit(benchmark::kMillisecond);

// The same word stored the way older builds stored the bank, for comparison
// in the same run: both lists whole, in one transaction, each logged whole.
void BM_StoreBonusWordWholeLists(benchmark::State& state) {
  QuietLog();
  const auto waiting = static_cast<std::size_t>(state.range(0));
  Store store("bonus_whole_" + std::to_string(waiting));
  constexpr std::size_t kLevelWords = 40;
  RecordList<DataAdditionalWord> bank, temp;
  for (std::size_t i = 0; i < waiting + kLevelWords; ++i) {
    auto entry = std::make_shared<DataAdditionalWord>();
    entry->levelNumber = i < waiting ? static_cast<int32_t>(i / 5) : 5000;
    entry->additionalWords->word = ExtraWord(i);
    entry->additionalWords->numberLetterInWord = 4;
    entry->additionalWords->isShowWord = i < waiting;
    auto copy = std::make_shared<DataAdditionalWord>(*entry);
    copy->additionalWords = std::make_shared<Word>(*entry->additionalWords);
    bank.push_back(std::move(entry));
    temp.push_back(std::move(copy));
  }
  std::size_t k = 0;
  for (auto _ : state) {
    if (k == kLevelWords) {
      state.PauseTiming();
      for (std::size_t i = waiting; i < waiting + kLevelWords; ++i)
        bank[i]->additionalWords->isShowWord = temp[i]->additionalWords->isShowWord = false;
      k = 0;
      state.ResumeTiming();
    }
    const std::u16string word = ExtraWord(waiting + k++);
    for (std::size_t i = 0; i < bank.size(); ++i)
      if (bank[i]->levelNumber == 5000 && bank[i]->additionalWords->word == word) {
        bank[i]->additionalWords->isShowWord = temp[i]->additionalWords->isShowWord = true;
        break;
      }
    const std::string bankJson = ToJson(bank), tempJson = ToJson(temp);
    engine::Prefs::SetStrings({{"SaveBankWord", bankJson}, {"SaveTempBankWord", tempJson}});
    engine::Prefs::Save();
    engine::Log::Info("SaveBankWord: " + bankJson);
    engine::Log::Info("SaveTempBankWord: " + tempJson);
  }
}
BENCHMARK(BM_StoreBonusWordWholeLists)->Arg(7500)->Unit(benchmark::kMillisecond);

// What a start pays to read the bank back with N found words of earlier
// levels waiting (five a level) and the level in play's 40: stored a level
// at a time, and at the first start after an older build, whose two whole
// lists are read and stored a level at a time (once).
RecordList<DataAdditionalWord> WaitingBank(std::size_t waiting, int32_t level) {
  RecordList<DataAdditionalWord> bank;
  for (std::size_t i = 0; i < waiting + 40; ++i) {
    auto entry = std::make_shared<DataAdditionalWord>();
    entry->levelNumber = i < waiting ? static_cast<int32_t>(i / 5) : level;
    entry->additionalWords->word = ExtraWord(i);
    entry->additionalWords->numberLetterInWord = 4;
    entry->additionalWords->isShowWord = i < waiting;
    bank.push_back(std::move(entry));
  }
  return bank;
}

void BM_LoadBank(benchmark::State& state) {
  QuietLog();
  const auto waiting = static_cast<std::size_t>(state.range(0));
  const bool wholeLists = state.range(1) != 0;
  Store store(std::string("load_bank_") + (wholeLists ? "whole_" : "") + std::to_string(waiting));
  constexpr int32_t kLevel = 5000;
  const std::string list = ToJson(WaitingBank(waiting, kLevel));
  engine::Prefs::SetStrings({{"SaveBankWord", list}, {"SaveTempBankWord", list}});
  engine::Prefs::Save();
  {
    // Stored a level at a time from the first read on.
    Progress first;
    first.levelNumber = kLevel;
    first.LoadBank();
  }
  std::size_t entries = 0;
  for (auto _ : state) {
    if (wholeLists) {
      state.PauseTiming();
      engine::Prefs::SetStrings({{"SaveBankWord", list}, {"SaveTempBankWord", list}});
      engine::Prefs::Save();
      state.ResumeTiming();
    }
    Progress p;
    p.levelNumber = kLevel;
    p.LoadBank();
    entries = p.bankWord.size();
  }
  state.counters["bank entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_LoadBank)->Args({7500, 0})->Args({7500, 1})->Unit(benchmark::kMillisecond);

void BM_LoadFoundWords(benchmark::State& state) {
  QuietLog();
  const int level = static_cast<int>(state.range(0));
  Store store("load_" + std::to_string(level));
  SavedWords::SaveWordLevel(HistoryBefore(level));
  for (auto _ : state) {
    auto list = SavedWords::LoadWordLevel();
    benchmark::DoNotOptimize(list->size());
  }
}
BENCHMARK(BM_LoadFoundWords)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string shipped = "BM_SceneStart/" + std::to_string(kShippedLevels);
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"scene start, 10,000 levels / shipped pack", "BM_SceneStart/10000", shipped},
       {"scene start, 100,000 levels / shipped pack", "BM_SceneStart/100000", shipped},
       {"first start on a new file, 10,000 levels / shipped pack", "BM_SceneFirstStart/10000",
        "BM_SceneFirstStart/" + std::to_string(kShippedLevels)},
       {"store one found word on level 10 / commit floor", "BM_StoreFoundWord/10", "BM_CommitFloor"},
       {"store one found word on level 3000 / commit floor", "BM_StoreFoundWord/3000", "BM_CommitFloor"},
       {"store one extra word, 10 waiting in the bank / commit floor", "BM_StoreBonusWord/10", "BM_CommitFloor"},
       {"store one extra word, 7,500 waiting in the bank / commit floor", "BM_StoreBonusWord/7500", "BM_CommitFloor"},
       {"the same, both lists stored whole as older builds did / commit floor", "BM_StoreBonusWordWholeLists/7500",
        "BM_CommitFloor"},
       {"both lists whole / a level at a time, 7,500 waiting", "BM_StoreBonusWordWholeLists/7500",
        "BM_StoreBonusWord/7500"},
       {"read the bank at a start, 7,500 waiting / commit floor", "BM_LoadBank/7500/0", "BM_CommitFloor"},
       {"the first start after an older build (whole lists read, stored a level at a time) / commit floor",
        "BM_LoadBank/7500/1", "BM_CommitFloor"}});
}
