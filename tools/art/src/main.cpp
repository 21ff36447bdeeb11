// make_art <group> <run folder> <DejaVu folder> [<machine pictures folder>]: draws one group of
// the game's 2D data; the shop group needs the machine pictures.
#include "Groups.h"
#include "Text.h"

#include <cstdio>
#include <cstring>

namespace {

struct Group {
    const char* name;
    bool (*make)(const std::string&);
};

// The name is matched exactly, case included, against the first argument. A new group needs a row
// here to be reachable.
const Group kGroups[] = {
    {"products", art::makeProducts}, {"fonts", art::makeFonts},       {"interface", art::makeInterface},
    {"menu", art::makeMenu},         {"boards", art::makeBoards},     {"pause", art::makePause},
    {"tutorial", art::makeTutorial}, {"shop", art::makeShop},         {"story", art::makeStory},
    {"intro", art::makeIntro},
};

} // namespace

// Exits with 0 when the group was made, 1 when the fonts or the drawing failed, and 2 for wrong
// usage or an unknown group.
int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_art <group> <run folder> <DejaVu folder> [<machine pictures folder>]\n");
        return 2;
    }
    // Set before any group runs, as the group functions receive only the run folder.
    if (argc == 5)
        art::setMachinePictureFolder(argv[4]);
    if (!art::initFonts(argv[3])) {
        std::fprintf(stderr, "art: cannot open the DejaVu fonts in %s\n", argv[3]);
        art::closeFonts();
        return 1;
    }
    // A matching group replaces this with 0 or 1, so a 2 after the loop can only mean that no name
    // matched.
    int rc = 2;
    for (const Group& g : kGroups)
        if (std::strcmp(g.name, argv[1]) == 0) {
            rc = g.make(argv[2]) ? 0 : 1;
            if (rc != 0)
                std::fprintf(stderr, "art: drawing %s failed\n", g.name);
        }
    if (rc == 2)
        std::fprintf(stderr, "art: unknown group %s\n", argv[1]);
    art::closeFonts();
    return rc;
}
