// The order cards and reward labels of PlayerInterface.

#include <cmath>
#include <string>

#include "framework/TScreen2D.h"
#include "game/common/ProductType.h"
#include "game/common/Widen.h"
#include "game/interface/PlayerInterface.h"

namespace game {

using kelc::tv3du::TScreen2D;
using kelc::tv3du::TSprite;
using kelc::tv3du::TSpriteFactory;

namespace {

// Positions are in percent of the screen and speeds in units per second: a card covers 80 units in
// one second.
constexpr float kCardSpeed = 80.0f;
constexpr float kCardGap = 0.2f;
constexpr float kLabelRise = 4.0f;
// Alpha lost per second: a label starting at 255 lasts about two and a half seconds and rises
// about ten units meanwhile.
constexpr float kLabelFade = 100.0f;
constexpr float kMarkFadeSpeed = 100.0f;
constexpr float kLabelScale = 0.6f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Entry positions within the interface sound group, so the order of that group in the sound script
// must match.
enum CardSound : int {
    SoundCardCompleted = 1,
    SoundCardAdded = 2,
};

bool isProductType(int type) { return type >= 0 && type < kProductTypeCount; }

// A copy of a script sprite; a sprite the script lacks gives an empty one, which draws nothing.
TSprite copyOf(const TSpriteFactory& sprites, int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    const TSprite* sprite = index >= 0 ? sprites.getSprite(static_cast<unsigned>(index)) : nullptr;
    return sprite != nullptr ? *sprite : TSprite();
}

} // namespace

// Takes the first free card or appends one. Cards are referred to by index, because growing the
// vector may move them in memory.
void PlayerInterface::addOrderCard(const Order& order)
{
    size_t index = 0;
    while (index < orderCards.size() && orderCards[index].order.state != kOrderCardFree)
        ++index;
    const bool isNew = index == orderCards.size();
    if (isNew)
        orderCards.emplace_back();
    OrderCard& shown = orderCards[index];

    // A reused card of the same product keeps its sprites and its place.
    if (isNew || shown.order.productType != order.productType) {
        const int type = isProductType(order.productType) ? order.productType : -1;
        // The last sprite of the script is the card itself. Before it come pairs of icon and time
        // overlay, so product type 3 uses sprites 6 and 7. An unknown type gets a card with an
        // empty icon and overlay.
        shown.card = copyOf(cardSprites, static_cast<int>(cardSprites.sprites.size()) - 1);
        shown.card.x = 0.0f;
        // Starts just below the bottom edge; updateCards() lifts it into view.
        shown.card.y = 100.0f;
        shown.icon = copyOf(cardSprites, type < 0 ? -1 : 2 * type);
        shown.timeOverlay = copyOf(cardSprites, type < 0 ? -1 : 2 * type + 1);
        const float iconY = shown.card.y + shown.card.getHeight() - shown.icon.getHeight() / 2.0f + 0.5f;
        for (TSprite* sprite : {&shown.icon, &shown.timeOverlay}) {
            sprite->x = 0.0f;
            sprite->y = iconY;
        }
    }
    // Takes the uid, availability time, product type and number to collect from the order; the
    // state starts as waiting and the other values at zero.
    shown.order = Order{order.uid, kOrderWaiting, order.availabilityTime, 0, order.productType,
                        order.productsToCollect, 0};
    // The position in visibleCards decides the slot on screen, so the newest card stands rightmost
    // whichever index it reuses.
    visibleCards.push_back(static_cast<int>(index));
    playSound(SoundCardAdded);
}

// Returns an index into orderCards, not a slot, or -1. Delivered cards are passed over although
// they stay visible while they sink, so an order is not completed twice.
int PlayerInterface::findOrderCard(int uid) const
{
    for (const int card : visibleCards) {
        const Order& order = orderCards[static_cast<size_t>(card)].order;
        if (order.uid == uid && order.state != kOrderDelivered)
            return card;
    }
    return -1;
}

void PlayerInterface::completeOrderCard(int uid, int money)
{
    const int index = findOrderCard(uid);
    if (index == -1)
        return;
    OrderCard& shown = orderCards[static_cast<size_t>(index)];
    // The card stays in visibleCards; updateCards() sinks it and then frees it.
    shown.order.state = kOrderDelivered;
    // Labels are paired with cards by card index, so a card with an index of kLabelCount or more
    // goes without one.
    if (index < kLabelCount) {
        RewardLabel& label = rewardLabels[static_cast<size_t>(index)];
        const float centre = shown.card.x + shown.card.getWidth() / 2.0f;
        // An order that pays nothing shows the fading mark, any other amount a text such as
        // "+250$".
        label.isMark = money == 0;
        if (label.isMark) {
            label.mark.x = centre - label.mark.getWidth() / 2.0f;
            label.mark.y = shown.card.y;
            label.mark.fadeSpeed = kMarkFadeSpeed;
            label.mark.fadeOut();
        } else {
            label.text = u"+" + widen(std::to_string(money)) + u"$";
            // The width is measured at the scale renderLabels() prints with; a different scale
            // there would put the text off centre.
            label.x = centre - largeFont.textWidth(label.text, kLabelScale) / 2.0f;
            label.y = shown.card.y;
            label.alpha = 255.0f;
        }
    }
    playSound(SoundCardCompleted);
}

// Both lists go together, since visibleCards holds indices into orderCards. Reward labels already
// shown run out by themselves.
void PlayerInterface::clearOrderCards()
{
    orderCards.clear();
    visibleCards.clear();
}

int PlayerInterface::visibleCardCount() const { return static_cast<int>(visibleCards.size()); }

// Null for an index out of range, which makes the setters below ignore it. The pointer holds until
// the list of cards grows or is cleared.
OrderCard* PlayerInterface::cardAt(int card)
{
    if (card < 0 || static_cast<size_t>(card) >= orderCards.size())
        return nullptr;
    return &orderCards[static_cast<size_t>(card)];
}

void PlayerInterface::setCardTimePercent(int card, float percent)
{
    if (OrderCard* shown = cardAt(card))
        shown->timePercent = percent;
}

void PlayerInterface::addCardElapsedTime(int card, int milliseconds)
{
    if (OrderCard* shown = cardAt(card))
        shown->order.elapsedTime += milliseconds;
}

void PlayerInterface::setCardProductsCollected(int card, int count)
{
    if (OrderCard* shown = cardAt(card))
        shown->order.productsCollected = count;
}

// Shifts the overlay's source window down by the percentage and moves the overlay down on screen
// by the same amount. The icon must be placed first, as the overlay takes its x.
void PlayerInterface::updateCardTimeBar(OrderCard& shown)
{
    const int type = shown.order.productType;
    const TSprite* reference = isProductType(type) ? orderSprites.getSprite(static_cast<unsigned>(2 * type + 1)) : nullptr;
    if (reference == nullptr)
        return;
    // Measured from the untouched sprite in orderSprites, so the shift does not add up over
    // frames. At 25 percent and a source height of 40, the cut is 10.
    const float cut = shown.timePercent / 100.0f * reference->srcHeight;
    TSprite& overlay = shown.timeOverlay;
    overlay.srcX = reference->srcX;
    overlay.srcY = reference->srcY + cut;
    overlay.srcWidth = reference->srcWidth;
    overlay.srcHeight = reference->srcHeight;
    const TScreen2D& screen = *TScreen2D::instance;
    overlay.x = shown.icon.x;
    // Turns the cut from pixels into percent of the screen: 10 pixels at an actual height of 1000
    // and scaleY 1 are one unit.
    overlay.y = shown.card.y + shown.card.getHeight() - (shown.icon.getHeight() + 0.5f) +
                cut * 100.0f / screen.actualHeight * screen.scaleY;
}

// Cards rise onto the bottom edge and slide left into their slots; a card that has sunk out of
// the screen becomes free, and the cards after it wait for the next frame.
void PlayerInterface::updateCards(float dt)
{
    for (size_t i = 0; i < visibleCards.size(); ++i) {
        OrderCard& shown = orderCards[static_cast<size_t>(visibleCards[i])];
        TSprite& card = shown.card;
        if (shown.order.state == kOrderCardFree)
            continue;
        const float w = card.getWidth();
        const float h = card.getHeight();
        if (shown.order.state == kOrderDelivered) {
            card.y += kCardSpeed * dt;
            if (card.y > 100.0f) {
                shown.order.state = kOrderCardFree;
                visibleCards.erase(visibleCards.begin() + static_cast<std::ptrdiff_t>(i));
                // The erase has moved the later cards one position forward, so i no longer fits
                // them.
                return;
            }
        } else {
            card.y -= kCardSpeed * dt;
            if (card.y < 100.0f - h)
                card.y = 100.0f - h;
        }
        // With cards 10 wide the slots begin at 0.2, 10.4 and 20.6.
        const float slot = kCardGap + static_cast<float>(i) * (w + kCardGap);
        // A card left of its slot, as a new one at 0 is, jumps there at once; one further right
        // slides, and a step too far is corrected in the next frame.
        card.x = card.x <= slot ? slot : card.x - kCardSpeed * dt;
        shown.icon.x = card.x + w / 2.0f - shown.icon.getWidth() / 2.0f;
        shown.icon.y = card.y + h - shown.icon.getHeight() - 0.5f;
        updateCardTimeBar(shown);
    }
}

void PlayerInterface::updateLabels(float dt)
{
    // A mark fades through its sprite's own update, a text through the alpha kept here.
    for (RewardLabel& label : rewardLabels) {
        if (label.isMark) {
            label.mark.y -= kLabelRise * dt;
            label.mark.update(dt);
        } else if (static_cast<int>(label.alpha) > 0) {
            // The last step may take alpha below zero, which is why renderLabels() makes the same
            // test before converting it.
            label.y -= kLabelRise * dt;
            label.alpha -= kLabelFade * dt;
        }
    }
}

void PlayerInterface::updateCardTexts()
{
    for (const int card : visibleCards) {
        OrderCard& shown = orderCards[static_cast<size_t>(card)];
        const std::pair counts{shown.order.productsCollected, shown.order.productsToCollect};
        // The text is rebuilt when a count changes, not every frame; 3 of 5 collected reads "3/5".
        if (shown.textCounts == counts)
            continue;
        shown.textCounts = counts;
        shown.text = widen(std::to_string(counts.first) + "/" + std::to_string(counts.second));
    }
}

void PlayerInterface::renderCards()
{
    for (const int card : visibleCards) {
        OrderCard& shown = orderCards[static_cast<size_t>(card)];
        if (shown.order.state == kOrderCardFree)
            continue;
        shown.card.draw();
        shown.icon.draw();
        shown.timeOverlay.draw();
        mediumFont.print(shown.card.x + 1.2f, shown.card.y + 0.9f, shown.text, kWhite, 1.0f);
    }
}

void PlayerInterface::renderLabels()
{
    for (RewardLabel& label : rewardLabels) {
        if (label.isMark) {
            if (label.mark.fadeDirection != 0)
                label.mark.draw();
            continue;
        }
        if (static_cast<int>(label.alpha) <= 0)
            continue;
        // Alpha is between 1 and 255 here and fits the top byte: 127.5 rounds to 128 and gives
        // 0x80FFFFFF.
        const auto alphaByte = static_cast<std::uint32_t>(std::lround(label.alpha));
        largeFont.print(label.x, label.y, label.text, (alphaByte << 24) | 0xFFFFFFu, kLabelScale);
    }
}

} // namespace game
