/*
 * Owns one directory for the life of an object. The constructor has mkdtemp create it under a
 * unique name, the helpers join names on to its path to read and write whole files as raw bytes,
 * and the destructor deletes the tree. Copying is deleted because two owners would remove the same
 * folder.
 */
#pragma once
// A fresh folder under the system temp folder, removed with its contents.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "timask-test-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    // mkdtemp rewrites the six X's in place, so it needs a writable buffer that ends in a null.
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = name.data();
  }
  ~TempDir() {
    // With an error_code a failed removal is ignored; the other overload could throw out of a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  // The whole file `name` in the folder; empty when it is missing.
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

}  // namespace testsupport
