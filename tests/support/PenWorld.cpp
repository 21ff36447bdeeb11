/*
 * Gives tests a headless world in which game pens can be loaded and stepped. A constructor fills a
 * temporary folder with copied scripts and generated box models, or takes an existing folder;
 * enter() then makes it the working directory and prepares the shared TScreen2D and an empty
 * scene. load() turns a save text into a pen, and step() and run() advance pen and scene together.
 * The working directory and the screen belong to the whole process, so worlds that overlap must
 * end in reverse order. Pens are built on a raw pointer to the scene and should be gone before
 * their world.
 */
#include "PenWorld.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GlbBuilder.h"
#include "TempFolder.h"
#include "TgaPicture.h"
#include "engine/CTVCamera.h"
#include "engine/CTVMathLibrary.h"
#include "engine/CTVTextureManager.h"
#include "engine/testing/SceneProbe.h"
#include "framework/TScreen2D.h"
#include "game/common/CropType.h"
#include "game/interface/TCamera.h"

namespace pens {

namespace fs = std::filesystem;

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// A box from (-w/2, 0, -d/2) to (w/2, h, d/2); an actor when frames > 0, whose animation 0
// lifts it a little over that many frames at 30 frames per second.
std::string boxModel(float w, float h, float d, int frames)
{
    fixture::GlbBuilder glb;
    const float x = w / 2;
    const float z = d / 2;
    // Corners 0 to 3 are the bottom at y = 0, and 4 to 7 lie above them in the same order.
    const int positions = glb.addFloats({-x, 0, -z, x, 0, -z, x, 0, z, -x, 0, z,
                                         -x, h, -z, x, h, -z, x, h, z, -x, h, z}, "VEC3", 3, true);
    const int uvs = glb.addFloats({0, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1}, "VEC2", 2);
    // Two triangles per face: bottom, top, then the four sides.
    const int indices = glb.addIndices({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                        1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7});
    std::string body = "\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],\"meshes\":[{\"primitives\":[{"
                       "\"attributes\":{\"POSITION\":" + std::to_string(positions) +
                       ",\"TEXCOORD_0\":" + std::to_string(uvs) + "},\"indices\":" + std::to_string(indices) +
                       "}]}]";
    if (frames > 0) {
        // Two keys, at zero and at frames / 30 seconds, so 90 frames last 3 seconds. Key times
        // need bounds in glTF, hence the last argument.
        const int times = glb.addFloats({0.0f, static_cast<float>(frames) / 30.0f}, "SCALAR", 1, true);
        const int lift = glb.addFloats({0, 0, 0, 0, 0.1f, 0}, "VEC3", 3);
        body += ",\"animations\":[{\"samplers\":[{\"input\":" + std::to_string(times) +
                ",\"output\":" + std::to_string(lift) + ",\"interpolation\":\"LINEAR\"}],"
                "\"channels\":[{\"sampler\":0,\"target\":{\"node\":0,\"path\":\"translation\"}}]}]";
    }
    return glb.build(body);
}

std::string picture(int width, int height)
{
    return fixture::whiteTga(width, height);
}

// Replaces an existing file. The stream is a temporary that closes at the end of its statement, so
// the file is complete on return.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Length of the seedling animation by crop index. At boxModel's 30 frames per second these are 4,
// 1.5 and 3 seconds.
int seedlingFrames(int crop)
{
    switch (crop) {
    case 2:
    case 3:
    case 6:
        return 120;
    case 5:
        return 45;
    default:
        return 90;
    }
}

}  // namespace

int EffectLog::count(int group, int entry) const
{
    return static_cast<int>(std::count(played.begin(), played.end(), std::make_pair(group, entry)));
}

std::string PenSave::text(const std::string& name) const
{
    // Keys such as "Available" recur under the one section heading, so only their order tells the
    // entries apart. Keep the sequence when changing these lines.
    std::string out = "[" + name + "]\nAvailable=" + available + "\nCargo palettes available num=" +
                      std::to_string(palettes) + "\nHas processing machine=" + processing +
                      "\nHas production increase machine=" + production + "\nHas resource reducing machine=" +
                      resource + "\n";
    // A body of the caller's own replaces everything after these header lines, including the
    // palette entries, so it has to match the palettes and processing values itself.
    if (!body.empty())
        return out + body;
    out += "Thirsty time elapsed=0\nThirsty value=0\nThirsty speed=0\nDying time elapsed=0\n"
           "Seedlings num=0\nProducts num=0\n";
    // Three palette slots are written whatever the count. With palettes = 1, the first is
    // available with four empty boxes and the other two are a bare "Available=no".
    for (int p = 0; p < 3; ++p) {
        if (p >= palettes) {
            out += "Available=no\n";
            continue;
        }
        out += "Available=yes\n";
        for (int b = 0; b < 4; ++b)
            out += "Is box empty=yes\nIs box available=yes\n";
    }
    // The machine's magazine follows the same pattern as a palette; any value other than exactly
    // "yes" gives the short form.
    if (processing == "yes") {
        out += "Available=yes\n";
        for (int b = 0; b < 4; ++b)
            out += "Is box empty=yes\nIs box available=yes\n";
    } else {
        out += "Available=no\n";
    }
    out += "Processing time elapsed=0\nAnim frame=0\nProduct type=-1\nProducts in queue=0\nProducts processed=0\n"
           "Attack time elapsed=0\nEat time elapsed=0\nIs attacking=no\nIs catched=no\nIs waiting for truck=no\n"
           "Current node=0\n";
    return out;
}

std::string PenWorld::sourceDirFromEnvironment()
{
    const char* dir = std::getenv("GLENROW_SOURCE_DIR");
    // An empty variable counts as unset. Next comes the path compiled in, if there is one, and
    // last the current directory.
    if (dir != nullptr && *dir != '\0')
        return dir;
#ifdef GLENROW_SOURCE_DIR_PATH
    return GLENROW_SOURCE_DIR_PATH;
#else
    return ".";
#endif
}

// ownedFolder_ is declared before folder_, so it is already built when its path is read here.
// Copying happens before enter() changes the directory, so a relative sourceDir still refers to
// the caller's.
PenWorld::PenWorld(const std::string& sourceDir)
    : ownedFolder_(std::make_unique<TempFolder>()), folder_(ownedFolder_->path())
{
    const fs::path scripts = fs::path(folder_) / "Data" / "Scripts" / "Pens";
    fs::create_directories(scripts);
    fs::copy(fs::path(sourceDir) / "data" / "Data" / "Scripts" / "Pens", scripts, fs::copy_options::recursive);
    fs::copy_file(fs::path(sourceDir) / "data" / "Data" / "Scripts" / "camera.dat", scripts.parent_path() / "camera.dat");
    writeModels();
    enter();
}

PenWorld::PenWorld(const RunFolder& run) : folder_(run.path)
{
    enter();
}

void PenWorld::enter()
{
    // Remembered before the change, for the destructor to go back to.
    previousDir_ = fs::current_path().string();
    fs::current_path(folder_);
    using kelc::tv3du::TScreen2D;
    // An existing screen is shared and left alone at the end; only one made here is marked for
    // destruction. The managers below are likewise added only where absent.
    if (TScreen2D::instance == nullptr) {
        TScreen2D::instance = new TScreen2D();
        ownsScreen_ = true;
    }
    // The parts of the 2D layer that the pens reach without a window.
    if (!TScreen2D::instance->textureManager)
        TScreen2D::instance->textureManager = std::make_unique<CTVTextureManager>();
    if (!TScreen2D::instance->mathLibrary)
        TScreen2D::instance->mathLibrary = std::make_unique<CTVMathLibrary>();
    TScreen2D::instance->setActualResolution(kScreenWidth, kScreenHeight);
    scene_ = std::make_unique<CTVScene>();
}

PenWorld::~PenWorld()
{
    // The scene goes first, while the screen and its managers still exist.
    scene_.reset();
    if (ownsScreen_)
        kelc::tv3du::TScreen2D::destroy();
    // The members are destroyed after this body, so the process has left the temporary folder by
    // the time the TempFolder object goes.
    fs::current_path(previousDir_);
}

// Writes one set of box models per crop, then the storage, boar and product picture files shared
// by them all. The .tvm files are still models with 0 frames, the .tva files carry an animation.
void PenWorld::writeModels()
{
    const fs::path models = fs::path(folder_) / "Data" / "Models";
    for (int c = 0; c < game::kCropCount; ++c) {
        const fs::path pen = models / "Pens" / game::cropNames[c];
        writeFile(pen / "Pen.tvm", boxModel(20.0f, 0.5f, 20.0f, 0));
        writeFile(pen / "Seedling.tva", boxModel(1.0f, 1.5f, 1.0f, seedlingFrames(c)));
        writeFile(pen / "Processing.tva", boxModel(2.0f, 2.0f, 2.0f, 90));
        writeFile(pen / "Production.tva", boxModel(2.0f, 2.0f, 2.0f, 60));
        writeFile(pen / "Resource.tva", boxModel(2.0f, 2.0f, 2.0f, 60));
        writeFile(pen / "Raw box.tva", boxModel(0.5f, 0.4f, 0.5f, 30));
        writeFile(pen / "Processed box.tva", boxModel(0.5f, 0.4f, 0.5f, 30));
        // Only animal crops get a death animation.
        if (game::cropKinds[c] == game::kAnimalKind)
            writeFile(pen / "Death.tva", boxModel(1.0f, 1.0f, 1.0f, 45));
    }
    writeFile(models / "Storage" / "Raw palette.tvm", boxModel(1.2f, 1.4f, 1.2f, 0));
    writeFile(models / "Storage" / "Processed palette.tvm", boxModel(1.2f, 1.4f, 1.2f, 0));
    writeFile(models / "Boar" / "Boar.tva", boxModel(1.0f, 0.8f, 1.5f, 329));
    writeFile(models / "Boar" / "Cage.tvm", boxModel(1.6f, 1.2f, 2.0f, 0));
    writeFile(fs::path(folder_) / "Data" / "Images" / "Products.png", picture(576, 288));
}

// crop indexes the crop tables unchecked and must lie below game::kCropCount. The pen is returned
// even when loading fails, so a test that cares should pass loaded.
std::unique_ptr<game::Crop> PenWorld::load(int crop, const std::string& saveText, bool* loaded)
{
    std::unique_ptr<game::Crop> pen;
    if (game::cropKinds[crop] == game::kAnimalKind)
        pen = std::make_unique<game::AnimalCrop>(crop, game::kAnimalKind, scene_.get());
    else
        pen = std::make_unique<game::PlantCrop>(crop, game::kPlantKind, scene_.get());
    kelc::file::TCfgFile save;
    kelc::file::TCfgFile::parse(saveText, save);
    // The pen gets the address of this world's effect log, so all pens loaded here record into the
    // same list.
    const bool ok = pen->load(save, &effects);
    if (loaded != nullptr)
        *loaded = ok;
    return pen;
}

std::unique_ptr<game::Crop> PenWorld::load(int crop, const PenSave& save, bool* loaded)
{
    // The section is named after the crop.
    return load(crop, save.text(game::cropNames[crop]), loaded);
}

void PenWorld::step(game::Crop& crop, int ms)
{
    // The pen takes the same time twice, in seconds and in milliseconds: 50 becomes 0.05 and 50.
    crop.update(static_cast<float>(ms) * 0.001f, ms);
    tvscene::tickScene(*scene_, static_cast<float>(ms));
}

void PenWorld::resetScene()
{
    // The new scene is built before the old one is destroyed, so the two exist side by side for a
    // moment.
    scene_ = std::make_unique<CTVScene>();
}

void PenWorld::tick(int ms)
{
    tvscene::tickScene(*scene_, static_cast<float>(ms));
}

void PenWorld::run(game::Crop& crop, int totalMs, int frameMs)
{
    // Whole frames only, so the time is rounded up: 120 ms in frames of 50 runs three steps, 150
    // ms. frameMs must be above zero for the loop to end.
    for (int t = 0; t < totalMs; t += frameMs)
        step(crop, frameMs);
}

void PenWorld::lookAt(const game::Crop& crop)
{
    // The play camera's own load sets camera.dat's angles, which every flight keeps.
    game::TCamera play;
    // If the camera settings cannot be loaded, the move to the pen is skipped without any report.
    if (play.load())
        play.camera->SetPosition(crop.getCameraTarget());
}

}  // namespace pens
