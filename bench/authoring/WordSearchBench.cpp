// Dictionary search over the full Persian word list: the literal walk that
// counts every word's letters, against the letter-set index.
#include <benchmark/benchmark.h>

#include "bench/support/RatioReporter.h"

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <unordered_set>

#include "BuildSettings.h"
#include "game/data/LevelDatabaseFile.h"
#include "tools/authoring/LevelCreator.h"
#include "tools/authoring/WordListFile.h"
#include "tools/authoring/WordSearch.h"

namespace {
const char* kWordListPath = "/usr/share/hunspell/fa_IR.dic";

// The list is read once, on the first call, and later calls return the same vector. main asks for
// its size while building a title, so the read happens before any benchmark is timed.
const std::vector<std::u16string>& Dictionary() {
  static const std::vector<std::u16string> words = authoring::ReadWordListFile(kWordListPath);
  return words;
}

// Building the index calls Dictionary() first, so the word list is complete before the index and,
// as a static, is destroyed after it.
const authoring::DictionaryIndex& Index() {
  static const authoring::DictionaryIndex index(Dictionary());
  return index;
}

// The trays of the shipped pack's levels.
const std::vector<std::vector<char16_t>>& PackTrays() {
  static const std::vector<std::vector<char16_t>> trays = [] {
    std::vector<std::vector<char16_t>> out;
    const auto pack = LoadLevelDatabase(std::string(buildsettings::kAssetDir) + "/levels.json");
    // The letters are copied out, so the trays don't depend on the pack, which is gone once the
    // lambda returns.
    for (const auto& l : pack.dataLevels) out.push_back(l->stagesLetter);
    return out;
  }();
  return trays;
}

// Twenty trays spread over the pack, 3 to 8 letters.
const std::vector<std::u16string>& Trays() {
  static const std::vector<std::u16string> trays = [] {
    std::vector<std::u16string> out;
    const auto& pack = PackTrays();
    // This count must not drop below kSearchTrays, because both searches index the result modulo
    // that constant.
    for (std::size_t k = 0; k < 20; ++k) {
      // Multiplying before dividing spreads the picks evenly: a pack of 100 levels gives 0, 5, 10
      // up to 95. With fewer than 20 levels some trays repeat, and an empty pack has no valid
      // pick.
      const auto& t = pack[k * pack.size() / 20];
      out.emplace_back(t.begin(), t.end());
    }
    return out;
  }();
  return trays;
}

// Both searches cycle over the same trays, so their times compare.
constexpr std::size_t kSearchTrays = 20;

void BM_FindMatchingWords_Literal(benchmark::State& state) {
  const auto& dict = Dictionary();
  const auto& trays = Trays();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    auto words = authoring::FindMatchingWordsLiteral(dict, trays[i++ % kSearchTrays]);
    found += words.size();
    benchmark::DoNotOptimize(words);
  }
  // The mean number of words per search: 300 words found in 20 iterations gives 15. Equal means in
  // the two searches suggest that they find the same amount.
  state.counters["words/level"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_FindMatchingWords_Literal)->Unit(benchmark::kMicrosecond);

void BM_FindMatchingWords_Indexed(benchmark::State& state) {
  // Fetched before the loop, so a first call that builds the index stays out of the search time.
  const auto& index = Index();
  const auto& trays = Trays();
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    auto words = index.FindMatchingWords(trays[i++ % kSearchTrays]);
    found += words.size();
    benchmark::DoNotOptimize(words);
  }
  state.counters["words/level"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_FindMatchingWords_Indexed)->Unit(benchmark::kMicrosecond);

void BM_BuildIndex(benchmark::State& state) {
  const auto& dict = Dictionary();
  for (auto _ : state) {
    // Each iteration also destroys its index, so the time covers building and freeing.
    authoring::DictionaryIndex index(dict);
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond);

// A database of 1,000 levels (the shipped pack's trays, again from the start
// after its last level) with no extra words yet, over the full word list.
InformtionWordsGame ThousandLevels() {
  InformtionWordsGame db;
  db.dataBaseWords = Dictionary();
  const auto& trays = PackTrays();
  for (std::size_t i = 0; i < 1000; ++i) {
    auto level = std::make_shared<DataLevel>();
    // With 300 trays, level 300 gets tray 0 again. The pack must have at least one level, or the
    // remainder divides by zero.
    level->stagesLetter = trays[i % trays.size()];
    db.dataLevels.push_back(level);
  }
  return db;
}

// Every level gets an entry, even an empty one, and words keep their order, so comparing two
// results checks level, content and order together.
std::vector<std::vector<std::u16string>> ExtraWords(const InformtionWordsGame& db) {
  std::vector<std::vector<std::u16string>> out;
  for (const auto& l : db.dataLevels) {
    out.emplace_back();
    for (const auto& w : l->PrepositionalWords) out.back().push_back(w->word);
  }
  return out;
}

// The refresh as the generator runs it, a fresh generator each time, so that
// building the index is inside the timing.
void BM_RefreshThousandLevels(benchmark::State& state) {
  InformtionWordsGame db = ThousandLevels();
  std::size_t added = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Words left from the previous iteration would already be present and leave less to add, so
    // each pass starts empty, with the clearing untimed.
    for (auto& l : db.dataLevels) l->PrepositionalWords.clear();
    state.ResumeTiming();
    authoring::LevelCreator creator;
    creator.informtionWordsGame = &db;
    creator.EditPrepositionalWords();
    state.PauseTiming();
    // Reset on each pass, so the counter reports one refresh and not the sum over all iterations.
    added = 0;
    for (auto& l : db.dataLevels) added += l->PrepositionalWords.size();
    state.ResumeTiming();
  }
  state.counters["extra words"] = benchmark::Counter(static_cast<double>(added));
}
BENCHMARK(BM_RefreshThousandLevels)->Unit(benchmark::kMillisecond);

// The same refresh the literal way: every level walks the whole word list,
// then gets the words it lacks. Its result must equal the generator's.
void BM_RefreshThousandLevels_Literal(benchmark::State& state) {
  InformtionWordsGame db = ThousandLevels();
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& l : db.dataLevels) l->PrepositionalWords.clear();
    state.ResumeTiming();
    // The first nine levels get no extra words. The comparison below covers them too, so this
    // start has to agree with the generator's.
    for (std::size_t i = 9; i < db.dataLevels.size(); ++i) {
      DataLevel& l = *db.dataLevels[i];
      std::unordered_set<std::u16string> present;
      for (const auto& w : l.wordslevels) present.insert(w->word);
      for (const auto& w : l.PrepositionalWords) present.insert(w->word);
      const std::u16string letters(l.stagesLetter.begin(), l.stagesLetter.end());
      for (auto& candidate : authoring::FindMatchingWordsLiteral(db.dataBaseWords, letters)) {
        // The insert both tests and records, so a word already in the level, or repeated among the
        // candidates, is added once.
        if (!present.insert(candidate).second) continue;
        auto w = std::make_shared<Word>();
        // The length is taken before the move on the next line empties the candidate; the set
        // keeps its own copy.
        w->numberLetterInWord = static_cast<int32_t>(candidate.size());
        w->word = std::move(candidate);
        l.PrepositionalWords.push_back(w);
      }
    }
  }
  // The check runs after the timed loop, on fresh levels, against what the last literal pass left
  // in db.
  InformtionWordsGame indexed = ThousandLevels();
  authoring::LevelCreator creator;
  creator.informtionWordsGame = &indexed;
  creator.EditPrepositionalWords();
  if (ExtraWords(indexed) != ExtraWords(db)) state.SkipWithError("the generator's refresh differs from the literal one");
  std::size_t added = 0;
  for (auto& l : db.dataLevels) added += l->PrepositionalWords.size();
  state.counters["extra words"] = benchmark::Counter(static_cast<double>(added));
}
// A fixed iteration count becomes part of the benchmark's reported name, which is why main looks
// it up with "/iterations:1" at the end.
BENCHMARK(BM_RefreshThousandLevels_Literal)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"dictionary search, literal / indexed (" + std::to_string(Dictionary().size()) + " words)",
        "BM_FindMatchingWords_Literal", "BM_FindMatchingWords_Indexed", "%s: %.0fx\n"},
       {"refresh of 1,000 levels, index build included, literal / generator",
        "BM_RefreshThousandLevels_Literal/iterations:1", "BM_RefreshThousandLevels", "%s: %.0fx\n"}});
}
