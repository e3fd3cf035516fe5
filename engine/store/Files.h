#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// Replaces `path` with `bytes` so that a crash leaves either the old file or
// the new one: writes a temporary file in the same folder, syncs it, renames
// it over `path` and syncs the folder. On failure throws std::runtime_error
// naming the path; the old file is untouched and no temporary file remains.
// The file gets `mode` (by default readable and writable by its owner only).
// This is the one way the game and its tools replace a file.
void WriteFileAtomically(const std::string& path, std::string_view bytes, mode_t mode = 0600);

// Removes the file at `path` so that it stays removed after a crash (the
// folder is synced); false when there was none. Any other failure throws
// std::runtime_error naming the path, and the file is then still there.
bool RemoveFileDurably(const std::string& path);

// The whole file, or nullopt when there is no file at `path`. Any other
// failure (a folder in the way, no permission, a read error) throws
// std::runtime_error naming the path: an unreadable file is not a missing one.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
