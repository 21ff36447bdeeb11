/*
 * Holds the single engine state, built on first use, and reads the time through it.
 */
#include "scene/Globals.h"

#include <chrono>

namespace tvscene {

Globals& globals()
{
    static Globals instance;
    return instance;
}

std::uint64_t nowMs()
{
    const Globals& g = globals();
    // An installed clockMs replaces the steady clock.
    if (g.clockMs)
        return g.clockMs();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace tvscene
