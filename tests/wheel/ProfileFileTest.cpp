/*
 * Checks the encrypted profile file from both sides: what Save puts on disk and what Load accepts.
 * The data goes through JSON, AES-CBC, Base64 and a string record, and the tests undo or rebuild
 * these layers with the engine's own functions or the openssl tool. The fixture points the saver
 * at a fresh folder before each test and captures the log. Damaged input must raise an error that
 * names the file and the fault, and leave the file's bytes alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BuildSettings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/serial/NrbfString.h"
#include "game/save/ProfileSaverBinary.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::LogCapture;
using testsupport::TempDir;

// Two lower-case digits for each byte, the form openssl takes for -K and -iv. The loop variable is
// unsigned because a plain char may be negative from 0x80 up, which would index before the digits;
// 0xd8 gives "d8".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Runs a shell command; true when it exits with 0.
bool RunShell(const std::string& command) { return std::system(command.c_str()) == 0; }

// The data folder is a static setting shared by all savers, so it is set before each test and
// reset afterwards. Members are destroyed in reverse order, so the folder outlives the log capture
// and the saver.
class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ProfileSaverBinary::UseDataFolder(dir_.str()); }
  void TearDown() override { ProfileSaverBinary::UseDataFolder(""); }

  std::string File() const { return dir_.Read("save.data"); }
  std::string KeyHex() const { return Hex(buildsettings::kProfileKey); }
  std::string IvHex() const { return Hex(ProfileSaverBinary::InitialisationVector()); }

  TempDir dir_;
  LogCapture log_;
  ProfileSaverBinary profile_;
};

TEST_F(ProfileFileTest, NoFileLoadsNothingAndSaysWhere) {
  EXPECT_FALSE(profile_.Load().has_value());
  EXPECT_TRUE(log_.Has("Save file not found in " + dir_.str() + "/save.data"));
}

TEST_F(ProfileFileTest, TheEmptyProfileIsA48ByteFileInTheStringRecordLayout) {
  profile_.Save({});
  const std::string file = File();
  // 17 bytes of header, 5 that open the string record, 1 of length, 24 of text and 1 end byte make
  // 48.
  ASSERT_EQ(file.size(), 48u);
  // The length is given because the bytes contain nulls, at which a plain C string would stop.
  const std::string header("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
  EXPECT_EQ(file.substr(0, 17), header);
  EXPECT_EQ(file.substr(17, 5), std::string("\x06\x01\x00\x00\x00", 5));
  EXPECT_EQ(static_cast<unsigned char>(file[22]), 24u) << "one byte of length: 24 Base64 characters";
  EXPECT_EQ(file.back(), '\x0b');
  const std::string text = file.substr(23, 24);
  EXPECT_EQ(engine::AesCbcDecrypt(engine::Base64Decode(text), buildsettings::kProfileKey,
                                  ProfileSaverBinary::InitialisationVector()),
            "{}");
  // The log has the folder, the JSON and the file's size; never the key,
  // nor the ciphertext.
  EXPECT_TRUE(log_.Has(dir_.str()));
  EXPECT_TRUE(log_.Has("{}"));
  EXPECT_TRUE(log_.Has(dir_.str() + "/save.data: wrote 48 bytes"));
  for (const auto& line : log_.lines) {
    EXPECT_EQ(line.find(buildsettings::kProfileKey), std::string::npos) << line;
    EXPECT_EQ(line.find(text), std::string::npos) << line;
  }
  ASSERT_TRUE(profile_.Load());
  EXPECT_TRUE(log_.Has(dir_.str() + "/save.data: read 48 bytes"));
  for (const auto& line : log_.lines) EXPECT_EQ(line.find(text), std::string::npos) << line;
}

TEST_F(ProfileFileTest, FileSizeFollowsTheJsonLengthInWholeCipherBlocks) {
  // Padding adds 1 to 16 bytes, so 15 bytes of JSON fill one 16-byte block but 16 need two. Base64
  // turns 16, 32 and 48 bytes into 24, 44 and 64 characters, and the record around them adds 24
  // bytes: 16 of JSON give 32 of cipher, 44 of text and a file of 68.
  struct Case {
    size_t jsonLength;
    size_t base64Length;
    size_t fileSize;
  };
  for (const Case c : {Case{7, 24, 48}, Case{15, 24, 48}, Case{16, 44, 68}, Case{31, 44, 68}, Case{32, 64, 88}}) {
    // {"<name>":1} is six characters plus the name.
    const std::string name(c.jsonLength - 6, 'd');
    profile_.Save({{name, 1}});
    ASSERT_TRUE(log_.Has("{\"" + name + "\":1}")) << c.jsonLength;
    const std::string file = File();
    EXPECT_EQ(file.size(), c.fileSize) << "JSON of " << c.jsonLength << " bytes";
    EXPECT_EQ(engine::ReadNrbfString(file).size(), c.base64Length) << c.jsonLength;
  }
  // A day-of-year entry is short enough for one block.
  profile_.Save({{"366", 366}});
  EXPECT_EQ(File().size(), 48u);
}

TEST_F(ProfileFileTest, LoadGivesBackWhatWasSavedInItsOrder) {
  ProfileItems items;
  items["45"] = 45;
  items["aaa"] = 111;
  // Written as a difference because 2147483648 does not fit an int, so the smallest value cannot
  // be written as one int literal with a minus sign.
  items["b"] = -2147483647 - 1;
  items["\xd8\xb1\xd9\x88\xd8\xb2"] = 2147483647;  // a Persian name
  profile_.Save(items);
  auto loaded = profile_.Load();
  ASSERT_TRUE(loaded.has_value());
  ASSERT_EQ(loaded->size(), 4u);
  auto it = loaded->begin();
  for (const auto& [name, value] : items) {
    EXPECT_EQ(it->first, name);
    EXPECT_EQ(it->second, value);
    ++it;
  }
  EXPECT_TRUE(log_.Has("{\"45\":45,\"aaa\":111,\"b\":-2147483648,\"\xd8\xb1\xd9\x88\xd8\xb2\":2147483647}"))
      << "compact JSON, insertion order, letters unescaped";
}

TEST_F(ProfileFileTest, ASaveReplacesTheWholeFileAndTheSameProfileGivesTheSameBytes) {
  profile_.Save({{"44", 44}, {"x", 1}});
  const std::string first = File();
  profile_.Save({{"45", 45}});
  auto loaded = profile_.Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, (ProfileItems{{"45", 45}}));
  const std::string second = File();
  EXPECT_NE(first, second);
  profile_.Save({{"45", 45}});
  EXPECT_EQ(File(), second);
  // A second instance has to give identical bytes, so neither the key nor the initialisation
  // vector may vary by instance or by save.
  ProfileSaverBinary other;
  other.Save({{"45", 45}});
  EXPECT_EQ(File(), second) << "every instance writes the same file";
  // Nothing but the profile is left in the folder.
  int entries = 0;
  // Counts what Save leaves behind: a temporary file forgotten in the folder would make it 2.
  for (const auto& e : std::filesystem::directory_iterator(dir_.str())) entries += e.exists();
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFileTest, TheInitialisationVectorIsTheDocumentedOne) {
  EXPECT_EQ(IvHex(), "74696d61736b2d70726f66696c652d31");
  EXPECT_EQ(ProfileSaverBinary::key, buildsettings::kProfileKey);
  // 32 bytes is the key length of AES-256, the cipher the openssl commands below ask for.
  EXPECT_EQ(ProfileSaverBinary::key.size(), 32u);
}

TEST_F(ProfileFileTest, ACipherTextMadeByTheOpensslToolIsRead) {
  dir_.Write("plain.json", R"({"12":12,"300":300})");
  // -a with -A reads and writes Base64 on a single line, as the string record holds it. The key
  // and vector are passed in hex, so openssl derives nothing from a password.
  ASSERT_TRUE(RunShell("openssl enc -aes-256-cbc -a -A -K " + KeyHex() + " -iv " + IvHex() + " -in '" +
                  (dir_ / "plain.json") + "' -out '" + (dir_ / "cipher.b64") + "'"));
  std::string base64 = dir_.Read("cipher.b64");
  while (!base64.empty() && (base64.back() == '\n' || base64.back() == '\r')) base64.pop_back();
  // The tool supplies just the cipher text; the record around it is added here, after any line end
  // has been trimmed from the text.
  dir_.Write("save.data", engine::WriteNrbfString(base64));
  auto loaded = profile_.Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, (ProfileItems{{"12", 12}, {"300", 300}}));
  for (const auto& line : log_.lines) EXPECT_EQ(line.find(base64), std::string::npos) << "the ciphertext is not logged";
}

TEST_F(ProfileFileTest, TheCipherTextOfASavedFileDecryptsWithTheOpensslTool) {
  profile_.Save({{"200", 200}, {"aaa", 111}});
  dir_.Write("cipher.b64", engine::ReadNrbfString(File()));
  ASSERT_TRUE(RunShell("openssl enc -d -aes-256-cbc -a -A -K " + KeyHex() + " -iv " + IvHex() + " -in '" +
                  (dir_ / "cipher.b64") + "' -out '" + (dir_ / "plain.json") + "'"));
  EXPECT_EQ(dir_.Read("plain.json"), R"({"200":200,"aaa":111})");
}

TEST_F(ProfileFileTest, ALeadingByteOrderMarkIsSkipped) {
  // Encrypted by hand, to put the three mark bytes in front of the JSON inside the cipher text
  // rather than at the start of the file.
  const std::string cipher =
      engine::AesCbcEncrypt("\xEF\xBB\xBF{\"7\":7}", ProfileSaverBinary::key, ProfileSaverBinary::InitialisationVector());
  dir_.Write("save.data", engine::WriteNrbfString(engine::Base64Encode(cipher)));
  auto loaded = profile_.Load();
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(*loaded, (ProfileItems{{"7", 7}}));
}

TEST_F(ProfileFileTest, AnUnusableFileIsAnErrorNamingTheFileAndTheFaultAndIsLeftAlone) {
  const std::string key = ProfileSaverBinary::key;
  const std::string iv = ProfileSaverBinary::InitialisationVector();
  // Builds a file that is sound in its outer layers, so that a case below fails on its JSON and
  // not on the record, Base64 or cipher.
  auto wrap = [&](const std::string& json) {
    return engine::WriteNrbfString(engine::Base64Encode(engine::AesCbcEncrypt(json, key, iv)));
  };
  std::string notAString = engine::WriteNrbfString("abcd");
  // Offset 17 is the first byte after the header, where the layout test finds 0x06, the type of
  // the string record.
  notAString[17] = 0x07;
  struct Case {
    const char* what;
    std::string bytes;
    const char* fault;
  };
  // The cases run from the outermost layer inwards. Cutting at 30 bytes ends the file inside its
  // text, which starts at 23. The padding case encrypts 9 characters and 7 nulls as one full
  // block, and a last byte of 0 is no valid padding count. 2147483648 is one more than a 32-bit
  // integer holds.
  const Case cases[] = {
      {"plain bytes", "hello, this is not a profile", "not a profile file"},
      {"the root is not a string", notAString, "not a profile file"},
      {"cut short", wrap("{}").substr(0, 30), "not a profile file"},
      {"not Base64", engine::WriteNrbfString("not*base64*at*all"), "not Base64"},
      {"wrong padding", engine::WriteNrbfString(engine::Base64Encode(engine::AesCbcEncrypt(
                            std::string("{\"45\":45}\0\0\0\0\0\0\0", 16), key, iv, engine::AesPadding::None))),
       "does not decipher"},
      {"not JSON", wrap("45:45"), "not JSON"},
      {"an array", wrap("[45,45]"), "not an object"},
      {"a text value", wrap(R"({"45":"45"})"), "not a 32-bit integer"},
      {"a fraction", wrap(R"({"45":4.5})"), "not a 32-bit integer"},
      {"too big", wrap(R"({"45":2147483648})"), "not a 32-bit integer"},
  };
  // Load has to throw a ProfileFileError for each case; an exception of another type is not caught
  // here and fails the test.
  for (const Case& c : cases) {
    dir_.Write("save.data", c.bytes);
    try {
      profile_.Load();
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ProfileFileError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(dir_.str() + "/save.data"), std::string::npos) << c.what << ": " << message;
      EXPECT_NE(message.find(c.fault), std::string::npos) << c.what << ": " << message;
    }
    // Load must report the fault without rewriting, moving or deleting the file; setting it aside
    // is a separate call.
    EXPECT_EQ(File(), c.bytes) << c.what << ": the file stays as it was";
  }
}

TEST_F(ProfileFileTest, ADamagedFileIsSetAsideUnderItsOwnName) {
  dir_.Write("save.data", "damaged");
  EXPECT_EQ(ProfileSaverBinary::SetDamagedFileAside(), dir_.str() + "/save.data.damaged");
  EXPECT_EQ(dir_.Read("save.data.damaged"), "damaged");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "save.data"));
  // The first call has moved the file away, so a second finds none and must throw rather than
  // report a move.
  EXPECT_THROW(ProfileSaverBinary::SetDamagedFileAside(), std::runtime_error) << "nothing left to move";
}

TEST_F(ProfileFileTest, SaveIntoAFolderThatIsNotThereFailsAndLeavesNothing) {
  ProfileSaverBinary::UseDataFolder(dir_ / "missing");
  EXPECT_THROW(profile_.Save({{"1", 1}}), std::runtime_error);
  // Save must not create the folder as a side effect of failing.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

}  // namespace
