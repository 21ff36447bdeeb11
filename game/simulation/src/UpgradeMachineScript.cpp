/*
 * Builds a machine's actor from the first section of a script file, reading model, transform,
 * animation speed and value through one cursor, so the entries must stand in exactly that order.
 */
#include "UpgradeMachineScript.h"

#include "engine/CTVActor.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/ScriptVectors.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

bool loadUpgradeMachineScript(const char* className, const std::string& path, CTVScene* scene, CTVNode* node,
                              UpgradeMachineScript& out)
{
    TCfgFile script;
    const kelc::file::Section* section = nullptr;
    if (TCfgFile::loadFile(path, script, false, ""))
        section = script.getSection(0);
    // Still null when the file did not load or has no first section; both cases share this log
    // line.
    if (section == nullptr) {
        TLog::getInstance()->write("<%s: load()> Loading \"%s\" file FAILED", className, path.c_str());
        return false;
    }
    SectionCursor in(*section);
    const std::string model = in.next();
    out.actor = scene->CreateActor("");
    out.actor->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, false, false);
    // On failure out.actor already points at the new actor, while animationSpeed and value keep
    // what the caller had in them.
    if (!out.actor->LoadTVA(model, true, true)) {
        TLog::getInstance()->write("<%s: load()> Loading \"%s\" model FAILED", className, model.c_str());
        return false;
    }
    applyTransform(*out.actor, nextTransform(in));
    out.actor->SetColor(0xFFFFFFFF, false);
    out.actor->SetBlendingMode(1);
    out.actor->SetEnabled(false);
    out.animationSpeed = in.nextFloat();
    out.value = in.next();
    return true;
}

}  // namespace game
