#pragma once
// A scene notification: listeners are added and removed, and raising calls each of them with
// the arguments. Listeners added or removed while raising take effect from the next raise,
// except that a removed listener is never called after its removal.
#include <algorithm>
#include <functional>
#include <vector>

struct ListenerId {
  int value = 0;
  explicit operator bool() const { return value != 0; }
};

template <class... Args>
class SceneNotification {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    entries_.push_back({++lastId_, std::move(listener)});
    return ListenerId{lastId_};
  }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id.value) e.id = 0;  // marked; swept after any raise in progress
    if (raising_ == 0) Sweep();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.id = 0;
    if (raising_ == 0) Sweep();
  }
  void Raise(Args... args) {
    ++raising_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      Listener copy = entries_[i].listener;  // a listener may remove itself while it runs
      copy(args...);
    }
    if (--raising_ == 0) Sweep();
  }
  int listenerCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
  }

 private:
  struct Entry {
    int id;             // 0 once removed
    Listener listener;  // what to call
  };
  void Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id == 0; }), entries_.end());
  }
  std::vector<Entry> entries_;  // in the order they were added
  int lastId_ = 0;              // ids are never reused
  int raising_ = 0;             // nesting depth of Raise
};
