#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class TweenManager;

// The one scene of the game: it owns every object, runs the component steps
// in the order the components were added, resumes routines, runs tweens,
// places layout groups and carries out deferred destroys.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being run (the last one constructed and not yet destroyed).
  static Scene* Current();

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Clones a template with its components and children under a parent. The
  // clone is active as the template is; clones of components are awoken at
  // once when the scene has begun and the clone is active.
  GameObject& Instantiate(const GameObject& tmpl, GameObject* parent = nullptr);
  // Deferred: the object goes at the end of the frame in which the delay ends.
  void Destroy(GameObject* obj, float delaySeconds = 0);

  // Calls every Awake (in order). Components added later are awoken at once.
  void Begin();
  bool HasBegun() const { return begun_; }
  // One frame: Start for newly active components, Update, routines, tweens,
  // layout, OnGUI, then due destroys.
  void Step(float dt);

  // Lookup helpers (active objects only unless said otherwise).
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = true) const;
  std::vector<GameObject*> FindAllByName(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag, bool includeInactive = false) const;
  template <typename T>
  T* FindComponent() const {
    for (Component* c : order_)
      if (c && !c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Every live component, in the order they were added.
  std::vector<Component*> Components() const;
  // Depth-first walk in hierarchy order.
  void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;

  TweenManager& Tweens() { return *tweens_; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(Component* c);
  void AwakeIfReady(Component* c);
  void DestroyNow(GameObject* obj);
  void CleanOrder();

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> order_;
  long long nextOrder_ = 0;
  bool begun_ = false;
  bool dirtyOrder_ = false;
  struct PendingDestroy {
    GameObject* obj;
    std::weak_ptr<void> life;
    double remaining;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  std::unique_ptr<TweenManager> tweens_;
  Scene* previous_ = nullptr;
};

}  // namespace engine
