/*
 * Fills a new scene node with the meshes and actors listed in a data file. load() opens the file
 * and hands its first section to read(), which walks it with one cursor: a kind word, a model, a
 * transform and, for actors, one more number for the animation. The first failure is logged and
 * ends the load with false, without removing the objects already created.
 */
#include "game/simulation/World.h"

#include <string>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ScriptFolders.h"
#include "game/common/ScriptVectors.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::tv3du::TLog;

namespace {

bool loadFailed(const std::string& model)
{
    TLog::getInstance()->write("<World: load()> Loading object \"%s\" FAILED", model.c_str());
    return false;
}

}  // namespace

bool World::load()
{
    const std::string path = std::string(scriptFolders[0]) + "World.dat";
    kelc::file::TCfgFile file;
    if (!kelc::file::TCfgFile::loadFile(path, file, false, "")) {
        TLog::getInstance()->write("<World: load()> Loading \"%s\" file FAILED", path.c_str());
        return false;
    }
    const kelc::file::Section* section = file.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<World: load()> Unable to get main section in file \"%s\"", path.c_str());
        return false;
    }
    return read(*section);
}

bool World::read(const kelc::file::Section& section)
{
    node = scene->CreateNode();
    SectionCursor in(section);
    // The end is tested only between objects, so a section without entries succeeds and leaves the
    // node empty.
    while (!in.exhausted()) {
        // Taken before next() moves on, so the error below can point at the kind word: index 4 is
        // logged as 5.
        const size_t kindEntry = in.position();
        const std::string& kind = in.next();
        if (kind == "mesh") {
            CTVMesh* mesh = scene->CreateMesh();
            mesh->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
            const std::string& model = in.next();
            if (!mesh->LoadTVM(model, true, true))
                return loadFailed(model);
            applyTransform(*mesh, nextTransform(in));
        } else if (kind == "actor") {
            CTVActor* actor = scene->CreateActor();
            actor->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, true, false);
            const std::string& model = in.next();
            if (!actor->LoadTVA(model, true, true))
                return loadFailed(model);
            // The blending entry is also the position's x.
            const bool blending = !in.exhausted() && kelc::file::isYes(section.entries[in.position()].value);
            actor->SetBlendingMode(blending ? 1 : 0);
            actor->SetColor(0xFFFFFFFFu, false);
            // The blending test looked at the entry without moving the cursor, so the transform
            // still starts there.
            applyTransform(*actor, nextTransform(in));
            actor->PlayAnimation(in.nextFloat());
        } else {
            // An unknown kind does not tell how many entries to skip, so reading cannot resume at
            // the next object.
            TLog::getInstance()->write("<World: load()> Unknown object type at %d", static_cast<int>(kindEntry) + 1);
            return false;
        }
    }
    return true;
}

}  // namespace game
