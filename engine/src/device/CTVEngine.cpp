#include "engine/CTVEngine.h"

#include "engine/CTVViewport.h"
#include "scene/SceneView.h"

// Device stubs: no window or GL yet.

CTVEngine::CTVEngine() = default;
CTVEngine::~CTVEngine() = default;

void CTVEngine::SetLogOptions(bool, bool, bool, bool) {}
void CTVEngine::SetLogFile(const std::string&) {}

bool CTVEngine::InitFullscreen(int width, int height, int, bool, bool, int, float,
                               platform::Window*)
{
    tvscene::setModeSize(width, height);
    return true;
}

bool CTVEngine::InitWindowed(platform::Window*, bool)
{
    return true;
}

bool CTVEngine::SwitchToFullscreen(int width, int height, int, int, platform::Window*)
{
    tvscene::setModeSize(width, height);
    return true;
}

bool CTVEngine::SwitchToWindowed()
{
    return true;
}

CTVViewport* CTVEngine::GetViewport()
{
    static CTVViewport viewport;
    return &viewport;
}

void CTVEngine::SetAngleUnits(int) {}
void CTVEngine::SetFrameTimeSmoothing(bool, int) {}
void CTVEngine::SetAntialiasing(bool, int) {}
void CTVEngine::SetVSync(bool) {}
void CTVEngine::ShowFPS(bool, int) {}
void CTVEngine::SetProfiling(bool, bool) {}
void CTVEngine::BeginFrame(bool) {}
void CTVEngine::PresentFrame() {}

float CTVEngine::GetFrameTime() const
{
    return tvscene::frameTime();
}
