#pragma once
// Pictures made ready to draw at build time: every copy the window may draw
// (the full size and each half of it), with the edges already bled, in a
// light lossless code that decodes at memory speed. The game reads one of
// these files instead of decoding a PNG and building the copies itself, and
// decodes a copy only when something is drawn at its size.
//
// A file (<name>.tpx) is:
//   "TPX1", the number of copies (u32), then for each copy its width,
//   height, start and length in the file (u32 each, little-endian); then the
//   copies' codes one after another. A copy's code is a run of operations on
//   the pixel before it (start: opaque black) and a table of 64 pixels seen
//   before, each pixel a 32-bit ARGB value:
//     0xFE r g b       a new colour, the alpha of the pixel before
//     0xFF r g b a     a new pixel
//     00iiiiii         the table's pixel i
//     01rrggbb         each channel off by -2..1 from the pixel before
//     10gggggg rrrrbbbb  green off by -32..31, red and blue by -8..7 more
//                      than green
//     11nnnnnn         the pixel before, n + 1 more times (1..62)
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sdl {

// ARGB pixels, row after row with no gaps.
struct PixelGrid {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
};

// The colour of every fully transparent pixel is taken from its opaque
// neighbours, so that filtering never pulls a dark fringe in from
// transparent black. `stride` is the distance between rows, in pixels.
void BleedTransparentEdges(std::uint32_t* argb, int width, int height, std::ptrdiff_t stride);
// Half the size (at least 1 × 1), each pixel the alpha-weighted mean of the
// 2 × 2 block beneath it.
PixelGrid HalvePixels(const std::uint32_t* argb, int width, int height, std::ptrdiff_t stride);

// Every copy the window keeps of a picture: the full size, bled, and halves
// of it down to the first one under 32 pixels across or high.
std::vector<PixelGrid> PictureCopies(PixelGrid full);

// The whole file for these copies.
std::string EncodePreparedPicture(const std::vector<PixelGrid>& copies);

// A prepared picture's file, read: its copies' sizes are known at once and
// each copy is decoded when it is asked for.
class PreparedPicture {
 public:
  // Empty, with `error` saying what is wrong, for anything that is not a
  // whole prepared picture.
  static std::optional<PreparedPicture> Parse(std::string bytes, std::string& error);

  int width() const { return copies_.empty() ? 0 : copies_[0].width; }
  int height() const { return copies_.empty() ? 0 : copies_[0].height; }
  std::size_t CopyCount() const { return copies_.size(); }
  int CopyWidth(std::size_t i) const { return i < copies_.size() ? copies_[i].width : 0; }
  int CopyHeight(std::size_t i) const { return i < copies_.size() ? copies_[i].height : 0; }
  // Decodes copy `i` into `out` (CopyWidth × CopyHeight pixels); false with
  // `error` when its code is damaged.
  bool Decode(std::size_t i, std::vector<std::uint32_t>& out, std::string& error) const;

 private:
  struct Copy {
    int width = 0, height = 0;
    std::size_t start = 0, length = 0;
  };
  std::string bytes_;
  std::vector<Copy> copies_;
};

// Decodes one copy's code into exactly `count` pixels.
bool DecodePixels(std::string_view code, std::size_t count, std::uint32_t* out, std::string& error);
std::string EncodePixels(const std::uint32_t* argb, std::size_t count);

}  // namespace engine::sdl
