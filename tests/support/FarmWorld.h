#pragma once

// The farm headless: the pen test world plus the game's road, truck, storehouse, town and
// scenery scripts, small models for everything they name, and a recording stand-in for the
// interface's order cards.

#include <memory>
#include <string>
#include <vector>

#include "PenWorld.h"
#include "game/common/OrderCards.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"
#include "game/simulation/Town.h"

namespace farm {

// Cards as the interface keeps them: appended, found while not leaving, left on completion.
class FakeCards : public game::OrderCards {
public:
    struct Card {
        game::Order order;
        float timePercent = 0.0f;
        int paid = 0;
    };
    void addOrderCard(const game::Order& order) override;
    int findOrderCard(int uid) const override;
    void completeOrderCard(int uid, int money) override;
    int visibleCardCount() const override { return static_cast<int>(cards.size()) - removed; }
    void setCardTimePercent(int card, float percent) override { cards[card].timePercent = percent; }
    void addCardElapsedTime(int card, int ms) override { cards[card].order.elapsedTime += ms; }
    void setCardProductsCollected(int card, int count) override { cards[card].order.productsCollected = count; }
    void setCropIndicator(game::CropType crop, float value) override { indicators[crop] = value; }
    void setBoarFlag(game::CropType crop, bool shown) override { boarFlags[crop] = shown; }
    // Leaving cards have sunk out of the screen.
    void sinkLeavingCards();

    std::vector<Card> cards;
    int removed = 0;
    float indicators[game::kCropCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    bool boarFlags[game::kCropCount] = {};
};

class FarmWorld {
public:
    FarmWorld();
    // Works in an existing run folder with the game's own files (nothing copied or written).
    explicit FarmWorld(const pens::PenWorld::RunFolder& run);
    ~FarmWorld();
    FarmWorld(const FarmWorld&) = delete;
    FarmWorld& operator=(const FarmWorld&) = delete;

    // The repository's Default.dat, plain.
    static std::string defaultSave();
    static std::string script(const std::string& name);
    // Replaces a script of the folder's Data/Scripts (plain; Town.dat is scrambled on the way).
    void writeScript(const std::string& name, const std::string& text);

    // A farm and a town loaded from the save text, set up as the play state does.
    bool load(const std::string& saveText);
    bool load(kelc::file::TCfgFile& save);
    // One frame of play: the farm, the town, the engine tick.
    void frame(int ms);
    void run(int totalMs, int frameMs = 20);
    std::string save() const;
    // Buys seedlings for the pen and lets its field count them.
    bool plant(int crop);

    game::Crop& crop(int type) { return *farm->getCrop(type); }
    game::Truck& truck();
    game::Storehouse& storehouse() { return *farm->getStorehouse(); }

    pens::PenWorld pens;
    FakeCards cards;
    std::unique_ptr<game::Farm> farm;
    std::unique_ptr<game::Town> town;

private:
    void writeModels(const std::string& scriptName);
};

// A product of that type for a box.
game::Product product(int type);
// Puts n products of the type into the first free boxes of the palette.
void fill(game::CargoPalette& palette, int type, int n);

}  // namespace farm
