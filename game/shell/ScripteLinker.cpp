#include "game/shell/ScripteLinker.h"

ScripteLinker* ScripteLinker::instance = nullptr;

void ScripteLinker::Awake() { instance = this; }

// The registry of a torn-down scene must not outlive it (a restart builds a
// new scene whose registry sets itself again in its own wake-up step).
void ScripteLinker::OnDestroy() {
  if (instance == this) instance = nullptr;
}
