/*
 * Pins the exact bytes WriteNrbfString gives for one string and checks that ReadNrbfString takes
 * them back and refuses anything else. The layout is a 17-byte header, five bytes that open the
 * string record, a length prefix of seven bits per byte, the text, and one end byte. Expected
 * streams are built by hand from these parts, so writer and reader are not merely checked against
 * each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/serial/NrbfString.h"

namespace {

using engine::ReadNrbfString;
using engine::WriteNrbfString;

// Header record: type 0, root id 1, header id -1, version 1.0.
const std::string kHeader("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
// Record type 6, then object id 1 as four little-endian bytes, the same id the header names as its
// root.
const std::string kStringStart("\x06\x01\x00\x00\x00", 5);

// Reads through a buffer of exactly the input's size on the heap, so that
// the address sanitizer sees any read past the end.
std::string ReadExact(const std::string& bytes) {
  std::vector<char> heap(bytes.begin(), bytes.end());
  return ReadNrbfString(std::string_view(heap.data(), heap.size()));
}

TEST(NrbfString, EmptyStringIsTheMinimalStream) {
  const std::string expected = kHeader + kStringStart + std::string("\x00\x0B", 2);
  EXPECT_EQ(WriteNrbfString(""), expected);
  // 17 header bytes, 5 opening the string, one length byte and one end byte.
  EXPECT_EQ(expected.size(), 24u);
  EXPECT_EQ(ReadExact(expected), "");
}

TEST(NrbfString, LengthPrefixGrowsAt128) {
  const std::string s127(127, 'A');
  EXPECT_EQ(WriteNrbfString(s127), kHeader + kStringStart + "\x7F" + s127 + "\x0B");
  const std::string s128(128, 'B');
  // 128 no longer fits seven bits: the low seven are 0 with the continuation bit set, 80, then 01.
  EXPECT_EQ(WriteNrbfString(s128), kHeader + kStringStart + "\x80\x01" + s128 + "\x0B");
  const std::string s300(300, 'C');  // 300 = 0b10'0101100 -> AC 02
  EXPECT_EQ(WriteNrbfString(s300), kHeader + kStringStart + "\xAC\x02" + s300 + "\x0B");
  const std::string s16384(16384, 'D');  // 2^14 -> 80 80 01
  // The prefix starts at offset 22, after 17 + 5 bytes.
  EXPECT_EQ(WriteNrbfString(s16384).substr(22, 3), "\x80\x80\x01");
  for (const std::string* s : {&s127, &s128, &s300, &s16384}) EXPECT_EQ(ReadExact(WriteNrbfString(*s)), *s);
}

TEST(NrbfString, ProfileSizedTextsGiveTheExpectedFileSizes) {
  EXPECT_EQ(WriteNrbfString(std::string(24, 'x')).size(), 48u);  // one cipher block in Base64
  EXPECT_EQ(WriteNrbfString(std::string(44, 'x')).size(), 68u);  // two blocks
}

TEST(NrbfString, TextIsUtf8BytesAndCountsBytes) {
  const std::string persian = "\xD8\xAA\xDB\x8C\xD9\x85\xD8\xA7\xD8\xB3\xDA\xA9";  // 6 letters, 12 bytes
  const std::string bytes = WriteNrbfString(persian);
  EXPECT_EQ(static_cast<unsigned char>(bytes[22]), 12u);
  EXPECT_EQ(ReadExact(bytes), persian);
}

struct BadCase {
  const char* name;
  std::string bytes;
};

TEST(NrbfString, RefusesMalformedStreamsWithAReason) {
  const std::string good = WriteNrbfString("abc");
  // Changes one byte of a good stream. Offset 5 is in the header id, 9 the major version, 13 the
  // minor, 17 the string's record type, 18 its object id.
  auto with = [&](size_t at, char value) {
    std::string s = good;
    s[at] = value;
    return s;
  };
  const std::vector<BadCase> cases = {
      {"empty", ""},
      {"wrong first record type", with(0, 6)},
      {"header id not -1", with(5, 0)},
      {"major version 2", with(9, 2)},
      {"minor version 1", with(13, 1)},
      {"root is not a string (class record)", with(17, 5)},
      {"object id differs from root id", with(18, 2)},
      {"wrong end record", with(good.size() - 1, 0x0C)},
      {"trailing garbage", good + "x"},
      {"two strings", good.substr(0, good.size() - 1) + kStringStart + std::string("\x00\x0B", 2)},
      {"length runs past the end", kHeader + kStringStart + "\x05" + "ab\x0B"},
      {"length prefix never ends", kHeader + kStringStart + "\x80\x80"},
      {"length prefix over five bytes", kHeader + kStringStart + "\x80\x80\x80\x80\x80\x01" + "\x0B"},
      {"length above 2^31-1", kHeader + kStringStart + "\xFF\xFF\xFF\xFF\x0F"},
      {"huge length, little data", kHeader + kStringStart + "\xFF\xFF\xFF\xFF\x07" + "abc\x0B"},
  };
  for (const auto& c : cases) {
    try {
      ReadExact(c.bytes);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::runtime_error& e) {
      // A reason of more than 20 characters is asked for, so a bare word will not do.
      EXPECT_GT(std::string(e.what()).size(), 20u) << c.name;
    }
  }
}

// 200 needs a two-byte prefix, so the cuts also fall between its bytes, as well as in the header,
// the text and before the end byte.
TEST(NrbfString, EveryTruncationIsRefused) {
  const std::string good = WriteNrbfString(std::string(200, 'z'));
  for (size_t len = 0; len < good.size(); ++len) {
    EXPECT_THROW(ReadExact(good.substr(0, len)), std::runtime_error) << "length " << len;
  }
}

}  // namespace
