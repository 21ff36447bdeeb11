/*
 * Writes text files after creating their folders, reporting file system errors as false.
 */
#include "Files.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace art {

bool makeParentDirs(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent to create, so ec stays clear and the result is true.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return !ec;
}

bool writeText(const std::string& path, const std::string& text)
{
    if (!makeParentDirs(path))
        return false;
    // Binary mode stops Windows from turning LF into CRLF.
    const std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f)
        return false;
    return std::fwrite(text.data(), 1, text.size(), f.get()) == text.size();
}

} // namespace art
