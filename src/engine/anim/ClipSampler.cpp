/*
 * Evaluates a clip at one moment and blends the result into a pose, channel by channel. Sample
 * brings the time into the clip, Bracket finds the keys on both sides of it, and the value between
 * them is mixed over what the pose holds for that node. Nodes without a channel keep what they
 * had.
 */
#include "engine/anim/ClipSampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The keys either side of `time` and how far between them it lies.
void Bracket(const std::vector<float>& times, float time, size_t& a, size_t& b, float& t) {
    // `times` must be sorted and hold at least one key, since front() and back() are read
    // unchecked.
    if (time <= times.front()) {
        a = b = 0;
        t = 0;
        return;
    }
    if (time >= times.back()) {
        a = b = times.size() - 1;
        t = 0;
        return;
    }
    // upper_bound finds the first key after `time`. With keys at 0, 0.5 and 1 and a time of 0.6, b
    // is 2, a is 1 and t is 0.2. The two returns above ensure that both keys exist.
    b = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    a = b - 1;
    const float span = times[b] - times[a];
    t = span > 0 ? (time - times[a]) / span : 0;
}

}  // namespace

void ClipSampler::Sample(const Model& model, const Model::Clip& clip, float time, bool loop, float weight, ModelPose& pose) {
    if (!pose.IsFor(model) || weight <= 0) return;
    weight = std::min(weight, 1.0f);
    if (loop && clip.duration > 0) {
        time = std::fmod(time, clip.duration);
        // fmod keeps the sign of the time, so -0.25 in a 1 s clip is lifted to 0.75.
        if (time < 0) time += clip.duration;
    }
    for (const Model::Channel& channel : clip.channels) {
        size_t a = 0, b = 0;
        float t = 0;
        Bracket(channel.times, time, a, b, t);
        // Values are packed floats, four to a rotation key and three to the others: key 2 starts
        // at float 8 for a rotation and at 6 for a translation.
        const float* va = &channel.values[a * (channel.path == Model::Path::Rotation ? 4 : 3)];
        const float* vb = &channel.values[b * (channel.path == Model::Path::Rotation ? 4 : 3)];
        switch (channel.path) {
        case Model::Path::Rotation: {
            const Quat q = Slerp(Quat(va[0], va[1], va[2], va[3]), Quat(vb[0], vb[1], vb[2], vb[3]), t);
            Quat& current = pose.Rotation(channel.node);
            current = weight >= 1 ? q : Slerp(current, q, weight);
            break;
        }
        case Model::Path::Translation: {
            Vec3& current = pose.Translation(channel.node);
            current = Lerp(current, Lerp(Vec3{va[0], va[1], va[2]}, Vec3{vb[0], vb[1], vb[2]}, t), weight);
            break;
        }
        case Model::Path::Scale: {
            Vec3& current = pose.Scale(channel.node);
            current = Lerp(current, Lerp(Vec3{va[0], va[1], va[2]}, Vec3{vb[0], vb[1], vb[2]}, t), weight);
            break;
        }
        }
    }
}

}  // namespace engine
