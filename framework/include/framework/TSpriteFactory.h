#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/TSprite.h"

namespace kelc::tv3du {

// The sprites of sprite scripts, by their position in script order. Owns the sprites.
class TSpriteFactory {
public:
    TSpriteFactory() = default;
    TSpriteFactory(const TSpriteFactory&) = delete;
    TSpriteFactory& operator=(const TSpriteFactory&) = delete;
    ~TSpriteFactory() = default;

    // Appends the sprites of one script; on any failure the whole factory is emptied.
    bool loadFromScript(const std::string& path);
    // Null when the index is not below the number of sprites.
    TSprite* getSprite(unsigned index) const;
    void clear();

    std::vector<std::unique_ptr<TSprite>> sprites;
    std::vector<std::string> names;
};

} // namespace kelc::tv3du
