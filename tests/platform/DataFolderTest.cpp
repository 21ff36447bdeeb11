/*
 * Checks which folder is derived from XDG_DATA_HOME and HOME, with each variable set for one scope
 * and then put back.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or unsets a variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied because a later setenv may invalidate the pointer from getenv.
        // No value means the variable was unset, and the destructor unsets it again.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolderTest, FollowsXdgDataHomeThenHome)
{
    // A trailing slash isn't doubled, and an empty variable counts as unset.
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/xdg", "/xdg/Tarrow/Glenrow/"},
        {"/xdg/", "/xdg/Tarrow/Glenrow/"},
        {"", "/home/anna/.local/share/Tarrow/Glenrow/"},
        {nullptr, "/home/anna/.local/share/Tarrow/Glenrow/"},
    };
    const ScopedEnv home("HOME", "/home/anna");
    for (const auto& c : cases) {
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::dataFolder(), c.expected) << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
