// timask-prepare-pictures: makes every picture of a pictures folder ready to
// draw, so that the game reads no PNG at start:
//   timask-prepare-pictures DIR
// reads DIR/manifest.txt ("name width height" a line) and DIR/<name>.png,
// decoded exactly as the game decodes a PNG, and writes DIR/<name>.tpx (every
// copy the window draws, the edges bled) and last DIR/prepared.txt (the
// names, the build's stamp).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/PicturesPrepared.h"

namespace fs = std::filesystem;
using engine::sdl::PixelGrid;

namespace {

// Writes to a sibling ".part" file and then renames it, so a run stopped during the write leaves
// the partial bytes under the temporary name and not under the final one. On failure it returns
// false with the reason in error.
bool WriteFile(const fs::path& file, const std::string& bytes, std::string& error) {
  const fs::path part = file.string() + ".part";
  {
    // The inner block ends the stream's life, so the file is flushed and closed before the rename.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + part.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, file, ec);
  if (ec) error = "cannot rename " + part.string() + ": " + ec.message();
  return !ec;
}

bool Prepare(const fs::path& dir, const std::string& name, std::string& error) {
  const fs::path png = dir / (name + ".png");
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) {
    error = "cannot read " + png.string() + ": " + IMG_GetError();
    return false;
  }
  // After this conversion each pixel is one 32-bit value with alpha in the top byte, whatever
  // layout the PNG was loaded in.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  // Freed before the check below, so the failure path has nothing left to release.
  SDL_FreeSurface(loaded);
  if (!argb) {
    error = "cannot convert " + png.string() + ": " + SDL_GetError();
    return false;
  }
  PixelGrid full;
  full.width = argb->w;
  full.height = argb->h;
  full.argb.resize(static_cast<size_t>(argb->w) * static_cast<size_t>(argb->h));
  // Rows are copied one at a time because pitch counts bytes and may include padding, while the
  // grid is packed: row y starts at y * width.
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(y) * argb->pitch);
    std::copy_n(row, argb->w, &full.argb[static_cast<size_t>(y) * argb->w]);
  }
  SDL_FreeSurface(argb);
  return WriteFile(dir / (name + ".tpx"), engine::sdl::EncodePreparedPicture(engine::sdl::PictureCopies(std::move(full))),
                   error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: timask-prepare-pictures DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  std::ifstream manifest(dir / "manifest.txt");
  if (!manifest) {
    std::fprintf(stderr, "timask-prepare-pictures: cannot read %s\n", (dir / "manifest.txt").c_str());
    return 1;
  }
  std::vector<std::string> names;
  for (std::string line; std::getline(manifest, line);) {
    std::istringstream words(line);
    std::string name;
    // Only the first word of a line is kept: "sun 64 64" yields "sun", and a blank line yields
    // nothing.
    if (words >> name) names.push_back(name);
  }
  // The pictures are independent: a few threads share them out.
  std::atomic<size_t> next{0};
  // Guards failures alone; the workers only read names, and next is atomic.
  std::mutex failMutex;
  std::vector<std::string> failures;
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // Each increment hands one index to one thread, and a thread stops at its first index past
      // the end. With 5 names and 4 threads the counter finishes at 9.
      for (size_t i; (i = next++) < names.size();) {
        std::string error;
        // A failed picture is recorded and the thread goes on, so one run reports every failure.
        if (!Prepare(dir, names[i], error)) {
          std::lock_guard lock(failMutex);
          failures.push_back(error);
        }
      }
    });
  for (auto& t : pool) t.join();
  for (const auto& f : failures) std::fprintf(stderr, "timask-prepare-pictures: %s\n", f.c_str());
  // The list is written only when all pictures succeeded, after the threads have been joined.
  if (!failures.empty()) return 1;
  std::string list;
  for (const auto& n : names) list += n + "\n";
  std::string error;
  if (!WriteFile(dir / "prepared.txt", list, error)) {
    std::fprintf(stderr, "timask-prepare-pictures: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
