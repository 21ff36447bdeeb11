#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

// Upgrade that lowers the thirst each occupied cell adds per thirst period while present.
class ResourceMachine {
public:
    virtual ~ResourceMachine() = default;

    bool load(const std::string& path, CTVScene* scene, CTVNode* node);

    CTVActor* actor = nullptr;
    bool present = false;
    float value = 0.0f;
    float animationSpeed = 1.0f;
};

}  // namespace game
