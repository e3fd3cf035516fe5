#pragma once
// The data folder in the browser: a folder of Emscripten's IndexedDB file
// system. Files live in memory while the game runs; every durable write
// (a committed preference, a replaced file) starts a copy to IndexedDB, so
// closing the tab at any moment loses at most what changed since the last
// finished copy.
#include <functional>
#include <string>

namespace engine::web {

// Mounts `folder`, reads what IndexedDB holds for it into memory and then
// calls `ready` (in a later turn of the browser's event loop). When the
// browser keeps no lasting storage (a private window may refuse it) the
// game still starts, on an empty folder, and the console says why.
void MountLastingFolder(const std::string& folder, std::function<void()> ready);

// Copies the folder to IndexedDB now; when a copy is running already one
// more follows it, so the last write is always copied.
void PersistNow();

// Copies finished and none waiting.
bool PersistIdle();

}  // namespace engine::web
