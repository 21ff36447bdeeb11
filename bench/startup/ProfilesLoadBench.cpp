/*
 * Times loading a profile list of roughly constant size split into ever more sections, so the runs
 * differ mainly in section count rather than bytes. The folder is written before the timed loop,
 * and each pass loads into a fresh list object.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "game/interface/ProfilesList.h"

namespace {

constexpr int kFilesInFolder = 300;
constexpr std::size_t kListBytes = 1 << 20;
constexpr std::size_t kFullSectionBytes = 48;

// A per-machine folder of kFilesInFolder files whose Profiles.dat of about kListBytes lists
// `count` profiles; fewer profiles carry longer save names and a padding entry each, the
// most no "Last used" entry.
std::size_t growFolder(const TempFolder& machine, int count)
{
    const std::size_t perProfile = kListBytes / static_cast<std::size_t>(count);
    // A section is twice its name and kFullSectionBytes - 11 more.
    const std::size_t nameLength = std::clamp<std::size_t>(perProfile / 2, 19, 219) - 19;
    const std::size_t fullSection = 2 * nameLength + kFullSectionBytes - 11;
    // The 7 is "Notes=" plus its newline. For 1000 profiles 1048 - 437 - 7 leaves 604; for 5000,
    // 209 against 207 leaves no room, and the test keeps the unsigned subtraction from wrapping.
    const std::string padding(perProfile > fullSection + 7 ? perProfile - fullSection - 7 : 0, 'p');
    std::string list;
    for (int i = 0; i < count; ++i) {
        std::string name = "P" + std::to_string(i);
        // Only ever lengthens: at 40000 profiles nameLength is 0, and cutting to it would make all
        // names equal.
        name.resize(std::max(name.size(), nameLength), 'n');
        list += "[" + name + "]\nSave file=" + name + "_save.dat\n";
        if (perProfile >= kFullSectionBytes)
            list += "Last used=no\n";
        if (!padding.empty())
            list += "Notes=" + padding + "\n";
        list += "\n";
        // The three files written after the loop complete the total, so only the first 297
        // profiles get a save.
        if (i < kFilesInFolder - 3)
            machine.write("Tarrow/Glenrow/" + name + "_save.dat", "a farm");
    }
    machine.write("Tarrow/Glenrow/Profiles.dat", list);
    machine.write("Tarrow/Glenrow/Config.dat", "[Video mode]\nResolution width=800\n");
    machine.write("Tarrow/Glenrow/HiScores.dat", "");
    return list.size();
}

void ProfilesListLoad(benchmark::State& state)
{
    TempFolder machine;
    setenv("XDG_DATA_HOME", machine.path().c_str(), 1);
    state.counters["list_kB"] = static_cast<double>(growFolder(machine, static_cast<int>(state.range(0)))) / 1024;
    for (auto _ : state) {
        game::ProfilesList list;
        if (!list.load())
            state.SkipWithError("Profiles.dat did not load");
        benchmark::DoNotOptimize(list.profiles.sections.size());
    }
}
BENCHMARK(ProfilesListLoad)->Arg(1000)->Arg(5000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
