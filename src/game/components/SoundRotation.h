// Several sound sources of one object taking turns, so that quick repeats overlap instead of
// cutting each other off; a varied pitch keeps rapid fire from sounding like one sample.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace rk {
class Random;
class SceneObject;
class SoundSource;
}  // namespace rk

namespace rk::game {

class SoundRotation {
 public:
  // Takes the object's sound sources, in their declaration order.
  void Collect(const SceneObject& object);
  // Plays the next source still alive at a pitch within 1 +- pitchVariation.
  void PlayNext(Random& random, float pitchVariation);

 private:
  std::vector<Ref<SoundSource>> sounds_;
  size_t next_ = 0;
};

}  // namespace rk::game
