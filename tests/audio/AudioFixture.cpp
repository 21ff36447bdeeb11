/*
 * Makes a WAV tone in memory and writes it to the temporary folder under the given name.
 */
#include "AudioFixture.h"

#include "WavTone.h"

std::string AudioFixture::writeTone(const std::string& name, double seconds) const
{
    return write(name, fixture::wavTone(seconds, 8000, 0.1));
}
