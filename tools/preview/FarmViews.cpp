/*
 * Loads the default save, changes it in memory, then builds the farm and scenery in one scene and
 * plays them briefly before taking pictures. Each pen is selected, framed by the camera and
 * grabbed in turn; the grabs are written singly and again as one sheet, and a last grab takes in
 * all the pens. The cards, effects and 2D layer here stand in for those of a running game and must
 * outlive the farm that uses them.
 */
#include "FarmViews.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "FrameGrab.h"
#include "FullSave.h"
#include "Image.h"
#include "engine/CTVCamera.h"
#include "engine/CTVEngine.h"
#include "engine/CTVScene.h"
#include "engine/CTVTextureManager.h"
#include "framework/ScrambleKey.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TScreen2D.h"
#include "game/common/CropType.h"
#include "game/common/EffectPlayer.h"
#include "game/common/OrderCards.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/World.h"

namespace fs = std::filesystem;
using kelc::file::TCfgFile;

namespace preview {

namespace {

class SilentEffects : public game::EffectPlayer {
public:
    void playEffect(int, int) override {}
};

// The farm is built with a card board to report to; this one drops every update and answers as an
// empty board would.
class NoCards : public game::OrderCards {
public:
    void addOrderCard(const game::Order&) override {}
    int findOrderCard(int) const override { return -1; }
    void completeOrderCard(int, int) override {}
    int visibleCardCount() const override { return 0; }
    void setCardTimePercent(int, float) override {}
    void addCardElapsedTime(int, int) override {}
    void setCardProductsCollected(int, int) override {}
    void setCropIndicator(game::CropType, float) override {}
    void setBoarFlag(game::CropType, bool) override {}
};

// The camera's rotation from camera.dat; without it, none (the caller aims at the pen).
bool cameraRotation(TV_3DVECTOR& rotation)
{
    TCfgFile file;
    if (!TCfgFile::loadFile("data\\scripts\\camera.dat", file, false, "") || file.sections.empty())
        return false;
    kelc::file::SectionCursor in(file.sections[0]);
    // The values are read by position: the first three of the section are passed over and the next
    // three are the rotation. On failure the caller's vector is left untouched.
    in.skip(3);
    rotation.x = in.nextFloat();
    rotation.y = in.nextFloat();
    rotation.z = in.nextFloat();
    return true;
}

void lookAt(const TV_3DVECTOR& eye, const TV_3DVECTOR& target)
{
    const float dx = target.x - eye.x, dy = target.y - eye.y, dz = target.z - eye.z;
    CTVCamera camera;
    camera.SetPosition(eye);
    // Pitch is positive when looking down and yaw is 0 along +Z. An eye 120 above and 110 behind
    // its target gets a pitch of atan2(120, 110), about 0.83 radians, and no yaw. The view has to
    // outlast this local camera object, because the frame is drawn after the return.
    camera.SetRotation(std::atan2(-dy, std::sqrt(dx * dx + dz * dz)), std::atan2(dx, dz), 0);
}

// The 2D layer that product sprites take their textures from, for the lifetime of the views.
class Screen2D {
public:
    Screen2D()
    {
        screen_.textureManager = std::make_unique<CTVTextureManager>();
        screen_.setActualResolution(1920, 1200);
        // The global pointer refers to a member of this object, hence no copying, and the
        // destructor clears it so that it never dangles.
        kelc::tv3du::TScreen2D::instance = &screen_;
    }
    ~Screen2D() { kelc::tv3du::TScreen2D::instance = nullptr; }
    Screen2D(const Screen2D&) = delete;
    Screen2D& operator=(const Screen2D&) = delete;

private:
    kelc::tv3du::TScreen2D screen_;
};

// Plays the farm for a few seconds so that animals walk and plants grow.
void play(CTVEngine& engine, CTVScene& scene, game::Farm& farm)
{
    for (int i = 0; i < 60; ++i) {
        farm.update(0.1f, 100);
        engine.BeginFrame(false);
        scene.RenderAll(true, true);
        engine.PresentFrame();
    }
}

}  // namespace

bool renderFarmViews(CTVEngine& engine, const std::string& outFolder)
{
    TCfgFile save;
    if (!TCfgFile::loadFile("Data\\Scripts\\Default.dat", save, false, kelc::file::scrambleKey())) {
        std::fprintf(stderr, "Default.dat does not load\n");
        return false;
    }
    // Has to precede farm.load, which reads the changed save.
    makeEverythingAvailable(save);
    // Declared before the scene and the farm so that it is destroyed after them.
    const Screen2D screen;
    CTVScene scene;
    scene.SetTextureFilter(1);
    NoCards cards;
    SilentEffects effects;
    game::Farm farm(&scene, &cards);
    game::World world(&scene);
    // The scenery is not tried once the farm has failed; unload runs in either case.
    if (!farm.load(save, &effects) || !world.load()) {
        std::fprintf(stderr, "the farm or the scenery does not load (see debug.txt)\n");
        farm.unload();
        return false;
    }
    // Bought before the farm is played, so that the plants have those steps to grow in.
    for (game::Crop* crop : farm.crops)
        crop->buySeedlings();
    play(engine, scene, farm);

    TV_3DVECTOR rotation;
    const bool fixedRotation = cameraRotation(rotation);
    std::vector<Image> pens;
    for (int c = 0; c < game::kCropCount; ++c) {
        game::Crop& crop = *farm.crops[c];
        farm.selectCrop(c);
        if (fixedRotation) {
            CTVCamera camera;
            camera.SetPosition(crop.getCameraTarget());
            camera.SetRotation(rotation);
        } else {
            // The eye is the same as with a fixed rotation; only the direction is worked out, from
            // the eye to the pen.
            lookAt(crop.getCameraTarget(), crop.getPosition());
        }
        pens.push_back(grabFrame(engine, scene));
        writePng((fs::path(outFolder) / (std::string("Farm pen ") + game::cropNames[c] + ".png")).string(), pens.back());
    }
    // The first grab sets the cell size for the whole sheet, which has room for nine pens.
    const int w = pens[0].width, h = pens[0].height;
    Image sheet(w * 3, h * 3, 0xFF000000);
    for (size_t i = 0; i < pens.size(); ++i) {
        // Pens fill the sheet row by row. With 640 by 400 frames, pen 5 goes to column 2, row 1,
        // at (1280, 400). The outline follows the picture so that it stays on top.
        sheet.blend(pens[i], static_cast<int>(i % 3) * w, static_cast<int>(i / 3) * h);
        sheet.outline(static_cast<int>(i % 3) * w, static_cast<int>(i / 3) * h, w, h, 0xFF404040);
    }
    writePng((fs::path(outFolder) / "Farm pens.png").string(), sheet);

    // Everything shown, from high above the middle of the pens, looking along +Z.
    TV_3DVECTOR centre;
    for (game::Crop* crop : farm.crops) {
        crop->setSelected(true);
        const TV_3DVECTOR p = crop->getPosition();
        // Adding each pen's share builds up the mean position, kept at ground height 0.
        centre = {centre.x + p.x / game::kCropCount, 0, centre.z + p.z / game::kCropCount};
    }
    lookAt({centre.x, 120, centre.z - 110}, centre);
    writePng((fs::path(outFolder) / "Farm overview.png").string(), grabFrame(engine, scene));
    std::printf("farm views: %s\n", fixedRotation ? "camera.dat rotation" : "aimed at each pen (no camera.dat)");
    farm.unload();
    return true;
}

}  // namespace preview
