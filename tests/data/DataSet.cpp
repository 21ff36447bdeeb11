/*
 * Lists the scripts and fixed-name files the game opens, and walks each script by entry position
 * to collect the files it names. gameScripts gives the starting table; readScript loads one row of
 * it and hands it to the reader its Reader value selects. A named file of Kind::Script carries the
 * reader for its own layout, so a caller can turn it into another Script and read on from there.
 * The readers append to the caller's two lists, named files and layout problems, without clearing
 * them. A layout problem leaves the result true; false means the script could not be read or held
 * no section.
 */
#include "DataSet.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TText.h"
#include "game/common/CropType.h"
#include "game/common/ScriptFolders.h"
#include "platform/Files.h"

namespace dataset {

using kelc::file::Section;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;

namespace {

// The boar's run range ends here on animation 0 of its model.
constexpr float kBoarLastFrame = 329;

// The crop indexes the name table directly, so it must lie in 0 to kCropCount - 1.
std::string penFolder(int crop) { return std::string(game::scriptFolders[1]) + game::cropNames[crop] + "\\"; }

// Reads one section by position and records what it names, with the entry position in messages.
class Walk {
public:
    // Both lists are held by reference and must outlive the Walk. The section's entry count is
    // kept apart from the cursor, so expectSize can compare it at any point of the walk.
    Walk(std::string script, const Section& section, std::vector<Named>& named,
         std::vector<std::string>& problems)
        : script_(std::move(script)), in_(section), named_(named), problems_(problems), size_(section.entries.size())
    {
    }

    // Records the next entry as a file name; returns its index in the list.
    size_t file(Kind kind, float lastFrame = 0, Reader reader = Reader::Plain)
    {
        // Taken before next() moves the cursor, so the message names the entry that holds the
        // path.
        const size_t at = in_.position();
        const std::string& path = in_.next();
        named_.push_back({path, script_ + " entry " + std::to_string(at), kind, reader, lastFrame});
        // An index stays valid when later entries make the vector reallocate; a reference to the
        // element would not.
        return named_.size() - 1;
    }
    // Raises the highest frame the game's ranges reach on a model named before.
    void needFrames(size_t model, float frame) { named_[model].lastFrame = std::max(named_[model].lastFrame, frame); }
    SectionCursor& in() { return in_; }

    // The reader takes exactly `expected` entries: more or fewer shift what the game reads.
    void expectSize(size_t expected)
    {
        // A mismatch is recorded and the walk goes on, so one run can report several problems of a
        // script.
        if (expected != size_)
            problems_.push_back(script_ + ": the reader takes " + std::to_string(expected) + " entries, the script has " +
                                std::to_string(size_));
    }
    // For layouts whose length depends on counts inside them: once the last entry is taken, the
    // position equals the number of entries the reader used.
    void expectAllRead() { expectSize(in_.position()); }
    void problem(const std::string& text) { problems_.push_back(script_ + ": " + text); }

private:
    std::string script_;
    SectionCursor in_;
    std::vector<Named>& named_;
    std::vector<std::string>& problems_;
    size_t size_;
};

// The paths stand at fixed entries: 12 is a mesh, 17 to 21 are the scripts read next, 22 to 25
// alternate mesh and actor, and 74 and 75 are an actor and a mesh. One skip changed by mistake
// shifts every path after it.
void readPen(Walk& w, int crop)
{
    SectionCursor& in = w.in();
    in.skip(12);
    w.file(Kind::Mesh);
    in.skip(4);
    w.file(Kind::Script, 0, Reader::Field);
    // The crop's kind decides the seedling's layout, because an animal's script has a second
    // section to read.
    w.file(Kind::Script, 0,
           game::cropKinds[crop] == game::kAnimalKind ? Reader::AnimalSeedling : Reader::PlantSeedling);
    w.file(Kind::Script, 0, Reader::Processing);
    w.file(Kind::Script, 0, Reader::Machine);
    w.file(Kind::Script, 0, Reader::Machine);
    w.file(Kind::Mesh);
    w.file(Kind::Actor);
    w.file(Kind::Mesh);
    w.file(Kind::Actor);
    in.skip(48);
    w.file(Kind::Actor, kBoarLastFrame);
    w.file(Kind::Mesh);
    const int points = in.nextCount();
    // The walk stops after 77 entries, the last being the point count. Ten fixed entries and three
    // per point make up the rest, so 4 points need 87 + 12 = 99.
    w.expectSize(87 + 3 * static_cast<size_t>(points));
}

// Each model is a path, three entries, a range count and then a pair of frames per range. The
// exhausted() tests end the loops when a count promises more than the script holds.
void readField(Walk& w)
{
    SectionCursor& in = w.in();
    const int models = in.nextCount();
    if (models == 0)
        w.problem("no seedling models");
    for (int m = 0; m < models && !in.exhausted(); ++m) {
        const size_t model = w.file(Kind::Actor);
        in.skip(3);
        const int ranges = in.nextCount();
        for (int r = 0; r < ranges && !in.exhausted(); ++r) {
            // The first frame of the pair is stepped over; the second can raise the model's
            // highest frame. Ranges 0-40 and 41-90 leave it at 90.
            in.nextFloat();
            w.needFrames(model, in.nextFloat());
        }
    }
    const int grids = in.nextCount();
    if (grids == 0)
        w.problem("no grids");
    // Twelve entries per grid and twelve closing ones: 2 grids skip 36.
    in.skip(12 * static_cast<size_t>(grids) + 12);
    w.expectAllRead();
}

// The first section has nine entries and starts with a file. A plant ends there; an animal goes on
// to the death model in the second section.
void readSeedling(const TCfgFile& script, const std::string& path, bool animal, std::vector<Named>& named,
                  std::vector<std::string>& problems)
{
    Walk first(path, script.sections[0], named, problems);
    first.file(Kind::File);
    first.expectSize(9);
    if (!animal)
        return;
    if (script.sections.size() < 2) {
        problems.push_back(path + ": no death-model section");
        return;
    }
    // The death model is an actor or a mesh by the last three characters of its path.
    Walk death(path + " (death model)", script.sections[1], named, problems);
    // Looked at without moving a cursor, so death.file below still takes entry 0 and reports that
    // position.
    const std::string& model = script.sections[1].entries[0].value;
    // A path shorter than three characters is compared whole, since size() - 3 would wrap round
    // and substr would throw.
    const std::string ending = model.size() >= 3 ? model.substr(model.size() - 3) : model;
    if (ending != "tva" && ending != "tvm")
        death.problem("death model " + model + " is neither tva nor tvm");
    // The comparison is case-sensitive, and an ending other than "tvm" is recorded as an actor
    // even after the problem above.
    death.file(ending == "tvm" ? Kind::Mesh : Kind::Actor);
    death.expectSize(5);
}

// After two paths and 18 skipped entries, the intro frames are entries 20 and 21, and the work end
// is entry 23. Three more entries follow, which gives the 27 expected.
void readProcessing(Walk& w)
{
    SectionCursor& in = w.in();
    const size_t machine = w.file(Kind::Actor);
    w.file(Kind::File);
    in.skip(18);
    const float introStart = in.nextFloat(), introEnd = in.nextFloat();
    in.nextFloat();
    const float workEnd = in.nextFloat();
    // The intro range exists only when both its frames are non-zero.
    w.needFrames(machine, introStart != 0 && introEnd != 0 ? std::max(introEnd, workEnd) : workEnd);
    w.expectSize(27);
}

// A record is its kind, a path and then 9 entries for a mesh or 10 for an actor, so 11 or 12 in
// all.
void readWorld(Walk& w)
{
    SectionCursor& in = w.in();
    while (!in.exhausted()) {
        const std::string& kind = in.next();
        if (kind != "mesh" && kind != "actor") {
            // The length of an unknown record is not known either, so the walk cannot find the
            // next one and stops. The position is reduced by one because next() has already passed
            // the kind.
            w.problem("record kind " + kind + " at entry " + std::to_string(in.position() - 1));
            return;
        }
        w.file(kind == "mesh" ? Kind::Mesh : Kind::Actor);
        in.skip(kind == "mesh" ? 9 : 10);
    }
    w.expectAllRead();
}

void readTruck(Walk& w)
{
    SectionCursor& in = w.in();
    const int levels = in.nextCount();
    for (int l = 0; l < levels && !in.exhausted(); ++l) {
        w.file(Kind::Actor);
        in.skip(2);
    }
    // The count is read first and the skip starts after it: a count of 4 skips 13 entries.
    in.skip(static_cast<size_t>(in.nextCount()) + 9);
    w.expectAllRead();
}

// Tracks are plain paths. Each group has one leading entry and an effect count, and each effect is
// a pair whose second entry is the path.
void readSound(Walk& w)
{
    SectionCursor& in = w.in();
    const int tracks = in.nextCount();
    for (int t = 0; t < tracks && !in.exhausted(); ++t)
        w.file(Kind::File);
    in.skip(4);
    const int groups = in.nextCount();
    for (int g = 0; g < groups && !in.exhausted(); ++g) {
        in.next();
        const int effects = in.nextCount();
        for (int e = 0; e < effects && !in.exhausted(); ++e) {
            in.next();
            w.file(Kind::File);
        }
    }
    w.expectAllRead();
}

void readPauseMenu(Walk& w)
{
    // Three items of one path and four entries put the paths at 0, 5 and 10 and make 15 entries.
    for (int item = 0; item < 3; ++item) {
        w.file(Kind::File);
        w.in().skip(4);
    }
    w.expectSize(15);
}

// Sprite scripts are read by key, one sprite per section.
void readSprites(TCfgFile& script, const std::string& path, std::vector<Named>& named,
                 std::vector<std::string>& problems)
{
    for (const Section& section : script.sections) {
        // By name, as the sprite reader looks keys up.
        const kelc::file::Entry* texture = script.findEntry(section.name, "Texture filename");
        if (!texture) {
            // One sprite without a picture does not stop the others from being collected.
            problems.push_back(path + ": sprite " + section.name + " has no picture");
            continue;
        }
        named.push_back({texture->value, path + " sprite " + section.name, Kind::File, Reader::Plain, 0});
    }
}

// The font's page pictures, as the font reader builds their paths.
bool readFont(const std::string& path, std::vector<Named>& named, std::vector<std::string>& problems)
{
    std::string text;
    // An unreadable file gives false, while a font the reader refuses gives true and a problem.
    if (!platform::readWholeFile(path, text, true))
        return false;
    kelc::tv3du::TText font;
    int pages = 0;
    // Called back with each page path. The count goes up after the message is built, so the first
    // page is "page 0" and the call returns 1. Pages recorded before a refusal stay in the list.
    const auto record = [&](const std::string& page) {
        named.push_back({page, path + " page " + std::to_string(pages), Kind::File, Reader::Plain, 0});
        return ++pages;
    };
    if (!font.loadFromText(text, path, record))
        problems.push_back(path + ": the font reader refuses it");
    return true;
}

}  // namespace

// Field, seedling, processing and machine scripts are absent here because the pen scripts name
// them.
std::vector<Script> gameScripts()
{
    std::vector<Script> scripts;
    for (int crop = 0; crop < game::kCropCount; ++crop)
        scripts.push_back({penFolder(crop) + "Pen " + game::cropNames[crop] + ".dat", Reader::Pen, crop});
    const std::string folder = game::scriptFolders[0];
    const std::pair<const char*, Reader> farm[] = {{"World.dat", Reader::World},
                                                   {"Truck.dat", Reader::Truck},
                                                   {"Storehouse.dat", Reader::Storehouse},
                                                   {"Sound.dat", Reader::Sound},
                                                   {"Pause Menu.dat", Reader::PauseMenu}};
    // These rows leave crop at -1, which is fine as only the pen reader uses it.
    for (const auto& [name, reader] : farm)
        scripts.push_back({folder + name, reader});
    for (const char* name : {"Menu\\Sprites.dat", "Game.dat", "Interface\\Bar sprites.dat",
                             "Interface\\Order sprites.dat", "Interface\\Crop sprites.dat",
                             "Interface\\Crop boar sprites.dat", "Interface\\Indicator sprites.dat",
                             "Interface\\Buy sprites.dat", "Interface\\Feed sprites.dat", "Tutorial sprites.dat",
                             "Shop Sprites.dat", "Story.dat"})
        scripts.push_back({folder + name, Reader::Sprites});
    for (const char* name : {"Menu font", "Board Font", "Interface large", "Interface medium", "Interface small",
                             "Shop paper"})
        scripts.push_back({std::string("Data\\Fonts\\") + name + ".fnt", Reader::Font});
    // Opened by these names in code; the camera script is spelled in lower case there.
    for (const char* path : {"Data\\Scripts\\Road.dat", "Data\\Scripts\\Town.dat", "Data\\Scripts\\Default.dat",
                             "Data\\Scripts\\Shop.dat", "data\\scripts\\camera.dat", "Data\\Images\\Intro.png"})
        scripts.push_back({path, Reader::Plain});
    return scripts;
}

bool readScript(const Script& script, std::vector<Named>& named, std::vector<std::string>& problems)
{
    if (script.reader == Reader::Plain)
        return platform::fileExists(script.path);
    if (script.reader == Reader::Font)
        return readFont(script.path, named, problems);
    TCfgFile file;
    // Rejecting a file without sections here is what lets the readers below take sections[0]
    // directly.
    if (!TCfgFile::loadFile(script.path, file, false, "") || file.sections.empty())
        return false;
    // Sprite and seedling scripts branch off before the Walk is made, because it covers just the
    // first section.
    if (script.reader == Reader::Sprites) {
        readSprites(file, script.path, named, problems);
        return true;
    }
    if (script.reader == Reader::PlantSeedling || script.reader == Reader::AnimalSeedling) {
        readSeedling(file, script.path, script.reader == Reader::AnimalSeedling, named, problems);
        return true;
    }
    Walk w(script.path, file.sections[0], named, problems);
    switch (script.reader) {
    case Reader::Pen: readPen(w, script.crop); break;
    case Reader::Field: readField(w); break;
    case Reader::Processing: readProcessing(w); break;
    case Reader::Machine:
        w.file(Kind::Actor);
        w.expectSize(12);
        break;
    case Reader::World: readWorld(w); break;
    case Reader::Truck: readTruck(w); break;
    case Reader::Storehouse:
        w.file(Kind::Mesh);
        w.expectSize(10);
        break;
    case Reader::Sound: readSound(w); break;
    case Reader::PauseMenu: readPauseMenu(w); break;
    // Plain, Font, Sprites and both seedling readers have returned above and do not reach the
    // switch.
    default: break;
    }
    return true;
}

}  // namespace dataset
