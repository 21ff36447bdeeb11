/*
 * Times two pieces of the farm simulation with Google Benchmark: route finding on the road, and
 * one update of the planted farm and its town. Each benchmark builds its own world from the
 * default save before its timed loop, so loading and planting are not measured. World state
 * carries over from one iteration to the next.
 */
#include <benchmark/benchmark.h>

#include "FarmWorld.h"
#include "game/common/WaypointType.h"
#include "game/simulation/Road.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace {

// Every ordered pair of stops (pens and storehouse), from every side the start lists; the
// counter reports the time per route.
void RouteBetweenEveryPairOfStops(benchmark::State& state)
{
    farm::FarmWorld world;
    world.load(farm::FarmWorld::defaultSave());
    game::Road& road = *world.farm->getRoad();
    long long routes = 0;
    for (auto _ : state) {
        for (int from = 0; from <= game::kStorehouseWaypoint; ++from) {
            for (const auto& side : road.waypoints[static_cast<size_t>(from)].directions) {
                for (int to = 0; to <= game::kStorehouseWaypoint; ++to) {
                    // A fresh path and direction per route keep one result from leaking into the
                    // next; building and destroying the path counts in the measured time.
                    CTVPath path;
                    int direction = side.id;
                    benchmark::DoNotOptimize(road.findRoute(side.id, from, to, direction, path));
                    ++routes;
                }
            }
        }
    }
    // Rate and invert together give elapsed seconds divided by routes: 1000 routes in 0.002 s
    // report 2 microseconds.
    state.counters["route"] = benchmark::Counter(static_cast<double>(routes),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RouteBetweenEveryPairOfStops);

// All nine pens planted with open orders, the truck on the road: the farm's and the town's
// frame, without the engine tick.
void OneFrameOfTheWholeFarm(benchmark::State& state)
{
    pens::PenSave pen;
    pen.palettes = 3;
    pen.processing = "yes";
    std::string save = farm::FarmWorld::defaultSave();
    for (int c = 0; c < game::kCropCount; ++c) {
        const std::string header = std::string("[") + game::cropNames[c] + "]\n";
        const size_t start = save.find(header);
        const size_t end = save.find("\n[", start + 1);
        // The match ends the section at the newline before the next header, so end + 1 keeps that
        // header's bracket.
        save = save.substr(0, start) + pen.text(game::cropNames[c]) + "\n" + save.substr(end + 1);
    }
    farm::FarmWorld world;
    if (!world.load(save)) {
        state.SkipWithError("farm did not load");
        return;
    }
    for (int c = 0; c < game::kCropCount; ++c) {
        world.plant(c);
        farm::fill(world.crop(c).getMagazine().palettes[0], 2 * c, 2);
    }
    world.town->rebuildProductGroups();
    world.run(20000);
    for (auto _ : state) {
        // Both arguments are the same step, 0.016 s and 16 ms.
        world.farm->update(0.016f, 16);
        world.town->update(16);
        world.cards.sinkLeavingCards();
    }
    // Read once after the loop, so it shows the orders left at the end, not an average.
    state.counters["orders"] = static_cast<double>(world.town->orders.size());
}
BENCHMARK(OneFrameOfTheWholeFarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
