// Checks the pictures and sounds that the build generates: every name the
// game asks for is there, every file decodes to what the manifest says, and
// nothing is blank, silent, clipped or has a seam where it loops.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifdef TIMASK_HAVE_PREPARED_PICTURES
#include "engine/backend/sdl/PicturesPrepared.h"
#endif

namespace {

// Two readers turn the build's text manifests into maps keyed by name, which tell the tests what
// to open and what to expect. Pictures are decoded by cairo and sounds by the small WAV parser
// below, whose error string must be found empty before its samples mean anything. The letter-tile
// test uses no manifest and compares pictures with each other. The tests share nothing but this
// folder path, so they can run in any order once the build has filled the folder.
const std::string kAssets = std::string(TIMASK_BINARY_DIR) + "/assets";

struct PictureRow {
  int width = 0, height = 0;
};

// Reads whitespace-separated triples and stops at the first one that does not parse, so rows after
// a bad one are missing too. A file that cannot be opened gives an empty map, and a repeated name
// keeps its last row.
std::map<std::string, PictureRow> ReadPictureManifest() {
  std::map<std::string, PictureRow> rows;
  std::ifstream in(kAssets + "/pictures/manifest.txt");
  std::string name;
  PictureRow r;
  while (in >> name >> r.width >> r.height) rows[name] = r;
  return rows;
}

struct SoundRow {
  int rate = 0, channels = 0;
  // Counts 16-bit values over all channels, since it is compared with the length of the whole data
  // chunk.
  long samples = 0;
  bool loop = false;
};

// Works line by line, unlike the picture reader, because the last field is optional: read as a
// plain stream, the next row's name would be taken for the flag.
std::map<std::string, SoundRow> ReadSoundManifest() {
  std::map<std::string, SoundRow> rows;
  std::ifstream in(kAssets + "/sounds/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string name, flag;
    SoundRow r;
    // Blank lines and lines without a name and three numbers are passed over, and reading goes on.
    if (!(ls >> name >> r.rate >> r.channels >> r.samples)) continue;
    r.loop = (ls >> flag) && flag == "loop";
    rows[name] = r;
  }
  return rows;
}

struct Wav {
  int rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;
};

// Little-endian, as RIFF stores its numbers: the bytes 24 00 00 00 (hex) give 36. The uint8_t
// casts keep a byte of 0x80 or more from turning negative where char is signed. The caller makes
// sure that four bytes are there.
uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// Parses RIFF chunks; returns an empty optional-like Wav (rate 0) on any
// malformed header so the test reports it.
Wav ReadWav(const std::string& path, std::string* error) {
  // A file that cannot be opened leaves the string empty and is reported as having no header.
  std::ifstream in(path, std::ios::binary);
  std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav w;
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    *error = "no RIFF/WAVE header";
    return w;
  }
  // The RIFF size leaves out the first 8 bytes: a file of 1044 bytes must say 1036.
  if (U32(b, 4) + 8 != b.size()) {
    *error = "RIFF size does not match the file size";
    return w;
  }
  // The chunks start after "RIFF", the size and "WAVE", 4 bytes each.
  size_t at = 12;
  bool haveFmt = false;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const uint32_t len = U32(b, at + 4);
    // Must come before the fields are read: it keeps the reads below inside the string.
    if (at + 8 + len > b.size()) {
      *error = "chunk " + id + " runs past the end";
      return Wav{};
    }
    // The fields used lie in the first 16 bytes of the chunk body, the last at offsets 14 and 15.
    // A shorter chunk is skipped, and the data chunk is then reported as coming before fmt.
    if (id == "fmt " && len >= 16) {
      w.format = U16(b, at + 8);
      w.channels = U16(b, at + 10);
      w.rate = static_cast<int>(U32(b, at + 12));
      w.bits = U16(b, at + 22);
      haveFmt = true;
    } else if (id == "data") {
      if (!haveFmt) {
        *error = "data before fmt";
        return Wav{};
      }
      // Two bytes make a sample whatever `bits` says, so the caller has to check that it is 16.
      w.samples.resize(len / 2);
      for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(U16(b, at + 8 + 2 * i));
      return w;
    }
    // RIFF pads chunks to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  *error = "no data chunk";
  return Wav{};
}

// Names the game's scene asks for.
TEST(GeneratedPictures, EveryNameTheGameUsesIsThere) {
  const auto rows = ReadPictureManifest();
  // Stops here on an empty manifest, which would otherwise give one failure for each name.
  ASSERT_FALSE(rows.empty()) << "no manifest in " << kAssets << "/pictures";
  std::vector<std::string> names = {
      "letter_tile", "letter_tile_selected", "cell", "cell_found", "shahadari", "elgoli", "kandovan", "arasbaran",
      "hafeziyeh", "babak_castle", "cloud", "coin", "wheel", "wheel_pointer", "wheel_light_on", "wheel_light_off",
      "hand", "character", "particle", "glow", "bar_back", "bar_fill", "panel", "word_label_bg", "tray_back",
      "button_start", "button_next", "button_hint", "button_hint_cell", "mark_board_word", "mark_not_a_word",
      "mark_repeat", "mark_bonus_word", "button_options", "button_move", "button_settings", "button_music_on",
      "button_music_off", "button_sound_on", "button_sound_off", "button_bank", "button_close", "button_yes",
      "button_no", "button_back", "button_contact", "button_wheel", "button_login", "button_crossword",
      "button_convert", "button_plain", "button_plain_warn", "key"};
  for (int i = 0; i < 5; ++i) {
    names.push_back("board_season_" + std::to_string(i));
    names.push_back("season_card_" + std::to_string(i));
  }
  // Unicode code points in hexadecimal; each stands for two pictures, the letter on its tile and
  // the glyph.
  const char* letters[] = {"0627", "0628", "067E", "062A", "062B", "062C", "0686", "062D", "062E", "062F",
                           "0630", "0631", "0632", "0698", "0633", "0634", "0635", "0636", "0637", "0638",
                           "0639", "063A", "0641", "0642", "06A9", "06AF", "0644", "0645", "0646", "0648",
                           "0647", "06CC", "0622", "064A", "0643", "0626", "0629", "0623", "0624"};
  for (const char* l : letters) {
    names.push_back(std::string("letter_") + l);
    names.push_back(std::string("glyph_") + l);
  }
  for (const auto& n : names) EXPECT_TRUE(rows.count(n)) << n << " missing from the manifest";
  // Multiplied crosswise to stay in whole numbers: 1080 by 1920 gives 17280 on both sides.
  EXPECT_EQ(rows.at("board_season_0").width * 16, rows.at("board_season_0").height * 9) << "backgrounds are 9:16";
}

#ifdef TIMASK_HAVE_PREPARED_PICTURES
// The window reads the prepared files, not the PNGs: each must hold the
// PNG's own pixels (cairo's are premultiplied, so colours are compared where
// a pixel is opaque, alpha everywhere).
TEST(GeneratedPictures, EachPreparedFileHoldsItsPngsPixels) {
  const auto rows = ReadPictureManifest();
  ASSERT_FALSE(rows.empty());
  for (const auto& [name, row] : rows) {
    SCOPED_TRACE(name);
    std::ifstream in(kAssets + "/pictures/" + name + ".tpx", std::ios::binary);
    ASSERT_TRUE(in) << "no prepared file";
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto pic = engine::sdl::PreparedPicture::Parse(std::move(bytes), error);
    ASSERT_TRUE(pic) << error;
    // Asserted, not just expected, because the pixel loop indexes `full` by the manifest's size.
    ASSERT_EQ(pic->width(), row.width);
    ASSERT_EQ(pic->height(), row.height);
    std::vector<uint32_t> full;
    ASSERT_TRUE(pic->Decode(0, full, error)) << error;
    // The further copies only have to decode; their pixels are not compared with anything.
    for (size_t i = 1; i < pic->CopyCount(); ++i) {
      std::vector<uint32_t> copy;
      EXPECT_TRUE(pic->Decode(i, copy, error)) << "copy " << i << ": " << error;
    }
    cairo_surface_t* s = cairo_image_surface_create_from_png((kAssets + "/pictures/" + name + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    long differ = 0;
    for (int y = 0; y < row.height; ++y)
      for (int x = 0; x < row.width; ++x) {
        uint32_t png = *reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride + 4 * x);
        // Cairo leaves the top byte of a pixel undefined in its format without alpha, so it is set
        // to opaque before comparing.
        if (!hasAlpha) png |= 0xff000000u;
        const uint32_t mine = full[static_cast<size_t>(y) * row.width + x];
        // With 0x80402010 against 0x80804020 only the equal alpha counts, so they agree;
        // 0xff102030 against 0xff102031 differ, both being opaque.
        if ((png >> 24) != (mine >> 24) || ((png >> 24) == 255 && png != mine)) ++differ;
      }
    cairo_surface_destroy(s);
    EXPECT_EQ(differ, 0);
  }
}
#endif

TEST(GeneratedPictures, EachFileDecodesToItsManifestSizeAndIsNotBlank) {
  const auto rows = ReadPictureManifest();
  ASSERT_FALSE(rows.empty());
  for (const auto& [name, row] : rows) {
    SCOPED_TRACE(name);
    const std::string path = kAssets + "/pictures/" + name + ".png";
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
    EXPECT_EQ(cairo_image_surface_get_width(s), row.width);
    EXPECT_EQ(cairo_image_surface_get_height(s), row.height);
    // Count opaque-enough pixels; a picture drawn with a missing font or a
    // failed path would come out empty.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* d = cairo_image_surface_get_data(s);
    const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
    long visible = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint32_t px = *reinterpret_cast<const uint32_t*>(d + static_cast<size_t>(y) * stride + 4 * x);
        // Alpha up to 32 of 255 counts as nothing drawn. A picture without alpha counts in full.
        if (!hasAlpha || (px >> 24) > 32) ++visible;
      }
    // More than a fiftieth must be visible: over 200 pixels of a 100 by 100 picture.
    EXPECT_GT(visible, static_cast<long>(w) * h / 50) << "almost nothing drawn";
    cairo_surface_destroy(s);
  }
}

// A letter tile must differ from the bare tile where the letter sits: a
// font without the glyph would leave the two alike.
TEST(GeneratedPictures, LetterTilesCarryTheirLetter) {
  const std::string dir = kAssets + "/pictures/";
  cairo_surface_t* bare = cairo_image_surface_create_from_png((dir + "letter_tile.png").c_str());
  ASSERT_EQ(cairo_surface_status(bare), CAIRO_STATUS_SUCCESS);
  for (const char* code : {"0627", "0647", "06AF", "0698", "064A"}) {
    SCOPED_TRACE(code);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir + "letter_" + code + ".png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(s), stride = cairo_image_surface_get_stride(s);
    long differing = 0;
    // Looks at the middle half of the tile each way, away from the rim: pixels 50 to 149 for a
    // width of 200. Tiles are taken to be square.
    for (int y = w / 4; y < 3 * w / 4; ++y)
      for (int x = w / 4; x < 3 * w / 4; ++x) {
        const auto a = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride + 4 * x);
        // Indexed with the letter tile's stride, so both pictures need the same width and pixel
        // format.
        const auto b = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(bare) + y * stride + 4 * x);
        // The low byte is blue; a step of more than 60 in that one channel counts as ink.
        const int da = std::abs(int(a & 0xff) - int(b & 0xff));
        if (da > 60) ++differing;
      }
    // For a width of 200 this asks for more than 400 of the 10000 pixels looked at.
    EXPECT_GT(differing, w * w / 100) << "no letter drawn on the tile";
    cairo_surface_destroy(s);
  }
  cairo_surface_destroy(bare);
}

TEST(GeneratedSounds, EveryWavIsValidAudibleAndUnclipped) {
  const auto rows = ReadSoundManifest();
  for (const char* n : {"letter_touch", "button_click", "word_found", "word_extra", "word_wrong", "coin",
                        "wheel_tick", "win", "music_menu", "music_level", "music_win"})
    EXPECT_TRUE(rows.count(n)) << n << " missing from the sound manifest";
  for (const auto& [name, row] : rows) {
    SCOPED_TRACE(name);
    std::string error;
    const Wav w = ReadWav(kAssets + "/sounds/" + name + ".wav", &error);
    ASSERT_TRUE(error.empty()) << error;
    // Format 1 is plain PCM.
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.channels, row.channels);
    EXPECT_EQ(w.rate, row.rate);
    ASSERT_EQ(static_cast<long>(w.samples.size()), row.samples);
    int peak = 0;
    // Widened to int first, so that -32768 has an absolute value that fits.
    for (int16_t v : w.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_GT(peak, 3000) << "too quiet";
    // Looped music is left out, since it need not begin or end near zero; its joint has a test of
    // its own.
    if (!row.loop) {
      // One-shots start and end at silence: no click when played or cut.
      EXPECT_LT(std::abs(int(w.samples.front())), 200);
      EXPECT_LT(std::abs(int(w.samples.back())), 200);
    }
  }
}

// Music loops: 20-40 s, and the jump from the last sample back to the first
// is no larger than the ordinary steps of the tune.
TEST(GeneratedSounds, MusicLoopsWithoutASeam) {
  const auto rows = ReadSoundManifest();
  for (const char* name : {"music_menu", "music_level", "music_win"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(rows.count(name));
    EXPECT_TRUE(rows.at(name).loop);
    std::string error;
    const Wav w = ReadWav(kAssets + "/sounds/" + std::string(name) + ".wav", &error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(w.rate, 0);
    // All samples are divided by the rate, which gives seconds for a single channel.
    const double seconds = double(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    std::vector<int> steps;
    for (size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    // Puts the 99th percentile in its sorted place without sorting the rest: with 1000 steps,
    // index 990. Using it instead of the largest step keeps a few sharp attacks from excusing a
    // click at the joint.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), p99) << "audible seam at the loop point";
  }
}

}  // namespace
