/*
 * Builds a run folder for the farm simulation from the repository's scripts, with small boxes in
 * place of the models they name, and plays the farm and the town in it without an interface.
 * Construction prepares the files, load() creates the farm and then the town that works with its
 * storehouse, and frame() advances both together with the pen world. The order cards are plain
 * records shared by farm and town. Apart from load(), the members that use the farm or the town
 * need a successful load first.
 */
#include "FarmWorld.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GlbBuilder.h"
#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace farm {

namespace fs = std::filesystem;

namespace {

// A unit box; an actor when animated (a short lift over 30 frames).
std::string boxModel(bool animated)
{
    // Eight corners and twelve triangles, standing on y = 0. The add calls return accessor
    // numbers, which are spliced into the JSON below.
    fixture::GlbBuilder glb;
    const int positions = glb.addFloats({-1, 0, -1, 1, 0, -1, 1, 0, 1, -1, 0, 1, -1, 1, -1, 1, 1, -1, 1, 1, 1, -1, 1, 1},
                                        "VEC3", 3, true);
    const int uvs = glb.addFloats({0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 2);
    const int indices = glb.addIndices({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7});
    std::string body = "\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{"
                       "\"attributes\":{\"POSITION\":" + std::to_string(positions) + ",\"TEXCOORD_0\":" +
                       std::to_string(uvs) + "},\"indices\":" + std::to_string(indices) + "}]}]";
    if (animated) {
        const int times = glb.addFloats({0.0f, 1.0f}, "SCALAR", 1, true);
        const int lift = glb.addFloats({0, 0, 0, 0, 0.1f, 0}, "VEC3", 3);
        body += ",\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) + ",\"output\":" +
                std::to_string(lift) + ",\"interpolation\":\"LINEAR\"}],\"channels\":[{\"sampler\":0,"
                "\"target\":{\"node\":0,\"path\":\"translation\"}}]}]";
    }
    return glb.build(body);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

// --- Cards -------------------------------------------------------------------------------

void FakeCards::addOrderCard(const game::Order& order)
{
    Card card;
    card.order = order;
    // The card keeps its own progress from zero, whatever the order passed in had already
    // collected.
    card.order.elapsedTime = 0;
    card.order.productsCollected = 0;
    cards.push_back(card);
}

int FakeCards::findOrderCard(int uid) const
{
    // Cards that have left are skipped and delivered ones do not match, so a uid can be found
    // again only through an open card. The result is a position in cards, which stays valid
    // because entries are not erased.
    for (size_t i = static_cast<size_t>(removed); i < cards.size(); ++i)
        if (cards[i].order.uid == uid && cards[i].order.state != game::kOrderDelivered)
            return static_cast<int>(i);
    return -1;
}

void FakeCards::completeOrderCard(int uid, int money)
{
    const int card = findOrderCard(uid);
    if (card == -1)
        return;
    cards[card].order.state = game::kOrderDelivered;
    cards[card].paid = money;
}

// Cards leave in order in this stand-in; enough for the town's card count.
void FakeCards::sinkLeavingCards()
{
    // Stops at the first open card. With cards 0 and 2 delivered and 1 open, only card 0 leaves,
    // and two still count as visible.
    while (removed < static_cast<int>(cards.size()) && cards[removed].order.state == game::kOrderDelivered)
        ++removed;
}

// --- World -------------------------------------------------------------------------------

std::string FarmWorld::script(const std::string& name)
{
    // Reads from the source tree and not from the run folder, so a script replaced with
    // writeScript() does not change what this returns.
    return readFile(fs::path(pens::PenWorld::sourceDirFromEnvironment()) / "data" / "Data" / "Scripts" / name);
}

std::string FarmWorld::defaultSave()
{
    return script("Default.dat");
}

FarmWorld::FarmWorld() : pens(pens::PenWorld::sourceDirFromEnvironment())
{
    for (const char* name : {"Road.dat", "Truck.dat", "Storehouse.dat", "World.dat", "Town.dat"}) {
        writeScript(name, script(name));
        writeModels(name);
    }
}

FarmWorld::FarmWorld(const pens::PenWorld::RunFolder& run) : pens(run) {}

FarmWorld::~FarmWorld()
{
    // Runs before the members are destroyed, so the scene in pens still exists while the farm
    // unloads.
    if (farm)
        farm->unload();
}

void FarmWorld::writeScript(const std::string& name, const std::string& text)
{
    // The scrambling changes this copy and leaves the caller's text plain.
    std::string bytes = text;
    if (name == "Town.dat")
        kelc::file::TCfgFile::xorWithKey(bytes.data(), static_cast<int>(bytes.size()), kelc::file::scrambleKey(),
                                         text.data());
    writeFile(fs::path(pens.folder()) / "Data" / "Scripts" / name, bytes);
}

// Every model a script names, as a small box.
void FarmWorld::writeModels(const std::string& scriptName)
{
    kelc::file::TCfgFile file;
    kelc::file::TCfgFile::parse(script(scriptName), file);
    for (const auto& section : file.sections) {
        for (const auto& entry : section.entries) {
            const std::string& v = entry.value;
            if (v.rfind("Data\\Models\\", 0) != 0)
                continue;
            std::string path = v;
            // Scripts write paths with backslashes, which are not separators on every platform.
            for (char& c : path)
                if (c == '\\')
                    c = '/';
            const fs::path target = fs::path(pens.folder()) / path;
            // Models that several entries name are written once, and existing files are kept. A
            // .tva file gets the animated box, others the still one.
            if (!fs::exists(target))
                writeFile(target, boxModel(target.extension() == ".tva"));
        }
    }
}

bool FarmWorld::load(const std::string& saveText)
{
    kelc::file::TCfgFile save;
    kelc::file::TCfgFile::parse(saveText, save);
    return load(save);
}

bool FarmWorld::load(kelc::file::TCfgFile& save)
{
    farm = std::make_unique<game::Farm>(&pens.scene(), &cards);
    // The farm comes first because the town is loaded with its storehouse. If the farm fails, no
    // new town is created.
    if (!farm->load(save, &pens.effects))
        return false;
    town = std::make_unique<game::Town>(&cards);
    if (!town->load(save, farm->getStorehouse()))
        return false;
    // The crops are handed over before the product groups are rebuilt.
    town->setCrops(farm->getCrops());
    town->rebuildProductGroups();
    farm->selectCrop(-1);
    return true;
}

void FarmWorld::frame(int ms)
{
    // The farm takes the same step in seconds and in milliseconds, so 20 ms is passed as 0.02 and
    // 20.
    farm->update(static_cast<float>(ms) * 0.001f, ms);
    town->update(ms);
    // Orders delivered during this frame lose their cards before the next one, as far as the cards
    // ahead of them have left too.
    cards.sinkLeavingCards();
    pens.tick(ms);
}

void FarmWorld::run(int totalMs, int frameMs)
{
    // Time is rounded up to whole frames: 50 ms in steps of 20 runs three frames, 60 ms in all.
    // frameMs has to be positive for the loop to end.
    for (int t = 0; t < totalMs; t += frameMs)
        frame(frameMs);
}

std::string FarmWorld::save() const
{
    // Both parts are joined into one text, the form in which load() takes a save.
    std::string farmText;
    farm->save(farmText);
    std::string townText;
    town->save(townText);
    return farmText + townText;
}

bool FarmWorld::plant(int type)
{
    if (!crop(type).buySeedlings())
        return false;
    crop(type).update(0.001f, 1);
    return crop(type).hasSeedlings();
}

game::Truck& FarmWorld::truck()
{
    return *farm->getStorehouse()->getTruck();
}

game::Product product(int type)
{
    return game::Product(type, 60);
}

void fill(game::CargoPalette& palette, int type, int n)
{
    for (int i = 0; i < n; ++i)
        palette.putProduct(product(type));
}

}  // namespace farm
