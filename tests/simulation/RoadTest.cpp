#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DebugLog.h"
#include "FarmWorld.h"
#include "framework/TCfgFile.h"
#include "game/common/WaypointType.h"
#include "game/simulation/Road.h"

namespace {

using game::Road;

// Road.dat text from waypoint blocks; each path given as {direction, from, to, node count},
// its nodes at (from * 100 + i, 0, to) so that appended nodes tell which path and index.
struct PathDef {
    int direction, from, to, nodes;
};

std::string roadText(int waypoints, const std::vector<PathDef>& paths, const char* type = "Crossroad")
{
    std::string text = "[Main]\nWaypoints num=" + std::to_string(waypoints) + "\n";
    for (int w = 0; w < waypoints; ++w) {
        text += std::string("Waypoint type=") + type + "\nPosition x=" + std::to_string(w) +
                "\nPosition y=0\nPosition z=0\n";
        for (const PathDef& p : paths) {
            if (p.from != w)
                continue;
            text += "\nDirection=" + std::to_string(p.direction) + "\nFrom=" + std::to_string(p.from) +
                    "\nTo=" + std::to_string(p.to) + "\nPath nodes=" + std::to_string(p.nodes) + "\n";
            for (int i = 0; i < p.nodes; ++i)
                text += "Path node x=" + std::to_string(p.from * 100 + i) + "\nPath node y=0\nPath node z=" +
                        std::to_string(p.to) + "\n";
        }
    }
    return text;
}

bool loadRoad(Road& road, const std::string& text)
{
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse(text, file);
    return !file.sections.empty() && road.read(file.sections[0]);
}

// Appended nodes as (from * 100 + index) codes.
std::vector<int> codes(const CTVPath& path)
{
    std::vector<int> out;
    for (int i = 0; i < path.GetNodeCount(); ++i)
        out.push_back(static_cast<int>(path.GetNode(i).x));
    return out;
}

// The waypoints of a route, read back from the nodes it appended: from the stop and side it
// started at, each step takes the one path whose nodes continue the appended ones. Empty when
// the nodes do not spell one route.
std::vector<int> waypointsOf(const Road& road, int side, int stop, const CTVPath& appended)
{
    std::vector<int> route{stop};
    int at = 0;
    while (at < appended.GetNodeCount()) {
        const int first = route.size() == 1 ? 0 : 1;
        const game::Path* match = nullptr;
        int length = 0;
        for (const auto& direction : road.waypoints[route.back()].directions) {
            if (direction.id != side)
                continue;
            for (const auto& path : direction.paths) {
                const int n = path.nodes.GetNodeCount() - 1 - first;
                bool same = n > 0 && at + n <= appended.GetNodeCount();
                for (int i = 0; same && i < n; ++i)
                    same = path.nodes.GetNode(first + i) == appended.GetNode(at + i);
                if (!same)
                    continue;
                if (match != nullptr)
                    return {};
                match = &path;
                length = n;
            }
        }
        if (match == nullptr)
            return {};
        side = route.back();
        route.push_back(match->to);
        at += length;
    }
    return route;
}

std::string routeText(const std::vector<int>& route)
{
    std::string text;
    for (const int w : route)
        text += (text.empty() ? "" : " ") + std::to_string(w);
    return text;
}

void expectScratchReset(const Road& road)
{
    for (const int p : road.parents)
        ASSERT_EQ(p, -1);
    for (const int v : road.visited)
        ASSERT_EQ(v, 2);
}

TEST(Road, RouteNodesSkipEachPathsLastNodeAndLaterFirstNodes)
{
    // 9 -> 10 -> 11 over two 5-node paths; a two-node path 11 -> 12 adds nothing.
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(13, {{9, 9, 10, 5}, {9, 10, 11, 5}, {10, 11, 12, 2}})));
    CTVPath path;
    int direction = -1;
    ASSERT_TRUE(road.findRoute(9, 9, 11, direction, path));
    EXPECT_EQ(codes(path), (std::vector<int>{900, 901, 902, 903, 1001, 1002, 1003}));
    EXPECT_EQ(direction, 10);
    expectScratchReset(road);

    CTVPath more;
    ASSERT_TRUE(road.findRoute(9, 9, 12, direction, more));
    EXPECT_EQ(codes(more), (std::vector<int>{900, 901, 902, 903, 1001, 1002, 1003}));
    EXPECT_EQ(direction, 11);
}

TEST(Road, TargetAtTheCurrentStopAppendsNothing)
{
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(10, {{9, 9, 0, 4}})));
    CTVPath path;
    int direction = -1;
    ASSERT_TRUE(road.findRoute(7, 9, 9, direction, path));
    EXPECT_EQ(path.GetNodeCount(), 0);
    EXPECT_EQ(direction, 7);
}

TEST(Road, TargetReachedFromTheOtherSideOfAWaypoint)
{
    // From 9, waypoint 10 is reached first directly (side 9), where nothing leads on; the only
    // way to 0 enters 10 from 11. Waypoints must be told apart by their side.
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(12, {{9, 9, 10, 3}, {9, 9, 11, 3}, {9, 11, 10, 3}, {11, 10, 0, 3}})));
    CTVPath path;
    int direction = -1;
    ASSERT_TRUE(road.findRoute(9, 9, 0, direction, path));
    EXPECT_EQ(codes(path), (std::vector<int>{900, 901, 1101, 1001}));
    EXPECT_EQ(direction, 10);
    expectScratchReset(road);
}

// Routes that would come back through the current stop are not taken, whichever side they
// would enter it from; the waypoint the vehicle came from may be passed.
TEST(Road, RoutesNeverPassTheCurrentStopAgain)
{
    struct Case {
        const char* what;
        int waypoints;
        std::vector<PathDef> paths;
        int side, stop, target;
        const char* route;  // nullptr: no route
        int direction;
    };
    // From 9 the way back into 9 from 10 and on to 0 is shorter than the way round over 11 and 12.
    const std::vector<PathDef> back = {{9, 9, 10, 3}, {9, 10, 9, 3}, {10, 9, 0, 3}};
    std::vector<PathDef> round = back;
    round.insert(round.end(), {{9, 10, 11, 3}, {10, 11, 12, 3}, {11, 12, 0, 3}});
    const Case cases[] = {
        {"the longer way round", 13, round, 9, 9, 0, "9 10 11 12 0", 12},
        {"the only way leads through the stop", 11, back, 9, 9, 0, nullptr, 42},
        {"past the waypoint it came from", 10, {{0, 1, 2, 3}, {1, 2, 0, 3}, {2, 0, 3, 3}}, 0, 1, 3, "1 2 0 3", 0},
    };
    for (const Case& c : cases) {
        Road road;
        ASSERT_TRUE(loadRoad(road, roadText(c.waypoints, c.paths))) << c.what;
        CTVPath path;
        int direction = 42;
        EXPECT_EQ(road.findRoute(c.side, c.stop, c.target, direction, path), c.route != nullptr) << c.what;
        EXPECT_EQ(routeText(waypointsOf(road, c.side, c.stop, path)), c.route ? c.route : std::to_string(c.stop))
            << c.what;
        EXPECT_EQ(direction, c.direction) << c.what;
        expectScratchReset(road);
    }
}

TEST(Road, UnreachableTargetLeavesPathAndDirectionAlone)
{
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(12, {{9, 9, 10, 3}, {9, 10, 11, 3}})));
    CTVPath path;
    path.AddNode(1, 2, 3);
    int direction = 42;
    EXPECT_FALSE(road.findRoute(9, 9, 0, direction, path));
    EXPECT_EQ(path.GetNodeCount(), 1);
    EXPECT_EQ(direction, 42);
    expectScratchReset(road);
    // The scratch is as it was: the next search works.
    EXPECT_TRUE(road.findRoute(9, 9, 11, direction, path));
}

TEST(Road, EveryMatchingPathOfEveryMatchingDirectionIsAppended)
{
    // Direction values 3, 3, 5, 3 at waypoint 9: three Directions, ids 3, 5, 3; the two
    // paths 9 -> 10 under id 3 both give their nodes, in file order.
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(11, {{3, 9, 10, 3}, {3, 9, 0, 3}, {5, 9, 10, 4}, {3, 9, 10, 4}})));
    const auto& directions = road.waypoints[9].directions;
    ASSERT_EQ(directions.size(), 3u);
    EXPECT_EQ(directions[0].id, 3);
    EXPECT_EQ(directions[0].paths.size(), 2u);
    EXPECT_EQ(directions[1].id, 5);
    EXPECT_EQ(directions[2].id, 3);
    CTVPath path;
    int direction = -1;
    ASSERT_TRUE(road.findRoute(3, 9, 10, direction, path));
    EXPECT_EQ(codes(path), (std::vector<int>{900, 901, 900, 901, 902}));
}

TEST(Road, EqualRoutesKeepFileOrder)
{
    // Two routes of three waypoints from 9 to 0: over 10 (listed first) and over 11.
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(12, {{9, 9, 10, 3}, {9, 9, 11, 3}, {9, 10, 0, 3}, {9, 11, 0, 3}})));
    CTVPath path;
    int direction = -1;
    ASSERT_TRUE(road.findRoute(9, 9, 0, direction, path));
    EXPECT_EQ(direction, 10);
}

TEST(Road, LoadingGuardsNumbersFromTheFile)
{
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"fewer than ten waypoints", roadText(9, {}), false},
        {"no section", "", false},
        {"last waypoint without paths", roadText(10, {{9, 9, 0, 3}}), true},
        {"count above the blocks there are", "[Main]\nWaypoints num=500\n" + roadText(10, {}).substr(24), true},
        {"as many waypoints as the route search takes", roadText(1024, {}), true},
        {"more waypoints than the route search takes", roadText(1025, {}), false},
    };
    for (const Case& c : cases) {
        Road road;
        EXPECT_EQ(loadRoad(road, c.text), c.loads) << c.what;
    }

    // Paths naming waypoints outside the road are dropped; the rest stay.
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(10, {{9, 9, 0, 3}, {9, 9, 10, 3}, {-1, 9, 1, 3}, {12, 9, 2, 3}})));
    ASSERT_EQ(road.waypoints[9].directions.size(), 3u);
    EXPECT_EQ(road.waypoints[9].directions[0].paths.size(), 1u);
    EXPECT_TRUE(road.waypoints[9].directions[1].paths.empty());
    EXPECT_TRUE(road.waypoints[9].directions[2].paths.empty());

    CTVPath path;
    int direction = -1;
    for (const auto& [from, at, target] : {std::tuple{-1, 9, 0}, {9, 10, 0}, {9, 9, 10}, {10, 9, 0}})
        EXPECT_FALSE(road.findRoute(from, at, target, direction, path)) << from << " " << at << " " << target;
    EXPECT_EQ(path.GetNodeCount(), 0);
}

TEST(Road, UnknownWaypointKindLoadsWithTypeMinusOne)
{
    Road road;
    ASSERT_TRUE(loadRoad(road, roadText(10, {}, "crop")));
    EXPECT_EQ(road.waypoints[0].type, -1);
    Road named;
    ASSERT_TRUE(loadRoad(named, roadText(10, {}, "Storehouse")));
    EXPECT_EQ(named.waypoints[3].type, game::kWaypointStorehouse);
}

// The log line names the kind's entry counted from 1, "Waypoints num" being the first.
TEST(Road, UnknownWaypointKindLogsItsEntryCountedFromOne)
{
    struct Case {
        const char* what;
        std::vector<PathDef> paths;
        int waypoint;  // the one whose kind is wrong
        const char* logLine;
    };
    // A waypoint block is 4 entries, a path block 4 plus 3 per node.
    const Case cases[] = {
        {"first waypoint", {}, 0, "<Road: load()> Waypoint type is invalid, id: 2\n"},
        {"after a path of two nodes", {{9, 0, 1, 2}}, 1, "<Road: load()> Waypoint type is invalid, id: 16\n"},
        {"last waypoint", {}, 9, "<Road: load()> Waypoint type is invalid, id: 38\n"},
    };
    farm::FarmWorld world;
    for (const Case& c : cases) {
        std::string text = roadText(10, c.paths);
        size_t at = 0;
        for (int w = 0; w <= c.waypoint; ++w)
            at = text.find("=Crossroad", at + 1);
        text.replace(at, 10, "=crossroad");
        debuglog::restart();
        Road road;
        ASSERT_TRUE(loadRoad(road, text)) << c.what;
        EXPECT_EQ(road.waypoints[static_cast<size_t>(c.waypoint)].type, -1) << c.what;
        EXPECT_EQ(debuglog::text(), c.logLine) << c.what;
    }
}

// The game's road: every stop reaches every other stop, from whichever side the truck came,
// and each route gives the truck somewhere to drive.
TEST(Road, GameRoadConnectsEveryStopFromEverySide)
{
    Road road;
    ASSERT_TRUE(loadRoad(road, farm::FarmWorld::script("Road.dat")));
    ASSERT_EQ(road.waypoints[game::kStorehouseWaypoint].type, game::kWaypointStorehouse);
    for (const auto& waypoint : road.waypoints) {
        for (const auto& direction : waypoint.directions) {
            for (const auto& path : direction.paths) {
                EXPECT_GE(path.nodes.GetNodeCount(), 3) << waypoint.id << " -> " << path.to;
                EXPECT_EQ(path.from, waypoint.id);
            }
        }
    }
    for (int from = 0; from <= game::kStorehouseWaypoint; ++from) {
        for (const auto& side : road.waypoints[from].directions) {
            for (int to = 0; to <= game::kStorehouseWaypoint; ++to) {
                CTVPath path;
                int direction = -1;
                ASSERT_TRUE(road.findRoute(side.id, from, to, direction, path)) << from << " (" << side.id << ") -> " << to;
                if (from != to) {
                    EXPECT_GE(path.GetNodeCount(), 2) << from << " -> " << to;
                }
            }
        }
    }
}

// The routes the truck takes on the game's road, from every stop and side to every stop, as
// measured on this road: targets 0 to 9 in order, each route from the stop to the target.
TEST(Road, GameRoadRoutesFromEveryStopAndSide)
{
    struct Row {
        int stop, side;
        const char* routes[10];
    };
    const Row rows[] = {
        {0, 10, {"0", "0 1", "0 1 2", "0 10 11 3", "0 10 11 3 4", "0 10 11 3 4 5", "0 10 11 12 6",
                 "0 10 11 12 6 7", "0 10 11 12 6 7 8", "0 10 11 9"}},
        {0, 1, {"0", "0 1", "0 1 2", "0 10 11 3", "0 10 11 3 4", "0 10 11 3 4 5", "0 10 11 12 6", "0 10 11 12 6 7",
                "0 10 11 12 6 7 8", "0 10 11 9"}},
        {1, 0, {"1 0", "1", "1 2", "1 0 10 11 3", "1 0 10 11 3 4", "1 0 10 11 3 4 5", "1 0 10 11 12 6",
                "1 0 10 11 12 6 7", "1 0 10 11 12 6 7 8", "1 0 10 11 9"}},
        {1, 2, {"1 0", "1", "1 2", "1 0 10 11 3", "1 0 10 11 3 4", "1 0 10 11 3 4 5", "1 0 10 11 12 6",
                "1 0 10 11 12 6 7", "1 0 10 11 12 6 7 8", "1 0 10 11 9"}},
        {2, 1, {"2 1 0", "2 1", "2", "2 1 0 10 11 3", "2 1 0 10 11 3 4", "2 1 0 10 11 3 4 5", "2 1 0 10 11 12 6",
                "2 1 0 10 11 12 6 7", "2 1 0 10 11 12 6 7 8", "2 1 0 10 11 9"}},
        {3, 11, {"3 11 10 0", "3 11 10 0 1", "3 11 10 0 1 2", "3", "3 4", "3 4 5", "3 11 12 6", "3 11 12 6 7",
                 "3 11 12 6 7 8", "3 11 9"}},
        {3, 4, {"3 11 10 0", "3 11 10 0 1", "3 11 10 0 1 2", "3", "3 4", "3 4 5", "3 11 12 6", "3 11 12 6 7",
                "3 11 12 6 7 8", "3 11 9"}},
        {4, 3, {"4 3 11 10 0", "4 3 11 10 0 1", "4 3 11 10 0 1 2", "4 3", "4", "4 5", "4 3 11 12 6",
                "4 3 11 12 6 7", "4 3 11 12 6 7 8", "4 3 11 9"}},
        {4, 5, {"4 3 11 10 0", "4 3 11 10 0 1", "4 3 11 10 0 1 2", "4 3", "4", "4 5", "4 3 11 12 6",
                "4 3 11 12 6 7", "4 3 11 12 6 7 8", "4 3 11 9"}},
        {5, 4, {"5 4 3 11 10 0", "5 4 3 11 10 0 1", "5 4 3 11 10 0 1 2", "5 4 3", "5 4", "5", "5 4 3 11 12 6",
                "5 4 3 11 12 6 7", "5 4 3 11 12 6 7 8", "5 4 3 11 9"}},
        {6, 12, {"6 12 11 10 0", "6 12 11 10 0 1", "6 12 11 10 0 1 2", "6 12 11 3", "6 12 11 3 4", "6 12 11 3 4 5",
                 "6", "6 7", "6 7 8", "6 12 11 9"}},
        {6, 7, {"6 12 11 10 0", "6 12 11 10 0 1", "6 12 11 10 0 1 2", "6 12 11 3", "6 12 11 3 4", "6 12 11 3 4 5",
                "6", "6 7", "6 7 8", "6 12 11 9"}},
        {7, 6, {"7 6 12 11 10 0", "7 6 12 11 10 0 1", "7 6 12 11 10 0 1 2", "7 6 12 11 3", "7 6 12 11 3 4",
                "7 6 12 11 3 4 5", "7 6", "7", "7 8", "7 6 12 11 9"}},
        {7, 8, {"7 6 12 11 10 0", "7 6 12 11 10 0 1", "7 6 12 11 10 0 1 2", "7 6 12 11 3", "7 6 12 11 3 4",
                "7 6 12 11 3 4 5", "7 6", "7", "7 8", "7 6 12 11 9"}},
        {8, 7, {"8 7 6 12 11 10 0", "8 7 6 12 11 10 0 1", "8 7 6 12 11 10 0 1 2", "8 7 6 12 11 3",
                "8 7 6 12 11 3 4", "8 7 6 12 11 3 4 5", "8 7 6", "8 7", "8", "8 7 6 12 11 9"}},
        {9, 9, {"9 11 10 0", "9 11 10 0 1", "9 11 10 0 1 2", "9 11 3", "9 11 3 4", "9 11 3 4 5", "9 11 12 6",
                "9 11 12 6 7", "9 11 12 6 7 8", "9"}},
    };
    Road road;
    ASSERT_TRUE(loadRoad(road, farm::FarmWorld::script("Road.dat")));
    std::set<std::pair<int, int>> listed;
    for (int stop = 0; stop <= game::kStorehouseWaypoint; ++stop)
        for (const auto& side : road.waypoints[stop].directions)
            listed.emplace(stop, side.id);
    std::set<std::pair<int, int>> tabled;
    for (const Row& row : rows)
        tabled.emplace(row.stop, row.side);
    EXPECT_EQ(tabled, listed);
    for (const Row& row : rows) {
        for (int target = 0; target <= game::kStorehouseWaypoint; ++target) {
            CTVPath path;
            int direction = -1;
            ASSERT_TRUE(road.findRoute(row.side, row.stop, target, direction, path));
            const std::vector<int> route = waypointsOf(road, row.side, row.stop, path);
            EXPECT_EQ(routeText(route), row.routes[target]) << row.stop << " (" << row.side << ") -> " << target;
            EXPECT_EQ(direction, route.size() > 1 ? route[route.size() - 2] : row.side);
        }
    }
}

}  // namespace
