#pragma once

#include <cstdint>

#include "framework/TSprite.h"

namespace game {

// For sprites that are drawn without being updated, whose colour carries the alpha.
inline void setAlpha(kelc::tv3du::TSprite& sprite, float alpha)
{
    sprite.alpha = alpha;
    sprite.colour = (static_cast<std::uint32_t>(alpha) << 24) | 0xFFFFFFu;
}

} // namespace game
