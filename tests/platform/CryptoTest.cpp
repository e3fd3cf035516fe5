/*
 * Checks AES-CBC encryption and Base64 coding against outside references: published vectors and,
 * for padded AES, the openssl command line. Round trips cover lengths around block and group
 * edges, and malformed input has to raise std::runtime_error instead of returning partial data.
 * AES reference results are compared as hex so that a mismatch prints readably. The keys are
 * shared constants, so no test depends on another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AesCbcDecrypt;
using engine::AesCbcEncrypt;
using engine::AesPadding;

// Each digit pair becomes one byte, so "0aff" gives 0x0A 0xFF. An unpaired last digit is dropped:
// "abc" gives just 0xAB.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

std::string ToHex(std::string_view bytes) {
  std::string out;
  char buf[3];
  // Unsigned matters: a signed 0x80 would widen to a negative int, print as ffffff80 and be cut to
  // "ff" by the three-byte buffer.
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

const std::string kNistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kNistIv = FromHex("000102030405060708090a0b0c0d0e0f");
// Used as 32 raw characters, already the AES-256 key length. Decoding it as hex like the key above
// would leave only 16 bytes.
const std::string kProfileKey = "5f2e8c07d9a1634be0f7c2d85a9b1e46";

// CBC-AES256 example vectors of NIST SP 800-38A, F.2.5 / F.2.6.
TEST(Aes, MatchesPublishedCbcVector) {
  const std::string plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipher =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  // Padding is off because the vector is exactly four blocks; a padded result would be 80 bytes
  // instead of 64.
  EXPECT_EQ(ToHex(AesCbcEncrypt(plain, kNistKey, kNistIv, AesPadding::None)), cipher);
  EXPECT_EQ(AesCbcDecrypt(FromHex(cipher), kNistKey, kNistIv, AesPadding::None), plain);
}

TEST(Aes, PaddedOutputMatchesTheOpensslCommand) {
  const std::string plain = "{\"day\":123,\"\xD9\x85\":7}";
  const testsupport::TempDir dir;
  const auto in = dir.path() / "plain.bin";
  std::ofstream(in, std::ios::binary) << plain;
  const std::string iv = "0123456789abcdef";
  // openssl wants key and IV in hex, so the 32 key characters become 64 digits. It pads by
  // default, which the three-argument AesCbcEncrypt below has to match.
  const std::string cmd = "openssl enc -aes-256-cbc -K " + ToHex(kProfileKey) + " -iv " + ToHex(iv) + " -in '" +
                          in.string() + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string fromCli;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) fromCli.append(buf, n);
  ASSERT_EQ(pclose(p), 0) << cmd;

  const std::string ours = AesCbcEncrypt(plain, kProfileKey, iv);
  EXPECT_EQ(ToHex(ours), ToHex(fromCli));
  EXPECT_EQ(ours.size(), 32u);  // 23 bytes pad up to two blocks
}

TEST(Aes, PaddingAlwaysAddsUpToAWholeBlock) {
  const std::string iv(16, '\x07');
  for (size_t len : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
    const std::string plain(len, 'x');
    const std::string cipher = AesCbcEncrypt(plain, kProfileKey, iv);
    // Text ending on a block edge gains a whole extra block: 15 bytes give 16, 16 give 32, and
    // empty text gives 16.
    EXPECT_EQ(cipher.size(), (len / 16 + 1) * 16) << len;
    EXPECT_EQ(AesCbcDecrypt(cipher, kProfileKey, iv), plain) << len;
  }
}

TEST(Aes, RefusesDamagedDataWrongKeyAndBadSizes) {
  const std::string iv(16, '\0');
  const std::string cipher = AesCbcEncrypt("{\"a\":1}", kProfileKey, iv);

  // The length stays at 32, so this key can't be refused for its size; the failure has to come
  // from decryption.
  std::string otherKey = kProfileKey;
  otherKey[0] = 'X';
  EXPECT_THROW(AesCbcDecrypt(cipher, otherKey, iv), std::runtime_error);

  std::string damaged = cipher;
  damaged.back() ^= 0x01;  // last block decrypts to garbage padding
  try {
    AesCbcDecrypt(damaged, kProfileKey, iv);
    FAIL() << "damaged cipher text accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("padding"), std::string::npos) << e.what();
  }

  EXPECT_THROW(AesCbcDecrypt(cipher.substr(0, 15), kProfileKey, iv), std::runtime_error);
  EXPECT_THROW(AesCbcDecrypt("", kProfileKey, iv), std::runtime_error);
  EXPECT_THROW(AesCbcEncrypt("x", "short key", iv), std::runtime_error);
  EXPECT_THROW(AesCbcEncrypt("x", kProfileKey, "short iv"), std::runtime_error);
  EXPECT_THROW(AesCbcEncrypt("fifteen bytes..", kProfileKey, iv, AesPadding::None), std::runtime_error);
}

TEST(Base64, EncodesKnownVectors) {
  // The test vectors of RFC 4648, section 10.
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(engine::Base64Encode(plain), encoded);
    EXPECT_EQ(engine::Base64Decode(encoded), plain);
  }
  const std::string all = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }();
  EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(all)), all);
  // The bits of FB FF split into 62, 63 and 60, which reaches both non-alphanumeric characters,
  // '+' and '/', followed by '8' and one pad.
  EXPECT_EQ(engine::Base64Encode("\xfb\xff"), "+/8=");
}

TEST(Base64, ATextLongerThanOnePieceOfTheLibraryGoesThroughWhole) {
  std::string big((7 << 20) / 3 * 3, '\0');  // whole groups, over two of the library's pieces
  // i * 7 alone would repeat every 256 bytes; i / 251 shifts the pattern, so neighbouring
  // stretches differ and misplaced data shows up.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  big += "fo";  // and a padded end
  const std::string text = engine::Base64Encode(big);
  EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
  EXPECT_TRUE(text.ends_with("Zm8="));
  EXPECT_EQ(engine::Base64Decode(text), big);
}

TEST(Base64, UrlFormHasNoPaddingAndItsOwnTwoCharacters) {
  EXPECT_EQ(engine::Base64UrlEncode("\xfb\xff"), "-_8");
  EXPECT_EQ(engine::Base64UrlEncode("f"), "Zg");
  std::string bytes;
  for (int n = 0; n < 10; ++n) {  // every length of the last group
    EXPECT_EQ(engine::Base64UrlDecode(engine::Base64UrlEncode(bytes)), bytes) << n;
    bytes += static_cast<char>(0xF0 + n);
  }
  // The fifth character carries six bits, too few for a byte, and is dropped without an error; the
  // strict decoder below refuses a lone "Z".
  EXPECT_EQ(engine::Base64UrlDecode("Zm9vY"), "foo");  // a lone last character holds no whole byte
  for (const char* bad : {"Zm9+", "Zm9/", "Zg==", "Zm 9"}) EXPECT_THROW(engine::Base64UrlDecode(bad), std::runtime_error) << bad;
}

TEST(Base64, StrictDecodeRefusesMalformedText) {
  // Covers wrong lengths, whitespace, the URL alphabet, misplaced or excess padding and two joined
  // encodings. Several entries are four characters long, so a length check alone would not catch
  // them.
  for (const char* bad : {"Zg=", "Zm9", "Z", "Zm9v\n", "Zm 9v", "Zm9-", "Zm9_", "=Zm9", "Zg=a", "====", "A===",
                          "Zm9vYg==Zg==", "Zm\xC3\xA9"}) {
    EXPECT_THROW(engine::Base64Decode(bad), std::runtime_error) << bad;
  }
}

}  // namespace
