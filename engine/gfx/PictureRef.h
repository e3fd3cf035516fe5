#pragma once
#include <string>
#include <string_view>

namespace engine {

// A picture is referred to by name; the backend's picture registry turns the
// name into a texture. An empty name means "no picture".
struct PictureRef {
  std::string name;
  PictureRef() = default;
  PictureRef(std::string n) : name(std::move(n)) {}
  PictureRef(const char* n) : name(n ? n : "") {}
  bool IsNull() const { return name.empty(); }
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const PictureRef&) const = default;
};

// A picture name is a plain file name without its extension: never empty,
// no folder separators, not "." or "..", no control characters. Anything
// else would reach outside the picture folder.
inline bool IsPictureName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace engine
