/*
 * Turns a polyline and the car's position, heading and speed into stick, pedal and hand brake.
 * SetPath flattens and measures the path and resets all progress; each Drive then moves the car's
 * place on the path forward, checks for arrival, steers at a point ahead and sets the pedal from a
 * speed profile. The place is held as a segment index plus metres along it, and the helpers read
 * both, so they are valid only after Advance has run. Progress never goes back to an earlier
 * segment until a new path is set.
 */
#include "game/autoplay/PathFollower.h"

#include "engine/math/Angle.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::kDegToRad;
using engine::Vec3;

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kNoLimit = 1e9f;
constexpr float kStandingKmh = 3;   // slower than this the pedal never pushes backwards
constexpr float kTurnInPlaceDegrees = 70;  // an aim this far off the nose is taken slowly
constexpr float kTurnInPlaceKmh = 12;
constexpr size_t kInitialCapacity = 256;

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }
Vec3 RightOf(const Vec3& d) { return Vec3{d.z, 0, -d.x}.Normalized(); }

// The speed from which braking at `decel` over `metres` ends at `endKmh`.
float ApproachKmh(float endKmh, float metres, float decel) {
    // From v² = u² + 2as in metres per second: ending at 0 with 10 m to go at 3.5 m/s² gives √70 =
    // 8.4 m/s, about 30 km/h. A negative distance counts as 0 and yields endKmh.
    const float end = endKmh / kKmhPerMs;
    return std::sqrt(end * end + 2 * decel * std::max(metres, 0.0f)) * kKmhPerMs;
}

}  // namespace

PathFollower::PathFollower() {
    points_.reserve(kInitialCapacity);
    speeds_.reserve(kInitialCapacity);
    lengths_.reserve(kInitialCapacity);
}

void PathFollower::SetPath(std::span<const Vec3> points, bool stopAtEnd, std::span<const float> speedsKmh) {
    points_.clear();
    for (const Vec3& p : points) points_.push_back(Flat(p));
    speeds_.assign(speedsKmh.begin(), speedsKmh.end());
    lengths_.clear();
    // One length fewer than points; writing the test as i + 1 keeps an empty path from wrapping
    // the unsigned size.
    for (size_t i = 0; i + 1 < points_.size(); ++i) lengths_.push_back(engine::Distance(points_[i], points_[i + 1]));
    stopAtEnd_ = stopAtEnd;
    segment_ = 0;
    along_ = 0;
    arrived_ = false;
    remaining_ = 0;
    offPath_ = 0;
    // A new path drops the old cap, so SetSpeedCap has to come after SetPath to have an effect.
    speedCap_ = kNoLimit;
}

void PathFollower::Clear() { SetPath({}, true); }

DriveControls PathFollower::Drive(const Vec3& position, const Vec3& forward, float speedKmh) {
    if (points_.empty()) return DriveControls::Hold();
    const Vec3 at = Flat(position);
    // Must come first: the remaining distance, the end test, the aim and the profile all use the
    // segment and distance it sets.
    Advance(at);
    const float toEnd = engine::Distance(at, points_.back());
    remaining_ = RemainingFrom();
    // Arrival latches: once there, the car is held until SetPath resets the flag, even if it gets
    // pushed away.
    if (stopAtEnd_ && (arrived_ || toEnd < settings.arriveRadius || PassedEnd(toEnd))) {
        arrived_ = true;
        targetKmh_ = 0;
        return DriveControls::Hold();
    }
    // With the default settings, 55 km/h looks about 10.7 m ahead; at 20 km/h the 3.9 m from the
    // time term is raised to the 5 m minimum.
    const float lookAhead = std::max(settings.lookAheadMin, speedKmh / kKmhPerMs * settings.lookAheadSeconds);
    const Vec3 aim = PointAhead(lookAhead);
    DriveControls controls;
    float offNose = 0;
    controls.steer = SteerToward(at, forward, aim, offNose);
    targetKmh_ = std::min(ProfileKmh(), speedCap_);
    if (offNose > kTurnInPlaceDegrees) targetKmh_ = std::min(targetKmh_, kTurnInPlaceKmh);
    const DriveControls pedal = Pedal(speedKmh, targetKmh_);
    controls.throttle = pedal.throttle;
    controls.handBrake = pedal.handBrake;
    return controls;
}

DriveControls PathFollower::Pedal(float speedKmh, float targetKmh) const {
    DriveControls controls;
    if (targetKmh <= 0.5f && speedKmh < kStandingKmh) return DriveControls::Hold();
    const float error = targetKmh - speedKmh;
    // With the default gain of 0.12, 5 km/h too slow gives 0.6 throttle, and the pedal saturates
    // at an error of about 8.3 km/h.
    controls.throttle = std::clamp(error * settings.speedGain, -1.0f, 1.0f);
    if (speedKmh < kStandingKmh && controls.throttle < 0) {
        // Pushing back at a standstill would reverse: the hand brake holds instead.
        controls.throttle = 0;
        controls.handBrake = true;
    }
    if (error < -settings.hardBrakeKmh) controls.handBrake = true;
    return controls;
}

// Moves on to the next segment once the car is past the end of this one.
void PathFollower::Advance(const Vec3& at) {
    while (true) {
        if (points_.size() < 2) {
            along_ = 0;
            offPath_ = points_.empty() ? 0 : engine::Distance(at, points_[0]);
            return;
        }
        const Vec3& a = points_[segment_];
        const Vec3 ab = points_[segment_ + 1] - a;
        const float length = lengths_[segment_];
        // The car's projection onto the segment: negative before its start, more than the length
        // once past its end.
        along_ = length > 0 ? (at - a).Dot(ab) / length : 0;
        // The last segment is never left, so along_ can grow beyond its length there. A
        // zero-length segment earlier on fails the first test and is skipped.
        if (along_ < length || segment_ + 2 >= points_.size()) {
            const float on = std::clamp(along_, 0.0f, length);
            offPath_ = engine::Distance(at, length > 0 ? a + ab * (on / length) : a);
            return;
        }
        ++segment_;
    }
}

float PathFollower::RemainingFrom() const {
    if (points_.size() < 2) return 0;
    float left = std::max(lengths_[segment_] - std::max(along_, 0.0f), 0.0f);
    for (size_t i = segment_ + 1; i < lengths_.size(); ++i) left += lengths_[i];
    return left;
}

// Beside or beyond the last point on the last segment: stopping here beats turning round.
bool PathFollower::PassedEnd(float toEnd) const {
    if (points_.size() < 2 || segment_ + 2 != points_.size()) return false;
    // With the default radius of 1.2 m: level with the final 1.2 m of the segment or beyond it,
    // and within 3.6 m of the last point.
    return along_ >= lengths_[segment_] - settings.arriveRadius && toEnd < 3 * settings.arriveRadius;
}

Vec3 PathFollower::PointAhead(float distance) const {
    // Needs at least one point; Drive returns early on an empty path.
    if (points_.size() < 2) return points_.back();
    size_t segment = segment_;
    float along = std::max(along_, 0.0f) + distance;
    while (along > lengths_[segment] && segment + 2 < points_.size()) {
        along -= lengths_[segment];
        ++segment;
    }
    const float length = lengths_[segment];
    const Vec3& a = points_[segment];
    const Vec3 direction = length > 0 ? (points_[segment + 1] - a) / length : Vec3{};
    // Driving through: the aim runs on past the last point along the last segment.
    if (stopAtEnd_) along = std::min(along, length);
    return a + direction * along;
}

float PathFollower::SteerToward(const Vec3& at, const Vec3& forward, const Vec3& aim, float& offNoseDegrees) const {
    const Vec3 nose = Flat(forward).Normalized();
    const Vec3 way = aim - at;
    const float reach = way.Length();
    offNoseDegrees = 0;
    // Too close to the aim, or with the nose pointing almost straight up or down, the angle means
    // nothing, so the wheel stays centred.
    if (reach < 0.1f || nose.Length() < 0.5f) return 0;
    const float side = way.Dot(RightOf(nose));
    const float ahead = way.Dot(nose);
    const float alpha = std::atan2(side, ahead);
    offNoseDegrees = std::fabs(alpha) / kDegToRad;
    const float maxWheel = std::max(settings.maxSteerDegrees, 1.0f) * kDegToRad;
    // Past 90 degrees the sine below shrinks again and would ease the wheel just when the car has
    // to turn round, so it takes full lock towards the aim's side.
    if (offNoseDegrees > 90) return side >= 0 ? 1.0f : -1.0f;
    // The curvature of the circle that leaves along the nose and passes through the aim. An aim 10
    // m away and 30 degrees to the right gives 0.1 per metre, a wheel angle of about 14.6 degrees
    // and, at 35 degrees full lock, a steer of 0.42.
    const float curvature = 2 * std::sin(alpha) / reach;
    const float wheel = std::atan(settings.wheelBase * curvature);
    return std::clamp(wheel / maxWheel, -1.0f, 1.0f);
}

float PathFollower::ProfileKmh() const {
    float kmh = std::min(settings.cruiseKmh, SegmentKmh(segment_));
    if (points_.size() < 2) return stopAtEnd_ ? settings.creepKmh : kmh;
    float ahead = std::max(lengths_[segment_] - std::max(along_, 0.0f), 0.0f);
    const float brake = settings.comfortBraking;
    // Each bend limits the present speed to one from which comfortable braking still reaches the
    // bend's speed in time: a 22 km/h corner 20 m ahead allows about 48 km/h now.
    for (size_t vertex = segment_ + 1; vertex < points_.size() && ahead < settings.horizon; ++vertex) {
        // The last point has no way out, so it has no bend to measure. When stopping, the braking
        // is planned to end half an arrive radius short of it.
        if (vertex + 1 == points_.size()) {
            if (stopAtEnd_)
                kmh = std::min(kmh, std::max(settings.creepKmh, ApproachKmh(0, ahead - settings.arriveRadius / 2, brake)));
            break;
        }
        // A set speed counts from its point on, not before: a ramp's lip is reached at the
        // take-off speed, whatever the landing asks for.
        kmh = std::min(kmh, ApproachKmh(BendKmh(vertex), ahead, brake));
        ahead += lengths_[vertex];
    }
    return kmh;
}

// By how much the path turns at `vertex`: straight costs nothing, a right angle takes the bend
// speed, a turn back the least speed.
float PathFollower::BendKmh(size_t vertex) const {
    const Vec3 in = (points_[vertex] - points_[vertex - 1]).Normalized();
    const Vec3 out = (points_[vertex + 1] - points_[vertex]).Normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
    // hence the clamp.
    const float degrees = std::acos(std::clamp(in.Dot(out), -1.0f, 1.0f)) / kDegToRad;
    const Settings& s = settings;
    if (degrees < s.straightAngle) return kNoLimit;
    // Falls linearly from cruise speed to the right-angle speed: with the defaults, 51 degrees is
    // halfway from 12 to 90 and gives 38.5 km/h. The second slope runs from there down to the
    // least speed at 180 degrees, so 135 degrees gives 16.
    if (degrees <= 90)
        return s.cruiseKmh - (s.cruiseKmh - s.bendKmhAt90) * (degrees - s.straightAngle) / (90 - s.straightAngle);
    return std::max(s.minBendKmh, s.bendKmhAt90 - (s.bendKmhAt90 - s.minBendKmh) * (degrees - 90) / 90);
}

float PathFollower::SegmentKmh(size_t segment) const {
    if (speeds_.empty()) return kNoLimit;
    // The speed belongs to the segment's end point: with speeds 0, 40, 60, segment 0 takes 40 and
    // segment 1 takes 60, as does every later one.
    return speeds_[std::min(segment + 1, speeds_.size() - 1)];
}

}  // namespace game
