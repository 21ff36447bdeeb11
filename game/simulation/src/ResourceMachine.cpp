/*
 * Loads a machine through the shared upgrade script loader and keeps its value as a float; unlike
 * ProductionMachine, it does not start the animation here.
 */
#include "game/simulation/ResourceMachine.h"

#include "engine/CTVActor.h"
#include "framework/SectionCursor.h"
#include "UpgradeMachineScript.h"

namespace game {

bool ResourceMachine::load(const std::string& path, CTVScene* scene, CTVNode* node)
{
    UpgradeMachineScript script;
    if (!loadUpgradeMachineScript("ResourceMachine", path, scene, node, script))
        return false;
    actor = script.actor;
    animationSpeed = script.animationSpeed;
    value = kelc::file::toFloat(script.value);
    return true;
}

}  // namespace game
