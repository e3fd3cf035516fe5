#include "engine/backend/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/store/DurableWrite.h"

namespace engine::web {
namespace {

std::function<void()>& Ready() {
  static std::function<void()> ready;
  return ready;
}
bool g_running = false;  // a copy to IndexedDB is under way
bool g_again = false;    // something was written while it ran

}  // namespace
}  // namespace engine::web

EM_JS(void, timask_mount_idbfs, (const char* folder), {
  const path = UTF8ToString(folder);
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("timask: cannot mount the lasting storage at " + path + ": " + e);
  }
  // Leaving the page (another app, another tab, closing) copies once more,
  // whatever the game saved.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") _timask_storage_flush();
  });
  window.addEventListener("pagehide", () => _timask_storage_flush());
  FS.syncfs(true, (err) => {
    if (err) console.warn("timask: cannot read the saved progress from IndexedDB: " + err);
    _timask_storage_loaded();
  });
});

EM_JS(void, timask_sync_idbfs, (void), {
  // Only the tab that holds the game may write: a tab that handed the game
  // to another never copies its older folder over the newer one.
  if (Module.timaskHolds === false) {
    _timask_storage_saved();
    return;
  }
  FS.syncfs(false, (err) => {
    if (err) console.warn("timask: cannot save the progress to IndexedDB: " + err);
    _timask_storage_saved();
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void timask_storage_loaded() {
  auto ready = std::move(engine::web::Ready());
  if (ready) ready();
}

extern "C" EMSCRIPTEN_KEEPALIVE void timask_storage_flush() { engine::web::PersistNow(); }

extern "C" EMSCRIPTEN_KEEPALIVE void timask_storage_saved() {
  engine::web::g_running = false;
  if (engine::web::g_again) {
    engine::web::g_again = false;
    engine::web::PersistNow();
  }
}

namespace engine::web {

void MountLastingFolder(const std::string& folder, std::function<void()> ready) {
  Ready() = std::move(ready);
  SetDurableWriteListener(PersistNow);
  timask_mount_idbfs(folder.c_str());
}

void PersistNow() {
  if (g_running) {
    g_again = true;
    return;
  }
  g_running = true;
  timask_sync_idbfs();
}

bool PersistIdle() { return !g_running && !g_again; }

}  // namespace engine::web
