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
  for (const auto& [id, object] : objects) lastId_ = std::max(lastId_, id);
  for (const auto& [id, name] : libraries) lastId_ = std::max(lastId_, id);
  return ++lastId_;
}

int32_t Document::Add(Object object) {
  int32_t id = NewId();
  object.id = id;
  objects.emplace(id, std::move(object));
  return id;
}

}  // namespace rk::game::nrbf
