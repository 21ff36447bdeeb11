#pragma once

#include <string>

#include "engine/TVTypes.h"
#include "game/common/CropType.h"
#include "game/simulation/Boar.h"
#include "game/simulation/Field.h"
#include "game/simulation/Magazine.h"
#include "game/simulation/ProcessingMachine.h"
#include "game/simulation/ProductionMachine.h"
#include "game/simulation/ResourceMachine.h"

class CTVMesh;
class CTVNode;
class CTVScene;

namespace kelc::file {
class TCfgFile;
class SectionCursor;
}

namespace game {

class EffectPlayer;

// One crop's pen: its model on a scene node, the field, the three machines, the magazine of
// cargo palettes and the boar that raids it. The pen never touches money: the caller checks
// the price, calls buySeedlings or feed, and pays only on true.
class Crop {
public:
    Crop(CropType type, CropKind kind, CTVScene* scene);
    virtual ~Crop();
    Crop(const Crop&) = delete;
    Crop& operator=(const Crop&) = delete;

    // Reads the pen script, then the pen's section of the save file.
    virtual bool load(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer);
    // Mouse position and movement in screen percent; dragging products and catching the boar.
    virtual void onMouse(float x, float y, float dx, float dy, bool leftPressed, bool leftReleased);
    // For a drag whose release will not come: the product goes back as from a drop that
    // nothing takes.
    void endDrag();
    virtual void update(float seconds, int milliseconds);
    virtual void render();
    virtual void unload();
    virtual TV_3DVECTOR getPosition() const;
    virtual TV_3DVECTOR getRotation() const;
    virtual CropType getType() const;
    virtual CropKind getKind() const;
    virtual void setAvailable(bool value, bool raiseAlert);
    virtual bool isAvailable() const;
    virtual void setSelected(bool value);
    virtual bool isSelected() const;
    virtual void setProcessingMachine(bool present, bool raiseAlert);
    virtual bool hasProcessingMachine() const;
    virtual ProcessingMachine& getProcessingMachine();
    virtual bool buySeedlings();
    virtual bool hasSeedlings() const;
    virtual bool hasProducts() const;
    virtual Product* getFirstProduct();
    virtual int getBuyPrice() const;
    virtual float getThirstyValue() const;
    virtual bool feed();
    virtual int getFeedPrice() const;
    virtual Magazine& getMagazine();

    // Replaces out with the pen's save section.
    void save(std::string& out) const;
    void pause();
    void resume();
    void removeBoar();
    void setProductionMachine(bool present, bool raiseAlert);
    void setResourceMachine(bool present, bool raiseAlert);
    bool hasProductionMachine() const;
    bool hasResourceMachine() const;
    bool hasAlert() const;
    void setAlert(bool value);
    TV_3DVECTOR getCameraTarget() const;
    Boar& getBoar();
    int getDraggedProduct() const;
    Field& getField();

    EffectPlayer* soundPlayer = nullptr;
    CTVScene* scene;
    CTVNode* node = nullptr;
    CTVMesh* mesh = nullptr;
    CropType type;
    bool available = false;
    bool selected = true;
    bool alert = false;
    TV_3DVECTOR cameraTarget;
    Field field;
    ProcessingMachine processingMachine;
    ProductionMachine productionMachine;
    ResourceMachine resourceMachine;
    Magazine magazine;
    Boar boar;
    // Field drags: the index in the field's product list. Machine drags: the product's slot in
    // the machine, which stays put while earlier processed products leave the list.
    int draggedProduct = -1;
    bool dragFromMachine = false;

private:
    bool loadScript(kelc::file::SectionCursor& in);
    bool loadModels(kelc::file::SectionCursor& in);
    bool loadPalettes(kelc::file::SectionCursor& in);
    bool loadBoar(kelc::file::SectionCursor& in);
    bool loadSave(kelc::file::TCfgFile& saveFile);
    void showProcessingMachineIdle();
    void playEffect(int entry);
    void startDrag(float x, float y);
    void dropFromField();
    void dropFromMachine();
    Product* draggedItem();
};

class PlantCrop : public Crop {
public:
    using Crop::Crop;
    ~PlantCrop() override;
    bool load(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer) override;
};

class AnimalCrop : public Crop {
public:
    using Crop::Crop;
    ~AnimalCrop() override;
    bool load(kelc::file::TCfgFile& saveFile, EffectPlayer* soundPlayer) override;
};

// Strict overlap on both axes of two rectangles given by their corners: touching is not enough.
bool rectanglesOverlap(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

}  // namespace game
