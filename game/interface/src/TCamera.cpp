/*
 * Moves the engine camera by flights along a path and by panning within a circle. moveTo clears
 * idle and a zoom clears arrived; update treats either as a flight in progress and sets both again
 * when the path ends. It then takes the end point as the new startPosition, the centre for later
 * pans and zooms. load must have created the camera first, since the other calls return early
 * without one.
 */
#include "game/interface/TCamera.h"

#include <cmath>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ScriptVectors.h"

namespace game {
namespace {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

constexpr const char* kCameraScript = "data\\scripts\\camera.dat";
constexpr std::size_t kCameraValues = 11;
constexpr int kPathNodes = 3;

} // namespace

bool TCamera::load()
{
    TCfgFile script;
    const bool read = TCfgFile::loadFile(kCameraScript, script, false, "");
    const kelc::file::Section* section = read ? script.getSection(0) : nullptr;
    // Without all eleven values the camera could not move or stop; treat it as unreadable.
    if (section == nullptr || section->entries.size() < kCameraValues) {
        TLog::getInstance()->write("TCamera: load(): Loading camera info file \"%s\" FAILED", kCameraScript);
        return false;
    }
    if (!camera)
        camera = std::make_unique<CTVCamera>();
    // startPath only moves nodes, so the three are added once here and a second load reuses them.
    if (!path) {
        path = std::make_unique<CTVPath>();
        for (int i = 0; i < kPathNodes; ++i)
            path->AddNode(0.0f, 0.0f, 0.0f);
    }

    // The reads follow the script's order and use up the eleven values: two vectors of three, four
    // floats and a count.
    SectionCursor in(*section);
    startPosition = nextVector(in);
    camera->SetPosition(startPosition);
    camera->SetRotation(nextVector(in));
    panRadius = in.nextFloat();
    flightSpeed = in.nextFloat();
    zoomSpeed = in.nextFloat();
    zoomStep = in.nextFloat();
    zoomLevelCount = in.nextInt();
    refresh();

    TLog::getInstance()->write("TCamera: load(): Loading camera info SUCCEED\n");
    return true;
}

// Can replace a zoom in progress, because only idle is tested, but not another moveTo.
void TCamera::moveTo(const TV_3DVECTOR& target)
{
    if (!idle || !camera)
        return;
    zoomLevel = 0;
    startPath(target, flightSpeed);
    idle = false;
}

void TCamera::update()
{
    if (!camera)
        return;
    const bool moving = !(idle && arrived);
    if (moving && static_cast<int>(camera->GetPathPosition()) >= path->GetNodeCount()) {
        camera->SetPathPosition(0.0f);
        camera->SetPath(nullptr, true);
        idle = true;
        arrived = true;
        startPosition = camera->GetPosition();
    }
    refresh();
}

// The height comes from the last refresh, so a tilted camera still pans level. A step beyond
// panRadius is undone whole: with a radius of 50, offsets of 30 and 40 pass, 30 and 41 do not.
void TCamera::pan(float forward, float up, float right)
{
    if (!camera)
        return;
    previousPosition = camera->GetPosition();
    camera->MoveRelative(forward, up, right, true);
    const TV_3DVECTOR moved = camera->GetPosition();
    camera->SetPosition(moved.x, position.y, moved.z);
    const float distance = std::hypot(moved.x - startPosition.x, moved.z - startPosition.z);
    if (distance > panRadius)
        camera->SetPosition(previousPosition);
    refresh();
}

// Flies back over startPosition, which also undoes any pan. With a zoomLevelCount of 2, a third
// call in a row does nothing.
void TCamera::zoomOut()
{
    if (!camera || !idle || !arrived || zoomLevel >= zoomLevelCount)
        return;
    const TV_3DVECTOR current = camera->GetPosition();
    startPath({startPosition.x, current.y + zoomStep, startPosition.z}, zoomSpeed);
    ++zoomLevel;
    arrived = false;
}

void TCamera::zoomIn()
{
    if (!camera || !idle || !arrived || zoomLevel <= 0)
        return;
    const TV_3DVECTOR current = camera->GetPosition();
    startPath({startPosition.x, current.y - zoomStep, startPosition.z}, zoomSpeed);
    --zoomLevel;
    arrived = false;
}

// Starting at the camera's present position avoids a jump. update ends the flight once the path
// position reaches the node count, three.
void TCamera::startPath(const TV_3DVECTOR& target, float speed)
{
    path->MoveNode(0, camera->GetPosition());
    path->MoveNode(1, target);
    path->MoveNode(2, target);
    camera->SetPath(path.get(), false);
    camera->FollowPath(speed, 1.0f, true);
    path->SetClosed(false);
}

void TCamera::refresh()
{
    position = camera->GetPosition();
    rotation = camera->GetRotation();
}

} // namespace game
