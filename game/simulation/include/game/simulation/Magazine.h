#pragma once

#include <string>

#include "engine/TVTypes.h"
#include "game/simulation/Product.h"

class CTVActor;
class CTVMesh;

namespace kelc::file {
class SectionCursor;
}

namespace game {

// One box on a palette: holds at most one product and shows it through its box actor's fill
// animation only (the stored product is free and never drawn).
class CargoBox {
public:
    CargoBox();
    virtual ~CargoBox() = default;

    void putProduct(const Product& source);
    void clear();

    float animationSpeed = 2.0f;
    CTVActor* actor = nullptr;
    bool empty = true;
    bool available = false;
    Product product;
};

// A palette mesh carrying four boxes in a 2 x 2 block.
class CargoPalette {
public:
    virtual ~CargoPalette() = default;

    void setAvailable(bool value);
    // Stores into the first empty box; false when unavailable or full.
    bool putProduct(const Product& source);
    void arrangeBoxes(const TV_3DVECTOR& position);
    void setRotation(float x, float y, float z);
    void setScale(float x, float y, float z);
    void setBoxScale(float x, float y, float z);
    void setVisible(bool visible);
    void updateScreenRect();
    void render();

    bool available = false;
    CTVMesh* mesh = nullptr;
    float screenRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    CargoBox boxes[4];
};

// A pen's loading area: three raw-goods palettes and one processed-goods palette.
class Magazine {
public:
    virtual ~Magazine() = default;

    void setPaletteModel(CTVMesh* model);
    void setProcessedPaletteModel(CTVMesh* model);
    void setBoxModel(CTVActor* model);
    void update(float dt, int ms);
    void render();
    void setVisible(bool visible);
    // Filled boxes of the raw palettes, availability not consulted.
    int countFilledBoxes() const;
    void save(std::string& out) const;
    // Restores the boxes from the save entries at the cursor; cannot fail.
    void loadSaveData(kelc::file::SectionCursor& in);

    CTVMesh* paletteModel = nullptr;
    CTVMesh* processedPaletteModel = nullptr;
    CargoPalette palettes[3];
    CargoPalette processedPalette;
};

}  // namespace game
