// Writes every model of the game under the folder given as the only argument.
#include "Assets.h"

#include "modelkit/GltfWriter.h"

#include <cstdio>
#include <filesystem>
#include <future>

namespace {

bool writeAsset(const assets::Asset& a, const std::filesystem::path& root)
{
    const std::filesystem::path file = root / a.path;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The actor maker is tested first, so an asset without one must have a mesh maker.
    const bool ok = a.actor ? modelkit::writeActor(a.actor(), file.string())
                            : modelkit::writeMesh(a.mesh(), file.string());
    if (!ok)
        std::fprintf(stderr, "make_models: cannot write %s\n", file.string().c_str());
    return ok;
}

}  // namespace

// Returns 0 when all models were written, 1 when at least one failed and 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_models <output folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<assets::Asset> all;
    for (auto group : {assets::penAssets, assets::plantAssets, assets::animalAssets, assets::machineAssets,
                       assets::storageAssets, assets::boarAssets, assets::truckAssets, assets::worldAssets})
        for (auto& a : group())
            all.push_back(std::move(a));
    // Every model is independent of the others; build them side by side.
    std::vector<std::future<bool>> jobs;
    // The jobs hold references into all, so it must not grow or go away while they run.
    for (const auto& a : all)
        jobs.push_back(std::async(std::launch::async, writeAsset, std::cref(a), std::cref(root)));
    bool ok = true;
    for (auto& j : jobs)
        ok = j.get() && ok;
    return ok ? 0 : 1;
}
