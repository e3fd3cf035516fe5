/*
 * Reads and writes the exchanged file directly in one folder. Offer() writes at once and reports
 * the path or the error text, while Pick() reads at once and keeps the result in picked_ until
 * TakePicked() collects it.
 */
#include "engine/device/FileExchange.h"

#include <exception>

#include "engine/store/Files.h"

namespace engine {

FolderFileExchange::FolderFileExchange(std::string folder) : folder_(std::move(folder)) {}

bool FolderFileExchange::Offer(const std::string& name, const std::string& text, std::string& where) {
  const std::string path = folder_ + "/" + name;
  try {
    WriteFileAtomically(path, text);
  } catch (const std::exception& e) {
    where = e.what();
    return false;
  }
  where = path;
  return true;
}

void FolderFileExchange::Pick(const std::string& name) {
  const std::string path = folder_ + "/" + name;
  Picked p;
  try {
    p.text = ReadWholeFile(path);
    if (!p.text) p.problem = "there is no file " + path;
  } catch (const std::exception& e) {
    p.problem = e.what();
  }
  picked_ = std::move(p);
}

std::optional<FileExchange::Picked> FolderFileExchange::TakePicked() {
  auto out = std::move(picked_);
  // A moved-from optional still holds a value, so without this reset the next call would report a
  // pick again.
  picked_.reset();
  return out;
}

}  // namespace engine
