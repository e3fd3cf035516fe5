#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// The profile: names (UTF-8 text) to 32-bit integers, kept in the order the
// entries were added, which is also the order they are written in.
using ProfileItems = nlohmann::ordered_map<std::string, int32_t>;

// Writes the whole profile, replacing what was stored before.
class IProfileSave {
 public:
  virtual ~IProfileSave() = default;
  virtual void Save(const ProfileItems& Items) = 0;
};
