#pragma once

namespace kelc::file {
class TCfgFile;
}

namespace preview {

// Every pen of a save bought, with three palettes and all three machines.
void makeEverythingAvailable(kelc::file::TCfgFile& save);

}  // namespace preview
