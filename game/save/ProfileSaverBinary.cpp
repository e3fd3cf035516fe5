/*
 * Stores the profile as one file by passing it through layers: JSON, AES-CBC, Base64, then a
 * one-string record. Load undoes them in the opposite order, so a change to one direction needs
 * its match in the other. A missing file is a normal result, while a failure in reading or
 * decoding becomes a ProfileFileError that names the path. The folder setting is shared by the
 * whole process.
 */
#include "game/save/ProfileSaverBinary.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/serial/NrbfString.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/text/Utf.h"

// Checking at compile time makes a key of the wrong length stop the build instead of surfacing at
// the first load or save.
static_assert(std::string_view(buildsettings::kProfileKey).size() == 32,
              "the profile key must be 32 one-byte characters (a 256-bit AES key)");

const std::string ProfileSaverBinary::key = buildsettings::kProfileKey;

namespace {

// The string is built on the first call, so it is ready even for code that runs during static
// initialisation. The reference lets the setter and the resolver change the same value.
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

bool IsUtf8Bom(std::string_view s) { return s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF"; }

}  // namespace

// CBC needs exactly one 16-byte block here. Changing a byte would garble the start of profiles
// already written, so both directions take it from this method.
std::string ProfileSaverBinary::InitialisationVector() {
  // "timask-profile-1" as bytes; written out so that anyone holding the key
  // can decipher a profile with standard tools.
  static constexpr std::array<uint8_t, 16> kBytes = {0x74, 0x69, 0x6d, 0x61, 0x73, 0x6b, 0x2d, 0x70,
                                                     0x72, 0x6f, 0x66, 0x69, 0x6c, 0x65, 0x2d, 0x31};
  return std::string(kBytes.begin(), kBytes.end());
}

void ProfileSaverBinary::UseDataFolder(const std::string& folder) { FolderSetting() = folder; }

// An empty setting means not chosen yet. The resolved folder is remembered, so later calls agree
// on it until UseDataFolder changes it.
std::string ProfileSaverBinary::DataFolder() {
  if (FolderSetting().empty()) FolderSetting() = engine::ResolveDataFolder("");
  return FolderSetting();
}

std::string ProfileSaverBinary::FilePath() { return DataFolder() + "/save.data"; }

std::string ProfileSaverBinary::EncryptString(const std::string& key, const std::string& Items) {
  return engine::Base64Encode(engine::AesCbcEncrypt(Items, key, InitialisationVector()));
}

// Each layer has its own try block so that the message tells which one failed. A wrong key usually
// shows as bad padding, but can pass by chance, and then the JSON parse is what refuses it.
std::string ProfileSaverBinary::DecryptString(const std::string& key, const std::string& dataStream) {
  std::string cipher;
  try {
    cipher = engine::Base64Decode(dataStream);
  } catch (const std::exception& e) {
    throw ProfileFileError(std::string("its text is not Base64 (") + e.what() + ")");
  }
  std::string plain;
  try {
    plain = engine::AesCbcDecrypt(cipher, key, InitialisationVector());
  } catch (const std::exception& e) {
    throw ProfileFileError(std::string("it does not decipher with the profile key (") + e.what() + ")");
  }
  // The mark belongs to the plain text, so it can be removed only after deciphering; it takes
  // three bytes.
  if (IsUtf8Bom(plain)) plain.erase(0, 3);
  return plain;
}

std::string ProfileSaverBinary::ToJson(const ProfileItems& Items) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // An ordered object appends new names at the end, so the text keeps the order of the profile's
  // entries.
  for (const auto& [name, value] : Items) object[name] = value;
  return object.dump();
}

ProfileItems ProfileSaverBinary::FromJson(const std::string& json) {
  nlohmann::ordered_json parsed;
  try {
    parsed = nlohmann::ordered_json::parse(json);
  } catch (const std::exception& e) {
    throw ProfileFileError(std::string("its deciphered text is not JSON (") + engine::ShortQuotes(e.what()) + ")");
  }
  if (!parsed.is_object()) throw ProfileFileError("its JSON is not an object but " + std::string(parsed.type_name()));
  ProfileItems items;
  for (const auto& [name, value] : parsed.items()) {
    bool fits = false;
    int64_t number = 0;
    // The library's integer test also accepts unsigned values, so the unsigned case comes first
    // and is compared before it is made signed. 2147483647 fits and 2147483648 does not; fractions
    // and text match neither branch and leave fits false.
    if (value.is_number_unsigned()) {
      const uint64_t u = value.get<uint64_t>();
      fits = u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
      number = static_cast<int64_t>(u);
    } else if (value.is_number_integer()) {
      number = value.get<int64_t>();
      fits = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
    }
    if (!fits) throw ProfileFileError("its member \"" + engine::Excerpt(name) + "\" is not a 32-bit integer: " +
                                      engine::Excerpt(value.dump()));
    items[name] = static_cast<int32_t>(number);
  }
  return items;
}

std::optional<ProfileItems> ProfileSaverBinary::Load() {
  const std::string path = FilePath();
  std::optional<std::string> bytes;
  try {
    bytes = engine::ReadWholeFile(path);
  } catch (const std::exception& e) {
    throw ProfileFileError(path + ": " + e.what());
  }
  // Returning nothing, rather than throwing, lets the caller tell a player without a profile from
  // one whose file is damaged.
  if (!bytes) {
    engine::Log::Info("Save file not found in " + path);
    return std::nullopt;
  }
  // The inner layers do not know the path. This outer block puts it in front of their message
  // once, whichever of them failed.
  try {
    std::string text;
    try {
      text = engine::ReadNrbfString(*bytes);
    } catch (const std::exception& e) {
      throw ProfileFileError(std::string("it is not a profile file (") + e.what() + ")");
    }
    // The ciphertext is not copied into the log: its size says enough.
    engine::Log::Info(path + ": read " + std::to_string(bytes->size()) + " bytes");
    return FromJson(DecryptString(key, text));
  } catch (const ProfileFileError& e) {
    throw ProfileFileError(path + ": " + e.what());
  }
}

// The complete file content is built in memory before the disk is touched, so a failure while
// encoding leaves the stored profile as it was.
void ProfileSaverBinary::Save(const ProfileItems& Items) {
  const std::string folder = DataFolder();
  engine::Log::Info(folder);
  const std::string json = ToJson(Items);
  engine::Log::Info(engine::Excerpt(json, 120));
  const std::string text = EncryptString(key, json);
  const std::string file = engine::WriteNrbfString(text);
  engine::WriteFileAtomically(folder + "/save.data", file);
  engine::Log::Info(folder + "/save.data: wrote " + std::to_string(file.size()) + " bytes");
}

std::string ProfileSaverBinary::SetDamagedFileAside() {
  const std::string from = FilePath();
  const std::string to = from + ".damaged";
  std::error_code ec;
  // The error-code form does not throw, so the message below can name both paths. After a
  // successful move Load finds no file and returns nothing.
  std::filesystem::rename(from, to, ec);
  if (ec) throw std::runtime_error("cannot move " + from + " to " + to + ": " + ec.message());
  return to;
}
