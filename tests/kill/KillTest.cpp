// The game killed with SIGKILL at random instants while it plays, then
// started again on the same data folder, over and over.
//
// A small driver plays the real `timask --headless` through its script on
// standard input: it spins the daily wheel, opens the level, drags across
// the tray letters (pointer down, moves, up, as a finger does) to find extra
// words and board words, and takes the next-level button after each win. It
// reads the game's state after every step: what the game has shown by then
// is what it has committed. At a seeded random line of that output, after a
// seeded random spin, the game is killed. Then the driver checks the folder
// and starts the game again:
//
//  - the store opens, passes SQLite's integrity check and has no damaged rows;
//  - the profile file loads;
//  - the level, the coins, the level's found words and the bank's found
//    words never move back from what the game had shown before the kill,
//    nor from what the folder held after the kill before;
//  - the next start shows exactly what the folder holds;
//  - no level is locked (every word found, no win and no way on).
//
// TIMASK_KILLS (default 30) and TIMASK_KILL_SEED set the run;
// scripts/kill-loop.sh runs long ones. The figures go to standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/text/Utf.h"
#include "engine/calendar/PersianCalendar.h"
#include "game/save/DailyRecord.h"
#include "game/save/SaveDataBankWord.h"
#include "game/save/ProfileSaverBinary.h"
#include "game/save/ProgressJson.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr int kFirstLevel = 10;  // past the tutorial's levels
constexpr int kLastLevel = 630;  // a series starts afresh before the pack ends
constexpr int kFirstCoins = 100;
constexpr int kMaxLinesPerLife = 800;  // the kill comes within this many frames

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// ---- the game as a child process -------------------------------------------

class Game {
 public:
  Game(const std::vector<std::string>& args, const std::string& errorFile) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    toGame_ = in[1];
    fromGame_ = out[0];
    if (rc != 0) throw std::runtime_error(std::string("cannot start the game: ") + std::strerror(rc));
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(toGame_);
    close(fromGame_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Send(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(toGame_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }

  // The next line the game prints; nothing once it has ended.
  std::optional<std::string> ReadLine() {
    for (;;) {
      if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      char chunk[65536];
      const ssize_t n = read(fromGame_, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // SIGKILL; true when that is what ended it (not an exit or a crash before).
  bool Kill() {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = status;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  int Status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int toGame_ = -1, fromGame_ = -1;
  int status_ = 0;
  std::string buffer_;
};

// ---- what the game shows, and what the folder holds -------------------------

struct Progress {
  int level = 0;  // the level a start would open
  int coins = 0;
  std::set<std::string> found;  // found board words of `level`
  size_t bank = 0;              // found extra words in the bank
};

// One `state` answer.
struct Shown {
  Json j;
  int levelNumber = 0, resume = 0, coins = 0;
  bool winPage = false, wheelPaid = true;
  struct Row {
    std::string word;
    bool shown = false;
  };
  std::vector<Row> rows;
  std::vector<std::string> extras;  // the level's extra words that the bank takes
  std::vector<std::string> bank;    // found extra words, all levels
  struct Letter {
    char16_t c;
    double x, y;
  };
  std::vector<Letter> tray;

  explicit Shown(const std::string& line) : j(Json::parse(line)) {
    const Json& c = j.at("ContorllerLevel");
    levelNumber = c.at("levelNumber").get<int>();
    resume = c.at("resumeLevelIndex").get<int>();
    coins = c.at("coin").get<int>();
    winPage = c.at("winPageOpen").get<bool>();
    wheelPaid = j.at("WheelOfLuck").at("isSave").get<bool>();
    for (const Json& r : j.at("ManagerSlot").at("levelWords"))
      if (r.at("fillItem").get<bool>()) rows.push_back({r.at("word").get<std::string>(), r.at("isShowWord").get<bool>()});
    // A level reached by the next-level button has its extra words in the
    // bank only once it is won: only those the bank has are tried.
    for (const Json& e : c.at("bankWord"))
      if (e.at("levelNumber").get<int>() == levelNumber) extras.push_back(e.at("word").get<std::string>());
    for (const Json& w : j.at("CreatWordsLevel").at("listAdditionaWords")) bank.push_back(w.get<std::string>());
    for (const Json& l : c.at("tray")) {
      const std::u16string letter = engine::FromUtf8(l.at("myletter").get<std::string>());
      tray.push_back({letter.empty() ? u'\0' : letter[0], l.at("x").get<double>(), l.at("y").get<double>()});
    }
  }

  bool AllFound() const {
    return !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Row& r) { return r.shown; });
  }
  Progress AsProgress() const {
    Progress p;
    p.level = resume;
    p.coins = coins;
    if (resume == levelNumber)
      for (const Row& r : rows)
        if (r.shown) p.found.insert(r.word);
    p.bank = bank.size();
    return p;
  }
};

struct Folder {
  Progress progress;
  bool allFoundInStore = false;  // every word of `level` stored as found
  std::set<std::pair<std::string, int>> bankEntries;
  size_t damaged = 0;
  std::string integrity, profileError, readError;
};

std::string Describe(const Progress& p) {
  std::string words;
  for (const auto& w : p.found) words += (words.empty() ? "" : ",") + w;
  return "level " + std::to_string(p.level) + ", " + std::to_string(p.coins) + " coins, found {" + words + "}, bank " +
         std::to_string(p.bank);
}

std::string IntegrityCheck(const std::string& db) {
  sqlite3* h = nullptr;
  std::string out;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    out = "cannot open";
  } else {
    sqlite3_exec(
        h, "PRAGMA integrity_check",
        [](void* o, int, char** v, char**) {
          *static_cast<std::string*>(o) += v[0] ? v[0] : "";
          return 0;
        },
        &out, nullptr);
  }
  sqlite3_close(h);
  return out;
}

// Opens the store the way the game does (which rolls back a transaction the
// kill left open), reads the six values and the profile.
Folder ReadFolder(const std::string& dir, const std::vector<std::vector<std::string>>& levelWords) {
  Folder f;
  try {
    engine::PreferenceStore store(dir + "/prefs.sqlite");
    f.damaged = store.Damaged().size();
    const std::string data = store.GetString("SaveData");
    if (auto m = data.empty() ? nullptr : DataLevelModelFromJson(data)) {
      f.progress.level = m->levelNumber;
      f.progress.coins = m->Coin;
    }
    const std::string words = store.GetString("SaveWord");
    if (auto list = words.empty() ? std::nullopt : DataWordsListFromJson(words))
      for (const auto& w : *list)
        if (w && w->showWord && w->levelNumber == f.progress.level) f.progress.found.insert(engine::ToUtf8(w->word));
    const auto stored = SaveDataBankWord::Read([&store](const std::string& key) { return store.GetString(key); });
    for (const auto& a : stored.temp)
      if (a && a->additionalWords && a->additionalWords->isShowWord) ++f.progress.bank;
    for (const auto& a : stored.bank)
      if (a && a->additionalWords && a->additionalWords->isShowWord)
        f.bankEntries.insert({engine::ToUtf8(a->additionalWords->word), a->levelNumber});
  } catch (const std::exception& e) {
    f.readError = e.what();
  }
  f.integrity = IntegrityCheck(dir + "/prefs.sqlite");
  if (f.progress.level >= 0 && static_cast<size_t>(f.progress.level) < levelWords.size()) {
    const auto& all = levelWords[static_cast<size_t>(f.progress.level)];
    f.allFoundInStore = std::all_of(all.begin(), all.end(), [&](const std::string& w) { return f.progress.found.count(w); });
  }
  ProfileSaverBinary::UseDataFolder(dir);
  try {
    ProfileSaverBinary().Load();
  } catch (const std::exception& e) {
    f.profileError = e.what();
  }
  if (fs::exists(dir + "/save.data.damaged")) f.profileError += " (a profile file was set aside)";
  return f;
}

// "b" never moved back from "a". Empty when it did not, else how it did.
std::string MovedBack(const Progress& a, const Progress& b) {
  if (b.level < a.level) return "the level went back";
  if (b.coins < a.coins) return "the coins went back";
  if (b.bank < a.bank) return "found extra words were lost";
  if (b.level == a.level)
    for (const auto& w : a.found)
      if (!b.found.count(w)) return "the found word " + w + " was lost";
  return "";
}

// ---- the driver -------------------------------------------------------------

// Every frame the game runs is answered with a line ("."), so that the kill
// can come at any frame: during a save, a win, the wheel's payout, a start.
std::string Frames(double seconds, int perLine = 1) {
  std::string out;
  for (long i = std::lround(seconds * 60); i > 0; i -= perLine)
    out += "frames " + std::to_string(std::min<long>(i, perLine)) + "\necho .\n";
  return out;
}
std::string Step(const std::string& command) { return command + "\necho .\n"; }

struct Figures {
  int kills = 0, lives = 0, series = 1;
  int killsAtStart = 0, killsInWheel = 0, killsInPlay = 0, killsAtNextLevel = 0;
  int wins = 0, words = 0, extras = 0, spins = 0, misses = 0;
  int locked = 0;  // levels found locked (each counted once)
  int maxLevel = 0;
  std::vector<std::string> faults;
};

// A finger down on the first letter, through the middle of the tray to
// each next one (so that it crosses no other letter), and up.
std::string Swipe(const Shown& s, const std::string& word) {
  const std::u16string w = engine::FromUtf8(word);
  std::vector<bool> used(s.tray.size(), false);
  std::vector<size_t> path;
  for (char16_t c : w) {
    size_t k = 0;
    while (k < s.tray.size() && (used[k] || s.tray[k].c != c)) ++k;
    if (k == s.tray.size()) return "";
    used[k] = true;
    path.push_back(k);
  }
  double cx = 0, cy = 0;
  for (const auto& l : s.tray) cx += l.x / s.tray.size(), cy += l.y / s.tray.size();
  std::ostringstream o;
  auto at = [&](const char* what, double x, double y) {
    o << "pointer " << what << " " << x << " " << y << "\necho .\n";
  };
  at("down", s.tray[path[0]].x, s.tray[path[0]].y);
  at("move", s.tray[path[0]].x, s.tray[path[0]].y);
  for (size_t i = 1; i < path.size(); ++i) {
    const auto& from = s.tray[path[i - 1]];
    const auto& to = s.tray[path[i]];
    at("move", (from.x + cx) / 2, (from.y + cy) / 2);
    at("move", cx, cy);
    at("move", (to.x + cx) / 2, (to.y + cy) / 2);
    at("move", to.x, to.y);
    at("move", to.x, to.y);
  }
  o << Step("pointer up");
  return o.str();
}

class KillLoop {
 public:
  KillLoop(unsigned seed, std::string dir) : rng_(seed), dir_(std::move(dir)) {
    const Json pack = Json::parse(std::ifstream(std::string(TIMASK_SOURCE_DIR) + "/assets/levels.json"));
    for (const Json& l : pack.at("dataLevels")) {
      std::vector<std::string> words;
      for (const Json& w : l.at("wordslevels")) {
        // The game folds alef with madda in the level it plays.
        std::u16string word = engine::FromUtf8(w.at("word").get<std::string>());
        std::replace(word.begin(), word.end(), u'آ', u'ا');
        words.push_back(engine::ToUtf8(word));
      }
      levelWords_.push_back(std::move(words));
    }
    NewSeries();
  }

  void Run(int kills) {
    // A run that keeps failing says so a few times and stops.
    while (figures_.kills < kills && figures_.faults.size() < 20) Life();
  }
  const Figures& figures() const { return figures_; }

 private:
  void Fault(const std::string& what) {
    figures_.faults.push_back("life " + std::to_string(figures_.lives) + ": " + what);
  }
  // A level with every word found and no win: the player cannot go on.
  void Locked(int level, const std::string& how) {
    if (!lockedLevels_.insert({figures_.series, level}).second) return;
    ++figures_.locked;
    Fault("level " + std::to_string(level) + " is locked: " + how);
  }

  void NewSeries() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_);
    engine::PreferenceStore store(dir_ + "/prefs.sqlite");
    store.SetString("SaveData", "{\"Coin\":" + std::to_string(kFirstCoins) + ",\"levelNumber\":" +
                                    std::to_string(kFirstLevel) + ",\"seasonGame\":0}");
    committed_ = Progress{kFirstLevel, kFirstCoins, {}, 0};
    bankEntries_.clear();
  }

  std::string Clock() const {
    // A new day every fourth life, so that the wheel turns now and then.
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 1 + figures_.lives / 4;
    t.tm_hour = 10;
    std::mktime(&t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &t);
    return buf;
  }

  // The words still to find on this level, a few extra words among them, in
  // a random order with the board words' last one last (it wins).
  std::vector<std::string> Plan(const Shown& s) {
    std::vector<std::string> board, extras;
    for (const auto& r : s.rows)
      if (!r.shown) board.push_back(r.word);
    for (const auto& e : s.extras)
      if (std::find(s.bank.begin(), s.bank.end(), e) == s.bank.end()) extras.push_back(e);
    std::shuffle(board.begin(), board.end(), rng_);
    std::shuffle(extras.begin(), extras.end(), rng_);
    extras.resize(std::min<size_t>(extras.size(), std::uniform_int_distribution<size_t>(0, 2)(rng_)));
    std::vector<std::string> plan = board;
    for (const auto& e : extras)
      plan.insert(plan.begin() + std::uniform_int_distribution<size_t>(0, plan.empty() ? 0 : plan.size() - 1)(rng_), e);
    return plan;
  }

  void Life() {
    ++figures_.lives;
    const std::string binary = std::string(TIMASK_BINARY_DIR) + "/app/timask/timask";
    const std::string errors = dir_ + ".stderr";
    Game game({binary, "--headless", "--data-dir", dir_, "--seed", std::to_string(rng_()), "--clock", Clock(),
               "--script", "-"},
              errors);
    const int killAt = std::uniform_int_distribution<int>(0, kMaxLinesPerLife)(rng_);
    const int spin = std::uniform_int_distribution<int>(0, 2000)(rng_);

    enum class Phase { Start, Wheel, Enter, Play } phase = Phase::Start;
    int pending = 1, lines = 0;
    std::optional<Progress> shown;  // the last progress the game showed
    bool ended = false, restartNow = false, lockedNow = false;
    std::deque<std::string> planned;  // the word of each swipe sent
    game.Send(Frames(1.5) + "state\n");
    auto enterLevel = [&](const Shown& s) {
      if (s.winPage) {
        game.Send(Frames(1.5) + Step("click buttonNextLevel") + Frames(1.5) + "state\n");
        pending = 1;
        phase = Phase::Enter;
        return;
      }
      if (s.AllFound()) {
        Locked(s.levelNumber, "every word is shown on the board and no win came");
        lockedNow = true;
        restartNow = true;
        return;
      }
      const auto plan = Plan(s);
      std::string batch;
      pending = 0;
      for (const auto& w : plan) {
        const std::string swipe = Swipe(s, w);
        if (swipe.empty()) continue;
        batch += swipe + Frames(0.5) + "state\n";
        planned.push_back(w);
        ++pending;
      }
      if (pending == 0) {
        Fault("level " + std::to_string(s.levelNumber) + ": no word can be spelt from the tray");
        restartNow = true;
        return;
      }
      game.Send(batch);
      phase = Phase::Play;
    };

    while (!ended && !restartNow) {
      if (lines == killAt) break;
      auto line = game.ReadLine();
      if (!line) {
        ended = true;
        break;
      }
      ++lines;
      if (line->empty() || (*line)[0] != '{') continue;
      const Shown s(*line);
      shown = s.AsProgress();
      figures_.maxLevel = std::max(figures_.maxLevel, s.resume);
      --pending;
      switch (phase) {
        case Phase::Start: {
          // The start shows what the folder held (a level it finds complete
          // may pay its win at once).
          Progress now;
          now.level = s.levelNumber;
          now.coins = s.coins;
          now.bank = s.bank.size();
          for (const auto& r : s.rows)
            if (r.shown) now.found.insert(r.word);
          if (now.level != committed_.level || now.coins < committed_.coins || now.bank != committed_.bank ||
              now.found != committed_.found)
            Fault("the start shows " + Describe(now) + " but the folder holds " + Describe(committed_));
          if (!s.wheelPaid) {
            game.Send(Step("click spinerButton") + Frames(22, 6) + "state\n");
            pending = 1;
            phase = Phase::Wheel;
          } else {
            game.Send(Step("click buttonLevel") + Frames(0.5) + "state\n");
            pending = 1;
            phase = Phase::Enter;
          }
          break;
        }
        case Phase::Wheel:
          ++figures_.spins;
          game.Send(Step("click buttonLevel") + Frames(0.5) + "state\n");
          pending = 1;
          phase = Phase::Enter;
          break;
        case Phase::Enter:
          if (s.resume >= kLastLevel) {
            restartNow = true;  // far enough: the next life starts a new series
            break;
          }
          enterLevel(s);
          break;
        case Phase::Play: {
          const int tureWord = s.j.at("CreatWordsLevel").at("tureWord").get<int>();
          const std::string word = planned.empty() ? "" : planned.front();
          if (!planned.empty()) planned.pop_front();
          if (tureWord == 1) ++figures_.words;
          else if (tureWord == 4) ++figures_.extras;
          else {
            ++figures_.misses;
            if (std::getenv("TIMASK_KILL_VERBOSE"))
              std::fprintf(stderr, "miss %d at level %d: %s; bank %s\n", tureWord, s.levelNumber, word.c_str(),
                           s.j.at("ContorllerLevel").at("bankWord").dump().c_str());
          }
          if (pending > 0) break;
          if (s.winPage) ++figures_.wins;
          enterLevel(s);
          break;
        }
      }
    }
    if (!restartNow && !ended) {
      // The kill: a little later than the answer, at no fixed point.
      for (int i = 0; i < spin; ++i) sched_yield();
    }
    const bool killed = game.Kill();
    if (ended || !killed) {
      std::ifstream in(errors);
      std::stringstream err;
      err << in.rdbuf();
      Fault("the game ended by itself (status " + std::to_string(game.Status()) + "): " + err.str());
      NewSeries();
      return;
    }
    if (!restartNow) {
      ++figures_.kills;
      switch (phase) {
        case Phase::Start: ++figures_.killsAtStart; break;
        case Phase::Wheel: ++figures_.killsInWheel; break;
        case Phase::Play: ++figures_.killsInPlay; break;
        case Phase::Enter: ++figures_.killsAtNextLevel; break;
      }
    }
    Check(shown);
    if (lockedNow || lockedInStore_) {
      // Let the series go on past the locked level.
      engine::PreferenceStore store(dir_ + "/prefs.sqlite");
      store.SetString("SaveData", "{\"Coin\":" + std::to_string(committed_.coins) + ",\"levelNumber\":" +
                                      std::to_string(committed_.level + 1) + ",\"seasonGame\":0}");
      committed_.level += 1;
      committed_.found.clear();
    }
    if (committed_.level >= kLastLevel) {
      ++figures_.series;
      NewSeries();
    }
  }

  void Check(const std::optional<Progress>& shown) {
    const Folder f = ReadFolder(dir_, levelWords_);
    if (f.integrity != "ok") Fault("the store fails its integrity check: " + f.integrity);
    if (f.damaged > 0) Fault(std::to_string(f.damaged) + " damaged rows in the store");
    if (!f.profileError.empty()) Fault("the profile does not load: " + f.profileError);
    if (!f.readError.empty()) Fault("the store cannot be read: " + f.readError);
    if (shown) {
      if (std::string why = MovedBack(*shown, f.progress); !why.empty())
        Fault(why + " after the kill: the game showed " + Describe(*shown) + ", the folder holds " +
              Describe(f.progress));
    }
    if (std::string why = MovedBack(committed_, f.progress); !why.empty())
      Fault(why + " between kills: the folder held " + Describe(committed_) + ", now " + Describe(f.progress));
    // A finished level's bank entries are pruned once they no longer wait
    // to be turned into coins; a found one waits until a conversion, which
    // this driver never asks for. So no found extra word may go: one that
    // does was marked in the bank and not in its working copy, and never
    // counted towards coins.
    for (const auto& e : bankEntries_)
      if (!f.bankEntries.count(e)) Fault("the bank lost " + e.first + " of level " + std::to_string(e.second));
    lockedInStore_ = f.allFoundInStore;
    if (f.allFoundInStore) Locked(f.progress.level, "stored with every word found and no win");
    committed_ = f.progress;
    bankEntries_ = f.bankEntries;
  }

  std::mt19937 rng_;
  std::string dir_;
  std::vector<std::vector<std::string>> levelWords_;
  Progress committed_;
  std::set<std::pair<std::string, int>> bankEntries_;
  std::set<std::pair<int, int>> lockedLevels_;  // series, level
  bool lockedInStore_ = false;
  Figures figures_;
};

TEST(KillTest, ProgressSurvivesSigkillAtRandomInstants) {
  testsupport::TempDir dir;
  engine::Log::SetSink([](std::string_view) {});
  const int kills = EnvInt("TIMASK_KILLS", 30);
  const unsigned seed = static_cast<unsigned>(EnvInt("TIMASK_KILL_SEED", 1404));
  KillLoop loop(seed, dir / "data");
  const auto began = std::chrono::steady_clock::now();
  loop.Run(kills);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  engine::Log::SetSink({});
  const Figures& f = loop.figures();
  std::printf(
      "kill loop (seed %u): %d kills (%d while starting, %d in the wheel, %d in play, %d at a level's start) "
      "in %d lives and %d series, %.0f s; "
      "%d levels won, %d board words and %d extra words found, %d wheel spins, %d swipes turned away; "
      "furthest level %d; locked levels %d; faults %zu\n",
      seed, f.kills, f.killsAtStart, f.killsInWheel, f.killsInPlay, f.killsAtNextLevel, f.lives, f.series, seconds, f.wins, f.words, f.extras, f.spins, f.misses,
      f.maxLevel, f.locked, f.faults.size());
  for (const auto& fault : f.faults) ADD_FAILURE() << fault;
  EXPECT_GT(f.wins, 0) << "the driver never won a level";
}

// ---- the daily puzzle under the same kills ------------------------------------
//
// Each life opens the daily puzzle from the menu and plays today's board
// (the clock moves on a day once the folder holds today won), with a kill
// at a random line. After each kill the folder must hold: the campaign's
// level untouched; every board word and bonus word the game had shown found
// for the day; every day won before still won; the day's bonus words both
// in the day's record and waiting in the bank (one transaction); and the
// coins grown by exactly what the newly won days pay (no day paid twice),
// besides the wheel.

struct DailyFolder {
  int level = -1, coins = 0;
  DailyRecord record;
  std::set<std::string> bankOfDay;  // bonus words waiting in the bank for `day`
  size_t damaged = 0;
  std::string integrity, readError;
};

DailyFolder ReadDailyFolder(const std::string& dir, int64_t day) {
  DailyFolder f;
  try {
    engine::PreferenceStore store(dir + "/prefs.sqlite");
    f.damaged = store.Damaged().size();
    if (auto m = DataLevelModelFromJson(store.GetString("SaveData"))) {
      f.level = m->levelNumber;
      f.coins = m->Coin;
    }
    if (const std::string daily = store.GetString(DailyRecord::kKey); !daily.empty())
      f.record = DailyRecord::FromJson(daily);
    const auto stored = SaveDataBankWord::Read([&store](const std::string& key) { return store.GetString(key); });
    for (const auto& a : stored.temp)
      if (a && a->additionalWords && a->additionalWords->isShowWord && a->levelNumber == -1 - day)
        f.bankOfDay.insert(engine::ToUtf8(a->additionalWords->word));
  } catch (const std::exception& e) {
    f.readError = e.what();
  }
  f.integrity = IntegrityCheck(dir + "/prefs.sqlite");
  return f;
}

class DailyKillLoop {
 public:
  DailyKillLoop(unsigned seed, std::string dir) : rng_(seed), dir_(std::move(dir)) {
    fs::create_directories(dir_);
    engine::PreferenceStore store(dir_ + "/prefs.sqlite");
    store.SetString("SaveData", "{\"Coin\":100,\"levelNumber\":" + std::to_string(kFirstLevel) + ",\"seasonGame\":0}");
    coins_ = 100;
  }
  void Run(int kills) {
    while (kills_ < kills && faults_.size() < 20) Life();
  }
  int kills() const { return kills_; }
  int wins() const { return wins_; }
  int days() const { return static_cast<int>(day_ - kFirstDay) + 1; }
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  static constexpr int64_t kFirstDay = 20807;  // 2026-12-20

  void Fault(const std::string& what) { faults_.push_back("daily life " + std::to_string(lives_) + ": " + what); }

  std::string ClockOf(int64_t day) const {
    std::tm t{};
    t.tm_year = 70;
    t.tm_mday = 1 + static_cast<int>(day);
    t.tm_hour = 10;
    std::mktime(&t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &t);
    return buf;
  }

  struct DayShown {
    std::set<std::string> found, bonus;
    bool won = false;
  };

  void Life() {
    ++lives_;
    const DailyFolder before = ReadDailyFolder(dir_, day_);
    if (before.record.Won(day_)) ++day_;
    const std::string binary = std::string(TIMASK_BINARY_DIR) + "/app/timask/timask";
    const std::string errors = dir_ + ".stderr";
    Game game({binary, "--headless", "--data-dir", dir_, "--seed", std::to_string(rng_()), "--clock", ClockOf(day_),
               "--script", "-"},
              errors);
    const int killAt = std::uniform_int_distribution<int>(0, 300)(rng_);
    enum class Phase { Start, Wheel, Enter, Play, Done } phase = Phase::Start;
    int pending = 1, lines = 0;
    std::optional<int> wheelPaid;  // coins the wheel paid in this life, once known
    int startCoins = 0;
    DayShown shown;
    bool ended = false;
    game.Send(Frames(1.5) + "state\n");
    while (!ended && phase != Phase::Done) {
      if (lines == killAt) break;
      auto line = game.ReadLine();
      if (!line) {
        ended = true;
        break;
      }
      ++lines;
      if (line->empty() || (*line)[0] != '{') continue;
      const Shown s(*line);
      const Json& c = s.j.at("ContorllerLevel");
      if (s.levelNumber != kFirstLevel) Fault("the campaign's level moved to " + std::to_string(s.levelNumber));
      if (c.at("dayInPlay").get<int64_t>() == day_) {
        for (const auto& r : s.rows)
          if (r.shown) shown.found.insert(r.word);
        for (const Json& w : c.at("foundBonus")) shown.bonus.insert(w.get<std::string>());
      }
      shown.won = shown.won || s.j.at("DailyPuzzle").at("wonToday").get<bool>();
      --pending;
      if (pending > 0) continue;
      switch (phase) {
        case Phase::Start:
          startCoins = s.coins;
          if (s.coins != before.coins) Fault("the start shows " + std::to_string(s.coins) + " coins, the folder " + std::to_string(before.coins));
          if (!s.wheelPaid) {
            game.Send(Step("click spinerButton") + Frames(22, 6) + "state\n");
            phase = Phase::Wheel;
          } else {
            wheelPaid = 0;
            game.Send(Step("click buttonDaily") + Frames(1) + "state\n");
            phase = Phase::Enter;
          }
          pending = 1;
          break;
        case Phase::Wheel:
          wheelPaid = s.coins - startCoins;
          game.Send(Step("click buttonDaily") + Frames(1) + "state\n");
          pending = 1;
          phase = Phase::Enter;
          break;
        case Phase::Enter: {
          if (c.at("dayInPlay").get<int64_t>() != day_) {
            Fault("the daily button did not open day " + std::to_string(day_));
            phase = Phase::Done;
            break;
          }
          // What the folder held comes back on the board.
          std::set<std::string> stored;
          if (const auto* b = before.record.FindBoard(day_))
            for (const auto& w : b->found) stored.insert(engine::ToUtf8(w));
          std::set<std::string> onBoard;
          for (const auto& r : s.rows)
            if (r.shown) onBoard.insert(r.word);
          for (const auto& w : stored)
            if (!onBoard.count(w)) Fault("the found word " + w + " of day " + std::to_string(day_) + " did not come back");
          std::vector<std::string> plan;
          for (const auto& r : s.rows)
            if (!r.shown) plan.push_back(r.word);
          std::shuffle(plan.begin(), plan.end(), rng_);
          // A bonus word or two among them.
          std::vector<std::string> extras;
          for (const Json& e : c.at("currentLevel").at("PrepositionalWords")) {
            const std::string w = e.at("word").get<std::string>();
            if (!shown.bonus.count(w) && std::none_of(s.rows.begin(), s.rows.end(), [&](const auto& r) { return r.word == w; }))
              extras.push_back(w);
          }
          std::shuffle(extras.begin(), extras.end(), rng_);
          for (size_t k = 0; k < extras.size() && k < 2; ++k)
            plan.insert(plan.begin() + std::uniform_int_distribution<size_t>(0, plan.empty() ? 0 : plan.size() - 1)(rng_), extras[k]);
          std::string batch;
          pending = 0;
          for (const auto& w : plan)
            if (const std::string swipe = Swipe(s, w); !swipe.empty()) {
              batch += swipe + Frames(0.5) + "state\n";
              ++pending;
            }
          if (pending == 0) {
            phase = Phase::Done;
            break;
          }
          game.Send(batch);
          phase = Phase::Play;
          break;
        }
        case Phase::Play:
          phase = Phase::Done;
          break;
        case Phase::Done: break;
      }
      if (phase == Phase::Play && pending > 0) continue;
    }
    const bool killed = game.Kill();
    if (ended || !killed) {
      Fault("the game ended by itself (status " + std::to_string(game.Status()) + ")");
      return;
    }
    if (phase != Phase::Done) ++kills_;
    Check(before, shown, wheelPaid);
  }

  void Check(const DailyFolder& before, const DayShown& shown, std::optional<int> wheel) {
    const DailyFolder after = ReadDailyFolder(dir_, day_);
    if (after.integrity != "ok") Fault("the store fails its integrity check: " + after.integrity);
    if (after.damaged > 0) Fault(std::to_string(after.damaged) + " damaged rows in the store");
    if (!after.readError.empty()) Fault("the store cannot be read: " + after.readError);
    if (after.level != kFirstLevel) Fault("the stored campaign level moved to " + std::to_string(after.level));
    std::set<std::string> found, bonus;
    if (const auto* b = after.record.FindBoard(day_)) {
      for (const auto& w : b->found) found.insert(engine::ToUtf8(w));
      for (const auto& w : b->bonus) bonus.insert(engine::ToUtf8(w));
    }
    for (const auto& w : shown.found)
      if (!found.count(w)) Fault("day " + std::to_string(day_) + ": the shown word " + w + " was lost");
    for (const auto& w : shown.bonus)
      if (!bonus.count(w)) Fault("day " + std::to_string(day_) + ": the shown bonus word " + w + " was lost");
    if (bonus != after.bankOfDay) Fault("day " + std::to_string(day_) + ": its bonus words and the bank's differ");
    if (shown.won && !after.record.Won(day_)) Fault("day " + std::to_string(day_) + " was shown won and is not stored so");
    // What the newly won days pay, replayed on the record before.
    DailyRecord replay = before.record;
    int64_t owed = 0;
    for (int64_t d = kFirstDay; d <= day_; ++d) {
      if (before.record.Won(d) && !after.record.Won(d)) Fault("day " + std::to_string(d) + " is no longer won");
      if (!before.record.Won(d) && after.record.Won(d)) {
        owed += replay.Win(d, d).coins;
        ++wins_;
      }
    }
    const int64_t grew = int64_t{after.coins} - before.coins - owed;
    if (wheel ? grew != *wheel : (grew < 0 || grew > 1000))
      Fault("the coins grew by " + std::to_string(after.coins - before.coins) + " where the days won pay " +
            std::to_string(owed) + (wheel ? " and the wheel " + std::to_string(*wheel) : std::string()));
    if (after.record.StreakOn(day_) < 0) Fault("a negative streak");
  }

  std::mt19937 rng_;
  std::string dir_;
  int64_t day_ = kFirstDay;
  int coins_ = 0, lives_ = 0, kills_ = 0, wins_ = 0;
  std::vector<std::string> faults_;
};

TEST(KillTest, TheDailyBoardSurvivesSigkillAndNoDayIsPaidTwice) {
  testsupport::TempDir dir;
  engine::Log::SetSink([](std::string_view) {});
  const int kills = EnvInt("TIMASK_KILLS", 30);
  const unsigned seed = static_cast<unsigned>(EnvInt("TIMASK_KILL_SEED", 1404));
  DailyKillLoop loop(seed, dir / "data");
  loop.Run(kills);
  engine::Log::SetSink({});
  std::printf("daily kill loop (seed %u): %d kills over %d days, %d daily boards won; faults %zu\n", seed,
              loop.kills(), loop.days(), loop.wins(), loop.faults().size());
  for (const auto& fault : loop.faults()) ADD_FAILURE() << fault;
  EXPECT_GT(loop.wins(), 0) << "the driver never won a daily board";
}

}  // namespace
