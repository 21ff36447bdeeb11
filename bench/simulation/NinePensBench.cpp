#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "PenWorld.h"
#include "game/common/CropType.h"
#include "game/common/ProductType.h"

namespace {

// Every cell occupied, products lying on every field, machines working with five queued and
// two waiting, the boar out on every pen; kept in that state for as long as the run lasts.
std::vector<std::unique_ptr<game::Crop>> fullPens(pens::PenWorld& world)
{
    std::vector<std::unique_ptr<game::Crop>> pens;
    for (int crop = 0; crop < game::kCropCount; ++crop) {
        pens::PenSave save;
        save.palettes = 3;
        save.processing = "yes";
        auto pen = world.load(crop, save);
        game::Field& field = pen->getField();
        // Plant pens fill every free cell with 0 per purchase; animal pens up to the number given.
        field.seedlingsPerBuy = field.kind == game::kAnimalKind ? 1000 : 0;
        pen->buySeedlings();
        field.thirstPerCell = 0.0f;
        world.run(*pen, 2000);
        for (int i = 0; i < 12; ++i) {
            game::Product product(game::rawProductOf(crop), 1000000, field.prototype->getSprite(), i, false);
            product.position = pen->getPosition();
            field.products.push_back(product);
        }
        game::ProcessingMachine& machine = pen->getProcessingMachine();
        machine.processingTime = 1;
        for (int i = 0; i < 2; ++i)
            machine.addProduct(game::Product(game::rawProductOf(crop), 1, nullptr, -1, false));
        world.run(*pen, 3000);
        machine.processingTime = 1000000;
        for (auto slot : machine.processedList)
            machine.products[static_cast<size_t>(slot)].lifetime = 1000000;
        for (int i = 0; i < 5; ++i)
            machine.addProduct(game::Product(game::rawProductOf(crop), 1, nullptr, -1, false));
        game::Boar& boar = pen->getBoar();
        boar.eatIntervalMin = boar.eatIntervalMax = boar.eatInterval = 1000000;
        boar.attackTimeElapsed = boar.attackInterval * 1000;
        pen->setSelected(crop == 0);
        world.step(*pen, 16);
        pens.push_back(std::move(pen));
    }
    return pens;
}

void NinePensOneFrame(benchmark::State& state)
{
    std::srand(1);
    pens::PenWorld world(GLENROW_SOURCE_DIR_PATH);
    world.lookAt(*world.load(0));
    auto pens = fullPens(world);
    for (auto _ : state) {
        for (auto& pen : pens)
            pen->update(0.016f, 16);
    }
    int products = 0;
    for (auto& pen : pens)
        products += static_cast<int>(pen->getField().products.size());
    state.counters["products"] = products;
}

}  // namespace

BENCHMARK(NinePensOneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
