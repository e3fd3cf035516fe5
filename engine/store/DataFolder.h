#pragma once
#include <string>

namespace engine {

// The game's persistent data folder: `overrideDir` when not empty, else
// $XDG_DATA_HOME/timask (only when that is an absolute path), else
// $HOME/.local/share/timask. The folder is created with its parents.
// Throws std::runtime_error naming the folder when it cannot be made or
// when no home folder is known.
std::string ResolveDataFolder(const std::string& overrideDir);

// Where saves that the store in `dataFolder` could not take are held for the
// next start when that folder cannot be written either: a file named after
// the folder in $XDG_STATE_HOME/timask (only when that is an absolute path),
// else in $HOME/.local/state/timask. Nothing is created here. Throws
// std::runtime_error when no home folder is known.
std::string HeldSavesElsewhere(const std::string& dataFolder);

}  // namespace engine
