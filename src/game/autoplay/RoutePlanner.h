#pragma once
#include <span>
#include <vector>

#include "engine/math/Vec3.h"

namespace game {

// Plans a drive on the road graph: from where the car stands, onto the nearest link, along the
// links (A*, lengths as costs) and off again at the link nearest the target. The route comes out
// as lane waypoints, `laneOffset` to the right of the direction of travel, ending at the target
// itself. Works in the ground plane; heights are carried along but not weighed.
//
// Planning reuses the planner's own buffers and the caller's route vector: once both have grown
// to the graph's size, replanning allocates nothing.
class RoutePlanner {
public:
    // Where a point meets the graph: the nearest link, how far along it (0 at its first node, 1
    // at its second) and the point on it.
    struct LinkPoint {
        int link = -1;
        float along = 0;
        engine::Vec3 point;
        float distance = 0;
    };

    // Takes a copy of the graph. Links naming a node that does not exist are dropped (counted
    // in DroppedLinks, for the caller's one error line).
    void SetGraph(std::span<const engine::Vec3> nodes, std::span<const engine::Vec2> links, float laneOffset);
    bool HasGraph() const { return !links_.empty(); }
    int DroppedLinks() const { return droppedLinks_; }
    float LaneOffset() const { return laneOffset_; }

    LinkPoint NearestLink(const engine::Vec3& point) const;

    // Fills `route` (cleared first) with the lane waypoints from `from` to `to`. A start facing
    // away from the first link direction pays `turnPenalty` metres, so a route that needs no
    // turn on the spot wins when it is not much longer. False (and an empty route) when there is
    // no graph or the target cannot be reached on it.
    bool Plan(const engine::Vec3& from, const engine::Vec3& heading, const engine::Vec3& to,
              std::vector<engine::Vec3>& route);

    float turnPenalty = 40;  // metres

private:
    struct Edge {
        int to;
        float length;
    };

    bool Search(int start, int goal);
    void CentreLine(int goal);
    void OffsetIntoLane(std::vector<engine::Vec3>& route) const;
    float Heuristic(int node, int goal) const;
    float EntryCost(const engine::Vec3& from, const engine::Vec3& heading, const engine::Vec3& toward) const;
    void ResetSearch();

    std::vector<engine::Vec3> nodes_;
    std::vector<int> firstEdge_;  // adjacency as ranges into edges_, per node (+ one end mark)
    std::vector<Edge> edges_;
    std::vector<engine::Vec2> links_;
    float laneOffset_ = 2.5f;
    int droppedLinks_ = 0;

    // Search state, sized to the graph plus the two ends of a plan.
    std::vector<float> cost_;
    std::vector<int> cameFrom_;
    std::vector<char> closed_;
    std::vector<std::pair<float, int>> open_;  // a binary heap on (estimate, node)
    std::vector<engine::Vec3> centre_;
    std::vector<Edge> startEdges_;  // from the start point onto its link
    std::vector<Edge> goalEdges_;   // (node of the goal link, length on to the goal point)
    engine::Vec3 startPoint_, goalPoint_;
};

}  // namespace game
