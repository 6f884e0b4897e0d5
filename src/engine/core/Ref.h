// Checked, non-owning handles to scene objects and components.
//
//   Ref<SceneObject> target = obj;     // from a pointer (null stays null)
//   if (target) target->SetActive(false);
//
// A handle holds a slot index and a generation. Once its object or component is destroyed
// the slot's generation moves on and the handle reads as null (also before the memory is
// released at the end of the frame).
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/HandleTable.h"

namespace rk {

// Base of everything a Ref can point at (SceneObject and Component).
class Handled {
 public:
  HandleId handleId() const { return handleId_; }
  HandleTable* handleTable() const { return handleTable_; }

 protected:
  Handled() = default;
  ~Handled() = default;
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

 private:
  friend class HandleBinding;
  HandleTable* handleTable_ = nullptr;
  HandleId handleId_{};
};

// Engine-internal: binds and unbinds handle slots.
class HandleBinding {
 public:
  static void Bind(Handled& h, HandleTable& table) {
    h.handleTable_ = &table;
    h.handleId_ = table.Acquire(&h);
  }
  static void Invalidate(Handled& h) {
    if (h.handleTable_) h.handleTable_->Invalidate(h.handleId_);
  }
  static void Release(Handled& h) {
    if (h.handleTable_) h.handleTable_->Release(h.handleId_);
    h.handleTable_ = nullptr;
  }
  static bool IsLive(const Handled& h) {
    return h.handleTable_ &&
           h.handleTable_->Resolve(h.handleId_.index, h.handleId_.generation) != nullptr;
  }
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit from nullptr
  Ref(T* p) {             // NOLINT: implicit from a pointer
    if (p) {
      const Handled& h = *p;
      table_ = h.handleTable();
      id_ = h.handleId();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT: upcast

  // The object, or nullptr once it was destroyed.
  T* get() const {
    if (!table_) return nullptr;
    void* p = table_->Resolve(id_.index, id_.generation);
    return p ? static_cast<T*>(static_cast<Handled*>(p)) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  // Identity comparison (two handles to the same slot and generation).
  bool operator==(const Ref& o) const {
    return table_ == o.table_ && id_.index == o.id_.index && id_.generation == o.id_.generation;
  }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }
  // True when the handle was never set (as opposed to set and since destroyed).
  bool empty() const { return table_ == nullptr; }
  HandleId id() const { return id_; }

 private:
  HandleTable* table_ = nullptr;
  HandleId id_{};
};

}  // namespace rk
