#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

// The working directory of a whole test program: a temporary folder, so that the debug log and
// the files a test writes stay out of the build folder and apart from other test programs.
// Register it once per program:
//     [[maybe_unused]] const auto* const kWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);
class PrivateWorkFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    TempFolder folder;

private:
    std::filesystem::path previous_;
};
