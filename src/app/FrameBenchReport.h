#pragma once
#include <string>
#include <vector>

#include "engine/render/RenderStats.h"

namespace app {

// The figures --bench-frames prints: frame times (p50, p99, max; the first frame apart, as it
// builds every mesh and shader), the physics steps' share, and what the last frame drew.
class FrameBenchReport {
public:
    explicit FrameBenchReport(int frames) { frameMs_.reserve(frames); }

    void AddFrame(double frameMs, double physicsMs, int physicsSteps);
    size_t Frames() const { return frameMs_.size(); }
    // Several lines, each starting with "bench: ".
    std::string Text(const std::string& header, const engine::RenderStats& stats, int uiDrawCalls) const;

    static double Percentile(std::vector<double> values, double p);

private:
    std::vector<double> frameMs_;
    double physicsMs_ = 0;
    long physicsSteps_ = 0;
    double worstPhysicsFrameMs_ = 0;
};

}  // namespace app
