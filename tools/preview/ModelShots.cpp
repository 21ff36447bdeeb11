/*
 * Draws each .tvm mesh and .tva actor found under Data/Models alone in a scene of its own, and
 * gathers the pictures into sheets with one row per model. Files are grouped by folder and sorted
 * before drawing, so the same set of files gives the same rows and sheet names. The camera
 * distance follows from the model's bounding box, which lets small and large models fill their
 * cells alike. A model that does not load is counted and takes no row.
 */
#include "ModelShots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "FrameGrab.h"
#include "Image.h"
#include "engine/CTVActor.h"
#include "engine/CTVCamera.h"
#include "engine/CTVEngine.h"
#include "engine/CTVMesh.h"
#include "engine/CTVScene.h"
#include "engine/CTVViewport.h"

namespace fs = std::filesystem;

namespace preview {

namespace {

constexpr int kViews = 3;
constexpr size_t kRowsPerSheet = 4;
constexpr float kElevation = 0.45f;  // radians above the horizon
constexpr float kHalfFov = 0.5236f;   // half the vertical field of view
constexpr TV_COLOR kSky = 0xFF9CC3DE;
// The play camera looks along +Z, so the player sees models from their -Z side.
constexpr float kGameSide = 3.14159f - 0.4f;

struct Box {
    TV_3DVECTOR min, max;
};

// Places the camera on a circle around the box at angle `around` from +Z, looking at its centre
// from far enough that the whole box fits the 60 degree view.
void aimCamera(const Box& box, float around)
{
    const TV_3DVECTOR c{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2};
    const float dx = box.max.x - box.min.x, dy = box.max.y - box.min.y, dz = box.max.z - box.min.z;
    // The lower limit keeps the eye away from the centre when the box has no size, since a zero
    // distance would leave no direction to look in.
    const float radius = std::max(0.05f, std::sqrt(dx * dx + dy * dy + dz * dz) / 2);
    // A sphere just fits the view at radius / sin(half angle), and 1.15 adds a margin. A box of 2
    // x 2 x 1 has diagonal 3 and radius 1.5, so the distance is 1.15 * 1.5 / 0.5 = 3.45.
    const float distance = 1.15f * radius / std::sin(kHalfFov);
    // The horizontal share of the distance; the sine in the eye's height is the vertical share.
    const float flat = distance * std::cos(kElevation);
    const TV_3DVECTOR eye{c.x + flat * std::sin(around), c.y + distance * std::sin(kElevation),
                          c.z + flat * std::cos(around)};
    CTVCamera camera;
    camera.SetPosition(eye);
    // Positive yaw turns +Z towards +X; positive pitch looks down.
    camera.SetRotation(kElevation, std::atan2(c.x - eye.x, c.z - eye.z), 0);
}

// One row of views of the model, or an empty list when it does not load.
std::vector<Image> views(CTVEngine& engine, const fs::path& file)
{
    // A new scene for each file keeps other models out of the picture. The returned images hold
    // their own pixels and outlive it.
    CTVScene scene;
    scene.SetTextureFilter(1);
    std::vector<Image> out;
    Box box;
    if (file.extension() == ".tvm") {
        CTVMesh* mesh = scene.CreateMesh();
        if (!mesh->LoadTVM(file.string(), true, true))
            return out;
        mesh->GetBoundingBox(&box.min, &box.max);
        // The mesh keeps its pose and the camera moves. The list has to hold kViews angles to fill
        // a sheet row; further ones would be clipped.
        for (const float around : {0.6f, -0.6f, kGameSide}) {
            aimCamera(box, around);
            out.push_back(grabFrame(engine, scene));
        }
        return out;
    }
    CTVActor* actor = scene.CreateActor();
    if (!actor->LoadTVA(file.string(), true, true))
        return out;
    actor->GetBoundingBox(&box.min, &box.max);
    const float length = actor->GetAnimationLength(0);
    // Aimed once, so an actor's three pictures differ only in pose.
    aimCamera(box, kGameSide);
    for (int v = 0; v < kViews; ++v) {
        // Dividing by kViews - 1 reaches both ends: a length of 40 gives frames 0, 20 and 40.
        // kViews must therefore be at least 2.
        actor->SetAnimationFrame(length * static_cast<float>(v) / (kViews - 1));
        out.push_back(grabFrame(engine, scene));
    }
    return out;
}

// Folder "Trees/Small" with part 0 becomes "Models Trees Small 1.png". Slashes turn into spaces so
// that the name stays a single file in the output folder.
std::string sheetName(const fs::path& folder, size_t part)
{
    std::string name = folder.generic_string();
    std::replace(name.begin(), name.end(), '/', ' ');
    return "Models " + name + " " + std::to_string(part + 1) + ".png";
}

void writeSheet(const std::vector<std::vector<Image>>& rows, const std::string& path)
{
    // Needs at least one row with one image. The caller ensures it by removing the rows of failed
    // models and making no empty parts.
    const int w = rows[0][0].width, h = rows[0][0].height;
    Image sheet(w * kViews, h * static_cast<int>(rows.size()), 0xFF000000);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t v = 0; v < rows[r].size(); ++v) {
            sheet.blend(rows[r][v], static_cast<int>(v) * w, static_cast<int>(r) * h);
            sheet.outline(static_cast<int>(v) * w, static_cast<int>(r) * h, w, h, 0xFF404040);
        }
    writePng(path, sheet);
}

}  // namespace

int renderModelSheets(CTVEngine& engine, const std::string& outFolder)
{
    CTVViewport().SetBackgroundColor(kSky);
    std::map<fs::path, std::vector<fs::path>> folders;
    for (const auto& entry : fs::recursive_directory_iterator("Data/Models")) {
        const fs::path ext = entry.path().extension();
        // The extension is compared in its exact case. The key is the folder relative to
        // Data/Models, which is "." for files lying directly in it.
        if (entry.is_regular_file() && (ext == ".tvm" || ext == ".tva"))
            folders[entry.path().parent_path().lexically_relative("Data/Models")].push_back(entry.path());
    }
    int failed = 0;
    for (auto& [folder, files] : folders) {
        std::sort(files.begin(), files.end());
        std::vector<std::vector<Image>> rows;
        for (const fs::path& file : files) {
            rows.push_back(views(engine, file));
            if (rows.back().empty()) {
                std::fprintf(stderr, "%s does not load\n", file.c_str());
                ++failed;
                rows.pop_back();
            } else {
                // The row counts through the whole folder, not one sheet: row 5 is the second row
                // of sheet 2.
                std::printf("%s: row %zu\n", file.c_str(), rows.size() - 1);
            }
        }
        // Ten rows make sheets of 4, 4 and 2, numbered from first / kRowsPerSheet.
        for (size_t first = 0; first < rows.size(); first += kRowsPerSheet) {
            const size_t count = std::min(kRowsPerSheet, rows.size() - first);
            const std::vector<std::vector<Image>> part(rows.begin() + first, rows.begin() + first + count);
            writeSheet(part, (fs::path(outFolder) / sheetName(folder, first / kRowsPerSheet)).string());
        }
    }
    return failed;
}

}  // namespace preview
