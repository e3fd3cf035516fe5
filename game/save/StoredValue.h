#pragma once
// Reading one stored progress value: nothing when the key was never saved;
// a value that does not parse for its key is set aside where a person can
// recover it and treated as never saved, so a damaged value cannot keep the
// game from starting.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Utf.h"
#include "game/save/ProgressJson.h"

// How a stored value is named in the log: its key and the value when it is
// short, else its start and its size (a bank of thousands of words is
// hundreds of kilobytes, and would be logged at every start and save).
inline std::string StoredValueLine(std::string_view label, std::string_view text) {
  constexpr std::size_t kLoggedChars = 120;
  std::string line(label);
  line += ": ";
  line += engine::Excerpt(text, kLoggedChars);
  return line;
}

template <class Parse>
auto ReadStoredValue(const std::string& key, const std::string& text, Parse&& parse) -> decltype(parse(text)) {
  if (text.empty()) return {};
  try {
    return parse(text);
  } catch (const ProgressJsonError& e) {
    engine::Log::Warning(key + ": stored value is not valid (" + e.what() +
                         "); kept in the damaged table, starting as if it was never saved");
    engine::Prefs::Quarantine(key, text, e.what());
    return {};
  }
}

inline void StoreValue(const std::string& key, const std::string& json) {
  engine::Prefs::SetString(key, json);
  engine::Prefs::Save();
}
