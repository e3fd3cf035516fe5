/*
 * Packs a picture and its halved copies into one byte string and unpacks single copies from it.
 * PictureCopies makes the copies, and EncodePreparedPicture writes a list of sizes and offsets
 * followed by the code of each copy; Parse checks that list, and Decode later unpacks one copy.
 * EncodePixels and DecodePixels walk the pixels in step, both keeping the same previous pixel and
 * the same 64-entry table of seen pixels. A change to an op, to Slot or to a starting value must
 * therefore be made on both sides.
 */
#include "engine/backend/sdl/PicturesPrepared.h"

#include <algorithm>
#include <array>

namespace engine::sdl {
namespace {

constexpr char kMagic[4] = {'T', 'P', 'X', '1'};
constexpr std::size_t kMaxCopies = 32;
// Bounds what a damaged size can make Decode allocate: 16384 × 16384 pixels of four bytes, or 1
// GiB.
constexpr int kMaxSide = 16384;
constexpr std::uint32_t kStart = 0xff000000u;  // opaque black

constexpr std::uint8_t kOpColour = 0xfe, kOpPixel = 0xff;
// The top two bits choose the op and the low six carry its data.
constexpr std::uint8_t kOpIndex = 0x00, kOpDiff = 0x40, kOpLuma = 0x80, kOpRun = 0xc0;
// A run is stored less one, so 62 gives 0xfd; 63 would give 0xfe, which is kOpColour.
constexpr int kMaxRun = 62;

unsigned A(std::uint32_t p) { return p >> 24; }
unsigned R(std::uint32_t p) { return (p >> 16) & 0xff; }
unsigned G(std::uint32_t p) { return (p >> 8) & 0xff; }
unsigned B(std::uint32_t p) { return p & 0xff; }
// The masks make sums wrap at a byte, which the decoder relies on: 1 - 2 becomes 255, matching the
// wrapped steps from Delta.
std::uint32_t Argb(unsigned a, unsigned r, unsigned g, unsigned b) {
  return ((a & 0xff) << 24) | ((r & 0xff) << 16) | ((g & 0xff) << 8) | (b & 0xff);
}
unsigned Slot(std::uint32_t p) { return (R(p) * 3 + G(p) * 5 + B(p) * 7 + A(p) * 11) % 64; }
// The difference of two channel values, wrapped to -128..127.
int Delta(unsigned now, unsigned before) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(now - before)); }

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
std::uint32_t GetU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  // char may be signed, so the byte goes through uint8_t first; otherwise 0x80 and above would
  // spread ones over the higher bytes.
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(in[at + i])) << (8 * i);
  return v;
}

}  // namespace

void BleedTransparentEdges(std::uint32_t* px, int w, int h, std::ptrdiff_t stride) {
  auto at = [&](int x, int y) -> std::uint32_t& { return px[static_cast<std::ptrdiff_t>(y) * stride + x]; };
  // One pass is enough: filtering only reaches one texel beyond an edge.
  std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = at(x, y);
      out[static_cast<std::size_t>(y) * w + x] = p;
      if (A(p) != 0) continue;
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::uint32_t q = at(nx, ny);
          if (A(q) == 0) continue;
          r += R(q);
          g += G(q);
          b += B(q);
          ++n;
        }
      // The plain mean of the neighbours' colours, with alpha left at 0 so the pixel stays
      // invisible: reds 200 and 100 give 150. Without a visible neighbour it keeps its value.
      if (n) out[static_cast<std::size_t>(y) * w + x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
  for (int y = 0; y < h; ++y) std::copy_n(&out[static_cast<std::size_t>(y) * w], w, &at(0, y));
}

PixelGrid HalvePixels(const std::uint32_t* px, int sw, int sh, std::ptrdiff_t stride) {
  PixelGrid d;
  d.width = std::max(1, sw / 2);
  d.height = std::max(1, sh / 2);
  d.argb.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) {
      unsigned a = 0, r = 0, g = 0, b = 0, n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // Clamping matters only for a side of 1, whose single row or column is then counted
          // twice. An odd width of 5 gives 2, leaving out the last column.
          const int sx = std::min(sw - 1, 2 * x + dx), sy = std::min(sh - 1, 2 * y + dy);
          const std::uint32_t q = px[static_cast<std::ptrdiff_t>(sy) * stride + sx];
          const unsigned qa = A(q);
          a += qa;
          r += R(q) * qa;
          g += G(q) * qa;
          b += B(q) * qa;
          ++n;
        }
      std::uint32_t p = 0;
      // Weighting by alpha keeps transparent pixels from darkening the colour: one opaque red
      // pixel and three transparent ones give alpha 255 / 4 = 63 and red 255. The test also avoids
      // dividing by zero, leaving a fully transparent block 0.
      if (a) p = ((a / n) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
      d.argb[static_cast<std::size_t>(y) * d.width + x] = p;
    }
  return d;
}

std::vector<PixelGrid> PictureCopies(PixelGrid full) {
  std::vector<PixelGrid> copies;
  BleedTransparentEdges(full.argb.data(), full.width, full.height, full.width);
  copies.push_back(std::move(full));
  while (copies.back().width >= 32 && copies.back().height >= 32) {
    const PixelGrid& cur = copies.back();
    // Finished before the push_back, which may move the vector's storage and leave cur dangling.
    PixelGrid half = HalvePixels(cur.argb.data(), cur.width, cur.height, cur.width);
    copies.push_back(std::move(half));
  }
  return copies;
}

std::string EncodePixels(const std::uint32_t* px, std::size_t count) {
  std::string out;
  out.reserve(count);
  // Starts all zero, as in the decoder, so a fully transparent black pixel can be an index op
  // before it was ever seen.
  std::array<std::uint32_t, 64> seen{};
  std::uint32_t prev = kStart;
  int run = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = px[i];
    if (p == prev) {
      ++run;
      if (run == kMaxRun) {
        out.push_back(static_cast<char>(kOpRun | (run - 1)));
        run = 0;
      }
      seen[Slot(p)] = p;  // as the decoder does for every pixel
      continue;
    }
    // The run stands for earlier pixels, so it must be written before this one's op.
    if (run > 0) {
      out.push_back(static_cast<char>(kOpRun | (run - 1)));
      run = 0;
    }
    const unsigned slot = Slot(p);
    // Different pixels can share a slot, so the whole value is compared; a miss overwrites the
    // slot.
    if (seen[slot] == p) {
      out.push_back(static_cast<char>(kOpIndex | slot));
    } else {
      seen[slot] = p;
      // The three shorter forms carry no alpha; the decoder keeps the previous one.
      if (A(p) == A(prev)) {
        const int dr = Delta(R(p), R(prev)), dg = Delta(G(p), G(prev)), db = Delta(B(p), B(prev));
        const int rg = dr - dg, bg = db - dg;
        if (dr >= -2 && dr <= 1 && dg >= -2 && dg <= 1 && db >= -2 && db <= 1) {
          // From (10, 20, 30) to (11, 20, 28) the steps 1, 0, -2 are stored with 2 added, giving
          // 0x78.
          out.push_back(static_cast<char>(kOpDiff | ((dr + 2) << 4) | ((dg + 2) << 2) | (db + 2)));
        } else if (dg >= -32 && dg <= 31 && rg >= -8 && rg <= 7 && bg >= -8 && bg <= 7) {
          // Red and blue are stored relative to green's step. Steps of 10, 12 and 9 give 0xac (12
          // + 32) and 0x65 (-2 + 8 and -3 + 8).
          out.push_back(static_cast<char>(kOpLuma | (dg + 32)));
          out.push_back(static_cast<char>(((rg + 8) << 4) | (bg + 8)));
        } else {
          out.push_back(static_cast<char>(kOpColour));
          out.push_back(static_cast<char>(R(p)));
          out.push_back(static_cast<char>(G(p)));
          out.push_back(static_cast<char>(B(p)));
        }
      } else {
        out.push_back(static_cast<char>(kOpPixel));
        out.push_back(static_cast<char>(R(p)));
        out.push_back(static_cast<char>(G(p)));
        out.push_back(static_cast<char>(B(p)));
        out.push_back(static_cast<char>(A(p)));
      }
    }
    prev = p;
  }
  if (run > 0) out.push_back(static_cast<char>(kOpRun | (run - 1)));
  return out;
}

// out must have room for count pixels. On false it may be partly written, and error says why.
bool DecodePixels(std::string_view code, std::size_t count, std::uint32_t* out, std::string& error) {
  std::array<std::uint32_t, 64> seen{};
  std::uint32_t p = kStart;
  std::size_t at = 0, n = 0;
  const auto* c = reinterpret_cast<const std::uint8_t*>(code.data());
  const std::size_t size = code.size();
  while (n < count) {
    if (at >= size) {
      error = "the pixels end after " + std::to_string(n) + " of " + std::to_string(count);
      return false;
    }
    const std::uint8_t op = c[at++];
    std::size_t repeat = 1;
    // Tested whole before the top bits, since 0xfe and 0xff would otherwise read as runs.
    if (op == kOpColour) {
      if (size - at < 3) {
        error = "a colour is cut short";
        return false;
      }
      p = Argb(A(p), c[at], c[at + 1], c[at + 2]);
      at += 3;
    } else if (op == kOpPixel) {
      if (size - at < 4) {
        error = "a pixel is cut short";
        return false;
      }
      p = Argb(c[at + 3], c[at], c[at + 1], c[at + 2]);
      at += 4;
    } else if ((op & 0xc0) == kOpIndex) {
      p = seen[op & 0x3f];
    } else if ((op & 0xc0) == kOpDiff) {
      p = Argb(A(p), R(p) + ((op >> 4) & 3) - 2, G(p) + ((op >> 2) & 3) - 2, B(p) + (op & 3) - 2);
    } else if ((op & 0xc0) == kOpLuma) {
      if (at >= size) {
        error = "a step is cut short";
        return false;
      }
      const int dg = (op & 0x3f) - 32;
      const std::uint8_t rb = c[at++];
      const int dr = dg + ((rb >> 4) & 0x0f) - 8, db = dg + (rb & 0x0f) - 8;
      p = Argb(A(p), R(p) + dr, G(p) + dg, B(p) + db);
    } else {
      repeat = static_cast<std::size_t>(op & 0x3f) + 1;
      // Keeps fill_n inside out; n is below count here, so the difference is at least 1.
      if (repeat > count - n) {
        error = "a run goes past the last pixel";
        return false;
      }
    }
    seen[Slot(p)] = p;
    std::fill_n(out + n, repeat, p);
    n += repeat;
  }
  if (at != size) {
    error = std::to_string(size - at) + " bytes follow the last pixel";
    return false;
  }
  return true;
}

std::string EncodePreparedPicture(const std::vector<PixelGrid>& copies) {
  std::vector<std::string> codes;
  for (const PixelGrid& g : copies) codes.push_back(EncodePixels(g.argb.data(), g.argb.size()));
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, static_cast<std::uint32_t>(copies.size()));
  // Offsets count from the file's first byte: 8 bytes of head and 16 per copy, so with three
  // copies the first code starts at 56.
  std::size_t start = 8 + 16 * copies.size();
  for (std::size_t i = 0; i < copies.size(); ++i) {
    PutU32(out, static_cast<std::uint32_t>(copies[i].width));
    PutU32(out, static_cast<std::uint32_t>(copies[i].height));
    PutU32(out, static_cast<std::uint32_t>(start));
    PutU32(out, static_cast<std::uint32_t>(codes[i].size()));
    start += codes[i].size();
  }
  for (const std::string& c : codes) out += c;
  return out;
}

// Checks the head and the list but not the pixel codes; damage there shows only when Decode
// reaches that copy.
std::optional<PreparedPicture> PreparedPicture::Parse(std::string bytes, std::string& error) {
  if (bytes.size() < 8 || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
    error = "not a prepared picture (it does not start with TPX1)";
    return std::nullopt;
  }
  const std::uint32_t count = GetU32(bytes, 4);
  if (count == 0 || count > kMaxCopies) {
    error = "it claims " + std::to_string(count) + " copies (1 to " + std::to_string(kMaxCopies) + " make sense)";
    return std::nullopt;
  }
  const std::size_t header = 8 + 16 * static_cast<std::size_t>(count);
  if (bytes.size() < header) {
    error = "its list of copies is cut short";
    return std::nullopt;
  }
  PreparedPicture pic;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 8 + 16 * i;
    Copy c;
    const std::uint32_t w = GetU32(bytes, at), h = GetU32(bytes, at + 4);
    c.start = GetU32(bytes, at + 8);
    c.length = GetU32(bytes, at + 12);
    const std::string which = "copy " + std::to_string(i + 1);
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
      error = which + " is " + std::to_string(w) + " × " + std::to_string(h) + " pixels";
      return std::nullopt;
    }
    c.width = static_cast<int>(w);
    c.height = static_cast<int>(h);
    if (i > 0) {
      const Copy& before = pic.copies_.back();
      // Uses the rounding of HalvePixels, so a width of 25 must be followed by 12.
      if (c.width != std::max(1, before.width / 2) || c.height != std::max(1, before.height / 2)) {
        error = which + " is not half of the one before";
        return std::nullopt;
      }
    }
    // start is compared with the size first, so the subtraction cannot wrap.
    if (c.start < header || c.start > bytes.size() || c.length > bytes.size() - c.start) {
      error = which + "'s pixels lie outside the file";
      return std::nullopt;
    }
    pic.copies_.push_back(c);
  }
  pic.bytes_ = std::move(bytes);
  return pic;
}

bool PreparedPicture::Decode(std::size_t i, std::vector<std::uint32_t>& out, std::string& error) const {
  if (i >= copies_.size()) {
    error = "there is no copy " + std::to_string(i + 1);
    return false;
  }
  const Copy& c = copies_[i];
  // Gives DecodePixels both its room and its pixel count. Parse checked start and length, so the
  // view lies within bytes_.
  out.resize(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
  return DecodePixels(std::string_view(bytes_).substr(c.start, c.length), out.size(), out.data(), error);
}

}  // namespace engine::sdl
