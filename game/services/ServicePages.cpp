/*
 * Swaps a page with the menu through their active flags, keeping no other record of which is open.
 */
#include "game/services/ServicePages.h"

#include "engine/core/GameObject.h"

void ServicePages::Open(engine::GameObject* page) {
  // Checked before the menu is hidden, or an unset page would leave neither shown.
  if (!page) return;
  if (menuPage) menuPage->SetActive(false);
  page->SetActive(true);
}

void ServicePages::Close(engine::GameObject* page) {
  if (!page) return;
  page->SetActive(false);
  if (menuPage) menuPage->SetActive(true);
}

void ServicePages::WriteState(nlohmann::ordered_json& out) const {
  out["signInShown"] = pageSignIn && pageSignIn->activeSelf();
  out["crosswordShown"] = pageCrossword && pageCrossword->activeSelf();
}
