/*
 * Plays keyframed clips on an object. Play selects a clip, rewinds it and writes its first pose;
 * Advance moves the time on, fires the events passed and only then writes the tracks. Apply
 * samples each track at time_ and writes it to the Transform directly, or to another component
 * through its registered field with ValueWriter. Event handlers may change the clip list or
 * destroy the object, so Advance works on a copy of the clip and checks the object before writing.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldLoader.h"
#include "engine/core/Game.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvents.h"

namespace rk {
namespace {

// Writes a value into a registered field outside scene loading.
class ValueWriter final : public FieldLoader {
 public:
  void Push(const std::string&) override {}
  void Pop() override {}
  // Apply catches this and logs it, so one value that does not fit its field leaves the other
  // tracks running.
  [[noreturn]] void Fail(const std::string& expectation) override {
    throw LoadError("animation", "", expectation);
  }
  void DeferReference(const nlohmann::json&, std::string,
                      std::function<bool(SceneObject*)>) override {}
  TemplateRef LoadTemplate(const std::string&) override { return {}; }
  int LayerByName(const std::string&) override { return -1; }
};

void WriteTransform(Transform& tf, const std::string& field, const std::vector<float>& v) {
  // Components missing from the track keep their current value: [2, 2] for localScale leaves z
  // alone.
  auto at = [&](std::size_t i, float fallback) { return i < v.size() ? v[i] : fallback; };
  if (field == "localPosition") {
    const Vec3 p = tf.localPosition();
    tf.SetLocalPosition({at(0, p.x), at(1, p.y), at(2, p.z)});
  } else if (field == "localRotation") {
    tf.SetLocalRotation(at(0, tf.localRotation()));
  } else if (field == "localScale") {
    const Vec3 s = tf.localScale();
    tf.SetLocalScale({at(0, s.x), at(1, s.y), at(2, s.z)});
  }
}

}  // namespace

std::vector<float> AnimationClip::Sample(const AnimationTrack& track, float t) {
  const auto& k = track.keys;
  if (k.empty()) return {};
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  // Both ends were handled above, so a key at or after t exists. With value 1 at time 0 and value
  // 0 at time 0.5, t = 0.25 gives f = 0.5 and the result 0.5.
  std::size_t i = 1;
  while (i < k.size() && k[i].time < t) ++i;
  const AnimationKey& a = k[i - 1];
  const AnimationKey& b = k[i];
  const float span = b.time - a.time;
  const float f = span > 0 ? (t - a.time) / span : 1.0f;
  std::vector<float> out(std::max(a.value.size(), b.value.size()));
  for (std::size_t j = 0; j < out.size(); ++j) {
    // An entry that only one key has stays constant: [1] to [3, 5] halfway gives [2, 5].
    const float x = j < a.value.size() ? a.value[j] : b.value[j];
    const float y = j < b.value.size() ? b.value[j] : x;
    out[j] = x + (y - x) * f;
  }
  return out;
}

const AnimationClip* Animation::Current() const {
  // `clips` is public and may have shrunk since Play, so the index is checked on each use.
  return current_ >= 0 && current_ < static_cast<int>(clips.size())
             ? &clips[static_cast<std::size_t>(current_)]
             : nullptr;
}

void Animation::OnEnable() {
  if (playOnEnable && !clips.empty()) Play(clip);
}

void Animation::Play(const std::string& name) {
  current_ = -1;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // An empty name means the first clip in the list, not the one named in `clip`.
    if (name.empty() ? i == 0 : clips[i].name == name) {
      current_ = static_cast<int>(i);
      break;
    }
  }
  if (current_ < 0) {
    if (!name.empty()) game().log().Once("anim:" + name, "Animation: no clip " + name);
    playing_ = false;
    return;
  }
  time_ = 0;
  playing_ = true;
  Apply(clips[static_cast<std::size_t>(current_)]);
}

void Animation::Stop() {
  playing_ = false;
}

void Animation::Advance(float seconds) {
  const AnimationClip* c = Current();
  if (!c || !playing_ || seconds <= 0) return;
  const AnimationClip clipCopy = *c;  // events may change the clip list
  // A clip length of zero would break the fmod below and keep the loop from making progress.
  const float length = std::max(clipCopy.length, 1e-4f);
  float from = time_;
  float to = time_ + seconds;
  // Fire every pass of a looping clip, but cap the work for huge jumps.
  for (int guard = 0; guard < 100 && to > length; ++guard) {
    if (!clipCopy.loop) break;
    // At 0.8 in a looping clip of length 1, advancing 0.5 fires 0.8 to the end here, then 0 to 0.3
    // below, and leaves time_ at 0.3. The small margin catches events placed exactly at the end.
    Fire(clipCopy, from, length + 1e-6f);
    from = 0;
    to -= length;
  }
  if (!clipCopy.loop && to >= length) {
    Fire(clipCopy, from, length + 1e-6f);
    time_ = length;
    playing_ = false;
  } else {
    Fire(clipCopy, from, to);
    time_ = std::fmod(to, length);
  }
  if (!object().IsDestroyed()) Apply(clipCopy);
}

void Animation::Fire(const AnimationClip& c, float from, float to) {
  // A handler may destroy this component; the reference then tests false and the remaining events
  // are dropped.
  Ref<Component> self(this);
  for (const AnimationEvent& e : c.events) {
    if (!self) return;
    // Half-open (from, to]; an event at 0 fires when playback starts from exactly 0.
    const bool hit = (e.time > from && e.time <= to) || (from == 0 && e.time == 0 && to > 0);
    if (!hit) continue;
    UiEvent call = {UiBinding{Ref<SceneObject>(&object()), e.component, e.operation, e.argument}};
    UiEvents::Invoke(call, *this);
  }
}

void Animation::Apply(const AnimationClip& c) {
  ValueWriter writer;
  for (const AnimationTrack& track : c.tracks) {
    SceneObject* target = track.path.empty() ? &object() : object().FindChild(track.path);
    if (!target) continue;
    const std::vector<float> v = AnimationClip::Sample(track, time_);
    if (v.empty()) continue;
    if (track.component == "Transform") {
      WriteTransform(target->transform(), track.field, v);
      continue;
    }
    for (const auto& comp : target->components()) {
      if (comp->destroyed() || comp->type().name() != track.component) continue;
      const FieldInfo* f = comp->type().FindField(track.field);
      if (!f) break;
      // One number is passed as a plain JSON number so that scalar fields can load it; several
      // become an array.
      const nlohmann::json value = v.size() == 1 ? nlohmann::json(v[0]) : nlohmann::json(v);
      try {
        f->load(*comp, value, writer);
      } catch (const LoadError&) {
        // The key names component and field, so a failing track is logged once, not on every
        // write.
        game().log().Once("anim:" + track.component + "." + track.field,
                          "Animation: cannot write " + track.component + "." + track.field);
      }
      break;
    }
  }
}

}  // namespace rk

RK_REGISTER_COMPONENT(rk::Animation, [](rk::TypeBuilder<rk::Animation>& t) {
  t.Field("clips", &rk::Animation::clips);
  t.Field("clip", &rk::Animation::clip);
  t.Field("playOnEnable", &rk::Animation::playOnEnable);
  t.Field("speed", &rk::Animation::speed);
  t.Operation("Play", &rk::Animation::Play);
  t.Operation("Stop", &rk::Animation::Stop);
  t.Operation("Advance", &rk::Animation::Advance);
});
