#pragma once

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/TLog.h"

// The debug log as tests read it: "debug.txt" in the working directory.
namespace debuglog {

// Closes and removes the log, so that its next line starts a fresh "debug.txt" in the working
// directory and a step that writes none leaves it empty.
inline void restart()
{
    delete kelc::tv3du::TLog::instance;
    kelc::tv3du::TLog::instance = nullptr;
    std::remove("debug.txt");
}

inline std::string text()
{
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace debuglog
