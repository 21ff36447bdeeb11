#include "framework/TLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kelc::tv3du::TLog;

TEST(LogTest, WritesFlushedLinesToDebugTxtInTheWorkingDirectory)
{
    TempFolder dir;
    const auto previous = std::filesystem::current_path();
    dir.write("debug.txt", "from an earlier run\n");
    std::filesystem::current_path(dir.path());

    EXPECT_EQ(TLog::instance, nullptr);
    TLog* log = TLog::getInstance();
    EXPECT_EQ(TLog::instance, log);
    EXPECT_EQ(TLog::getInstance(), log);
    log->write("<TWindow: setVideoMode()> %dx%dx%d>", 800, 600, 32);
    // Flushed: readable while the stream is still open.
    EXPECT_EQ(dir.read("debug.txt"), "<TWindow: setVideoMode()> 800x600x32>\n");
    log->write("TText: Can't open font file: %s", "Data\\Fonts\\Menu.fnt");
    EXPECT_EQ(dir.read("debug.txt"),
              "<TWindow: setVideoMode()> 800x600x32>\nTText: Can't open font file: "
              "Data\\Fonts\\Menu.fnt\n");

    std::filesystem::current_path(previous);
}

}  // namespace
