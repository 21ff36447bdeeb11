#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/TEvent.h"
#include "framework/TSpriteFactory.h"
#include "framework/TText.h"
#include "game/common/CropType.h"
#include "game/common/OrderCards.h"
#include "game/interface/OrderCard.h"

namespace game {

class EffectPlayer;

// The in-game interface over the 3D farm: cash and goal bar, menu button, pen icons with thirst
// indicators and boar marks, the selected pen's Buy and Feed buttons, the order cards and the
// reward labels. The play state writes cash, goal, selection and prices every frame and reads
// the click results left by the last onEvent.
class PlayerInterface : public OrderCards {
public:
    static constexpr int kLabelCount = 18;

    PlayerInterface();
    ~PlayerInterface() override;
    PlayerInterface(const PlayerInterface&) = delete;
    PlayerInterface& operator=(const PlayerInterface&) = delete;

    // Sprite scripts and fonts, then the layout; false on the first failure.
    bool load(EffectPlayer* player);
    void addCropIcon(CropType crop);
    void setCash(int cash);
    void setCropIndicator(CropType crop, float value) override;
    void setBoarFlag(CropType crop, bool shown) override;
    // True when the interface took the event.
    bool onEvent(const kelc::tv3du::TEvent& event);
    void update(float dt);
    void render();
    void renderCropAlert(CropType crop);

    void addOrderCard(const Order& order) override;
    int findOrderCard(int uid) const override;
    void completeOrderCard(int uid, int money) override;
    int visibleCardCount() const override;
    void setCardTimePercent(int card, float percent) override;
    void addCardElapsedTime(int card, int milliseconds) override;
    void setCardProductsCollected(int card, int count) override;
    void clearOrderCards();

    void layout();
    void updateTexts();
    void updateCardTimeBar(OrderCard& card);

    EffectPlayer* soundPlayer = nullptr;
    kelc::tv3du::TSpriteFactory barSprites;
    kelc::tv3du::TSpriteFactory cardSprites;
    kelc::tv3du::TSpriteFactory orderSprites;
    kelc::tv3du::TSpriteFactory cropSprites;
    kelc::tv3du::TSpriteFactory indicatorRefSprites;
    kelc::tv3du::TSpriteFactory indicatorSprites;
    kelc::tv3du::TSpriteFactory boarSprites;
    kelc::tv3du::TSpriteFactory buySprites;
    kelc::tv3du::TSpriteFactory feedSprites;
    std::array<bool, kCropCount> boarFlags{};
    kelc::tv3du::TText largeFont;
    kelc::tv3du::TText mediumFont;
    kelc::tv3du::TText smallFont;
    std::u16string cashText;
    std::u16string goalText;
    std::u16string buyPriceText;
    std::u16string feedPriceText;
    std::array<RewardLabel, kLabelCount> rewardLabels;
    int shownCash = 0;
    int goal = 0;
    int shownBuyPrice = 0;
    int buyPrice = 0;
    int shownFeedPrice = 0;
    int feedPrice = 0;
    std::vector<OrderCard> orderCards;
    std::vector<int> visibleCards;
    std::vector<int> cropIcons;
    int selectedCrop = -1;
    int panelCrop = -1;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    int clickedCrop = -1;
    int clickedOrderUid = -1;
    bool buyClicked = false;
    bool feedClicked = false;
    bool menuClicked = false;

private:
    bool loadScript(kelc::tv3du::TSpriteFactory& sprites, const char* path, unsigned needed, const char* logged);
    bool loadFont(kelc::tv3du::TText& font, const char* path);
    void playSound(int entry) const;
    void resetClicks();
    bool isOver(kelc::tv3du::TSprite* sprite);
    bool isOverIcon();
    bool isOverCard();
    bool isOverPanelButton();
    bool onMouseUp();
    void updateIcons(float dt);
    void updatePanel(float dt);
    void movePanel(CropType crop, float dx);
    void renderPanel();
    void renderIcons();
    void renderBarTexts();

    void updateCards(float dt);
    void updateLabels(float dt);
    void updateCardTexts();
    void renderCards();
    void renderLabels();
    OrderCard* cardAt(int card);

    // The numbers the cash, goal and price texts were built from; a text is rebuilt only when
    // its number changes.
    std::array<std::optional<int>, 4> textValues;
};

} // namespace game
