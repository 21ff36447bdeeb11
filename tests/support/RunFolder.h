#pragma once

#include <string>

// The generated run folder: GLENROW_RUN_DIR when set, else the one this build made.
std::string runFolder();
