#pragma once
#include <string>

namespace engine {

// The game's persistent data folder: `overrideDir` when not empty, else
// $XDG_DATA_HOME/timask (only when that is an absolute path), else
// $HOME/.local/share/timask. The folder is created with its parents.
// Throws std::runtime_error naming the folder when it cannot be made or
// when no home folder is known.
std::string ResolveDataFolder(const std::string& overrideDir);

}  // namespace engine
