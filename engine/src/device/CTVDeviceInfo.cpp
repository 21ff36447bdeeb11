#include "engine/CTVDeviceInfo.h"

bool CTVDeviceInfo::IsMultiSampleSupported(int, bool) const
{
    return false;
}

int CTVDeviceInfo::GetDisplayModeCount() const
{
    return 0;
}

TV_MODEFORMAT CTVDeviceInfo::GetDisplayMode(int) const
{
    return {};
}
