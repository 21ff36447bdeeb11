/*
 * Runs the play screen's bar, crop icons, price buttons, order cards and reward labels. load()
 * must succeed before the frame calls, since several methods take the bar sprites without a check.
 * Each frame update() moves the parts and refreshes the cached texts, and render() draws them back
 * to front. onEvent() records what was clicked in fields that the caller reads before passing the
 * next event, and its result tells whether the interface claimed the event. Positions are in
 * percent of the screen.
 */
#include "game/interface/PlayerInterface.h"

#include <optional>
#include <string>

#include "framework/TLog.h"
#include "framework/TSprite.h"
#include "game/common/EffectPlayer.h"
#include "game/common/Widen.h"
#include "game/interface/MenuColumn.h"
#include "game/interface/SoundPlayer.h"

namespace game {

using kelc::tv3du::TEvent;
using kelc::tv3du::TLog;
using kelc::tv3du::TSprite;
using kelc::tv3du::TSpriteFactory;
using kelc::tv3du::TText;

namespace {

constexpr const char* kBarScript = "Data\\Scripts\\Interface\\Bar sprites.dat";
constexpr const char* kOrderScript = "Data\\Scripts\\Interface\\Order sprites.dat";
constexpr const char* kCropScript = "Data\\Scripts\\Interface\\Crop sprites.dat";
constexpr const char* kBoarScript = "Data\\Scripts\\Interface\\Crop boar sprites.dat";
constexpr const char* kIndicatorScript = "Data\\Scripts\\Interface\\Indicator sprites.dat";
constexpr const char* kBuyScript = "Data\\Scripts\\Interface\\Buy sprites.dat";
constexpr const char* kFeedScript = "Data\\Scripts\\Interface\\Feed sprites.dat";

constexpr unsigned kBarSpriteCount = 4;
// An icon and a time overlay for each of 18 products, then the reward mark and the card: sprites 0
// to 35, 36 and 37.
constexpr unsigned kOrderSpriteCount = 2 * 18 + 2;
constexpr unsigned kBarSprite = 0;
constexpr unsigned kMenuButtonSprite = 2;
constexpr unsigned kAlertSprite = 3;

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Speeds are in units per second; the gap is the space between the stacked buttons and the bar.
constexpr float kIconSpeed = 20.0f;
constexpr float kPanelSpeed = 80.0f;
constexpr float kPanelGap = 0.2f;

// Entry positions in the interface sound group; 1 and 2 belong to the order cards.
enum InterfaceSound : int {
    SoundClick = 0,
    SoundWater = 3,
    SoundFeed = 4,
    SoundCash = 5,
};

// Groups of three digits from the right, one space between them; only from 1000 up.
std::string groupedNumber(int value)
{
    const std::string digits = std::to_string(value);
    if (value < 1000)
        return digits;
    std::string grouped;
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // A space goes in wherever the digits left are a multiple of three: 1234567 has seven, so
        // spaces precede the second and fifth, giving "1 234 567".
        if (i > 0 && (count - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

// "$ " and the number; left alone while the number is the one it was built from.
void refreshMoneyText(std::u16string& text, std::optional<int>& builtFrom, int value, bool grouped)
{
    // An empty builtFrom equals no number, so the first call builds the text even for 0. The
    // grouped flag is not remembered, so a text must be refreshed with the same flag each time.
    if (builtFrom == value)
        return;
    builtFrom = value;
    text = u"$ " + widen(grouped ? groupedNumber(value) : std::to_string(value));
}

// A crop of -1, meaning none, becomes the largest unsigned index; callers test the result for null
// before using it.
TSprite* spriteOf(const TSpriteFactory& sprites, int index) { return sprites.getSprite(static_cast<unsigned>(index)); }

} // namespace

PlayerInterface::PlayerInterface() = default;
PlayerInterface::~PlayerInterface() = default;

// A script counts as loaded only with every sprite the interface addresses in it.
bool PlayerInterface::loadScript(TSpriteFactory& sprites, const char* path, unsigned needed, const char* logged)
{
    // The count is looked at after a successful load. Without this test a short script would pass
    // here and fail later, where sprites are taken by fixed index.
    const bool loaded = sprites.loadFromScript(path) && sprites.sprites.size() >= needed;
    TLog::getInstance()->write("<PlayerInterface: load()> Loading script \"%s\" %s", logged,
                               loaded ? "SUCCESSFUL" : "FAILED");
    return loaded;
}

bool PlayerInterface::loadFont(TText& font, const char* path)
{
    const bool loaded = font.load(path);
    TLog::getInstance()->write("<PlayerInterface: load()> Loading font \"%s\" %s", path,
                               loaded ? "SUCCESSFUL" : "FAILED");
    return loaded;
}

bool PlayerInterface::load(EffectPlayer* player)
{
    // The player is not owned and may be null, in which case the interface stays silent.
    soundPlayer = player;
    if (!loadScript(barSprites, kBarScript, kBarSpriteCount, kBarScript) ||
        !loadScript(orderSprites, kOrderScript, kOrderSpriteCount, kOrderScript))
        return false;
    // The same script a second time: cards take their copies from this set, while orderSprites
    // stays as the reference for the time bars. It has just loaded, so the result is not tested.
    cardSprites.loadFromScript(kOrderScript);
    const size_t cards = cardSprites.sprites.size();
    // The mark is the last sprite but one. Each label gets a copy of its own, so marks can fade
    // independently.
    if (cards >= 2) {
        for (RewardLabel& label : rewardLabels)
            label.mark = *cardSprites.sprites[cards - 2];
    }
    // The boar marks are logged under the icons' script name.
    if (!loadScript(cropSprites, kCropScript, kCropCount, kCropScript) ||
        !loadScript(boarSprites, kBoarScript, kCropCount, kCropScript) ||
        !loadScript(indicatorSprites, kIndicatorScript, kCropCount, kIndicatorScript))
        return false;
    // An unchanged second set, needed because setCropIndicator() overwrites the source rectangles
    // of the first.
    indicatorRefSprites.loadFromScript(kIndicatorScript);
    if (!loadScript(buySprites, kBuyScript, kCropCount, kBuyScript) ||
        !loadScript(feedSprites, kFeedScript, kCropCount, kFeedScript))
        return false;
    if (!loadFont(largeFont, "Data\\Fonts\\Interface large.fnt") ||
        !loadFont(mediumFont, "Data\\Fonts\\Interface medium.fnt") ||
        !loadFont(smallFont, "Data\\Fonts\\Interface small.fnt"))
        return false;
    layout();
    return true;
}

// Puts the bar in the bottom right corner and the menu button halfway up the right edge. The Buy
// and Feed buttons are stacked from the bar's top, so this runs before the first frame.
void PlayerInterface::layout()
{
    TSprite& bar = *barSprites.sprites[kBarSprite];
    bar.x = 100.0f - bar.getWidth();
    bar.y = 100.0f - bar.getHeight();
    TSprite& menu = *barSprites.sprites[kMenuButtonSprite];
    menu.x = 100.0f - menu.getWidth();
    menu.y = 50.0f - menu.getHeight() / 2.0f;
}

// Icons stand from left to right in the order of these calls.
void PlayerInterface::addCropIcon(CropType crop) { cropIcons.push_back(crop); }

void PlayerInterface::setCash(int cash)
{
    // Only a rise sounds, so the comparison has to come before the new value is stored.
    if (cash > shownCash)
        playSound(SoundCash);
    shownCash = cash;
}

// Value is a percentage. The source window and the sprite both shift down by that share of the
// indicator: at 25 with a source height of 40 and scaleY 1, the window starts 10 lower and the
// sprite sits a quarter of its height lower. The position follows the icon as it is at the call,
// so it needs setting again after the icon has moved.
void PlayerInterface::setCropIndicator(CropType crop, float value)
{
    TSprite* indicator = spriteOf(indicatorSprites, crop);
    TSprite* reference = spriteOf(indicatorRefSprites, crop);
    TSprite* icon = spriteOf(cropSprites, crop);
    if (indicator == nullptr || reference == nullptr || icon == nullptr)
        return;
    const float fraction = value / 100.0f;
    indicator->srcX = reference->srcX;
    indicator->srcY = reference->srcY + fraction * reference->srcHeight * reference->scaleY;
    indicator->srcWidth = reference->srcWidth;
    indicator->srcHeight = reference->srcHeight;
    const float drop = fraction * reference->getHeight();
    indicator->x = icon->x + icon->getWidth() - 0.195f * icon->getWidth();
    indicator->y = icon->y + icon->getHeight() - 0.26f * icon->getHeight() + drop - indicator->getHeight();
}

void PlayerInterface::setBoarFlag(CropType crop, bool shown)
{
    // A crop out of range is ignored, as it would index past the array.
    if (crop >= 0 && crop < kCropCount)
        boarFlags[static_cast<size_t>(crop)] = shown;
}

void PlayerInterface::playSound(int entry) const
{
    if (soundPlayer != nullptr)
        soundPlayer->playEffect(SoundGroupInterface, entry);
}

// --- Input --------------------------------------------------------------------------------

void PlayerInterface::resetClicks()
{
    // Cleared at every event, even a mouse move, so a click lasts until the next onEvent() call.
    clickedCrop = -1;
    clickedOrderUid = -1;
    buyClicked = false;
    feedClicked = false;
    menuClicked = false;
}

// A missing sprite is never hit. The position is that of the last mouse move.
bool PlayerInterface::isOver(TSprite* sprite)
{
    if (sprite == nullptr)
        return false;
    return isPointInRect(mouseX, mouseY, sprite->x, sprite->y, sprite->x + sprite->getWidth(),
                         sprite->y + sprite->getHeight());
}

bool PlayerInterface::isOverIcon()
{
    for (const int crop : cropIcons) {
        if (isOver(spriteOf(cropSprites, crop)))
            return true;
    }
    return false;
}

bool PlayerInterface::isOverCard()
{
    for (const int card : visibleCards) {
        if (isOver(&orderCards[static_cast<size_t>(card)].card))
            return true;
    }
    return false;
}

bool PlayerInterface::isOverPanelButton()
{
    // Tests the buttons of the selected crop, not of the panel on screen, so a panel that is
    // sliding out no longer reacts.
    return selectedCrop != -1 &&
           (isOver(spriteOf(buySprites, selectedCrop)) || isOver(spriteOf(feedSprites, selectedCrop)));
}

// The first hit wins, in the order menu button, icons, cards, price buttons, so one release
// records at most one click.
bool PlayerInterface::onMouseUp()
{
    if (isOver(barSprites.getSprite(kMenuButtonSprite))) {
        menuClicked = true;
        return true;
    }
    for (const int crop : cropIcons) {
        if (isOver(spriteOf(cropSprites, crop))) {
            clickedCrop = crop;
            playSound(SoundClick);
            return true;
        }
    }
    for (const int card : visibleCards) {
        OrderCard& shown = orderCards[static_cast<size_t>(card)];
        if (isOver(&shown.card)) {
            // Recorded by uid rather than index, since a card can be reused for another order.
            clickedOrderUid = shown.order.uid;
            playSound(SoundClick);
            return true;
        }
    }
    if (selectedCrop == -1)
        return false;
    if (isOver(spriteOf(buySprites, selectedCrop))) {
        buyClicked = true;
        playSound(SoundClick);
        return true;
    }
    if (!isOver(spriteOf(feedSprites, selectedCrop)))
        return false;
    feedClicked = true;
    playSound(SoundClick);
    // Plays in addition to the click: water for a plant, feed for any other kind.
    playSound(cropKinds[selectedCrop] == kPlantKind ? SoundWater : SoundFeed);
    return true;
}

bool PlayerInterface::onEvent(const TEvent& event)
{
    resetClicks();
    switch (event.type) {
    case kelc::tv3du::EventMouseMove:
        mouseX = event.a.f;
        mouseY = event.b.f;
        // A move is stored but not claimed, so the caller can pass it on.
        return false;
    case kelc::tv3du::EventMouseDown:
        // A press on these parts is claimed without recording anything; the click counts on
        // release.
        return isOverIcon() || isOverCard() || isOverPanelButton();
    case kelc::tv3du::EventMouseUp:
        return event.a.i == kelc::tv3du::MouseLeft && onMouseUp();
    default:
        return false;
    }
}

// --- Frame --------------------------------------------------------------------------------

void PlayerInterface::updateIcons(float dt)
{
    for (size_t i = 0; i < cropIcons.size(); ++i) {
        TSprite* icon = spriteOf(cropSprites, cropIcons[i]);
        if (icon == nullptr)
            continue;
        // With icons 6 wide the places are 0.85, 7.7 and 14.55.
        icon->x = 0.85f + static_cast<float>(i) * (icon->getWidth() + 0.85f);
        if (cropIcons[i] == selectedCrop) {
            // The selected icon drops down onto the top edge.
            icon->y = icon->y >= 0.0f ? 0.0f : icon->y + kIconSpeed * dt;
            continue;
        }
        // The others rise until a tenth of their height is above the edge.
        const float raised = -0.1f * icon->getHeight();
        icon->y = icon->y <= raised ? raised : icon->y - kIconSpeed * dt;
    }
}

// Moves a pen's Buy and Feed buttons sideways and stacks them above the bar.
void PlayerInterface::movePanel(CropType crop, float dx)
{
    TSprite* buy = spriteOf(buySprites, crop);
    TSprite* feed = spriteOf(feedSprites, crop);
    if (buy == nullptr || feed == nullptr)
        return;
    buy->x += dx;
    feed->x += dx;
    // Buy sits directly above the bar and Feed above Buy, each with the same gap.
    buy->y = barSprites.sprites[kBarSprite]->y - (buy->getHeight() + kPanelGap);
    feed->y = buy->y - (feed->getHeight() + kPanelGap);
}

// A new selection waits until the old panel has left completely.
void PlayerInterface::updatePanel(float dt)
{
    // With panel 2 on screen and crop 3 selected this is false, so panel 2 moves right until it is
    // off screen. Then panelCrop becomes 3 and from the next frame panel 3 moves in.
    const bool arriving = selectedCrop != -1 && (panelCrop == selectedCrop || panelCrop == -1);
    const CropType crop = arriving ? selectedCrop : panelCrop;
    TSprite* buy = spriteOf(buySprites, crop);
    TSprite* feed = spriteOf(feedSprites, crop);
    if (buy == nullptr || feed == nullptr)
        return;
    movePanel(crop, (arriving ? -kPanelSpeed : kPanelSpeed) * dt);
    if (arriving) {
        // The Buy button decides for both. If it is 12 wide, the panel moves on until x falls
        // below 88 and is then set to 88; a panel at rest repeats that step and correction every
        // frame.
        if (buy->x >= 100.0f - buy->getWidth())
            return;
        buy->x = 100.0f - buy->getWidth();
        feed->x = 100.0f - feed->getWidth();
    } else {
        if (buy->x <= 100.0f)
            return;
        buy->x = 100.0f;
        feed->x = 100.0f;
    }
    // Reached when a panel has come to rest or has left completely. The prices follow here and not
    // earlier, so a departing panel keeps showing its own.
    panelCrop = selectedCrop;
    shownBuyPrice = buyPrice;
    shownFeedPrice = feedPrice;
}

void PlayerInterface::update(float dt)
{
    updateCards(dt);
    updateIcons(dt);
    updatePanel(dt);
    updateLabels(dt);
    // Comes after updatePanel(), which may change the prices the texts are built from.
    updateTexts();
}

void PlayerInterface::updateTexts()
{
    // Each text has its own slot in textValues; sharing one would leave a text unrefreshed. Cash
    // 12500 reads "$ 12 500", a price of the same size "$ 12500".
    refreshMoneyText(cashText, textValues[0], shownCash, true);
    refreshMoneyText(goalText, textValues[1], goal, true);
    refreshMoneyText(buyPriceText, textValues[2], shownBuyPrice, false);
    refreshMoneyText(feedPriceText, textValues[3], shownFeedPrice, false);
    updateCardTexts();
}

// --- Drawing ------------------------------------------------------------------------------

void PlayerInterface::renderPanel()
{
    // The same choice as in updatePanel(): a panel still leaving comes before the selected one.
    // With neither, the sprites are null and nothing is drawn.
    const CropType crop = panelCrop != -1 && panelCrop != selectedCrop ? panelCrop : selectedCrop;
    TSprite* buy = spriteOf(buySprites, crop);
    TSprite* feed = spriteOf(feedSprites, crop);
    if (buy == nullptr || feed == nullptr)
        return;
    buy->draw();
    feed->draw();
    mediumFont.print(buy->x + 1.1f, buy->y + 0.6f, buyPriceText, kWhite, 1.0f);
    mediumFont.print(feed->x + 1.1f, feed->y + 0.6f, feedPriceText, kWhite, 1.0f);
}

void PlayerInterface::renderIcons()
{
    for (const int crop : cropIcons) {
        TSprite* icon = spriteOf(cropSprites, crop);
        if (icon == nullptr)
            continue;
        icon->draw();
        if (TSprite* indicator = spriteOf(indicatorSprites, crop))
            indicator->draw();
        TSprite* boar = spriteOf(boarSprites, crop);
        // The boar mark takes its place from the icon at each drawing, so it follows the icon's
        // movement.
        if (boar == nullptr || !boarFlags[static_cast<size_t>(crop)])
            continue;
        boar->x = icon->x;
        boar->y = icon->y;
        boar->draw();
    }
}

void PlayerInterface::renderBarTexts()
{
    TSprite& bar = *barSprites.sprites[kBarSprite];
    const float centre = bar.x + bar.getWidth() / 2.0f;
    // Centred by the measured width, so the text stays in the middle as the number grows; cash
    // starts at a fifth of the bar's height and the goal at seven tenths.
    largeFont.print(centre - largeFont.textWidth(cashText, 1.0f) / 2.0f, bar.y + 0.2f * bar.getHeight(), cashText,
                    kWhite, 1.0f);
    smallFont.print(centre - smallFont.textWidth(goalText, 1.0f) / 2.0f, bar.y + 0.7f * bar.getHeight(), goalText,
                    kWhite, 1.0f);
}

void PlayerInterface::render()
{
    // Before a successful load the bar sprites may be missing, and the lines below would index
    // past the list.
    if (barSprites.sprites.size() < kBarSpriteCount)
        return;
    barSprites.sprites[kBarSprite]->draw();
    barSprites.sprites[kMenuButtonSprite]->draw();
    renderPanel();
    renderCards();
    renderIcons();
    renderBarTexts();
    // Drawn last, so rewards rise in front of the cards and the bar.
    renderLabels();
}

// One alert sprite serves all crops: it is moved onto the icon and drawn at once, so several calls
// in a frame each leave their own picture.
void PlayerInterface::renderCropAlert(CropType crop)
{
    TSprite* icon = spriteOf(cropSprites, crop);
    TSprite* alert = barSprites.getSprite(kAlertSprite);
    if (icon == nullptr || alert == nullptr)
        return;
    alert->x = icon->x + 0.15f * icon->getWidth();
    alert->y = icon->y + 0.25f * icon->getHeight();
    alert->draw();
}

} // namespace game
