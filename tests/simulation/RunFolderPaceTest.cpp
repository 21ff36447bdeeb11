#include <gtest/gtest.h>


#include "DragHelpers.h"
#include "RunFolderPens.h"
#include "game/common/CropType.h"

namespace {

using namespace pens;

// The pace a new player can keep up with, in every pen, fully planted and with the production
// machine that shortens the product time: a product lies 10 s or more before it fades, and a
// watered pen stays out of thirst for 90 s or more.
TEST_F(RunFolderPace, ProductsLieTenSecondsAndWaterLastsNinety)
{
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        PenSave save;
        save.production = "yes";
        auto pen = world->load(crop, save);
        while (pen->buySeedlings()) {
        }
        pen->feed();
        auto& products = pen->getField().products;
        int t = 0, born = -1, lay = -1, thirsty = -1;
        for (; t < 600000 && (lay < 0 || thirsty < 0); t += 50) {
            world->step(*pen, 50);
            if (born < 0 && !products.empty() && !products[0].free)
                born = t;
            if (born >= 0 && lay < 0 && products[0].free)
                lay = t - born;
            if (thirsty < 0 && pen->getThirstyValue() >= 100.0f)
                thirsty = t;
        }
        EXPECT_GE(lay, 10000) << game::cropNames[crop];
        EXPECT_GE(thirsty, 90000) << game::cropNames[crop];
    }
}

// A player who looks at the boar and clicks where it was 1.5 s later catches it on the first or
// second click in four raids of five, in every pen: it stops to eat often and for long.
TEST_F(RunFolderPace, BoarIsCaughtOnTheFirstOrSecondClick)
{
    const int reactionMs = 1500;
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        auto pen = world->load(crop);
        world->lookAt(*pen);
        game::Boar& boar = pen->getBoar();
        int quick = 0;
        for (int raid = 0; raid < 20; ++raid) {
            pen->buySeedlings();
            boar.attackTimeElapsed = boar.attackInterval * 1000;
            ASSERT_TRUE(runUntil(*world, *pen, 5000, [&] { return boar.attacking; }));
            // The player spots the boar anywhere from the start of the raid to 9 s into it.
            world->run(*pen, (raid * 1300) % 9000);
            int clicks = 0;
            bool caught = false;
            while (!caught && clicks < 2) {
                float x = 0.0f, y = 0.0f;
                boar.getScreenPosition(x, y);
                world->run(*pen, reactionMs);
                ++clicks;
                caught = boar.onClick(x, y);
            }
            quick += caught ? 1 : 0;
            pen->removeBoar();
        }
        EXPECT_GE(quick, 16) << game::cropNames[crop];
    }
}

}  // namespace
