#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

// What the production and resource machine scripts share: the model, attached to the pen node
// and placed, white, unlit, blended and hidden; then the animation speed and the value text.
struct UpgradeMachineScript {
    CTVActor* actor = nullptr;
    float animationSpeed = 1.0f;
    std::string value;
};

// className names the machine in the log lines.
bool loadUpgradeMachineScript(const char* className, const std::string& path, CTVScene* scene, CTVNode* node,
                              UpgradeMachineScript& out);

}  // namespace game
