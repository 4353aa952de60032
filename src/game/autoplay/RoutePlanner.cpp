/*
 * Finds a way over the road graph and turns it into waypoints in the right-hand lane. SetGraph has
 * to run first: it filters the links and builds the adjacency arrays. Plan then snaps both ends to
 * their nearest links, searches with A* from one to the other, reads the centre line back from the
 * goal and shifts it sideways. The search and centre-line buffers are members overwritten by each
 * plan, which saves allocations but means that one planner can't run two plans at once.
 */
#include "game/autoplay/RoutePlanner.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace game {

using engine::Vec3;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kSamePoint = 0.5f;  // metres: closer waypoints are one

// Right of travelling along `d` in the ground plane (y up, forward +z, right +x).
Vec3 RightOf(const Vec3& d) { return Vec3{d.z, 0, -d.x}.Normalized(); }

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void RoutePlanner::SetGraph(std::span<const Vec3> nodes, std::span<const engine::Vec2> links, float laneOffset) {
    nodes_.assign(nodes.begin(), nodes.end());
    laneOffset_ = laneOffset;
    links_.clear();
    droppedLinks_ = 0;
    const int count = static_cast<int>(nodes_.size());
    for (const engine::Vec2& link : links) {
        const int a = static_cast<int>(link.x), b = static_cast<int>(link.y);
        // The indices arrive as floats, so comparing them with their truncated values rejects
        // fractions such as 2.5. Links from a node to itself and indices outside the node list are
        // dropped and counted too.
        const bool valid = a >= 0 && b >= 0 && a < count && b < count && a != b && link.x == a && link.y == b;
        if (valid)
            links_.push_back(link);
        else
            ++droppedLinks_;
    }
    // Adjacency as one flat array: each link shows up once at each of its nodes.
    std::vector<int> degree(nodes_.size() + 1, 0);
    for (const engine::Vec2& link : links_) {
        ++degree[static_cast<size_t>(link.x)];
        ++degree[static_cast<size_t>(link.y)];
    }
    // Running sums of the degrees: node i's edges lie from firstEdge_[i] up to, but not including,
    // firstEdge_[i + 1]. Degrees 1, 2, 1 give 0, 1, 3, 4, so node 1 owns edges 1 and 2.
    firstEdge_.assign(nodes_.size() + 1, 0);
    for (size_t i = 0; i < nodes_.size(); ++i) firstEdge_[i + 1] = firstEdge_[i] + degree[i];
    edges_.assign(static_cast<size_t>(firstEdge_.back()), Edge{});
    // The next free slot of each node, in a copy because firstEdge_ must keep the starts for the
    // search.
    std::vector<int> filled(firstEdge_.begin(), firstEdge_.end() - 1);
    for (const engine::Vec2& link : links_) {
        const int a = static_cast<int>(link.x), b = static_cast<int>(link.y);
        const float length = engine::Distance(nodes_[static_cast<size_t>(a)], nodes_[static_cast<size_t>(b)]);
        edges_[static_cast<size_t>(filled[static_cast<size_t>(a)]++)] = {b, length};
        edges_[static_cast<size_t>(filled[static_cast<size_t>(b)]++)] = {a, length};
    }
    // Two more than the nodes, for the start and goal that each plan adds.
    const size_t searchSize = nodes_.size() + 2;
    cost_.reserve(searchSize);
    cameFrom_.reserve(searchSize);
    closed_.reserve(searchSize);
    open_.reserve(edges_.size() + 8);
    centre_.reserve(searchSize);
}

RoutePlanner::LinkPoint RoutePlanner::NearestLink(const Vec3& point) const {
    LinkPoint best;
    best.distance = kInfinity;
    for (size_t i = 0; i < links_.size(); ++i) {
        const Vec3& a = nodes_[static_cast<size_t>(links_[i].x)];
        const Vec3& b = nodes_[static_cast<size_t>(links_[i].y)];
        const Vec3 ab = b - a;
        const float lengthSquared = ab.Dot(ab);
        // The clamp keeps the nearest point on the link itself rather than on its extension; a
        // link of no length uses its first node.
        const float along = lengthSquared > 0 ? std::clamp((point - a).Dot(ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        const Vec3 on = a + ab * along;
        const float distance = engine::Distance(point, on);
        if (distance < best.distance) best = {static_cast<int>(i), along, on, distance};
    }
    return best;
}

float RoutePlanner::EntryCost(const Vec3& from, const Vec3& heading, const Vec3& toward) const {
    const Vec3 way = Flat(toward - from);
    // Setting off against the car's heading costs the turn penalty, so a somewhat longer way
    // forward can win. A target within half a metre is exempt, as its direction says little.
    const bool facingAway = Flat(heading).Dot(way) < 0 && way.Length() > kSamePoint;
    return engine::Distance(from, toward) + (facingAway ? turnPenalty : 0.0f);
}

bool RoutePlanner::Plan(const Vec3& from, const Vec3& heading, const Vec3& to, std::vector<Vec3>& route) {
    route.clear();
    // On either failure, no graph or no connection, the route stays empty.
    if (!HasGraph()) return false;
    const LinkPoint entry = NearestLink(from);
    const LinkPoint exit = NearestLink(to);
    startPoint_ = entry.point;
    goalPoint_ = exit.point;
    // The two ends get the indices just past the graph's nodes, so the search can treat them as
    // nodes without changing the graph.
    const int startNode = static_cast<int>(nodes_.size());
    const int goalNode = startNode + 1;
    const engine::Vec2& in = links_[static_cast<size_t>(entry.link)];
    const engine::Vec2& out = links_[static_cast<size_t>(exit.link)];
    // Onto the entry link from the car's heading, then to either of its nodes.
    const auto toNode = [&](float node) { return nodes_[static_cast<size_t>(node)]; };
    startEdges_.clear();
    startEdges_.push_back({static_cast<int>(in.x), EntryCost(startPoint_, heading, toNode(in.x))});
    startEdges_.push_back({static_cast<int>(in.y), EntryCost(startPoint_, heading, toNode(in.y))});
    // With both ends on one link the car may drive straight to the goal; without this edge it
    // would have to go by way of one of the link's nodes.
    if (entry.link == exit.link) startEdges_.push_back({goalNode, EntryCost(startPoint_, heading, goalPoint_)});
    goalEdges_.clear();
    // Stored the other way round: `to` names the node from which the goal is reached, and Search
    // matches on it.
    goalEdges_.push_back({static_cast<int>(out.x), engine::Distance(toNode(out.x), goalPoint_)});
    goalEdges_.push_back({static_cast<int>(out.y), engine::Distance(toNode(out.y), goalPoint_)});
    if (!Search(startNode, goalNode)) return false;
    CentreLine(goalNode);
    OffsetIntoLane(route);
    // The lane shift moves the last point off the centre line, so the exact target replaces it
    // when within half a metre and is added after it otherwise.
    if (!route.empty() && engine::Distance(route.back(), to) <= kSamePoint)
        route.back() = to;
    else
        route.push_back(to);
    return true;
}

void RoutePlanner::ResetSearch() {
    const size_t size = nodes_.size() + 2;
    // Every entry is rewritten, since costs left from an earlier plan would block cheaper-looking
    // steps in this one.
    cost_.assign(size, kInfinity);
    cameFrom_.assign(size, -1);
    closed_.assign(size, 0);
    open_.clear();
}

float RoutePlanner::Heuristic(int node, int goal) const {
    if (node == goal) return 0;
    const Vec3& at = node < static_cast<int>(nodes_.size()) ? nodes_[static_cast<size_t>(node)] : startPoint_;
    // Links are as long as the straight line between their nodes, so this estimate never exceeds
    // the length still to drive, which lets A* close a node on its first visit.
    return engine::Distance(at, goalPoint_);
}

// A* over the graph's nodes plus the two ends of this plan.
bool RoutePlanner::Search(int start, int goal) {
    ResetSearch();
    // The standard heap keeps the largest on top; the reversed comparison brings up the lowest
    // estimated total.
    const auto later = std::greater<std::pair<float, int>>{};
    const auto reach = [&](int from, int node, float length) {
        const float cost = cost_[static_cast<size_t>(from)] + length;
        if (closed_[static_cast<size_t>(node)] || cost >= cost_[static_cast<size_t>(node)]) return;
        cost_[static_cast<size_t>(node)] = cost;
        cameFrom_[static_cast<size_t>(node)] = from;
        // A node reached again more cheaply gets a second entry; the dearer one stays in the heap
        // and is skipped when popped, its node being closed by then.
        open_.emplace_back(cost + Heuristic(node, goal), node);
        std::push_heap(open_.begin(), open_.end(), later);
    };
    cost_[static_cast<size_t>(start)] = 0;
    open_.emplace_back(Heuristic(start, goal), start);
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), later);
        const int node = open_.back().second;
        open_.pop_back();
        if (closed_[static_cast<size_t>(node)]) continue;
        // Tested when the goal is popped, not when it is first reached, because a cheaper way to
        // it may still be open.
        if (node == goal) return true;
        closed_[static_cast<size_t>(node)] = 1;
        // The start has no row in firstEdge_; looking one up would read past its end.
        if (node == start) {
            for (const Edge& e : startEdges_) reach(node, e.to, e.length);
            continue;
        }
        for (int i = firstEdge_[static_cast<size_t>(node)]; i < firstEdge_[static_cast<size_t>(node) + 1]; ++i)
            reach(node, edges_[static_cast<size_t>(i)].to, edges_[static_cast<size_t>(i)].length);
        for (const Edge& e : goalEdges_)
            if (e.to == node) reach(node, goal, e.length);
    }
    // Everything reachable is used up: the two ends lie on unconnected parts of the graph.
    return false;
}

void RoutePlanner::CentreLine(int goal) {
    centre_.clear();
    const int graphNodes = static_cast<int>(nodes_.size());
    // The start's predecessor is still -1, which ends the walk.
    for (int node = goal; node >= 0; node = cameFrom_[static_cast<size_t>(node)]) {
        const Vec3 point = node == goal ? goalPoint_ : node == graphNodes ? startPoint_ : nodes_[static_cast<size_t>(node)];
        // Near-duplicates are dropped because a direction between coinciding points would be zero
        // and give no side to shift to. The point nearer the goal is kept.
        if (centre_.empty() || engine::Distance(centre_.back(), point) > kSamePoint) centre_.push_back(point);
    }
    std::reverse(centre_.begin(), centre_.end());
}

// Each point moves right of the way the car drives through it; at a bend, to where the two
// lanes' edges meet, except on a turn back, where the lane goes round the node in two points.
void RoutePlanner::OffsetIntoLane(std::vector<Vec3>& route) const {
    const size_t count = centre_.size();
    // A single point has no direction of travel, so it stays on the centre line.
    if (count == 1) route.push_back(centre_[0]);
    if (count < 2) return;
    for (size_t i = 0; i < count; ++i) {
        const Vec3 before = i > 0 ? RightOf(centre_[i] - centre_[i - 1]) : RightOf(centre_[1] - centre_[0]);
        const Vec3 after = i + 1 < count ? RightOf(centre_[i + 1] - centre_[i]) : before;
        const Vec3 sum = before + after;
        const float sumSquared = sum.Dot(sum);
        // A dot product below -0.5 is a turn sharper than 120 degrees, where the meeting point
        // would run more than twice the lane offset from the node; the length test also keeps the
        // division below away from zero.
        if (before.Dot(after) < -0.5f || sumSquared < 1e-6f) {
            route.push_back(centre_[i] + before * laneOffset_);
            route.push_back(centre_[i] + after * laneOffset_);
            continue;
        }
        // With an offset of 2.5 m, a straight road has a sum of length 2 and scale 1.25, so the
        // point moves 2.5 m. At a right angle the squared length is 2 and the point moves about
        // 3.5 m diagonally, which is 2.5 m from both centre lines.
        route.push_back(centre_[i] + sum * (2 * laneOffset_ / sumSquared));
    }
}

}  // namespace game
