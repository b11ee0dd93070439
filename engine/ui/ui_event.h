#pragma once
// The events of UI controls (a button's click, a toggle's change). Listeners
// are called in the order they were added; one may remove itself or others
// while the event is being raised, which takes effect from the next raise.
//
// Copying a control does not copy its listeners: they were bound to the
// original's surroundings. Bind listeners of copied controls after the copy
// (or in the copied component's Awake).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    if (!listener) return 0;
    auto next = Copy();
    const int id = nextId_++;
    next->push_back(Entry{id, std::move(listener)});
    entries_ = std::move(next);
    return id;
  }
  void RemoveListener(int id) {
    if (!entries_) return;
    auto next = Copy();
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    entries_ = std::move(next);
  }
  void RemoveAllListeners() { entries_.reset(); }
  int listenerCount() const { return entries_ ? static_cast<int>(entries_->size()) : 0; }

  void Invoke(Args... args) const {
    // The list as it stood when the raise began stays alive for the raise.
    const std::shared_ptr<const std::vector<Entry>> entries = entries_;
    if (!entries) return;
    // A listener that throws is logged; the listeners after it still run.
    for (const Entry& e : *entries) {
      try {
        e.call(args...);
      } catch (...) {
        Log::Error("UI event listener threw: " + CurrentExceptionText());
      }
    }
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  std::shared_ptr<std::vector<Entry>> Copy() const {
    return entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
  }

  std::shared_ptr<const std::vector<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine
