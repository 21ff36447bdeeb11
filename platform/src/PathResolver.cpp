/*
 * Rebuilds a path one component at a time, looking into a folder's entries only when a component
 * is missing as written. Each match becomes part of the folder searched next, so
 * "Data\Maps\new.map" with data/maps on disk gives "data/maps/new.map". Every call looks at the
 * disk afresh.
 */
#include "platform/PathResolver.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path)
{
    std::error_code ec;
    // The link itself is examined, so a link to a missing target still counts as existing.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // tolower needs values in unsigned char range, hence the parameter types.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        if (equalsIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

std::vector<std::string_view> splitComponents(std::string_view path)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = std::min(path.find('/', start), path.size());
        // Empty parts are skipped: "a//b/" gives "a" and "b".
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::string resolvePath(std::string_view path)
{
    std::string slashed(path);
    std::ranges::replace(slashed, '\\', '/');

    std::string result = slashed.starts_with('/') ? "/" : "";
    bool matching = true;
    for (std::string_view part : splitComponents(slashed)) {
        // Kept before the slash is added; empty stands for the current folder.
        const std::string folder = result;
        if (!result.empty() && !result.ends_with('/'))
            result += '/';
        const std::string asWritten = result + std::string(part);
        // Folder listings leave out "." and "..", so these are not searched for.
        if (matching && !exists(asWritten) && part != "." && part != "..") {
            const std::optional<std::string> found = findIgnoringCase(folder, part);
            if (found) {
                result += *found;
                continue;
            }
            // Nothing can be matched below a missing component, so the rest is appended unchecked.
            matching = false;
        }
        result = asWritten;
    }
    // Splitting lost the final slash; it is put back here.
    if (slashed.ends_with('/') && !result.ends_with('/'))
        result += '/';
    return result;
}

}  // namespace platform
