#pragma once

#include <optional>
#include <string>
#include <utility>

#include "framework/TSprite.h"
#include "game/common/Order.h"

namespace game {

// One order shown along the bottom edge: background, product icon and the icon's time overlay.
// The order copy's state 5 means the card is leaving, 6 that it is free for reuse.
struct OrderCard {
    kelc::tv3du::TSprite card;
    kelc::tv3du::TSprite icon;
    kelc::tv3du::TSprite timeOverlay;
    Order order{-1, kOrderWaiting, 1, 0, -1, 1, 0};
    std::u16string text;
    // Collected and to-collect counts that `text` shows; it is rebuilt only when they change.
    std::optional<std::pair<int, int>> textCounts;
    float timePercent = 0.0f;
};

// The rising, fading payment text ("+%d$") or failed-order mark left by a completed card.
struct RewardLabel {
    std::u16string text;
    kelc::tv3du::TSprite mark;
    float x = 0.0f;
    float y = 0.0f;
    float alpha = 0.0f;
    bool isMark = false;
};

} // namespace game
