/*
 * Drives PlayerInterface with hand-made orders and frames of fixed length, and checks how order
 * cards rise, sink, close up and get reused. The expected positions follow from the sprite sizes
 * in InterfaceData and from the time passed to update(), so changing a size or a frame count
 * shifts them. A card has state 0 while live, 5 while it sinks after completeOrderCard() and 6
 * once it is free for another order. The reward label of a card shares its index but runs on its
 * own.
 */
#include "game/interface/PlayerInterface.h"

#include "InterfaceFixture.h"
#include "PrivateWorkFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::Order;
using game::OrderCard;
using game::PlayerInterface;
using game::RewardLabel;
using kelc::tv3du::TSprite;

namespace {

// The initializer registers the environment before main() starts the tests. googletest then owns
// the object and deletes it, so nothing here may.
[[maybe_unused]] const auto* const kPrivateWorkFolder = ::testing::AddGlobalTestEnvironment(new PrivateWorkFolder);

// Converts character by character, which is enough for the digits and signs on the cards but not
// for text outside ASCII.
std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Cards are 10 x 15 percent, product icons and overlays 5 x 8 (96 pixels high), the failed
// mark 10 x 5; glyphs are 5 percent wide at scale 1. Frames of 0.05 s move cards by 4 percent.
struct OrderCardsTest : ::testing::Test {
    fixture::Screen screen{1920, 1200};
    // The constructor writes the scripts and fonts, so they are on disk before SetUp() loads them.
    // The recorder below is declared before ui and therefore outlives the interface that was given
    // its address.
    fixture::InterfaceData data;
    fixture::EffectRecorder sounds;
    PlayerInterface ui;

    void SetUp() override { ASSERT_TRUE(ui.load(&sounds)); }

    // The order starts in state 0 with availability time 60 and nothing elapsed or collected, so a
    // test names only the values it is about.
    void add(int uid, int type, int toCollect = 5) { ui.addOrderCard(Order{uid, 0, 60, 0, type, toCollect, 0}); }
    void frames(int count, float dt = 0.05f)
    {
        for (int i = 0; i < count; ++i)
            ui.update(dt);
    }
    OrderCard& card(int index) { return ui.orderCards[static_cast<size_t>(index)]; }
    // Returns the entries recorded since the last call and empties the record, so a check sees
    // only the effects of its own steps. The group number is dropped.
    std::vector<int> takeSounds()
    {
        std::vector<int> entries;
        for (const auto& played : sounds.played)
            entries.push_back(played.second);
        sounds.played.clear();
        return entries;
    }
};

} // namespace

TEST_F(OrderCardsTest, ANewCardRisesOntoTheBottomEdgeInItsSlot)
{
    // State 1, elapsed time 500 and 2 collected products are passed in to show that a new card
    // starts at 0 in all three, while the uid, the availability time and the amount to collect are
    // kept.
    ui.addOrderCard(Order{3, 1, 40, 500, 5, 6, 2});
    add(4, 0);
    EXPECT_EQ(takeSounds(), (std::vector<int>{2, 2}));
    const OrderCard& c = card(0);
    EXPECT_EQ(c.order.uid, 3);
    EXPECT_EQ(c.order.state, 0);
    EXPECT_EQ(c.order.availabilityTime, 40);
    EXPECT_EQ(c.order.elapsedTime, 0);
    EXPECT_EQ(c.order.productsToCollect, 6);
    EXPECT_EQ(c.order.productsCollected, 0);
    EXPECT_FLOAT_EQ(c.card.x, 0);
    EXPECT_FLOAT_EQ(c.card.y, 100);
    EXPECT_FLOAT_EQ(c.icon.srcX, 500); // sprite 2t of the Order script
    EXPECT_FLOAT_EQ(c.timeOverlay.srcY, 100); // sprite 2t + 1
    EXPECT_FLOAT_EQ(c.icon.y, 100 + 15 - 4 + 0.5f);

    ui.update(0.05f);
    EXPECT_FLOAT_EQ(c.card.x, 0.2f); // a new card takes its slot at once
    EXPECT_FLOAT_EQ(c.card.y, 96);
    // Slots are 10.2 apart, the card width of 10 and a gap of 0.2, and the first begins at 0.2.
    EXPECT_FLOAT_EQ(card(1).card.x, 10.4f);
    EXPECT_FLOAT_EQ(c.icon.x, 0.2f + 5 - 2.5f);
    EXPECT_FLOAT_EQ(c.icon.y, 96 + 15 - 8 - 0.5f);
    // Three frames of 4 cover the way from 96 to 85, the last one cut short at the target. The
    // others show that the card stays there.
    frames(10);
    EXPECT_FLOAT_EQ(c.card.y, 85);
    EXPECT_EQ(narrow(c.text), "0/6");
    EXPECT_EQ(ui.visibleCardCount(), 2);
}

TEST_F(OrderCardsTest, ALeavingCardSinksAndTheOthersCloseUpFromTheNextFrame)
{
    add(0, 0);
    add(1, 2);
    add(2, 4);
    frames(10);
    ui.completeOrderCard(0, 50);
    EXPECT_EQ(takeSounds(), (std::vector<int>{2, 2, 2, 1}));
    // The card sinks from 85 to 97 in three frames. The fourth takes it to 101, below the screen
    // edge at 100, and only then is it free.
    frames(3);
    EXPECT_FLOAT_EQ(card(0).card.y, 97);
    EXPECT_EQ(ui.visibleCardCount(), 3); // the leaving card still counts
    ui.update(0.05f);
    EXPECT_EQ(card(0).order.state, 6);
    EXPECT_EQ(ui.visibleCards, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(card(1).card.x, 10.4f); // not moved in the frame the first one left
    EXPECT_FLOAT_EQ(card(2).card.x, 20.6f);
    ui.update(0.05f);
    EXPECT_FLOAT_EQ(card(1).card.x, 6.4f);
    EXPECT_FLOAT_EQ(card(2).card.x, 16.6f);
    // Full steps would end at -5.6 and 4.6, so this shows that both cards stop exactly on their
    // new slots.
    frames(3);
    EXPECT_FLOAT_EQ(card(1).card.x, 0.2f);
    EXPECT_FLOAT_EQ(card(2).card.x, 10.4f);
}

TEST_F(OrderCardsTest, ThePaymentShowsARisingTextAFailedOrderAFadingMark)
{
    add(0, 0);
    add(1, 2);
    add(2, 4);
    frames(10);
    ui.completeOrderCard(0, 50);
    ui.completeOrderCard(1, 0);
    ui.completeOrderCard(2, -5);
    const RewardLabel& paid = ui.rewardLabels[0];
    EXPECT_FALSE(paid.isMark);
    EXPECT_EQ(narrow(paid.text), "+50$");
    // Four glyphs of 5 at scale 0.6 make the text 12 wide, wider than the card, so x comes out at
    // -0.8.
    EXPECT_FLOAT_EQ(paid.x, 0.2f + 5 - 4 * 5 * 0.6f / 2); // centred on the card, font at scale 0.6
    EXPECT_FLOAT_EQ(paid.y, 85);
    EXPECT_FLOAT_EQ(paid.alpha, 255);
    EXPECT_EQ(narrow(ui.rewardLabels[2].text), "+-5$");

    const RewardLabel& failed = ui.rewardLabels[1];
    EXPECT_TRUE(failed.isMark);
    EXPECT_TRUE(failed.text.empty());
    EXPECT_FLOAT_EQ(failed.alpha, 0); // no text is drawn for it
    EXPECT_FLOAT_EQ(failed.mark.x, 10.4f); // 10 wide on a 10 wide card
    EXPECT_FLOAT_EQ(failed.mark.y, 85);
    EXPECT_EQ(failed.mark.fadeDirection, -1);

    // One second lifts text and mark by 4 percent and takes 100 off their alpha.
    ui.update(1.0f);
    EXPECT_FLOAT_EQ(paid.y, 81);
    EXPECT_FLOAT_EQ(paid.alpha, 155);
    EXPECT_FLOAT_EQ(failed.mark.y, 81);
    EXPECT_FLOAT_EQ(failed.mark.alpha, 155);
    ui.update(2.0f);
    EXPECT_LE(paid.alpha, 0);
    EXPECT_EQ(failed.mark.fadeDirection, 0); // faded out: no longer drawn
    const float settled = paid.y;
    ui.update(1.0f);
    EXPECT_FLOAT_EQ(paid.y, settled);
    ui.render();
}

TEST_F(OrderCardsTest, AReusedUidAddressesTheLiveCardOnly)
{
    add(4, 0);
    frames(10);
    ui.completeOrderCard(4, 20);
    add(4, 2);
    // Card 0 still carries uid 4 but is sinking, so the search passes over it and finds the new
    // card.
    EXPECT_EQ(ui.findOrderCard(4), 1);
    ui.completeOrderCard(4, 30);
    EXPECT_EQ(card(1).order.state, 5);
    EXPECT_FLOAT_EQ(ui.rewardLabels[0].alpha, 255);
    EXPECT_EQ(narrow(ui.rewardLabels[1].text), "+30$");
    EXPECT_EQ(ui.findOrderCard(4), -1);
    takeSounds();
    ui.completeOrderCard(4, 40); // no live card: nothing, silently
    ui.completeOrderCard(99, 40);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(narrow(ui.rewardLabels[1].text), "+30$");
}

TEST_F(OrderCardsTest, AFreeCardOfTheSameProductRisesAgainFromItsOldPlace)
{
    add(0, 0);
    add(1, 2);
    add(2, 4);
    frames(10);
    ui.completeOrderCard(2, 10);
    ui.update(0.25f); // sinks 20 at once: free at x 20.6
    ui.completeOrderCard(1, 10);
    const float oldY = card(2).card.y;
    ASSERT_GT(oldY, 100);
    // Product type 4 matches the free card 2, so that card is taken over where it stands, at y
    // 105, instead of starting at x 0 and y 100.
    add(3, 4);
    EXPECT_EQ(ui.visibleCards, (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(card(2).card.x, 20.6f);
    EXPECT_FLOAT_EQ(card(2).card.y, oldY);
    EXPECT_EQ(card(2).order.uid, 3);
    EXPECT_EQ(card(2).order.state, 0);
    ui.update(0.05f);
    EXPECT_FLOAT_EQ(card(2).card.y, oldY - 4);
    // Card 1 has sunk one frame already; three more bring it from 89 to 101. Card 2 keeps its x
    // until the frame after that.
    frames(3); // the card before it leaves; then it slides left into slot 1
    ASSERT_EQ(ui.visibleCards, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(card(2).card.x, 20.6f);
    ui.update(0.05f);
    EXPECT_FLOAT_EQ(card(2).card.x, 16.6f);

    // A free card of another product takes that product's sprites and starts below the edge.
    frames(20);
    ui.completeOrderCard(0, 10);
    // Four frames sink the card to 101 and free it; one is spare.
    frames(5);
    add(5, 6);
    EXPECT_FLOAT_EQ(card(0).icon.srcX, 600);
    EXPECT_FLOAT_EQ(card(0).card.x, 0);
    EXPECT_FLOAT_EQ(card(0).card.y, 100);
}

TEST_F(OrderCardsTest, TheTimeOverlaySinksWithItsTextureWindow)
{
    add(0, 3);
    frames(10);
    const OrderCard& c = card(0);
    struct Case {
        float percent, srcY, drop;
    };
    // At 50 percent the window moves down half of its 96 source pixels, from 100 to 148, and the
    // sprite drops half of its 8 percent height, so the part still showing stays aligned with the
    // icon.
    for (const Case k : {Case{0, 100, 0}, Case{50, 148, 4}, Case{100, 196, 8}}) {
        ui.setCardTimePercent(0, k.percent);
        ui.update(0.05f);
        EXPECT_FLOAT_EQ(c.timeOverlay.srcY, k.srcY) << k.percent;
        EXPECT_FLOAT_EQ(c.timeOverlay.srcHeight, 96) << k.percent;
        EXPECT_FLOAT_EQ(c.timeOverlay.x, c.icon.x) << k.percent;
        EXPECT_FLOAT_EQ(c.timeOverlay.y, c.icon.y + k.drop) << k.percent;
    }
}

TEST_F(OrderCardsTest, WritersReachOnlyExistingCards)
{
    add(0, 0, 10);
    const int index = ui.findOrderCard(0);
    ui.setCardProductsCollected(index, 3);
    ui.addCardElapsedTime(index, 250);
    ui.addCardElapsedTime(index, 20);
    // One below the first index, one past the last and one far outside; -1 is also what
    // findOrderCard() returns when it finds nothing.
    for (const int wrong : {-1, 1, 99}) {
        ui.setCardProductsCollected(wrong, 7);
        ui.setCardTimePercent(wrong, 50);
        ui.addCardElapsedTime(wrong, 5);
    }
    ui.update(0.05f);
    EXPECT_EQ(narrow(card(0).text), "3/10");
    EXPECT_EQ(card(0).order.elapsedTime, 270);
    EXPECT_FLOAT_EQ(card(0).timePercent, 0);
}

TEST_F(OrderCardsTest, ClearingDropsEveryCardWhileTheLabelsRunOn)
{
    add(0, 0);
    add(1, 2);
    frames(10);
    ui.completeOrderCard(0, 30);
    ui.update(0.5f);
    ui.clearOrderCards();
    EXPECT_EQ(ui.visibleCardCount(), 0);
    EXPECT_TRUE(ui.orderCards.empty());
    add(7, 4);
    EXPECT_EQ(ui.findOrderCard(7), 0);
    const RewardLabel& label = ui.rewardLabels[0];
    const float x = label.x;
    // Half a second before the clearing and half a second after it add up to 100 off the alpha:
    // 255 to 205 to 155.
    ui.update(0.5f);
    EXPECT_FLOAT_EQ(label.alpha, 155); // not restarted by the new card
    EXPECT_FLOAT_EQ(label.x, x);
    ui.completeOrderCard(7, 0);
    EXPECT_TRUE(label.isMark);
}

TEST_F(OrderCardsTest, AProductTypeWithoutSpritesShowsABlankIcon)
{
    // Types 0 to 17 have sprites. Type 18 would lead to sprites 36 and 37 of the script, which are
    // the failed mark and the card, so the upper limit must be checked by type and not by the
    // number of sprites.
    add(0, 18);
    add(1, -1);
    frames(10);
    for (const int index : {0, 1}) {
        EXPECT_EQ(card(index).icon.texture, 0);
        EXPECT_EQ(card(index).timeOverlay.texture, 0);
        EXPECT_NE(card(index).card.texture, 0);
    }
    ui.render();
    ui.completeOrderCard(1, 0);
    EXPECT_EQ(card(1).order.state, 5);
}

TEST_F(OrderCardsTest, CardsPastTheEighteenthGetNoLabel)
{
    // No card is freed in between, so uid and index are the same and the last card has index 18,
    // one past the last label.
    for (int uid = 0; uid < 19; ++uid)
        add(uid, 0);
    takeSounds();
    ui.completeOrderCard(18, 25);
    EXPECT_EQ(card(18).order.state, 5);
    EXPECT_EQ(takeSounds(), std::vector<int>{1});
    for (const RewardLabel& label : ui.rewardLabels)
        EXPECT_FLOAT_EQ(label.alpha, 0);
}
