// The run folder as the game finds it: every script and fixed-name file the game opens, every
// file those scripts name (through the game's path resolver), and every model through the
// engine's loaders with the frames the game's ranges reach.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "DataSet.h"
#include "RunFolder.h"
#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVScene.h"
#include "platform/Files.h"

namespace fs = std::filesystem;
using dataset::Kind;
using dataset::Named;
using dataset::Script;

namespace dataset {
// Test names and messages show the script's path.
void PrintTo(const Script& script, std::ostream* out) { *out << script.path; }
}  // namespace dataset

namespace {

class GameScript : public ::testing::TestWithParam<Script> {
protected:
    void SetUp() override
    {
        const std::string run = runFolder();
        ASSERT_TRUE(fs::is_directory(run)) << "no run folder at " << run;
        saved_ = fs::current_path();
        fs::current_path(run);
    }
    void TearDown() override
    {
        if (!saved_.empty())
            fs::current_path(saved_);
    }

    // A model as the game loads it; actors must reach the highest frame their ranges name.
    void checkModel(const Named& n)
    {
        if (n.kind == Kind::Mesh) {
            EXPECT_TRUE(scene_.CreateMesh()->LoadTVM(n.path, true, true)) << n.path << " (" << n.where << ")";
            return;
        }
        CTVActor* actor = scene_.CreateActor();
        if (!actor->LoadTVA(n.path, true, true)) {
            ADD_FAILURE() << n.path << " does not load as an actor (" << n.where << ")";
            return;
        }
        EXPECT_EQ(actor->GetAnimationCount(), 1) << n.path << ": ranges are added only to a single timeline";
        EXPECT_GE(actor->GetAnimationLength(0), n.lastFrame) << n.path << " (" << n.where << ")";
    }

private:
    fs::path saved_;
    CTVScene scene_;
};

TEST_P(GameScript, EveryFileItNamesIsInTheRunFolder)
{
    const Script& root = GetParam();
    if (!platform::fileExists(root.path))
        GTEST_SKIP() << root.path << " is not in the run folder yet";

    // The script, then the scripts it names, breadth first; each file is checked once.
    std::deque<Script> scripts{root};
    std::set<std::string> seen;
    while (!scripts.empty()) {
        const Script script = scripts.front();
        scripts.pop_front();
        std::vector<Named> named;
        std::vector<std::string> problems;
        ASSERT_TRUE(dataset::readScript(script, named, problems)) << script.path << " cannot be read";
        for (const std::string& p : problems)
            ADD_FAILURE() << p;
        for (const Named& n : named) {
            if (!seen.insert(n.path + "#" + std::to_string(n.lastFrame)).second)
                continue;
            if (!platform::fileExists(n.path)) {
                ADD_FAILURE() << n.path << " is missing (" << n.where << ")";
                continue;
            }
            if (n.kind == Kind::Script)
                scripts.push_back({n.path, n.reader});
            else if (n.kind != Kind::File)
                checkModel(n);
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Script>& info)
{
    std::string name;
    for (const char c : info.param.path)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(RunFolder, GameScript, ::testing::ValuesIn(dataset::gameScripts()), caseName);

// A box shows what it holds through its own model, so no two pens may share one, raw or processed.
TEST(RunFolderPens, EveryPenNamesBoxModelsOfItsOwn)
{
    const std::string run = runFolder();
    ASSERT_TRUE(fs::is_directory(run)) << "no run folder at " << run;
    const fs::path saved = fs::current_path();
    fs::current_path(run);
    // Pen model, five scripts, the raw palette, the raw box, the processed palette and its box.
    constexpr std::size_t kRawBox = 7, kProcessedBox = 9;
    std::set<std::string> rawBoxes, processedBoxes;
    int pens = 0;
    for (const Script& script : dataset::gameScripts()) {
        if (script.reader != dataset::Reader::Pen)
            continue;
        std::vector<Named> named;
        std::vector<std::string> problems;
        ASSERT_TRUE(dataset::readScript(script, named, problems)) << script.path;
        ASSERT_GT(named.size(), kProcessedBox) << script.path;
        EXPECT_EQ(named[kRawBox].kind, Kind::Actor) << script.path;
        EXPECT_EQ(named[kProcessedBox].kind, Kind::Actor) << script.path;
        rawBoxes.insert(named[kRawBox].path);
        processedBoxes.insert(named[kProcessedBox].path);
        ++pens;
    }
    fs::current_path(saved);
    EXPECT_EQ(pens, 9);
    EXPECT_EQ(rawBoxes.size(), 9u);
    EXPECT_EQ(processedBoxes.size(), 9u);
}

}  // namespace
