#pragma once
#include <string>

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

}  // namespace engine
