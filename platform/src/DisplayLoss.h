#pragma once

namespace platform {

// Makes a lost connection to the X display end the process at once, with one line on
// stderr and exit status 1, instead of through exit().
void endOnDisplayLoss();

} // namespace platform
