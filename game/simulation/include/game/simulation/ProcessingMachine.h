#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/TSprite.h"
#include "framework/TStack.h"
#include "game/simulation/Product.h"

class CTVActor;
class CTVNode;
class CTVScene;

namespace kelc::file {
class SectionCursor;
}

namespace game {

// Turns up to five queued raw products, one after the other, into the pen's processed product;
// the processed products wait beside the machine until dragged away or faded.
class ProcessingMachine {
public:
    static constexpr size_t kQueueLimit = 5;

    ProcessingMachine();
    virtual ~ProcessingMachine() = default;

    bool load(const std::string& path, CTVScene* scene, CTVNode* node);
    void startAnimation();
    bool addProduct(const Product& source);
    void update(float dt, int ms);
    void render();
    // Index in processedList of the product under the point, or -1 (also when the topmost
    // product there is fading).
    int pickProduct(float x, float y);
    void removeProcessed(int index);
    void updateScreenPosition();
    void save(std::string& out) const;
    void loadSaveData(kelc::file::SectionCursor& in);

    // The slot behind a processed-list entry, and the entry that holds a slot (-1 for none):
    // slots stay put while entries move down when an earlier product leaves.
    int slotOf(int index) const;
    int indexOfSlot(int slot) const;

    CTVActor* actor = nullptr;
    CTVNode* penNode = nullptr;
    bool owned = false;
    bool paused = false;
    int processingTime = 0;
    int processingElapsed = 0;
    bool working = false;
    kelc::tv3du::TSprite productSprite;
    std::vector<Product> products;
    kelc::TStack<int> freeSlots;
    std::deque<int> queue;
    std::vector<int> processedList;
    int introAnimation = -1;
    int workAnimation = 0;
    float introSpeed = 1.0f;
    float workSpeed = 1.0f;
    bool shownWhenNotOwned = false;
    bool introPlaying = false;
    float dropRadius = 0.0f;
    float screenX = 0.0f;
    float screenY = 0.0f;
    // The pen's crop: queued products are its raw type, processed ones the type above.
    int cropType = 0;

private:
    TV_3DVECTOR worldPosition() const;
    void selectWork();
    void finishProduct();
    int takeSlot(const Product& source);
};

}  // namespace game
