#pragma once
// The game's preference calls: one static entry point over the store that
// the app installs at start. With no store installed (a bare test, a tool)
// sets are dropped and gets return empty text.
//
// A save that cannot be committed (another program holds the file locked,
// the disk is full) never stops the game: the values are kept, read back as
// saved, and committed by a later retry together with everything saved
// meanwhile, in one transaction. A warning naming the reason is logged when
// saving starts to fail and a line when what waited is stored.
#include <string>
#include <utility>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "engine/store/StoreFault.h"

namespace engine {

class Prefs {
 public:
  // The store is not owned; nullptr uninstalls, after a last try (waiting
  // up to 2 s for a lock) to store what waits.
  static void Install(PreferenceStore* store);
  static PreferenceStore* Installed();

  static void SetString(const std::string& key, const std::string& value);
  // All of them in one transaction (see PreferenceStore::SetStrings).
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values);
  // With second copies (PreferenceStore::GetCopy), in the same transaction.
  static void SetStrings(const std::vector<std::pair<std::string, std::string>>& values,
                         const std::vector<std::pair<std::string, std::string>>& copies);
  // The second copy of `key` (a waiting one first); empty when there is none
  // or it cannot be read.
  static std::string GetCopy(const std::string& key);
  // Removes the keys in one transaction, with any value of theirs still
  // waiting to be stored. What else waits is stored first. When that or the
  // removal cannot be committed now, the keys keep their values, `why` says
  // what stopped it and the answer is false.
  // Every key that starts with one of `prefixes` goes too.
  static bool RemoveKeys(const std::vector<std::string>& keys, const std::vector<std::string>& prefixes,
                         std::string& why);
  static std::string GetString(const std::string& key);
  static bool HasKey(const std::string& key);
  static void Save();
  // Setting a damaged value aside never throws: when the store cannot be
  // written the value stays, and is found damaged again next time.
  static void Quarantine(const std::string& key, const std::string& damagedText, const std::string& reason);

  // Tries now to store what waits; true when nothing waits any more.
  static bool StoreWaiting();
  // Called every frame: retries what waits twice a second.
  static void RetryWaiting();
  // How long the last try at closing waits for a lock (2 s).
  static void SetCloseWait(int milliseconds);
  // The keys whose values wait to be stored, in the order first kept.
  static std::vector<std::string> Waiting();
  // Why saves cannot be stored now: the reason the last try failed while
  // saves wait, ReadOnly for a store that could only be opened for reading
  // (nothing saved yet, nothing could be), None when saving works.
  static StoreFault Fault();
  // What was done to the installed store's file when it was opened.
  static StoreRepair Repair();

  // Files, the first that can be written, where saves that still cannot be
  // stored when the game closes are held for the next start on the same
  // store. Installing a store takes back what a last run held for it and
  // stores it (or keeps it waiting), unless the store has been saved to
  // since those saves were made: then the file is kept aside as
  // "<file>.unused" and nothing is taken. None (the default): what waits
  // lasts only as long as the process.
  static void KeepHeldSavesIn(std::vector<std::string> files);
  // The keys the last Install took back from a held file.
  static std::vector<std::string> TakenBack();
};

}  // namespace engine
