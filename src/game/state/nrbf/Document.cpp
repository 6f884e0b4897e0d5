#include "game/state/nrbf/Document.h"

#include <algorithm>

namespace rk::game::nrbf {

int ClassMetadata::MemberIndex(const std::string& member) const {
  auto it = std::find(memberNames.begin(), memberNames.end(), member);
  return it == memberNames.end() ? -1 : static_cast<int>(it - memberNames.begin());
}

const Object* Document::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

int32_t Document::NewId() {
  // Only entries added behind our back (directly into the maps) need a scan; ids handed out
  // here are counted, so building a document of n objects stays linear.
  if (objects.size() + libraries.size() != counted_) {
    for (const auto& [id, object] : objects) lastId_ = std::max(lastId_, id);
    for (const auto& [id, name] : libraries) lastId_ = std::max(lastId_, id);
    counted_ = objects.size() + libraries.size();
  }
  return ++lastId_;
}

int32_t Document::Add(Object object) {
  int32_t id = NewId();
  object.id = id;
  if (objects.emplace(id, std::move(object)).second) ++counted_;
  return id;
}

}  // namespace rk::game::nrbf
