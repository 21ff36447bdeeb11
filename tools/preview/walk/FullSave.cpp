/*
 * Overwrites the first five entries of each pen's section by position, in memory only; a pen
 * without a section, or with fewer entries, is left as it was.
 */
#include "FullSave.h"

#include "framework/TCfgFile.h"
#include "game/common/CropType.h"

namespace preview {

void makeEverythingAvailable(kelc::file::TCfgFile& save)
{
    for (const char* name : game::cropNames) {
        kelc::file::Section* pen = save.findSection(name);
        if (!pen || pen->entries.size() < 5)
            continue;
        pen->entries[0].value = "yes";
        pen->entries[1].value = "3";
        for (int i = 2; i < 5; ++i)
            pen->entries[static_cast<size_t>(i)].value = "yes";
    }
}

}  // namespace preview
