#pragma once

// A folder laid out like the run folder, with the game's own pen scripts and small generated
// models, pictures of the right kind, and a scene to load pens into. Headless.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/CTVScene.h"
#include "framework/TCfgFile.h"
#include "game/common/EffectPlayer.h"
#include "game/simulation/Crop.h"

class TempFolder;

namespace pens {

// Records the effects played.
class EffectLog : public game::EffectPlayer {
public:
    void playEffect(int group, int entry) override { played.emplace_back(group, entry); }
    int count(int group, int entry) const;
    std::vector<std::pair<int, int>> played;
};

// The save section of one pen, as the game writes it for a new game.
struct PenSave {
    std::string available = "yes";
    int palettes = 1;
    std::string processing = "no";
    std::string production = "no";
    std::string resource = "no";
    std::string body;  // field, magazine, machine and boar parts; empty gives those of a new pen
    std::string text(const std::string& name) const;
};

class PenWorld {
public:
    // sourceDir: the repository, whose data/Data/Scripts/Pens scripts are copied.
    explicit PenWorld(const std::string& sourceDir);
    // Works in an existing run folder as it stands (nothing copied, written or removed).
    struct RunFolder {
        std::string path;
    };
    explicit PenWorld(const RunFolder& run);
    ~PenWorld();
    PenWorld(const PenWorld&) = delete;
    PenWorld& operator=(const PenWorld&) = delete;

    // A pen of that crop loaded from the scripts and from the save text (one or more sections).
    std::unique_ptr<game::Crop> load(int crop, const std::string& saveText, bool* loaded = nullptr);
    std::unique_ptr<game::Crop> load(int crop, const PenSave& save = PenSave(), bool* loaded = nullptr);

    // One frame: the pen's update, then the engine tick that moves animations and paths.
    void step(game::Crop& crop, int ms);
    void run(game::Crop& crop, int totalMs, int frameMs = 50);
    // A new, empty scene; pens loaded into the old one must be gone.
    void resetScene();
    // The engine tick alone.
    void tick(int ms);
    // Points the camera at the pen from its camera target at camera.dat's angles, as a flight does.
    void lookAt(const game::Crop& crop);

    const std::string& folder() const { return folder_; }
    CTVScene& scene() { return *scene_; }
    EffectLog effects;

    static std::string sourceDirFromEnvironment();

private:
    void writeModels();
    void enter();
    std::unique_ptr<TempFolder> ownedFolder_;  // null when working in an existing folder
    std::string folder_;
    std::string previousDir_;
    std::unique_ptr<CTVScene> scene_;
    bool ownsScreen_ = false;
};

}  // namespace pens
