// Per-type lists of a scene's enabled components, kept up to date as components are
// enabled, disabled and removed, so that a frame pass walks only the components of the type
// it serves instead of scanning and casting over the whole scene.
//
// A list for a type (a component class or an interface that components implement, such as
// Renderable) is made on its first walk, filled once from the scene, and kept from then on;
// a scene holds at most kMaxLists of them. Entries stay in the scene's object order (creation
// order, survivors after the objects of the scene they joined), then component order. Disabling
// leaves a hole that is closed when no walk is under way, and always before the component's memory
// is released (Purge).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace rk {

class SceneObject;

class ComponentRegistry {
 public:
  static constexpr int kMaxLists = 32;
  using Objects = std::vector<std::unique_ptr<SceneObject>>;

  // Calls f(T&), or f(T&, Component&), for every enabled component that is a T, in
  // creation order. Components
  // enabled during the walk wait for the next one; components disabled or destroyed
  // during it are skipped from then on.
  template <class T, class F>
  void ForEach(const Objects& objects, F&& f);
  // The number of enabled T components.
  template <class T>
  std::size_t Count(const Objects& objects);

  void Register(Component& c);    // on enable
  void Unregister(Component& c);  // on disable, destruction, leaving the scene
  // Drops the entries of unregistered components; call before their memory is released.
  void Purge();

 private:
  struct Entry {
    Component* component;
    void* as;  // the component as the list's type
  };
  using Cast = void* (*)(Component*);
  struct List {
    const void* key = nullptr;
    Cast cast = nullptr;
    uint32_t bit = 0;
    std::vector<Entry> entries;
    std::size_t live = 0;
    std::size_t sortedPrefix = 0;  // entries [0, sortedPrefix) are in creation order
    bool holes = false;
    int walking = 0;
  };
  struct WalkScope {
    explicit WalkScope(List& l) : list(l) { ++list.walking; }
    ~WalkScope() { --list.walking; }
    List& list;
  };

  template <class T>
  static void* CastTo(Component* c) {
    return ComponentCast<T>(c);
  }
  List& ListFor(const void* key, Cast cast, const Objects& objects);
  static void Append(List& l, Component& c, void* as);
  static void Tidy(List& l);
  static bool Earlier(const Component* a, const Component* b);

  std::vector<std::unique_ptr<List>> lists_;
};

template <class T, class F>
void ComponentRegistry::ForEach(const Objects& objects, F&& f) {
  List& l = ListFor(&kCastKey<T>, &CastTo<T>, objects);
  if (l.walking == 0) Tidy(l);
  WalkScope scope(l);
  const std::size_t n = l.entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry e = l.entries[i];  // a copy: f may append to the list
    if (!(e.component->registryLive_ & l.bit)) continue;
    if constexpr (std::is_invocable_v<F&, T&, Component&>) {
      f(*static_cast<T*>(e.as), *e.component);
    } else {
      f(*static_cast<T*>(e.as));
    }
  }
}

template <class T>
std::size_t ComponentRegistry::Count(const Objects& objects) {
  return ListFor(&kCastKey<T>, &CastTo<T>, objects).live;
}

}  // namespace rk
