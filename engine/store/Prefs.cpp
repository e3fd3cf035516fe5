#include "engine/store/Prefs.h"

#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {
PreferenceStore* g_store = nullptr;
}

void Prefs::Install(PreferenceStore* store) { g_store = store; }
PreferenceStore* Prefs::Installed() { return g_store; }

void Prefs::SetString(const std::string& key, const std::string& value) {
  if (g_store) g_store->SetString(key, value);
}

void Prefs::SetStrings(const std::vector<std::pair<std::string, std::string>>& values) {
  if (g_store) g_store->SetStrings(values);
}

std::string Prefs::GetString(const std::string& key) { return g_store ? g_store->GetString(key) : std::string(); }

bool Prefs::HasKey(const std::string& key) { return g_store && g_store->HasKey(key); }

void Prefs::Save() {
  if (g_store) g_store->Commit();
}

void Prefs::Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason) {
  if (g_store) g_store->Quarantine(key, damagedText, reason);
}

}  // namespace engine
