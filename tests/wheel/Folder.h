/*
 * Gives a test two scoped helpers in the global namespace. One owns a unique directory, reads and
 * writes whole files in it and deletes it at the end; the other swaps the engine's log sink for
 * one that stores lines, and puts the former sink back when destroyed.
 */
#pragma once
// A fresh folder under the system temp folder, removed with its contents,
// and the engine log captured line by line while a test runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class Folder {
 public:
  Folder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "timask-wheel-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    // Ends the whole test program, not just the running test.
    if (!mkdtemp(name.data())) std::abort();
    path_ = name.data();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  std::string Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

class LogCapture {
 public:
  LogCapture() {
    // The sink captures this object's address, which is why the capture cannot be copied. Nested
    // captures must end in reverse order, or a sink whose object is gone would be put back.
    previous_ = engine::Log::SetSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { engine::Log::SetSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Matches a whole line exactly; HasContaining looks for a part of one.
  bool Has(std::string_view line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  bool HasContaining(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  int Count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};
