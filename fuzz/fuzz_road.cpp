// Road.dat from arbitrary text, then route searches between the stops and from every side
// the file lists, each appending to one vehicle path.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/TCfgFile.h"
#include "game/simulation/Road.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The road logs its complaints to debug.txt in the working directory.
    char folder[] = "/tmp/fuzz_road-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse(std::string(reinterpret_cast<const char*>(data), size), file);
    if (file.sections.empty())
        return 0;
    game::Road road;
    if (!road.read(file.sections[0]))
        return 0;
    CTVPath path;
    const int count = road.getWaypointCount();
    for (int from = 0; from < count && from < 16; ++from) {
        for (const auto& side : road.waypoints[static_cast<size_t>(from)].directions) {
            for (int to = -1; to <= 10; ++to) {
                int direction = side.id;
                road.findRoute(side.id, from, to, direction, path);
            }
        }
    }
    for (const int p : road.parents)
        if (p != -1)
            std::abort();
    for (const int v : road.visited)
        if (v != 2)
            std::abort();
    return 0;
}
