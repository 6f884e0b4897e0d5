/*
 * Keeps one list per requested type key, holding the enabled components that cast to it. ListFor
 * fills a list on first request, Register and Unregister then follow enabling and disabling, and
 * Tidy drops dead entries and restores scene order. Each component carries two masks with one bit
 * per list: registryLive_ says it counts as enabled there, registryPresent_ that an entry exists,
 * which can outlast the first until Tidy runs.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace rk {

// The scene's object order (creation order, survivors after the objects of the scene they
// joined), then the order of the object's components.
bool ComponentRegistry::Earlier(const Component* a, const Component* b) {
  const std::size_t oa = a->object().sceneIndex_, ob = b->object().sceneIndex_;
  if (oa != ob) return oa < ob;
  return a->serial() < b->serial();
}

ComponentRegistry::List& ComponentRegistry::ListFor(const void* key, Cast cast,
                                                    const Objects& objects) {
  for (auto& l : lists_) {
    if (l->key == key) return *l;
  }
  if (lists_.size() >= static_cast<std::size_t>(kMaxLists)) {
    throw std::logic_error("ComponentRegistry: more than 32 component lists in one scene");
  }
  auto list = std::make_unique<List>();
  list->key = key;
  list->cast = cast;
  // The bit follows from the list's position: the first list gets 1, the third 4. The masks have
  // 32 bits, hence the limit above.
  list->bit = 1u << lists_.size();
  for (const auto& o : objects) {
    if (!o) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled() || c->destroyed()) continue;
      // The cast result is stored with the component because an interface pointer can differ from
      // the component's address.
      if (void* as = cast(c.get())) {
        c->registryLive_ |= list->bit;
        Append(*list, *c, as);
      }
    }
  }
  lists_.push_back(std::move(list));
  return *lists_.back();
}

// sortedPrefix grows only while everything before it is in order. Appending components ranked 1,
// 4, 2, 5 leaves it at 2, and Tidy then places the last two.
void ComponentRegistry::Append(List& l, Component& c, void* as) {
  const bool inOrder = l.sortedPrefix == l.entries.size() &&
                       (l.entries.empty() || !Earlier(&c, l.entries.back().component));
  l.entries.push_back({&c, as});
  if (inOrder) l.sortedPrefix = l.entries.size();
  c.registryPresent_ |= l.bit;
  ++l.live;
}

void ComponentRegistry::Register(Component& c) {
  for (auto& lp : lists_) {
    List& l = *lp;
    if (c.registryLive_ & l.bit) continue;
    void* as = l.cast(&c);
    if (!as) continue;
    c.registryLive_ |= l.bit;
    if (c.registryPresent_ & l.bit) {
      ++l.live;  // re-enabled before its hole was closed: the old entry serves again
    } else {
      Append(l, c, as);
    }
  }
}

// Entries stay in place and are only marked dead. Tidy still reads the component through them, so
// it must outlive its entries.
void ComponentRegistry::Unregister(Component& c) {
  if (c.registryLive_ == 0) return;
  for (auto& lp : lists_) {
    List& l = *lp;
    if (!(c.registryLive_ & l.bit)) continue;
    c.registryLive_ &= ~l.bit;
    --l.live;
    l.holes = true;
  }
}

void ComponentRegistry::Tidy(List& l) {
  if (l.holes) {
    std::size_t w = 0, prefix = 0;
    for (std::size_t r = 0; r < l.entries.size(); ++r) {
      const Entry e = l.entries[r];
      if (e.component->registryLive_ & l.bit) {
        // Dropping entries does not disturb the order of the rest, so the survivors of the sorted
        // part form the new prefix.
        if (r < l.sortedPrefix) ++prefix;
        l.entries[w++] = e;
      } else {
        e.component->registryPresent_ &= ~l.bit;
      }
    }
    l.entries.resize(w);
    l.sortedPrefix = prefix;
    l.holes = false;
  }
  // Entries appended out of order (re-enabled pooled objects, adopted survivors) are few:
  // each moves into place in the sorted prefix, without allocating.
  auto before = [](const Entry& a, const Entry& b) { return Earlier(a.component, b.component); };
  // Everything before i is sorted at each step; upper_bound finds the place and rotate shifts the
  // later entries up by one.
  for (std::size_t i = l.sortedPrefix; i < l.entries.size(); ++i) {
    auto begin = l.entries.begin();
    auto at = std::upper_bound(begin, begin + static_cast<std::ptrdiff_t>(i), l.entries[i], before);
    std::rotate(at, begin + static_cast<std::ptrdiff_t>(i),
                begin + static_cast<std::ptrdiff_t>(i) + 1);
  }
  l.sortedPrefix = l.entries.size();
}

void ComponentRegistry::Purge() {
  for (auto& l : lists_) {
    // Tidy moves and removes entries, which would upset a walk in progress over the same list.
    if (l->walking > 0) throw std::logic_error("ComponentRegistry: purge during a walk");
    Tidy(*l);
  }
}

}  // namespace rk
