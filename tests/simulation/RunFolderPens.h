#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PenWorld.h"
#include "RunFolder.h"

// The pens as the game finds them: its scripts with the generated models and pictures. A
// build without the generated models skips these tests.
class RunFolderPens : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(run + "/Data/Models/Boar/Boar.tva"))
            GTEST_SKIP() << "no generated models in " << run;
        world = std::make_unique<pens::PenWorld>(pens::PenWorld::RunFolder{run});
    }

    const std::string run = runFolder();
    std::unique_ptr<pens::PenWorld> world;
};

using RunFolder = RunFolderPens;
using RunFolderPace = RunFolderPens;
