/*
 * Takes generated pictures through PictureCopies and EncodePreparedPicture to bytes, then back
 * through Parse and Decode, and finally onto a drawn screen. Patterns and Grid make the pixels in
 * code, so the tests need no picture files beside them. Parse looks at the head and the list of
 * copies, while damage inside a copy's own code shows only when that copy is decoded, so the two
 * kinds of damage are tested apart. The drawing tests put one picture into two folders, as a PNG
 * and as a prepared file, and compare the shots taken from each.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "RenderFixture.h"
#include "engine/backend/sdl/Pictures.h"
#include "engine/backend/sdl/PicturesPrepared.h"

using namespace engine;
using namespace engine::sdl;
using namespace rendertest;

namespace {

struct Pattern {
  const char* what;
  int width, height;
  // Gives the colour as 0xAARRGGBB. It may be asked only for points inside width and height, since
  // the noise pattern reads a table of just that size.
  std::function<uint32_t(int x, int y)> pixel;
};

// Pictures that take every path of the code: long runs, small and larger
// steps, colours seen before, new colours and changing alpha.
std::vector<Pattern> Patterns() {
  // The fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // The size must stay equal to the width and height of the noise pattern below, which finds its
  // pixel at y * 97 + x.
  std::vector<uint32_t> noise(97 * 61);
  for (auto& p : noise) p = rng();
  return {
      {"one pixel", 1, 1, [](int, int) { return 0x80102030u; }},
      {"all transparent, runs longer than one op holds", 300, 3, [](int, int) { return 0u; }},
      {"opaque black, the code's starting pixel", 70, 2, [](int, int) { return 0xff000000u; }},
      {"a soft gradient", 200, 40,
       [](int x, int y) { return 0xff000000u | (uint32_t(x) << 16) | (uint32_t(y * 3) << 8) | uint32_t(x / 2 + y); }},
      {"steep steps", 64, 64,
       [](int x, int y) { return 0xff000000u | (uint32_t(x * 37 % 256) << 16) | (uint32_t(y * 11 % 256) << 8) | 9u; }},
      {"two colours taking turns", 50, 5, [](int x, int) { return (x / 3) % 2 ? 0xffff0000u : 0x400000ffu; }},
      {"noise with every alpha", 97, 61, [noise](int x, int y) { return noise[static_cast<size_t>(y) * 97 + x]; }},
      {"a disc on transparency", 90, 70,
       [](int x, int y) {
         // Radius 30 around (45, 35) covers x 16 to 74 and y 6 to 64, so the disc keeps a
         // transparent border within 90 x 70.
         const int dx = x - 45, dy = y - 35;
         return dx * dx + dy * dy < 900 ? 0xff20c060u - (uint32_t(dx & 7) << 8) : 0u;
       }},
  };
}

PixelGrid Grid(const Pattern& p) {
  PixelGrid g;
  g.width = p.width;
  g.height = p.height;
  // Rows go in from the top, each from left to right, so pixel (x, y) lands at y * width + x.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) g.argb.push_back(p.pixel(x, y));
  return g;
}

TEST(PicturesPreparedTest, EveryCopyDecodesToExactlyThePixelsEncoded) {
  for (const Pattern& p : Patterns()) {
    SCOPED_TRACE(p.what);
    const std::vector<PixelGrid> copies = PictureCopies(Grid(p));
    std::string error;
    auto pic = PreparedPicture::Parse(EncodePreparedPicture(copies), error);
    ASSERT_TRUE(pic) << error;
    // Must hold before the loop, which uses one index for both the encoded copies and the decoded
    // ones.
    ASSERT_EQ(pic->CopyCount(), copies.size());
    EXPECT_EQ(pic->width(), p.width);
    EXPECT_EQ(pic->height(), p.height);
    for (size_t i = 0; i < copies.size(); ++i) {
      std::vector<uint32_t> out;
      ASSERT_TRUE(pic->Decode(i, out, error)) << "copy " << i << ": " << error;
      EXPECT_EQ(out, copies[i].argb) << "copy " << i;
    }
  }
}

// Halving rounds down and ends as soon as either side is under 32: 130 x 33 gives 65 x 16 and
// stops there, though 65 could be halved again. A picture that starts with a side under 32 keeps
// its single copy.
TEST(PicturesPreparedTest, CopiesAreHalvedDownToTheFirstUnder32Pixels) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
  } cases[] = {
      {31, 300, {{31, 300}}},
      {64, 40, {{64, 40}, {32, 20}}},
      {130, 33, {{130, 33}, {65, 16}}},
      {256, 256, {{256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}}},
  };
  for (const Case& c : cases) {
    PixelGrid g;
    g.width = c.w;
    g.height = c.h;
    g.argb.assign(static_cast<size_t>(c.w) * c.h, 0xff336699u);
    std::vector<std::pair<int, int>> got;
    for (const PixelGrid& copy : PictureCopies(g)) got.emplace_back(copy.width, copy.height);
    EXPECT_EQ(got, c.sizes) << c.w << " x " << c.h;
  }
}

TEST(PicturesPreparedTest, DamagedFilesAreRefusedWithWhatIsWrong) {
  PixelGrid g;
  g.width = 64;
  g.height = 64;
  // The product wraps at 32 bits and the shift leaves 24 of them, so colours jump about while
  // alpha stays 0xff: i = 1 gives 0xff9e3779.
  for (int i = 0; i < 64 * 64; ++i) g.argb.push_back(0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
  const std::string good = EncodePreparedPicture(PictureCopies(g));
  // Works on its own copy of the bytes, so each case damages a fresh file. Numbers are stored low
  // byte first: 1000 becomes e8 03 00 00.
  auto setU32 = [](std::string s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  // The positions follow the file's layout: the number of copies at byte 4, then from byte 8 one
  // entry of 16 bytes per copy, with its width at +0, where its pixels start at +8 and their
  // length at +12. Cutting at 20 bytes therefore ends inside the first entry.
  struct Bad {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "TPX1"},
      {"a PNG", "\x89PNG\r\n\x1a\n....", "TPX1"},
      {"no copies", setU32(good, 4, 0), "claims 0 copies"},
      {"too many copies", setU32(good, 4, 1000), "claims 1000 copies"},
      {"the list cut short", good.substr(0, 20), "cut short"},
      {"a copy of no width", setU32(good, 8, 0), "copy 1 is 0"},
      {"a second copy not half the first", setU32(good, 8 + 16, 31), "copy 2 is not half"},
      {"pixels past the end", setU32(good, 8 + 12, 1u << 30), "outside the file"},
      {"pixels before the list", setU32(good, 8 + 8, 3), "outside the file"},
  };
  for (const Bad& b : cases) {
    std::string error;
    EXPECT_FALSE(PreparedPicture::Parse(b.bytes, error)) << b.what;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.what << ": " << error;
  }
}

TEST(PicturesPreparedTest, DamagedPixelsAreFoundWhenTheCopyIsDecoded) {
  // The first of these pixels takes five bytes of code, which is why the case cut to 5 bytes ends
  // after 1 of 4.
  const uint32_t noisy[4] = {0x11223344u, 0x55667788u, 0x99aabbccu, 0xddeeff00u};
  const std::string code = EncodePixels(noisy, 4);
  struct Bad {
    const char* what;
    std::string code;
    size_t count;
    const char* says;
  } cases[] = {
      {"cut in a pixel", code.substr(0, code.size() - 2), 4, "cut short"},
      {"cut between pixels", code.substr(0, 5), 4, "end after 1 of 4"},
      {"bytes after the last pixel", code + "\x01", 4, "1 bytes follow"},
      {"a run past the end", std::string("\xc9", 1), 4, "run goes past"},
      {"a colour cut short", std::string("\xfe\x01", 2), 1, "colour is cut short"},
      {"a step cut short", std::string("\x80", 1), 1, "step is cut short"},
  };
  for (const Bad& b : cases) {
    // DecodePixels gets a bare pointer, so the buffer must hold count pixels even when decoding is
    // expected to fail.
    std::vector<uint32_t> out(b.count);
    std::string error;
    EXPECT_FALSE(DecodePixels(b.code, b.count, out.data(), error)) << b.what;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.what << ": " << error;
  }
}

// The same picture from a PNG and from its prepared file.
struct TwoFolders {
  TempDir png, prepared;
  std::string preparedFile;
  explicit TwoFolders(const Pattern& p) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows lie pitch bytes apart, which can be more than width * 4, so each row's start is worked
    // out in bytes.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch)[x] =
            p.pixel(x, y);
    // A constructor cannot use the ASSERT macros, as they return from the function, so a failed
    // save is only recorded here.
    EXPECT_EQ(IMG_SavePNG(s, png.file("pictures/pic.png").c_str()), 0);
    SDL_FreeSurface(s);
    preparedFile = prepared.file("pictures/pic.tpx");
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // anything draws from it.
    std::ofstream(preparedFile, std::ios::binary) << EncodePreparedPicture(PictureCopies(Grid(p)));
  }
};

// Shows one sprite at three sizes. With size 400 they are 400, 80 and about 23.5 canvas units, or
// some 200, 40 and 12 pixels in the half-size output. The shot is saved into the same folder the
// pictures come from.
std::unique_ptr<Shot> Draw(const TempDir& dir, float size, const std::string& name) {
  TestScene t;
  t.AddImage("big", -150, 200, size, size, Color::White()).sprite = "pic";
  t.AddImage("small", 150, 200, size / 5, size / 5, Color::White()).sprite = "pic";
  t.AddImage("tiny", 0, -300, size / 17, size / 17, Color(1, 0.5f, 0.5f)).sprite = "pic";
  WindowOptions options;
  options.assetDir = dir.str();
  auto shoot = CreateOffscreenScreenshotter(options);
  std::string error;
  EXPECT_TRUE(shoot(t.scene, options.width, options.height, dir.file(name), error)) << error;
  return std::make_unique<Shot>(dir.file(name));
}

TEST(PicturesPreparedTest, APreparedPictureDrawsTheSamePixelsAsItsPngAtEverySize) {
  // Takes the disc by its place at the end of Patterns, as the tests below do too, so a pattern
  // added after it would change what they draw.
  const Pattern disc = Patterns().back();
  // At 400 x 400 this one has five copies, down to 25 x 25, where the small disc has three.
  const Pattern big{"a large disc", 400, 400, [](int x, int y) {
                      const int dx = x - 200, dy = y - 200;
                      return dx * dx + dy * dy < 150 * 150 ? 0xff000000u | uint32_t(x * 256 / 400) << 16 | uint32_t(y / 2)
                                                           : 0u;
                    }};
  for (const Pattern& p : {disc, big}) {
    SCOPED_TRACE(p.what);
    TwoFolders f(p);
    auto a = Draw(f.png, 400, "a.png"), b = Draw(f.prepared, 400, "b.png");
    ASSERT_TRUE(a->ok() && b->ok());
    int differ = 0;
    for (int y = 0; y < a->height(); ++y)
      for (int x = 0; x < a->width(); ++x)
        if (a->at(x, y) != b->at(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
    // Two empty shots would also be equal, so something must stand out from the background.
    EXPECT_GT(a->CountDifferent(0, 0, a->width(), a->height(), TestScene::kBackground), 1000) << "something is drawn";
  }
}

TEST(PicturesPreparedTest, ADamagedPreparedFileFallsBackToThePngBesideItWithOneLogLine) {
  TwoFolders f(Patterns().back());
  std::filesystem::copy_file(f.png.file("pictures/pic.png"), f.prepared.file("pictures/pic.png"));
  // The text opens with the four letters a prepared file starts with, so it is what follows them
  // that cannot be read.
  std::ofstream(f.preparedFile, std::ios::binary | std::ios::trunc) << "TPX1 but nothing else";
  LogCapture log;
  auto a = Draw(f.png, 400, "a.png"), b = Draw(f.prepared, 400, "b.png");
  const SDL_Point c = CanvasPixel(-150, 200);
  EXPECT_EQ(a->at(c.x, c.y), b->at(c.x, c.y));
  // Three images share the damaged file, and still it is named once.
  EXPECT_EQ(log.CountContaining(f.preparedFile), 1);
}

TEST(PicturesPreparedTest, DamagedPixelsInACopyAreLoggedOnceAndAnotherCopyStandsIn) {
  const Pattern p = Patterns().back();
  TwoFolders f(p);
  // The smallest copy's code cut short: the file reads, the copy does not.
  std::string bytes = EncodePreparedPicture(PictureCopies(Grid(p)));
  // The low byte of the number is enough here: 90 x 70 gives 3 copies, which puts the last copy's
  // length at 8 + 32 + 12 = 52.
  const size_t count = static_cast<uint8_t>(bytes[4]);
  const size_t lengthAt = 8 + 16 * (count - 1) + 12;
  uint32_t length = 0;
  // Going through uint8_t keeps a byte of 0x80 or more from being widened as a negative char and
  // setting the higher bits.
  for (int i = 0; i < 4; ++i) length |= uint32_t(static_cast<uint8_t>(bytes[lengthAt + i])) << (8 * i);
  // One byte less still lies inside the file, so the list of copies passes and only decoding this
  // copy fails.
  --length;
  for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<char>((length >> (8 * i)) & 0xff);
  std::ofstream(f.preparedFile, std::ios::binary | std::ios::trunc) << bytes;
  LogCapture log;
  auto b = Draw(f.prepared, 400, "b.png");
  EXPECT_EQ(log.CountContaining(f.preparedFile), 1);
  const SDL_Point tiny = CanvasPixel(0, -300);
  EXPECT_FALSE(Near(b->at(tiny.x, tiny.y), TestScene::kBackground, 8)) << "the tiny one is still drawn";
}

}  // namespace
