/*
 * Builds the path from the environment, falling back to the password entry's home and then to the
 * current folder.
 */
#include "platform/DataFolder.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

std::string nonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeFolder()
{
    std::string home = nonEmptyEnv("HOME");
    if (!home.empty())
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : ".";
}

}  // namespace

std::string dataFolder()
{
    std::string base = nonEmptyEnv("XDG_DATA_HOME");
    if (base.empty())
        base = homeFolder() + "/.local/share";
    // XDG_DATA_HOME may end in '/' already: /data and /data/ both give /data/Tarrow/Glenrow/.
    if (!base.ends_with('/'))
        base += '/';
    return base + "Tarrow/Glenrow/";
}

}  // namespace platform
