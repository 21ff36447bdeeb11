#include "DisplayLoss.h"

#ifdef GLENROW_X11
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace platform {

#ifdef GLENROW_X11

namespace {

// Xlib's own handler calls exit() from inside the failing call: exit handlers and static
// destructors then free the window, the GL device and the game's objects while the frame
// that made the call still uses them. Without a display nothing can be drawn or asked, and
// a save now could write a half-updated game, so the process ends without running any of it.
int endProcess(Display*)
{
    static const char line[] = "The connection to the display was lost; the game ends.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
    _exit(1);
}

} // namespace

void endOnDisplayLoss()
{
    XSetIOErrorHandler(endProcess);
}

#else

// Built without Xlib: its default handler stays.
void endOnDisplayLoss() {}

#endif

} // namespace platform
