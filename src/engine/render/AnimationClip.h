#pragma once
// Animation clips as plain data records (inline in an Animation component's "clips"):
//   {"name": "pulse", "length": 1.0, "loop": true,
//    "tracks": [{"path": "", "component": "SpriteRenderer", "field": "color",
//                "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.5, "value": [1, 0, 0,
//                1]}]},
//               {"path": "Glow", "component": "Transform", "field": "localScale",
//                "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [2, 2]}]}],
//    "events": [{"time": 1.0, "operation": "DestroyThisGameObject"}]}
// A track writes a registered field (or the Transform's localPosition, localRotation,
// localScale) of the component on the child at `path` ("" = the animated object); values
// are numbers or number lists, interpolated linearly between keys. Events call a named
// operation (on `component`, or the first component that has it) when playback passes
// their time.
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace rk {

struct AnimationKey {
  float time = 0;
  std::vector<float> value;
  static void Fields(RecordBuilder<AnimationKey>& r) {
    r.Field("time", &AnimationKey::time);
    r.Field("value", &AnimationKey::value);
  }
};

struct AnimationTrack {
  std::string path;
  std::string component;
  std::string field;
  std::vector<AnimationKey> keys;
  static void Fields(RecordBuilder<AnimationTrack>& r) {
    r.Field("path", &AnimationTrack::path);
    r.Field("component", &AnimationTrack::component);
    r.Field("field", &AnimationTrack::field);
    r.Field("keys", &AnimationTrack::keys);
  }
};

struct AnimationEvent {
  float time = 0;
  std::string component;
  std::string operation;
  std::string argument;
  static void Fields(RecordBuilder<AnimationEvent>& r) {
    r.Field("time", &AnimationEvent::time);
    r.Field("component", &AnimationEvent::component);
    r.Field("operation", &AnimationEvent::operation);
    r.Field("argument", &AnimationEvent::argument);
  }
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
  static void Fields(RecordBuilder<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name);
    r.Field("length", &AnimationClip::length);
    r.Field("loop", &AnimationClip::loop);
    r.Field("tracks", &AnimationClip::tracks);
    r.Field("events", &AnimationClip::events);
  }
  // Value of a track at time t (keys sorted by time; clamped at both ends).
  static std::vector<float> Sample(const AnimationTrack& track, float t);
};

}  // namespace rk
