/*
 * Drives frames over a flat list of components, while a separate tree of objects owns them. The
 * pointers in order_ are borrowed: DestroyNow blanks a slot before the component is freed, and
 * CleanOrder closes the gaps at the end of Step, so indexes hold while a pass is running. Destroy
 * only queues an object, and Step frees it after the frame's last callbacks. Constructing a scene
 * makes it the current one and resets the shared clock.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Gui.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
// Slack in seconds for Destroy delays: subtracting dt frame by frame can leave a tiny remainder
// where zero is meant.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// previous_ reads g_current before the body overwrites it, which lets the destructor hand the role
// back.
Scene::Scene() : tweens_(std::make_unique<TweenManager>()), previous_(g_current) {
  g_current = this;
  Time::time = 0;
  Time::deltaTime = 0;
  Time::frameCount = 0;
}

Scene::~Scene() {
  // Tweens go first, while the objects they may refer to still exist.
  tweens_->KillAll();
  // Destroy children before parents' components may be referenced; OnDestroy
  // is not called on teardown, as when an app quits.
  for (Component* c : order_)
    if (c) c->destroyed_ = true;
  roots_.clear();
  if (g_current == this) g_current = previous_;
}

Scene* Scene::Current() { return g_current; }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  // The reference outlives the move below, since moving a unique_ptr does not move the object it
  // owns.
  GameObject& ref = *obj;
  ref.parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  return ref;
}

namespace {
// Copies names, tags and transform values, parent before child, and records each copy beside its
// source in made. Components are left to Instantiate, which adds them once the whole tree of
// objects exists.
GameObject& CloneInto(Scene& scene, const GameObject& src, GameObject* parent,
                      std::vector<std::pair<GameObject*, const GameObject*>>& made) {
  GameObject& dst = scene.CreateObject(src.name, parent);
  dst.tag = src.tag;
  dst.transform().localPosition = src.transform().localPosition;
  dst.transform().localScale = src.transform().localScale;
  dst.transform().localEulerAngles = src.transform().localEulerAngles;
  dst.transform().sizeDelta = src.transform().sizeDelta;
  made.push_back({&dst, &src});
  for (auto& ch : src.children()) CloneInto(scene, *ch, &dst, made);
  return dst;
}
}  // namespace

GameObject& Scene::Instantiate(const GameObject& tmpl, GameObject* parent) {
  // Build the whole copy inactive so that no Awake runs on a half-made clone,
  // then activate it as the template is.
  std::vector<std::pair<GameObject*, const GameObject*>> made;
  GameObject& root = CloneInto(*this, tmpl, parent, made);
  for (auto& [dst, src] : made) {
    dst->activeSelf_ = false;
  }
  for (auto& [dst, src] : made) {
    for (auto& c : src->components()) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> copy = c->Clone();
      if (!copy) {
        Log::Warning(std::string("cannot clone component ") + c->TypeName() + " of " + src->name);
        continue;
      }
      // Set before registration, because AwakeIfReady and Begin follow owner_ without a null
      // check.
      copy->owner_ = dst;
      Component* raw = copy.get();
      dst->components_.push_back(std::move(copy));
      Register(raw);
    }
  }
  // Children get their flags back while the root is still off, so nothing in the clone counts as
  // active in the hierarchy until the root's own flag is set.
  for (auto& [dst, src] : made)
    if (dst != &root) dst->activeSelf_ = src->activeSelf_;
  root.activeSelf_ = tmpl.activeSelf_;
  if (root.activeSelf_ && (!root.parent_ || root.parent_->activeInHierarchy())) root.OnActivationChanged();
  return root;
}

void Scene::Destroy(GameObject* obj, float delaySeconds) {
  if (!obj) return;
  // The weak token tells Step whether the object is already gone, without touching obj, which may
  // dangle by then. Negative delays count as zero.
  pendingDestroy_.push_back({obj, obj->LifeToken(), std::max(0.f, delaySeconds)});
}

void Scene::Register(Component* c) {
  c->order_ = static_cast<long long>(order_.size());
  order_.push_back(c);
}

// Runs Awake at most once: awoken_ is set before the call, so re-entry through Awake returns at
// the first test. Before Begin, or while the owner is inactive, the component is left untouched
// for a later call.
void Scene::AwakeIfReady(Component* c) {
  if (!begun_ || c->awoken_ || c->destroyed_) return;
  if (!c->owner_->activeInHierarchy()) return;
  c->awoken_ = true;
  c->Awake();
}

void Scene::Begin() {
  if (begun_) return;
  // Must be set before the loop, since AwakeIfReady refuses to act until it is.
  begun_ = true;
  // Indexes and a fresh size on each turn, because Awake may add components and make order_
  // reallocate.
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (!c || c->destroyed_) continue;
    AwakeIfReady(c);
  }
  // A second pass, so the OnEnable calls made here wait until the first pass has gone through
  // every component. enabledNotified_ skips those already told.
  for (size_t i = 0; i < order_.size(); ++i) {
    Component* c = order_[i];
    if (c && c->awoken_ && !c->destroyed_ && c->enabled && !c->enabledNotified_ &&
        c->owner_->activeInHierarchy()) {
      c->enabledNotified_ = true;
      c->OnEnable();
    }
  }
}

void Scene::Step(float dt) {
  if (!begun_) Begin();
  Time::deltaTime = dt;
  Time::time += dt;
  ++Time::frameCount;

  // The size is fixed for the pass, so components added by a Start lie past n and wait for the
  // next step's Start pass.
  size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    // This loop tests neither enabled nor started_, unlike the passes around it.
    if (c && !c->destroyed_ && !c->routines_.empty()) c->AdvanceRoutines(dt);
  }
  tweens_->Update(dt);
  n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  GUI::BeginFrame();
  n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) c->OnGUI();
  }

  // Deferred destroys whose delay is over.
  std::vector<GameObject*> due;
  // The current frame counts towards the delay. With dt = 1/60, a delay of 0.05 queued during
  // Update falls to about 0.033, 0.017 and 0, so the object goes at the end of the third step, the
  // queuing one included.
  for (auto& p : pendingDestroy_) {
    p.remaining -= dt;
    if (p.remaining <= kTimeEpsilon && !p.life.expired()) due.push_back(p.obj);
  }
  // Entries leave the queue before any OnDestroy runs, as that code may call Destroy and append
  // new ones.
  std::erase_if(pendingDestroy_, [](const PendingDestroy& p) {
    return p.life.expired() || p.remaining <= kTimeEpsilon;
  });
  for (GameObject* g : due) {
    // A parent destroyed earlier in this loop takes its children with it.
    bool alive = false;
    // Compares addresses only, because g may already be freed. This also covers an object that was
    // queued twice.
    ForEachObject([&](GameObject& o) { alive = alive || &o == g; });
    if (alive) DestroyNow(g);
  }
  if (dirtyOrder_) CleanOrder();
}

// Gathers the subtree first, so each OnDestroy runs while all its objects still exist. Components
// that were never awoken get no OnDestroy.
void Scene::DestroyNow(GameObject* obj) {
  std::vector<GameObject*> subtree;
  std::function<void(GameObject*)> collect = [&](GameObject* g) {
    subtree.push_back(g);
    for (auto& ch : g->children_) collect(ch.get());
  };
  collect(obj);
  obj->MarkDestroyed();
  for (GameObject* g : subtree)
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      if (c->awoken_) c->OnDestroy();
      c->destroyed_ = true;
      c->StopAllRoutines();
      c->routines_.clear();
      // Blanking the slot instead of erasing it keeps the other components' order_ values correct
      // as indexes.
      if (c->order_ >= 0 && static_cast<size_t>(c->order_) < order_.size()) order_[c->order_] = nullptr;
    }
  dirtyOrder_ = true;
  auto& list = obj->parent_ ? obj->parent_->children_ : roots_;
  // Erasing the owning pointer frees obj and, through children_, everything below it; obj must not
  // be used after this.
  std::erase_if(list, [obj](auto& p) { return p.get() == obj; });
}

void Scene::CleanOrder() {
  std::erase(order_, nullptr);
  // Closing a gap shifts later entries: from [a, null, c] to [a, c], the stored index of c goes
  // from 2 to 1.
  for (size_t i = 0; i < order_.size(); ++i) order_[i]->order_ = static_cast<long long>(i);
  dirtyOrder_ = false;
}

// A slash makes the text a path: for "A/B/C", each root named A is asked for "B/C", and a root
// without a match leaves the search to the next one. A plain name is looked up in the whole tree,
// and the first match in depth-first order wins.
GameObject* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_)
      if (r->name == first && !r->destroyPending_)
        if (GameObject* g = r->FindChild(nameOrPath.substr(slash + 1)))
          if (includeInactive || g->activeInHierarchy()) return g;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& g) {
        if (!found && g.name == nameOrPath && !g.destroyPending_) found = &g;
      },
      includeInactive);
  return found;
}

std::vector<GameObject*> Scene::FindAllByName(std::string_view name) const {
  std::vector<GameObject*> out;
  ForEachObject([&](GameObject& g) {
    if (g.name == name && !g.destroyPending_) out.push_back(&g);
  });
  return out;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  ForEachObject(
      [&](GameObject& g) {
        if (g.tag == tag && !g.destroyPending_) out.push_back(&g);
      },
      includeInactive);
  return out;
}

std::vector<Component*> Scene::Components() const {
  std::vector<Component*> out;
  for (Component* c : order_)
    if (c && !c->destroyed_) out.push_back(c);
  return out;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
  std::function<void(GameObject&)> walk = [&](GameObject& g) {
    // An inactive object cuts off its whole branch, since its children cannot be active in the
    // hierarchy either.
    if (!includeInactive && !g.activeSelf_) return;
    fn(g);
    for (size_t i = 0; i < g.children_.size(); ++i) walk(*g.children_[i]);
  };
  for (size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

}  // namespace engine
