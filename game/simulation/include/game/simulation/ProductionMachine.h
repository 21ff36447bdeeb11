#pragma once

#include <string>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

// Upgrade that shortens the pen's product-time range by `value` seconds while present.
class ProductionMachine {
public:
    virtual ~ProductionMachine() = default;

    bool load(const std::string& path, CTVScene* scene, CTVNode* node);

    CTVActor* actor = nullptr;
    bool present = false;
    int value = 0;
    float animationSpeed = 1.0f;
};

}  // namespace game
