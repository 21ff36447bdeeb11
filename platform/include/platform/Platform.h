#pragma once

namespace platform {

// Starts SDL's video, timer and event services; safe to call more than once.
// Must run before any window, display query or message pump.
bool initialize();

// Stops every SDL service started by initialize().
void shutdown();

} // namespace platform
