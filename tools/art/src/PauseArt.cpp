#include "Atlas.h"
#include "Groups.h"
#include "Widgets.h"

namespace art {

// The pause menu's plain script names three 400 x 140 rectangles, 144 pixels apart, in
// "Data\Images\Pause menu.png".
bool makePause(const std::string& runDir)
{
    Atlas atlas("Data/Images/Pause menu.png", 512, 512, 0);
    atlas.put(hangingSign(400, 140, "Resume", hex(0x6FB83F)), 0, 0);
    atlas.put(hangingSign(400, 140, "Save game"), 0, 144);
    atlas.put(hangingSign(400, 140, "Quit to menu", hex(0xC9503F)), 0, 288);
    return atlas.save(runDir);
}

} // namespace art
