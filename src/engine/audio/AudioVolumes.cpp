/*
 * Clamps both volumes to 0..1 and moves the version, even for unchanged values.
 */
#include "engine/audio/AudioVolumes.h"

#include <algorithm>

namespace engine {

void AudioVolumes::Set(float music, float sounds) {
    music_ = std::clamp(music, 0.0f, 1.0f);
    sounds_ = std::clamp(sounds, 0.0f, 1.0f);
    ++version_;
}

}  // namespace engine
