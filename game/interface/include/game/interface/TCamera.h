#pragma once

#include <memory>

#include "engine/CTVCamera.h"
#include "engine/CTVPath.h"
#include "engine/TVTypes.h"

namespace game {

// The camera of play: placed from "data\scripts\camera.dat", it flies to a pen, pans within a
// circle round where it last came to rest and zooms out and in by fixed height steps. Flights
// and zooms run along one three-node path that the engine moves the camera on each frame.
class TCamera {
public:
    TCamera() = default;

    // Reads camera.dat (its first section, eleven values by position) and places the camera.
    bool load();
    // Starts a flight to target; ignored while a flight runs.
    void moveTo(const TV_3DVECTOR& target);
    // Once per frame: ends a finished flight or zoom, then refreshes position and rotation.
    void update();
    // Moves along the camera's own axes at a constant height; a step that would leave the pan
    // circle is undone.
    void pan(float forward, float up, float right);
    void zoomOut();
    void zoomIn();

    std::unique_ptr<CTVCamera> camera;
    TV_3DVECTOR position;
    TV_3DVECTOR rotation;
    TV_3DVECTOR previousPosition;
    float panRadius = 0.0f;
    TV_3DVECTOR startPosition;
    std::unique_ptr<CTVPath> path;
    float flightSpeed = 0.0f;
    bool idle = true;
    float zoomSpeed = 0.0f;
    float zoomStep = 0.0f;
    int zoomLevelCount = 0;
    int zoomLevel = 0;
    bool arrived = true;

private:
    void startPath(const TV_3DVECTOR& target, float speed);
    void refresh();
};

} // namespace game
