#pragma once

// The audio layer: one output device, music streams and sound effects.
#include "audio/AudioDevice.h"
#include "audio/AudioLog.h"
#include "audio/OutputStream.h"
#include "audio/SampleSource.h"
#include "audio/SoundEffect.h"
