#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added (a button's click).
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  void Add(Listener l) { listeners_.push_back(std::move(l)); }
  void RemoveAll() { listeners_.clear(); }
  size_t Count() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // Copy: a listener may add or remove listeners while we call them.
    auto copy = listeners_;
    for (auto& l : copy)
      if (l) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
