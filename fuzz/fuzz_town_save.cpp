// The town loaded from the game's Town.dat and a mutated "[Town]" save section, its orders
// also handed to the storehouse as picked up or delivered, then run for a few frames and
// saved again.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/ScrambleKey.h"
#include "framework/TCfgFile.h"
#include "game/common/OrderCards.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Town.h"

namespace {

// Keeps nothing but uids: a card's index is its position in the vector, so cards are appended and
// never erased.
class Cards : public game::OrderCards {
public:
    void addOrderCard(const game::Order& order) override { uids.push_back(order.uid); }
    int findOrderCard(int uid) const override
    {
        for (size_t i = 0; i < uids.size(); ++i)
            if (uids[i] == uid)
                return static_cast<int>(i);
        return -1;
    }
    // Overwriting the uid with -1 instead of erasing keeps the indices of later cards valid; with
    // uids {4, 7, 9}, completing 7 leaves 9 at index 2 and visibleCardCount at 3.
    void completeOrderCard(int uid, int) override
    {
        const int card = findOrderCard(uid);
        if (card >= 0)
            uids[static_cast<size_t>(card)] = -1;
    }
    int visibleCardCount() const override { return static_cast<int>(uids.size()); }
    void setCardTimePercent(int card, float) override { check(card); }
    void addCardElapsedTime(int card, int) override { check(card); }
    void setCardProductsCollected(int card, int) override { check(card); }
    void setCropIndicator(game::CropType, float) override {}
    void setBoarFlag(game::CropType, bool) override {}

private:
    // Aborts on an index outside the list, so a -1 from findOrderCard passed on unchecked ends the
    // run.
    void check(int card) const
    {
        if (card < 0 || card >= static_cast<int>(uids.size()))
            std::abort();
    }
    std::vector<int> uids;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    namespace fs = std::filesystem;
    std::ifstream in(fs::path(GLENROW_SOURCE_DIR_PATH) / "data" / "Data" / "Scripts" / "Town.dat", std::ios::binary);
    std::stringstream plain;
    plain << in.rdbuf();
    std::string text = plain.str();
    // XORs the text in place, so the copy written below is the keyed form of the source script.
    kelc::file::TCfgFile::xorWithKey(text.data(), static_cast<int>(text.size()), kelc::file::scrambleKey(),
                                     text.data());
    char folder[] = "/tmp/fuzz_town_save-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        std::abort();
    fs::create_directories("Data/Scripts");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first input runs.
    std::ofstream("Data/Scripts/Town.dat", std::ios::binary) << text;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kelc::file::TCfgFile save;
    // The header comes first so that the input's opening lines land inside the section.
    kelc::file::TCfgFile::parse("[Town]\n" + std::string(reinterpret_cast<const char*>(data), size), save);
    Cards cards;
    game::Storehouse storehouse(nullptr);
    game::Town town(&cards);
    if (!town.load(save, &storehouse))
        return 0;
    town.rebuildProductGroups();
    for (size_t i = 0; i < town.orders.size(); ++i) {
        game::Order copy = town.orders[i];
        // Even positions become delivered and odd ones keep their loaded state: of three orders, 0
        // and 2 are delivered. Only the copy changes, not the town's order.
        copy.state = i % 2 == 0 ? game::kOrderDelivered : copy.state;
        storehouse.orders.push_back(copy);
    }
    // One step of 1,073,741,824, half of what overflows a 32-bit int, then three of 250.
    for (int frame = 0; frame < 4; ++frame)
        town.update(frame == 0 ? 1 << 30 : 250);
    (void)town.getGoal();
    std::string text;
    town.save(text);
    return 0;
}
