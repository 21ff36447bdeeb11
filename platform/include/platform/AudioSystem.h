#pragma once

#include <string>

namespace platform {

// The system side of audio output, for the audio layer, which only talks to the mixer.

// Starts the audio subsystem; false on failure (audioError says why). Each successful start
// is matched by one stopAudioSubsystem.
bool startAudioSubsystem();
void stopAudioSubsystem();

// Makes the next start use the named driver whatever the environment asks for, until
// clearAudioDriverOverride.
void overrideAudioDriver(const char* driver);
void clearAudioDriverOverride();

// The last error reported by the audio subsystem or the mixer.
std::string audioError();

// One line to the system log.
void logLine(const std::string& line);

} // namespace platform
