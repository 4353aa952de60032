/*
 * Collects per-frame timings through AddFrame() and turns them into a few "bench:" lines. Frame
 * times are kept one by one for the percentiles, while physics needs just running totals and a
 * worst frame.
 */
#include "app/FrameBenchReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

void FrameBenchReport::AddFrame(double frameMs, double physicsMs, int physicsSteps) {
    frameMs_.push_back(frameMs);
    physicsMs_ += physicsMs;
    physicsSteps_ += physicsSteps;
    worstPhysicsFrameMs_ = std::max(worstPhysicsFrameMs_, physicsMs);
}

double FrameBenchReport::Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Nearest rank: the smallest value with at least p of the values at or below it.
    auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    // With four values, p 0.5 gives rank 2, the second smallest, and p 0.99 gives ceil(3.96) = 4,
    // the largest. The clamp keeps p 0 at rank 1 instead of indexing before the start.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string FrameBenchReport::Text(const std::string& header, const engine::RenderStats& stats, int uiDrawCalls) const {
    // The first frame is reported apart so that it cannot skew the percentiles, unless it is the
    // only one. The physics figures still include it.
    std::vector<double> steady(frameMs_.begin() + (frameMs_.size() > 1 ? 1 : 0), frameMs_.end());
    double first = frameMs_.empty() ? 0 : frameMs_.front();
    double max = steady.empty() ? first : *std::max_element(steady.begin(), steady.end());
    std::string out = "bench: " + header + "\n";
    out += fmt::format("bench: frames {}: frame time p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms after the first ({:.1f} ms)\n",
                       frameMs_.size(), Percentile(steady, 0.5), Percentile(steady, 0.99), max, first);
    out += fmt::format("bench: physics: {} steps, {:.3f} ms per step, worst frame {:.2f} ms\n", physicsSteps_,
                       physicsSteps_ ? physicsMs_ / physicsSteps_ : 0.0, worstPhysicsFrameMs_);
    out += fmt::format("bench: last frame: {} draw calls ({} scene, {} UI), {} triangles, {} shadow casters, {} cameras\n",
                       stats.drawCalls + uiDrawCalls, stats.drawCalls, uiDrawCalls, stats.triangles, stats.shadowCasters,
                       stats.cameras);
    return out;
}

}  // namespace app
