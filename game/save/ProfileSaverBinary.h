#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "game/save/PorfileSaveraBase.h"

// A profile file that is there but cannot be used: unreadable, not the one
// string record, not Base64, not deciphered by the key, or not a JSON object
// of 32-bit integers. The message names the file and what is wrong with it.
class ProfileFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The profile as one enciphered file, "save.data" in the data folder: a
// one-string binary record holding the Base64 of AES-256-CBC (PKCS#7, fixed
// initialisation vector) of the profile's compact JSON. Instances hold no
// state; they all address the same file.
class ProfileSaverBinary : public PorfileSaveraBase {
 public:
  // The cipher key: 32 one-byte characters, from the build settings.
  static const std::string key;

  ProfileSaverBinary() = default;

  // Nothing when there is no file; throws ProfileFileError when the file
  // cannot be used (the file is left as it is).
  std::optional<ProfileItems> Load() override;
  // Replaces the file whole (a temporary file renamed over it, so a failure
  // leaves the previous profile in place). Throws std::runtime_error when
  // the folder cannot be written.
  void Save(const ProfileItems& Items) override;

  // Base64 of the cipher text of `Items` (any text), and back. Decrypting
  // throws ProfileFileError for text that is not Base64 or does not decipher
  // with `key` (bad padding).
  static std::string EncryptString(const std::string& key, const std::string& Items);
  static std::string DecryptString(const std::string& key, const std::string& dataStream);

  // The initialisation vector used in both directions.
  static std::string InitialisationVector();

  // The data folder the file lives in. Empty (the default) resolves the
  // game's standard data folder on first use.
  static void UseDataFolder(const std::string& folder);
  static std::string DataFolder();
  static std::string FilePath();  // DataFolder() + "/save.data"

  // Moves an unusable file aside as "save.data.damaged" (replacing an older
  // one) so that the next save starts afresh; returns the new path. Throws
  // std::runtime_error when the file cannot be moved.
  static std::string SetDamagedFileAside();

  // The profile's JSON text and its parse; the parse throws ProfileFileError
  // for anything but an object whose members are all 32-bit integers.
  static std::string ToJson(const ProfileItems& Items);
  static ProfileItems FromJson(const std::string& json);
};
