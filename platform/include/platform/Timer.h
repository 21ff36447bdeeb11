#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since start-up as a wrapping 32-bit counter: differences are taken unsigned.
std::uint32_t timeGetTime();

} // namespace platform
