#include "framework/TLog.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kelc::tv3du::TLog;

// One test: the log opens once per process.
TEST(LogTest, WritesFlushedLinesToDebugTxtInTheWorkingDirectory)
{
    TempFolder dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());

    EXPECT_EQ(TLog::instance, nullptr);
    TLog* log = TLog::getInstance();
    EXPECT_EQ(TLog::instance, log);
    EXPECT_EQ(TLog::getInstance(), log);

    // While the file cannot be opened, lines are lost and each write tries again.
    std::filesystem::create_directory(dir / "debug.txt");
    log->write("lost %d", 1);
    std::filesystem::remove(dir / "debug.txt");
    dir.write("debug.txt", "from an earlier run\n");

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
