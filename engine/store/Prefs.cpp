#include "engine/store/Prefs.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreFault.h"

namespace engine {
namespace {
using Values = std::vector<std::pair<std::string, std::string>>;
using SteadyClock = std::chrono::steady_clock;

// A first save waits a little for a lock; a retry does not hold up the frame.
constexpr int kFirstWaitMs = 250;
constexpr int kRetryWaitMs = 0;
constexpr int kStoreWaitMs = 2000;  // the store's own wait, restored after each try
constexpr auto kRetryEvery = std::chrono::milliseconds(500);

PreferenceStore* g_store = nullptr;
Values g_waiting;  // newest value per key, in the order the keys were first kept
Values g_waitingCopies;  // the second copies that go with them
// For each waiting key, what the store held under it when the key began to
// wait (nothing when that could not be read): saves held over to a later run
// are taken back only onto a store that still holds just that.
std::vector<std::pair<std::string, std::optional<std::string>>> g_bases;
// The store file's change counter when saves began to wait: tells a later
// run whether the store was written since, where a base is not known (a
// locked store cannot be read).
std::optional<uint32_t> g_counter;
std::vector<std::string> g_heldFiles;  // where saves are held for the next run
std::string g_heldFile;                // the file that holds what waits now, if any
std::vector<std::string> g_takenBack;  // keys this start took back from there
StoreFault g_fault = StoreFault::None;  // why they wait
std::string g_waitingPath;  // the store file they belong to
SteadyClock::time_point g_nextRetry{};
int g_closeWaitMs = kStoreWaitMs;

std::string KeysOf(const Values& values) {
  std::string keys;
  for (const auto& [key, value] : values) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  return keys;
}

void KeepIn(Values& into, const Values& values) {
  for (const auto& [key, value] : values) {
    bool found = false;
    for (auto& w : into)
      if (w.first == key) {
        w.second = value;
        found = true;
      }
    if (!found) into.emplace_back(key, value);
  }
}

const std::string* WaitingIn(const Values& values, const std::string& key) {
  for (const auto& w : values)
    if (w.first == key) return &w.second;
  return nullptr;
}

// The values join what waits; a key new to it has its stored value noted.
void KeepWaiting(const Values& values, const Values& copies) {
  if (g_waiting.empty()) g_counter = g_store->ChangeCounter();
  for (const auto& [key, value] : values) {
    if (WaitingIn(g_waiting, key)) continue;
    std::optional<std::string> base;
    try {
      g_store->SetLockWait(0);  // a locked store is not waited for here
      base = g_store->GetString(key);
    } catch (const std::exception&) {
      base.reset();
    }
    g_store->SetLockWait(kStoreWaitMs);
    g_bases.emplace_back(key, std::move(base));
  }
  KeepIn(g_waiting, values);
  KeepIn(g_waitingCopies, copies);
}

// Commits the values (and their copies) in one transaction; false, with the
// reason, when it cannot.
bool Commit(const Values& values, const Values& copies, int waitMs, std::string& why, StoreFault& fault) {
  try {
    g_store->SetLockWait(waitMs);
    if (values.size() == 1 && copies.empty())
      g_store->SetString(values[0].first, values[0].second);
    else
      g_store->SetStrings(values, copies);
    g_store->SetLockWait(kStoreWaitMs);
    return true;
  } catch (const StoreError& e) {
    g_store->SetLockWait(kStoreWaitMs);
    why = e.what();
    fault = e.fault();
    return false;
  } catch (const std::exception& e) {
    g_store->SetLockWait(kStoreWaitMs);
    why = e.what();
    fault = StoreFault::Other;
    return false;
  }
}

// A retry that fails for a new reason says so once.
void NoteFault(StoreFault fault, const std::string& why) {
  if (fault == g_fault) return;
  g_fault = fault;
  Log::Warning(std::string("saves still wait: ") + FaultWords(fault) + " (" + why + ")");
}

bool StoreWaitingWith(int waitMs) {
  if (!g_store || g_waiting.empty()) return true;
  std::string why;
  StoreFault fault = StoreFault::Other;
  if (!Commit(g_waiting, g_waitingCopies, waitMs, why, fault)) {
    NoteFault(fault, why);
    return false;
  }
  Log::Info("stored the saves that waited: " + KeysOf(g_waiting));
  if (!g_heldFile.empty()) {
    // They are stored: the copy held for a later run has done its work.
    std::error_code ec;
    std::filesystem::remove(g_heldFile, ec);
    g_heldFile.clear();
  }
  g_waiting.clear();
  g_waitingCopies.clear();
  g_bases.clear();
  g_counter.reset();
  g_fault = StoreFault::None;
  return true;
}

void DropWaiting() {
  g_waiting.clear();
  g_waitingCopies.clear();
  g_bases.clear();
  g_counter.reset();
  g_heldFile.clear();
  g_fault = StoreFault::None;
}

nlohmann::json PairsJson(const Values& values) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, value] : values) out.push_back({key, value});
  return out;
}

Values PairsOf(const nlohmann::json& pairs) {
  Values out;
  if (!pairs.is_array()) throw std::runtime_error("a list of pairs was expected");
  for (const auto& pair : pairs) out.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
  return out;
}

// Saves that could not be stored before the game closed are written, with
// the store's path and what the store held under each key, to the first
// file of g_heldFiles that can be written, so that the next start takes
// them back.
void HoldForNextStart() {
  const std::string keys = KeysOf(g_waiting);
  const std::string lost = "could not store " + keys + " in " + g_store->Path() + ": " + FaultWords(g_fault);
  std::string text;
  try {
    nlohmann::json bases = nlohmann::json::array();
    for (const auto& [key, base] : g_bases) bases.push_back({key, base ? nlohmann::json(*base) : nlohmann::json()});
    const nlohmann::json held = {{"store", g_store->Path()},
                                 {"values", PairsJson(g_waiting)},
                                 {"copies", PairsJson(g_waitingCopies)},
                                 {"bases", bases},
                                 {"counter", g_counter ? nlohmann::json(*g_counter) : nlohmann::json()}};
    text = held.dump();
  } catch (const std::exception& e) {
    Log::Error(lost + "; they cannot be held for the next start (" + e.what() + ")");
    return;
  }
  for (const std::string& file : g_heldFiles) {
    try {
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
      WriteFileAtomically(file, text);
    } catch (const std::exception& e) {
      Log::Warning(std::string("cannot hold the saves that wait: ") + e.what());
      continue;
    }
    // A file that held them before and is not this one is out of date.
    if (!g_heldFile.empty() && g_heldFile != file) {
      std::error_code ec;
      std::filesystem::remove(g_heldFile, ec);
    }
    g_heldFile = file;
    Log::Error(lost + "; they are held in " + file + " for the next start");
    return;
  }
  Log::Error(lost + "; they are lost unless the game starts again on this store");
}

// What the last run held in `file` for `store`: taken back to wait (and be
// stored) here when the store still holds what those saves were made over;
// otherwise a later run has saved since, and the file is kept aside, unused.
bool TakeBack(const std::string& file, PreferenceStore& store) {
  std::optional<std::string> text;
  try {
    text = ReadWholeFile(file);
  } catch (const std::exception& e) {
    Log::Warning(std::string("cannot read the held saves: ") + e.what());
    return false;
  }
  if (!text) return false;
  Values values, copies;
  std::vector<std::pair<std::string, std::optional<std::string>>> bases;
  std::optional<uint32_t> counter;
  std::string problem;
  try {
    const nlohmann::json held = nlohmann::json::parse(*text);
    if (held.at("store").get<std::string>() != store.Path()) return false;  // another store's
    values = PairsOf(held.at("values"));
    copies = PairsOf(held.at("copies"));
    for (const auto& pair : held.at("bases")) {
      if (pair.at(1).is_null())
        bases.emplace_back(pair.at(0).get<std::string>(), std::nullopt);
      else
        bases.emplace_back(pair.at(0).get<std::string>(), pair.at(1).get<std::string>());
    }
    if (const auto& c = held.at("counter"); !c.is_null()) counter = c.get<uint32_t>();
    if (values.empty()) problem = "it holds nothing";
    for (const auto& [key, base] : bases) {
      if (!problem.empty()) break;
      if (!base) {
        // Not read then (the store was locked): the store must not have
        // been written at all since.
        if (!counter || store.ChangeCounter() != counter) problem = "the store was written since";
        continue;
      }
      store.SetLockWait(0);
      std::string now;
      try {
        now = store.GetString(key);
      } catch (const std::exception& e) {
        problem = std::string("the store cannot be read (") + e.what() + ")";
      }
      store.SetLockWait(kStoreWaitMs);
      if (problem.empty() && now != *base) problem = "\"" + key + "\" was saved again since";
    }
  } catch (const std::exception& e) {
    problem = std::string("it is damaged (") + e.what() + ")";
  }
  if (!problem.empty()) {
    const std::string aside = file + ".unused";
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    Log::Warning("the saves held in " + file + " are not taken back: " + problem + "; kept as " +
                 (ec ? file : aside));
    return false;
  }
  g_waiting = std::move(values);
  g_waitingCopies = std::move(copies);
  g_bases = std::move(bases);
  g_counter = counter;
  g_heldFile = file;
  g_takenBack.clear();
  for (const auto& [key, value] : g_waiting) g_takenBack.push_back(key);
  Log::Warning("took back " + KeysOf(g_waiting) + ", held in " + file + " by a run that could not store them");
  return true;
}
}  // namespace

void Prefs::Install(PreferenceStore* store) {
  if (g_store && store != g_store && !g_waiting.empty() && !StoreWaitingWith(g_closeWaitMs)) HoldForNextStart();
  // What still waits is kept for the next store on the same file (a restart
  // of the game), never written into another one.
  if (store && store->Path() != g_waitingPath) DropWaiting();
  g_store = store;
  if (!store) return;
  g_waitingPath = store->Path();
  g_takenBack.clear();
  if (!g_waiting.empty()) return;
  for (const std::string& file : g_heldFiles) {
    if (!TakeBack(file, *store)) continue;
    g_fault = StoreFault::None;
    if (!StoreWaitingWith(kFirstWaitMs)) g_nextRetry = SteadyClock::now() + kRetryEvery;
    break;
  }
}

void Prefs::KeepHeldSavesIn(std::vector<std::string> files) { g_heldFiles = std::move(files); }

std::vector<std::string> Prefs::TakenBack() { return g_takenBack; }
PreferenceStore* Prefs::Installed() { return g_store; }

void Prefs::SetString(const std::string& key, const std::string& value) { SetStrings({{key, value}}); }

void Prefs::SetStrings(const Values& values) { SetStrings(values, {}); }

void Prefs::SetStrings(const Values& values, const Values& copies) {
  if (!g_store || values.empty()) return;
  if (!g_waiting.empty()) {
    // Newer values join what waits, so that the store never holds a newer
    // save without an older one it was made with.
    KeepWaiting(values, copies);
    StoreWaitingWith(kRetryWaitMs);
    return;
  }
  std::string why;
  StoreFault fault = StoreFault::Other;
  if (Commit(values, copies, kFirstWaitMs, why, fault)) return;
  KeepWaiting(values, copies);
  g_fault = fault;
  g_waitingPath = g_store->Path();
  g_nextRetry = SteadyClock::now() + kRetryEvery;
  Log::Warning(std::string("cannot save: ") + FaultWords(fault) + " (" + why + "); keeping " + KeysOf(values) +
               " and trying again");
}

bool Prefs::RemoveKeys(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes,
                       std::string& why) {
  if (!g_store) {
    why = "no preference store is open";
    return false;
  }
  // What waits is stored first, so that no waiting value of a removed key
  // is written after the removal; while saves cannot be stored nothing is
  // removed either.
  if (!g_waiting.empty() && !StoreWaitingWith(kFirstWaitMs)) {
    why = std::string("the saves that wait cannot be stored: ") + FaultWords(g_fault);
    return false;
  }
  try {
    g_store->SetLockWait(kFirstWaitMs);
    g_store->RemoveKeys(keys, prefixes);
    g_store->SetLockWait(kStoreWaitMs);
  } catch (const std::exception& e) {
    g_store->SetLockWait(kStoreWaitMs);
    why = e.what();
    return false;
  }
  return true;
}

std::string Prefs::GetString(const std::string& key) {
  if (const std::string* waiting = WaitingIn(g_waiting, key)) return *waiting;
  return g_store ? g_store->GetString(key) : std::string();
}

std::string Prefs::GetCopy(const std::string& key) {
  if (const std::string* waiting = WaitingIn(g_waitingCopies, key)) return *waiting;
  if (!g_store) return {};
  try {
    return g_store->GetCopy(key);
  } catch (const std::exception& e) {
    Log::Warning(std::string("cannot read the second copy of \"") + key + "\": " + e.what());
    return {};
  }
}

bool Prefs::HasKey(const std::string& key) { return WaitingIn(g_waiting, key) || (g_store && g_store->HasKey(key)); }

void Prefs::Save() {
  if (g_store) g_store->Commit();
}

void Prefs::Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason) {
  if (!g_store) return;
  try {
    g_store->Quarantine(key, damagedText, reason);
  } catch (const std::exception& e) {
    // The value stays where it is and is found damaged again next time;
    // nothing else is lost.
    Log::Warning("could not set the damaged \"" + key + "\" aside: " + e.what());
  }
}

bool Prefs::StoreWaiting() { return StoreWaitingWith(kRetryWaitMs); }

void Prefs::RetryWaiting() {
  if (!g_store) return;
  // A store opened read-only with nothing waiting is looked at as often, so
  // that the player is not told it cannot save once it can.
  if (g_waiting.empty() && !g_store->ReadOnly()) return;
  const auto now = SteadyClock::now();
  if (now < g_nextRetry) return;
  g_nextRetry = now + kRetryEvery;
  if (g_waiting.empty())
    g_store->ReopenIfWritable();
  else
    StoreWaitingWith(kRetryWaitMs);
}

StoreFault Prefs::Fault() {
  if (!g_waiting.empty()) return g_fault;
  return g_store && g_store->ReadOnly() ? StoreFault::ReadOnly : StoreFault::None;
}

StoreRepair Prefs::Repair() { return g_store ? g_store->Repair() : StoreRepair(); }

void Prefs::SetCloseWait(int milliseconds) { g_closeWaitMs = milliseconds; }

std::vector<std::string> Prefs::Waiting() {
  std::vector<std::string> keys;
  for (const auto& w : g_waiting) keys.push_back(w.first);
  return keys;
}

}  // namespace engine
