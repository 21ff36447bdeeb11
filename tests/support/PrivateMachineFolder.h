#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The per-machine folder of a whole test program: a temporary folder, set before the profiles
// list is made. Register it once per program:
//     [[maybe_unused]] auto* const machineFolder = ::testing::AddGlobalTestEnvironment(new PrivateMachineFolder);
class PrivateMachineFolder : public ::testing::Environment {
public:
    void SetUp() override { setenv("XDG_DATA_HOME", folder.path().c_str(), 1); }

    TempFolder folder;
};
