#pragma once
// Opening the game's store at start: a damaged file never stops the game.
#include <memory>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace engine {

// Opens the store at `path` and checks it (SQLite's quick check). A file
// that is not a database or fails the check is rebuilt: every value that
// can still be read is copied into a fresh file, the damaged file is kept
// as "<name>.damaged-<UTC time>" (for a person to look at), and the fresh
// one takes its place. The store's Repair() tells what was done.
// Throws StoreError only when no usable store can be had at all (a damaged
// file in a folder that cannot be written).
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::string& path);

}  // namespace engine
