#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/CTVPath.h"
#include "engine/TVTypes.h"
#include "framework/TModel.h"
#include "framework/TSprite.h"
#include "game/simulation/Product.h"

class CTVActor;
class CTVScene;
class CTVNode;

namespace game {

enum SeedlingState { SeedlingGrowing = 0, SeedlingAlive = 1, SeedlingDying = 2, SeedlingEmpty = 3 };

// One plant or animal of a field cell. The cell owns it for the whole game; planting, dying and
// planting again change its state, never the object.
class Seedling {
public:
    Seedling(int cropType, int kind);
    virtual ~Seedling() = default;
    Seedling(const Seedling&) = delete;
    Seedling& operator=(const Seedling&) = delete;

    // Used for the field's prototype only: product sprite, lifetime and stack offset.
    virtual bool load(const std::string& path, CTVScene* scene, CTVNode* node);
    virtual bool copyFrom(const Seedling& prototype);
    virtual void update(float dt, int ms) = 0;
    virtual void pause();
    virtual void resume();
    virtual int getCropType() const { return cropType; }
    virtual int getKind() const { return kind; }
    virtual void setActor(CTVActor* value) { actor = value; }
    virtual CTVActor* getActor() const { return actor; }
    virtual void setSprite(kelc::tv3du::TSprite* value) { productSprite = value; }
    virtual kelc::tv3du::TSprite* getSprite() const { return productSprite; }
    virtual void plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale,
                       float walkRadius, float productTime, int animationLength, int productLifetime,
                       int cellNumber) = 0;
    virtual void kill(int mode) = 0;
    virtual bool isEmpty() const { return state == SeedlingEmpty; }
    virtual int getState() const { return state; }
    // Turns the products made since the last call into products lying in the list.
    virtual void harvest(std::vector<Product>& products);
    virtual float getProductTime() const { return productTime; }
    virtual void setProductTime(float time, int length);
    virtual float getRipeValue() const = 0;
    virtual void setRipeValue(float value) = 0;
    virtual void setAnimationId(int id) {}
    virtual void setVisible(bool visible) {}

    int cropType;
    int kind;
    CTVActor* actor = nullptr;
    kelc::tv3du::TSprite* productSprite = nullptr;
    float walkRadius = 0.0f;
    TV_3DVECTOR productStackOffset;
    int readyProducts = 0;
    int productLifetime = 5;
    int state = SeedlingEmpty;
    int cellNumber = -1;
    float productTime = 0.0f;
    int animationLength = 0;

protected:
    // The prototype's product picture, which every seedling of the pen points to.
    std::unique_ptr<kelc::tv3du::TSprite> ownedSprite;
};

// A plant whose ripening animation gives one product each time it plays to its end.
class Plant : public Seedling {
public:
    explicit Plant(int cropType);
    void update(float dt, int ms) override;
    void plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale, float walkRadius,
               float productTime, int animationLength, int productLifetime, int cellNumber) override;
    void kill(int mode) override;
    void setProductTime(float time, int length) override;
    float getRipeValue() const override;
    void setRipeValue(float value) override;

    TV_3DVECTOR currentScale;
    TV_3DVECTOR targetScale;

protected:
    // Grows (state 0) or shrinks (state 2) by dt; false while neither.
    bool growOrShrink(float dt);
    // Wheat grows in height only; the Carrot does in its subclass.
    virtual bool growsInHeightOnly() const;
    void startPlanting(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation);
    void finishPlanting(const TV_3DVECTOR& scale, float time, int length, int lifetime, int cell);
};

// A plant that steps through its ripeness animations, one product at the end of each.
class SeedlingApple : public Plant {
public:
    explicit SeedlingApple(int cropType);
    void setActor(CTVActor* value) override;
    void plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale, float walkRadius,
               float productTime, int animationLength, int productLifetime, int cellNumber) override;
    void update(float dt, int ms) override;
    void setAnimationId(int id) override;
    virtual void nextRipenessAnimation();

    int animationCount = 0;
    int ripenessAnimation = 0;

protected:
    bool growsInHeightOnly() const override;
};

// The Carrot pen's cells.
class SeedlingCarrot : public SeedlingApple {
public:
    using SeedlingApple::SeedlingApple;
};

// An animal that grows, walks a small circle, produces on a timer and dies with a death model.
class Animal : public Seedling {
public:
    explicit Animal(int cropType, float walkRadius = 0.0f);
    bool load(const std::string& path, CTVScene* scene, CTVNode* node) override;
    bool copyFrom(const Seedling& prototype) override;
    void update(float dt, int ms) override;
    void pause() override;
    void resume() override;
    void plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale, float walkRadius,
               float productTime, int animationLength, int productLifetime, int cellNumber) override;
    void kill(int mode) override;
    float getRipeValue() const override;
    void setRipeValue(float value) override;
    void setVisible(bool visible) override;

    int productionTimer = 0;
    kelc::tv3du::TModel deathModel;
    float deathAnimationSpeed = 1.0f;
    CTVPath walkPath;
    int nextNode = 0;
    int behaviour = 1;
    TV_3DVECTOR cellPosition;
    int behaviourPeriod = 5;
    int behaviourElapsed = 0;
    float pausedFrame = -1.0f;
    TV_3DVECTOR currentScale;
    TV_3DVECTOR targetScale;

protected:
    void buildWalkPath();
    void showDeathModel();
    void hideDeathModel();
    bool deathIsActor() const { return deathModel.actor != nullptr; }
    void updateBehaviour(int ms);
    void restartIdle();
    bool animationFinished() const;
};

// A fish: does not grow or walk, and plays its production animation for each product.
class SeedlingFish : public Animal {
public:
    explicit SeedlingFish(int cropType, float walkRadius = 0.0f);
    void update(float dt, int ms) override;
    void pause() override;
    void resume() override;
    void plant(const TV_3DVECTOR& position, const TV_3DVECTOR& rotation, const TV_3DVECTOR& scale, float walkRadius,
               float productTime, int animationLength, int productLifetime, int cellNumber) override;
    void kill(int mode) override;
    void setVisible(bool visible) override {}

    bool producing = false;
    float productionSpeed = 1.0f;
};

}  // namespace game
