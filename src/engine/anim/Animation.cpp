#include "engine/anim/Animation.h"

#include "engine/log/DebugLog.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void Animation::OnEnable() {
    if (playAutomatically && (!clip.empty() || !clips.empty())) Play();
}

void Animation::OnDisable() { Stop(); }

bool Animation::Play() { return Play(clip.empty() && !clips.empty() ? std::string_view(clips.front()) : clip); }

bool Animation::Play(std::string_view name) {
    int index = IndexOf(name);
    if (index == kNone) {
        DebugLog::Error("Animation on {}: no clip named \"{}\"", GetGameObject() ? GetGameObject()->Path() : "", name);
        return false;
    }
    current_ = index;
    startTime_ = Time::Now();
    startFrame_ = Time::FrameCount();
    return true;
}

void Animation::PlayClip(std::string_view name) {
    if (name.empty()) {
        Play();
    } else {
        Play(name);
    }
}

void Animation::Stop() { current_ = kNone; }

bool Animation::IsPlaying() const {
    if (current_ == kNone || static_cast<size_t>(current_) >= clips.size()) return false;
    if (wrapLoop) return true;
    float length = LengthOf(current_);
    if (length <= 0) return Time::FrameCount() == startFrame_;
    return Time::Now() - startTime_ + Time::kEpsilon < length;
}

bool Animation::IsPlaying(std::string_view name) const { return IsPlaying() && clips[current_] == name; }

std::string_view Animation::CurrentClip() const { return IsPlaying() ? std::string_view(clips[current_]) : std::string_view(); }

int Animation::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i] == name) return static_cast<int>(i);
    return kNone;
}

float Animation::LengthOf(int index) const {
    return index >= 0 && static_cast<size_t>(index) < clipLengths.size() ? clipLengths[index] : 0.0f;
}

}  // namespace engine
