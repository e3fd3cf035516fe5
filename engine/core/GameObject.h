#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of the scene. It owns its components and its children; everyone
// else holds plain pointers. Destroy is deferred to the end of the frame.
class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }
  bool IsDestroyed() const { return destroyPending_; }

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Moves this object under another parent (nullptr: a root of the scene).
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  GameObject* FindChild(std::string_view path) const;  // by name or a/b/c path

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Alive while the object exists; tweens and other observers hold a weak_ptr.
  std::weak_ptr<void> LifeToken() const { return life_; }
  // Path of names from the root, "a/b/c".
  std::string Path() const;

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  void OnActivationChanged();
  void MarkDestroyed();

  Scene* scene_;
  GameObject* parent_ = nullptr;
  Transform transform_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::shared_ptr<char> life_;
};

}  // namespace engine
