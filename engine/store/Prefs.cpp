#include "engine/store/Prefs.h"

#include <chrono>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"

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
std::string g_waitingPath;  // the store file they belong to
SteadyClock::time_point g_nextRetry{};
int g_closeWaitMs = kStoreWaitMs;

std::string KeysOf(const Values& values) {
  std::string keys;
  for (const auto& [key, value] : values) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
  return keys;
}

void Keep(const Values& values) {
  for (const auto& [key, value] : values) {
    bool found = false;
    for (auto& w : g_waiting)
      if (w.first == key) {
        w.second = value;
        found = true;
      }
    if (!found) g_waiting.emplace_back(key, value);
  }
}

const std::string* WaitingValue(const std::string& key) {
  for (const auto& w : g_waiting)
    if (w.first == key) return &w.second;
  return nullptr;
}

// Commits the values in one transaction; false (with the reason) when it
// cannot.
bool Commit(const Values& values, int waitMs, std::string& why) {
  try {
    g_store->SetLockWait(waitMs);
    if (values.size() == 1)
      g_store->SetString(values[0].first, values[0].second);
    else
      g_store->SetStrings(values);
    g_store->SetLockWait(kStoreWaitMs);
    return true;
  } catch (const std::exception& e) {
    g_store->SetLockWait(kStoreWaitMs);
    why = e.what();
    return false;
  }
}

bool StoreWaitingWith(int waitMs) {
  if (!g_store || g_waiting.empty()) return true;
  std::string why;
  if (!Commit(g_waiting, waitMs, why)) return false;
  Log::Info("stored the saves that waited: " + KeysOf(g_waiting));
  g_waiting.clear();
  return true;
}
}  // namespace

void Prefs::Install(PreferenceStore* store) {
  if (g_store && store != g_store && !g_waiting.empty() && !StoreWaitingWith(g_closeWaitMs))
    Log::Error("could not store " + KeysOf(g_waiting) + " in " + g_store->Path() + " yet: still locked");
  // What still waits is kept for the next store on the same file (a restart
  // of the game), never written into another one.
  if (store && store->Path() != g_waitingPath) g_waiting.clear();
  g_store = store;
  if (store) g_waitingPath = store->Path();
}
PreferenceStore* Prefs::Installed() { return g_store; }

void Prefs::SetString(const std::string& key, const std::string& value) { SetStrings({{key, value}}); }

void Prefs::SetStrings(const Values& values) {
  if (!g_store || values.empty()) return;
  if (!g_waiting.empty()) {
    // Newer values join what waits, so that the store never holds a newer
    // save without an older one it was made with.
    Keep(values);
    StoreWaitingWith(kRetryWaitMs);
    return;
  }
  std::string why;
  if (Commit(values, kFirstWaitMs, why)) return;
  Keep(values);
  g_waitingPath = g_store->Path();
  g_nextRetry = SteadyClock::now() + kRetryEvery;
  Log::Warning(why + "; keeping " + KeysOf(values) + " and trying again");
}

std::string Prefs::GetString(const std::string& key) {
  if (const std::string* waiting = WaitingValue(key)) return *waiting;
  return g_store ? g_store->GetString(key) : std::string();
}

bool Prefs::HasKey(const std::string& key) { return WaitingValue(key) || (g_store && g_store->HasKey(key)); }

void Prefs::Save() {
  if (g_store) g_store->Commit();
}

void Prefs::Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason) {
  if (g_store) g_store->Quarantine(key, damagedText, reason);
}

bool Prefs::StoreWaiting() { return StoreWaitingWith(kRetryWaitMs); }

void Prefs::RetryWaiting() {
  if (g_waiting.empty()) return;
  const auto now = SteadyClock::now();
  if (now < g_nextRetry) return;
  g_nextRetry = now + kRetryEvery;
  StoreWaitingWith(kRetryWaitMs);
}

void Prefs::SetCloseWait(int milliseconds) { g_closeWaitMs = milliseconds; }

std::vector<std::string> Prefs::Waiting() {
  std::vector<std::string> keys;
  for (const auto& w : g_waiting) keys.push_back(w.first);
  return keys;
}

}  // namespace engine
