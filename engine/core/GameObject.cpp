/*
 * Keeps the tree of game objects and tells components when their place in it makes them active or
 * inactive. A parent, or the scene for a root, owns each object, so moving one hands over a
 * unique_ptr. Changes of activity, parent or components end in the same awake-then-enable step.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(this), life_(std::make_shared<char>(0)) {}

GameObject::~GameObject() {
  // Children first, then our own components (reverse order of adding).
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  OnActivationChanged();
}

// Safe to repeat: enabledNotified_ lets a callback through only when the state really changes.
// Children switched off themselves are skipped, as an ancestor cannot change their state.
void GameObject::OnActivationChanged() {
  const bool active = activeInHierarchy();
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (active) {
      scene_->AwakeIfReady(c.get());
      if (c->awoken_ && c->enabled && !c->enabledNotified_) {
        c->enabledNotified_ = true;
        c->OnEnable();
      }
    } else if (c->enabledNotified_) {
      c->enabledNotified_ = false;
      c->OnDisable();
    }
  }
  for (auto& ch : children_)
    if (ch->activeSelf_) ch->OnActivationChanged();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under our own subtree
  // Read before the move, because afterwards the same local values are seen through the new
  // parent.
  const Vec3 world = transform_.position();
  const Vec3 worldAngles = transform_.eulerAngles();
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  // self holds the object while its old slot is erased; otherwise the erase would delete it.
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  parent_ = newParent;
  auto& to = parent_ ? parent_->children_ : scene_->roots_;
  to.push_back(std::move(self));
  if (worldPositionStays) {
    transform_.SetPosition(world);
    transform_.SetEulerAngles(worldAngles);
  }
  OnActivationChanged();
}

// Each step takes the first child of that name not marked destroyed and never tries a second one.
// An empty path gives nullptr.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part && !ch->destroyPending_) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Set before Register and the callbacks, so the component can already reach its object in them.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  scene_->Register(raw);
  if (activeInHierarchy()) {
    scene_->AwakeIfReady(raw);
    if (raw->awoken_ && raw->enabled && !raw->enabledNotified_) {
      raw->enabledNotified_ = true;
      raw->OnEnable();
    }
  }
}

// Only sets flags, down the whole subtree; nothing is freed here, so pointers stay valid for now.
void GameObject::MarkDestroyed() {
  destroyPending_ = true;
  for (auto& ch : children_) ch->MarkDestroyed();
}

}  // namespace engine
