#pragma once
#include <span>
#include <vector>

#include "engine/math/Vec3.h"
#include "game/autoplay/DriveControls.h"

namespace game {

// Drives along a polyline of waypoints: pure-pursuit steering on a point a speed-dependent
// distance ahead, and a speed profile that slows for bends by their turn angle and, when asked,
// for a stop at the last point; the pedal follows the speed error. Everything is in the ground
// plane. The path is copied into a buffer kept between paths, so following allocates nothing
// once the buffer has grown.
class PathFollower {
public:
    struct Settings {
        float wheelBase = 2.6f;        // metres
        float maxSteerDegrees = 35;    // at full lock
        float lookAheadMin = 5;        // metres
        float lookAheadSeconds = 0.7f; // more look-ahead the faster the car goes
        float cruiseKmh = 55;
        float straightAngle = 12;      // degrees: bends gentler than this cost no speed
        float bendKmhAt90 = 22;        // the speed for a right-angle bend
        float minBendKmh = 10;
        float comfortBraking = 3.5f;   // m/s² the profile plans with
        float arriveRadius = 1.2f;     // metres from the last point counts as there
        float creepKmh = 4;            // the least speed on the way to a stop
        float speedGain = 0.12f;       // pedal per km/h of speed error
        float hardBrakeKmh = 12;       // this much too fast takes the hand brake as well
        float horizon = 160;           // metres of path the profile looks at
    };

    PathFollower();

    // A new path; `speedsKmh`, when given, is the speed to hold on the way to each point (the
    // last one holds beyond), taken up as the car passes the point before. With `stopAtEnd` the profile brings the car to rest on the last
    // point; without, it drives through at its speed.
    void SetPath(std::span<const engine::Vec3> points, bool stopAtEnd, std::span<const float> speedsKmh = {});
    void Clear();
    bool HasPath() const { return !points_.empty(); }

    // This frame's controls for a car at `position` heading `forward` at `speedKmh`.
    DriveControls Drive(const engine::Vec3& position, const engine::Vec3& forward, float speedKmh);

    // The speed the profile wants where the car is now (set by Drive).
    float TargetKmh() const { return targetKmh_; }
    // Metres left along the path from the car's place on it (set by Drive).
    float Remaining() const { return remaining_; }
    bool Arrived() const { return arrived_; }
    // Metres from the car to the path's segment it is on (set by Drive).
    float OffPath() const { return offPath_; }
    // Caps the profile's speed for the next Drive calls (a chase approach, traffic ahead).
    void SetSpeedCap(float kmh) { speedCap_ = kmh; }
    // Pedal and hand brake for holding `targetKmh` at `speedKmh`.
    DriveControls Pedal(float speedKmh, float targetKmh) const;

    Settings settings;

private:
    void Advance(const engine::Vec3& at);
    float RemainingFrom() const;
    bool PassedEnd(float toEnd) const;
    engine::Vec3 PointAhead(float distance) const;
    float SteerToward(const engine::Vec3& at, const engine::Vec3& forward, const engine::Vec3& aim,
                      float& offNoseDegrees) const;
    float ProfileKmh() const;
    float BendKmh(size_t vertex) const;
    float SegmentKmh(size_t segment) const;  // the set speed of the way to point segment + 1

    std::vector<engine::Vec3> points_;
    std::vector<float> speeds_;
    std::vector<float> lengths_;  // of each segment
    bool stopAtEnd_ = true;
    size_t segment_ = 0;  // the car is on the way from points_[segment_] to points_[segment_ + 1]
    float along_ = 0;     // metres along that segment
    float targetKmh_ = 0;
    float remaining_ = 0;
    float offPath_ = 0;
    float speedCap_ = 1e9f;
    bool arrived_ = false;
};

}  // namespace game
