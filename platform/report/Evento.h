#pragma once
// krw::TEvento: an event slot of the engine (a section event, a dataset's
// before-open, a panel control's filter hook). A handler is installed by an
// owner, the object whose method it calls; installing again from the same
// owner replaces its handler, installing null removes it. When several owners
// install in turn the last one is called; removing it brings the previous one
// back, so a report that chains the handler it found and later goes away
// leaves the slot as it found it. Removing by owner is what lets the engine
// take every handler of a report object off when that object is destroyed,
// so the host never calls a freed object.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace krw {

template <class... Args>
class TEvento {
 public:
  using THandler = std::function<void(Args...)>;

  void Set(const void* owner, THandler handler) {
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& e) { return e.first == owner; });
    if (!handler) {
      if (it != FItems.end()) FItems.erase(it);
      return;
    }
    if (it != FItems.end())
      it->second = std::move(handler);
    else
      FItems.emplace_back(owner, std::move(handler));
  }
  void Remover(const void* owner) {
    FItems.erase(std::remove_if(FItems.begin(), FItems.end(), [&](const auto& e) { return e.first == owner; }),
                 FItems.end());
  }
  void Clear() { FItems.clear(); }
  bool Assigned() const { return !FItems.empty(); }
  // The handler that would be called now (empty when none), for chaining.
  THandler Get() const { return FItems.empty() ? THandler() : FItems.back().second; }
  const void* Owner() const { return FItems.empty() ? nullptr : FItems.back().first; }

  // Calls the current handler. It is copied first: a handler may replace or
  // remove itself (or print, and so re-enter the engine) while it runs.
  void operator()(Args... args) const {
    if (FItems.empty()) return;
    THandler h = FItems.back().second;
    h(args...);
  }

 private:
  std::vector<std::pair<const void*, THandler>> FItems;
};

}  // namespace krw
