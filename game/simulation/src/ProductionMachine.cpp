/*
 * Loads a machine through the shared upgrade script loader, keeps its value as an integer and
 * starts the animation at once; a failed load leaves these fields unchanged.
 */
#include "game/simulation/ProductionMachine.h"

#include "engine/CTVActor.h"
#include "framework/SectionCursor.h"
#include "UpgradeMachineScript.h"

namespace game {

bool ProductionMachine::load(const std::string& path, CTVScene* scene, CTVNode* node)
{
    UpgradeMachineScript script;
    if (!loadUpgradeMachineScript("ProductionMachine", path, scene, node, script))
        return false;
    actor = script.actor;
    animationSpeed = script.animationSpeed;
    value = kelc::file::toInt(script.value);
    actor->PlayAnimation(animationSpeed);
    return true;
}

}  // namespace game
