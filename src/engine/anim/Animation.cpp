/*
 * Plays named clips on the model of a MeshRenderer found from this object. Play records an index
 * into clips and a start time, and LateUpdate computes the pose from the time since then, fading
 * over from the clip before. current_ and previous_ are such indices, or kNone.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/ClipSampler.h"
#include "engine/log/DebugLog.h"
#include "engine/render/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void Animation::OnEnable() {
    if (playAutomatically && (!clip.empty() || !clips.empty())) Play();
}

void Animation::OnDisable() { Stop(); }

// Falls back to the first of clips when clip is empty. OnEnable calls this only when one of them
// is set, as otherwise the lookup fails and logs an error.
bool Animation::Play() { return Play(clip.empty() && !clips.empty() ? std::string_view(clips.front()) : clip); }

bool Animation::Play(std::string_view name) {
    int index = IndexOf(name);
    if (index == kNone) {
        DebugLog::Error("Animation on {}: no clip named \"{}\"", GetGameObject() ? GetGameObject()->Path() : "", name);
        return false;
    }
    // Playing the current clip again only restarts it: after A, B, B, previous_ is still A. An
    // unknown name has returned above, leaving the running clip alone.
    if (current_ != index) {
        previous_ = current_;
        previousStart_ = startTime_;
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

void Animation::Stop() {
    current_ = kNone;
    previous_ = kNone;
}

// A clip that has run out is still posed, because only Stop clears current_.
void Animation::LateUpdate() {
    if (current_ != kNone) PoseModel();
}

void Animation::PoseModel() {
    if (!rendererSought_) {
        // Set before the search, so a failed one is not repeated each frame.
        rendererSought_ = true;
        renderer_.Reset(GetGameObject()->GetComponentInChildren<MeshRenderer>(false));
    }
    MeshRenderer* renderer = renderer_.Get();
    const Model* model = renderer ? renderer->GetModel() : nullptr;
    if (!model || model->clips.empty()) return;
    ModelPose* pose = renderer->Pose();
    const double now = Time::Now();
    const auto sample = [&](int index, double start, float weight) {
        const int clip = model->ClipIndex(clips[static_cast<size_t>(index)]);
        if (clip >= 0)
            ClipSampler::Sample(*model, model->clips[static_cast<size_t>(clip)], static_cast<float>((now - start) * speed), wrapLoop,
                                weight, *pose);
    };
    // Halfway through kFadeSeconds, fade is 0.5: the previous clip is sampled first at weight 1,
    // still running from its own start, then the current one at 0.5. From fade 1 on, the previous
    // clip is skipped.
    const float fade = std::min(1.0f, static_cast<float>(now - startTime_) / kFadeSeconds);
    if (previous_ != kNone && fade < 1) sample(previous_, previousStart_, 1);
    sample(current_, startTime_, fade);
}

bool Animation::IsPlaying() const {
    if (current_ == kNone || static_cast<size_t>(current_) >= clips.size()) return false;
    if (wrapLoop) return true;
    float length = LengthOf(current_);
    // A clip with no known length counts as playing only in the frame it started.
    if (length <= 0) return Time::FrameCount() == startFrame_;
    return Time::Now() - startTime_ + Time::kEpsilon < length;
}

// IsPlaying() goes first because it also checks that current_ is a valid index.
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
