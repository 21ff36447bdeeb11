/*
 * Holds a pen's grids of seedlings and the products lying in it, from script loading through
 * planting, thirst and ripening to saving. load must run before planting, as it builds the grids.
 * Each cell owns a seedling even while unused, and Cell::empty tells whether it is in use. update
 * drives thirst, then the seedlings, whose harvest fills products, then the products. Occupancy is
 * kept twice: the empty flags are current, while Grid::freeCells is recounted in update and lags
 * behind planting.
 */
#include "game/simulation/Field.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/CTVActor.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "CropIds.h"
#include "game/common/ScriptVectors.h"
#include "game/common/VectorMath.h"
#include "game/simulation/RangeDraw.h"
#include "game/simulation/SaveFormat.h"
#include "game/simulation/Timers.h"

namespace game {

using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::file::yesNoValue;
using kelc::tv3du::TLog;

namespace {

// A grid larger than this is outside the data model: its cells and seedlings would not fit.
constexpr long long kMaxCellsPerGrid = 65536;

// Replaces NaN and infinities from a save with 0. A NaN thirst would fail the comparison with 100
// in update and stay NaN after each addition, so thirst could never kill a seedling.
float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// An animal also receives half the shorter side of its cell, so a 4 by 6 cell gives 2.
std::unique_ptr<Seedling> makeCellSeedling(int kind, int cropType, const TV_3DVECTOR& size)
{
    if (kind == kPlantKind) {
        if (cropType == kCropCarrot)
            return std::make_unique<SeedlingCarrot>(cropType);
        return std::make_unique<Plant>(cropType);
    }
    if (cropType == kCropFish)
        return std::make_unique<SeedlingFish>(cropType);
    return std::make_unique<Animal>(cropType, std::min(size.x / 2.0f, size.z / 2.0f));
}

}  // namespace

// Animation units per unit of product time: a length of 200 over a time of 4000 gives 0.05. If
// either value is 0 the speed is 0, which also avoids dividing by zero.
float ripeningSpeed(int productTime, int animationLength)
{
    if (animationLength == 0 || productTime == 0)
        return 0.0f;
    return static_cast<float>(animationLength) / static_cast<float>(productTime);
}

// --- Grid --------------------------------------------------------------------------------

Grid::Grid(int kind, int cropType, int lines_, int columns_, const TV_3DVECTOR& size,
           const std::vector<CTVActor*>* models_, const Seedling* prototype, bool orientation_,
           const TV_3DVECTOR& shift)
    : cells(static_cast<size_t>(lines_) * columns_), lines(lines_), columns(columns_), cellSize(size),
      cellShift(shift), models(models_), orientation(orientation_), freeCells(lines_ * columns_)
{
    // Seedlings are made up front for all cells, so cell.seedling is not null afterwards and
    // planting only sets up the existing object again.
    for (Cell& cell : cells) {
        cell.seedling = makeCellSeedling(kind, cropType, size);
        if (prototype != nullptr)
            cell.seedling->copyFrom(*prototype);
        const int count = static_cast<int>(models->size());
        // The count is tested before the modulo, as an empty list would divide by zero. Each
        // seedling gets its own clone, so animating one leaves the others alone.
        CTVActor* model = count > 0 ? (*models)[std::rand() % count] : nullptr;
        cell.seedling->setActor(model != nullptr ? model->Clone("") : nullptr);
    }
    layoutCells(TV_3DVECTOR());
}

void Grid::layoutCells(const TV_3DVECTOR& o)
{
    for (int i = 0; i < lines; ++i) {
        for (int j = 0; j < columns; ++j) {
            TV_3DVECTOR& p = cell(i, j).position;
            const float line = static_cast<float>(i - 1);
            const float cellIndex = static_cast<float>(j - 1);
            if (orientation) {
                p = {o.x + line * cellSize.x + j * cellShift.x, o.y, o.z + cellIndex * cellSize.z};
            } else {
                p = {o.x + cellIndex * cellSize.x, o.y, o.z + line * cellSize.z + j * cellShift.z};
            }
        }
    }
}

int Grid::countOccupied() const
{
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return !c.empty; }));
}

int Grid::findNth(bool empty, int k) const
{
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty != empty)
            continue;
        if (k == 0)
            return static_cast<int>(i);
        --k;
    }
    return -1;
}

// --- Field: loading ----------------------------------------------------------------------

Field::Field() = default;

Field::~Field()
{
    clear();
}

bool Field::loadModels(SectionCursor& in, CTVScene* scene, CTVNode* node)
{
    const int count = in.nextInt();
    if (count <= 0) {
        TLog::getInstance()->write("<Field: load()> Number of seedling models = 0");
        return false;
    }
    for (int m = 0; m < count; ++m) {
        const std::string file = in.next();
        CTVActor* actor = scene->CreateActor("");
        if (!actor->LoadTVA(file, true, true)) {
            TLog::getInstance()->write("<Field: load()> Loading model \"%s\" FAILED", file.c_str());
            return false;
        }
        models.push_back(actor);
        actor->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, false, false);
        actor->SetColor(0xFFFFFFFF, false);
        // The loaded actors serve as templates that the grids clone, so they stay disabled
        // themselves.
        actor->SetEnabled(false);
        int flags[2] = {0, 0};
        for (int& flag : flags) {
            // Taken before the read so that the log names the bad key. A bad flag counts as 0 and
            // loading goes on, unlike a bad orientation in loadGrids.
            const int position = static_cast<int>(in.position());
            flag = yesNoValue(in.next());
            if (flag < 0) {
                TLog::getInstance()->write("<Field: load()> Invalid value in %d key", position);
                flag = 0;
            }
        }
        const int reference = in.nextInt();
        actor->SetBlendingMode(flags[0]);
        actor->SetAlphaTest(flags[1] == 1, reference, true);
        const int ranges = in.nextCount();
        for (int r = 0; r < ranges && !in.exhausted(); ++r) {
            const float start = in.nextFloat();
            const float end = in.nextFloat();
            actor->AddAnimationRange(0, start, end, "");
        }
    }
    return true;
}

bool Field::loadGrids(SectionCursor& in, CTVNode* node)
{
    const int count = in.nextInt();
    if (count <= 0) {
        TLog::getInstance()->write("<Field: load()> Seedling grids = 0");
        return false;
    }
    for (int g = 0; g < count; ++g) {
        const int lines = in.nextInt();
        const int columns = in.nextInt();
        const int position = static_cast<int>(in.position());
        const int orientation = yesNoValue(in.next());
        if (orientation < 0) {
            TLog::getInstance()->write("<Field: load()> Invalid value at key %d", position);
            return false;
        }
        // Widened before multiplying: 70000 by 70000 is 4.9 billion, which overflows a 32-bit int
        // and could slip under the limit.
        if (lines <= 0 || columns <= 0 || static_cast<long long>(lines) * columns > kMaxCellsPerGrid) {
            TLog::getInstance()->write("<Field: load()> Invalid grid size %d x %d", lines, columns);
            return false;
        }
        const TV_3DVECTOR size = nextVector(in);
        const TV_3DVECTOR shift = nextVector(in);
        const TV_3DVECTOR origin = nextVector(in);
        addGrid(lines, columns, origin + node->GetPosition(), size, shift, orientation == 1);
    }
    return true;
}

bool Field::load(const std::string& fieldScript, const std::string& seedlingScript, CTVScene* scene,
                 CTVNode* node)
{
    if (kind == kAnimalKind)
        prototype = std::make_unique<Animal>(cropType);
    else
        prototype = std::make_unique<Plant>(cropType);
    // Grids copy the prototype and clone the models once, in their constructor, so data loaded
    // after loadGrids would not reach the cells.
    if (!prototype->load(seedlingScript, scene, node)) {
        TLog::getInstance()->write("<Field: load()> Loading seedling data FAILED");
        return false;
    }
    TCfgFile script;
    if (!TCfgFile::loadFile(fieldScript, script, false, "")) {
        TLog::getInstance()->write("<Field: load()> Loading config file \"%s\" FAILED", fieldScript.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Field: load()> Unable to get section 0 from config file");
        return false;
    }
    SectionCursor in(*section);
    if (!loadModels(in, scene, node) || !loadGrids(in, node))
        return false;
    // These are read by position, not by key, so the order of the calls is the file format; moving
    // one shifts the values after it.
    seedlingsPerBuy = in.nextInt();
    scaleMin = in.nextInt();
    scaleMax = in.nextInt();
    productTimeMin = in.nextInt();
    productTimeMax = in.nextInt();
    animationLength = in.nextInt();
    thirstyPeriodMin = in.nextInt();
    thirstyPeriodMax = in.nextInt();
    thirstPerCell = in.nextFloat();
    dyingPeriod = in.nextInt();
    buyPrice = in.nextInt();
    feedPrice = in.nextInt();
    return true;
}

void Field::addGrid(int lines, int columns, const TV_3DVECTOR& origin, const TV_3DVECTOR& size,
                    const TV_3DVECTOR& shift, bool orientation)
{
    grids.push_back(std::make_unique<Grid>(kind, cropType, lines, columns, size, &models, prototype.get(),
                                           orientation, shift));
    grids.back()->layoutCells(origin);
}

void Field::clear()
{
    // Grids go first because they hold a pointer to models.
    grids.clear();
    prototype.reset();
    models.clear();
}

// --- Field: planting ---------------------------------------------------------------------

int Field::drawProductTime(int min, int max) const
{
    // At least 1, since ripeningSpeed and the carrot lifetime divide by the result.
    return std::max(1, drawRange(min, max));
}

bool Field::validCell(int grid, int line, int column) const
{
    if (grid < 0 || grid >= static_cast<int>(grids.size()))
        return false;
    const Grid& g = *grids[static_cast<size_t>(grid)];
    return line >= 0 && line < g.lines && column >= 0 && column < g.columns;
}

// Null means that the reference lies outside the grids. An empty cell still returns its idle
// seedling, so a caller that needs a planted one must check isEmpty. The cell keeps ownership.
Seedling* Field::seedlingAt(const CellRef& ref)
{
    if (!validCell(ref.grid, ref.line, ref.column))
        return nullptr;
    return grids[static_cast<size_t>(ref.grid)]->cell(ref.line, ref.column).seedling.get();
}

void Field::plantSeedlingAt(int g, int l, int c)
{
    Grid& grid = *grids[static_cast<size_t>(g)];
    Cell& cell = grid.cell(l, c);
    // The cell position is a corner, so half the cell size moves the seedling to the centre.
    const TV_3DVECTOR position = cell.position + grid.cellSize * 0.5f;
    // The scale range is in percent: a draw of 120 gives 1.2.
    const float s = static_cast<float>(drawRange(scaleMin, scaleMax)) * 0.01f;
    const bool upright = cropType == kCropCarrot || cropType == kCropTomato;
    const float yaw = upright ? 0.0f : static_cast<float>(std::rand() % 60 + 1) * 0.01f;
    const int time = drawProductTime(productTimeMin, productTimeMax);
    const float speed = ripeningSpeed(time, animationLength);
    const int cellNumber = (l + 1) * (c + 1);
    int lifetime = static_cast<int>(static_cast<float>(time) * 0.5f);
    // The carrot's lifetime depends on the animation length L as well: L - L * L / time is rounded
    // up, halved and truncated. With L = 100 and time = 400 that is 100 - 25 = 75, halved to 37,
    // where the general rule gives 200.
    if (cropType == kCropCarrot) {
        const float length = static_cast<float>(animationLength);
        lifetime = static_cast<int>(std::ceil(length - length * length / static_cast<float>(time)) * 0.5f);
    }
    cell.seedling->plant(position, TV_3DVECTOR(0.0f, yaw, 0.0f), TV_3DVECTOR(s, s, s), 0.0f, speed,
                         animationLength, lifetime, cellNumber);
    cell.empty = false;
}

void Field::placeAnimalAt(int g, int l, int c)
{
    Grid& grid = *grids[static_cast<size_t>(g)];
    Cell& cell = grid.cell(l, c);
    const float s = static_cast<float>(drawRange(scaleMin, scaleMax)) * 0.01f;
    TV_3DVECTOR position = cell.position + grid.cellSize * 0.5f;
    // The lift shrinks as the counted occupancy grows: 0.1 with no cell counted, 0.025 with three.
    // Fish get none.
    if (cropType != kCropFish)
        position.y += 0.1f / static_cast<float>(countOccupiedCells() + 1);
    const float radius = std::min(grid.cellSize.x, grid.cellSize.z) * 0.3f;
    const int time = drawProductTime(productTimeMin, productTimeMax);
    const int cellNumber = (l + 1) * (c + 1);
    const int lifetime = static_cast<int>(static_cast<float>(time) * 0.5f);
    // Animals pass the product time itself where plants pass a ripening speed; setProductTimeRange
    // keeps the same split.
    cell.seedling->plant(position, TV_3DVECTOR(), TV_3DVECTOR(s, s, s), radius, static_cast<float>(time),
                         animationLength, lifetime, cellNumber);
    cell.empty = false;
}

bool Field::plantSeedlings()
{
    if (grids.empty())
        return false;
    int planted = 0;
    for (size_t g = 0; g < grids.size(); ++g) {
        Grid& grid = *grids[g];
        for (int l = 0; l < grid.lines; ++l) {
            for (int c = 0; c < grid.columns; ++c) {
                if (!grid.cell(l, c).empty)
                    continue;
                plantSeedlingAt(static_cast<int>(g), l, c);
                // Free cells are filled in grid, line, column order. Running out early still
                // counts as success: with 6 per buy and 4 free cells, 4 are planted and the result
                // is true.
                if (++planted == seedlingsPerBuy)
                    return true;
            }
        }
    }
    return planted > 0;
}

bool Field::placeAnimals()
{
    if (grids.empty() || seedlingsPerBuy <= 0)
        return false;
    int placed = 0;
    for (; placed < seedlingsPerBuy; ++placed) {
        CellRef cell;
        // Fish take the first free cell of the first grid that has one; other animals land at
        // random. Placing clears the cell's empty flag at once, so the next round does not pick it
        // again.
        if (cropType == kCropFish) {
            for (size_t g = 0; g < grids.size() && cell.grid < 0; ++g) {
                const int index = grids[g]->findNth(true, 0);
                if (index >= 0)
                    cell = {static_cast<int>(g), index / grids[g]->columns, index % grids[g]->columns};
            }
        } else {
            cell = findRandomFreeCell();
        }
        if (cell.grid < 0)
            break;
        placeAnimalAt(cell.grid, cell.line, cell.column);
    }
    return placed > 0;
}

CellRef Field::findRandomFreeCell() const
{
    int withFree = 0;
    // Uses the empty flags, not freeCells, because placeAnimals calls this repeatedly between
    // updates.
    for (const auto& grid : grids)
        withFree += grid->countOccupied() < grid->size() ? 1 : 0;
    if (withFree == 0)
        return {};
    // Picks a grid first and then a cell in it, so cells are not equally likely: with 1 free cell
    // in one grid and 9 in another, the single cell is taken half the time and each of the nine 1
    // time in 18.
    int chosen = withFree == 1 ? 0 : std::rand() % withFree;
    for (size_t g = 0; g < grids.size(); ++g) {
        const Grid& grid = *grids[g];
        const int empty = grid.size() - grid.countOccupied();
        if (empty == 0 || chosen-- > 0)
            continue;
        const int index = grid.findNth(true, std::rand() % empty);
        return {static_cast<int>(g), index / grid.columns, index % grid.columns};
    }
    return {};
}

bool Field::findRandomOccupiedCell(CellRef& found) const
{
    int withSeedlings = 0;
    for (const auto& grid : grids)
        withSeedlings += grid->freeCells < grid->size() ? 1 : 0;
    if (withSeedlings == 0)
        return false;
    int chosen = withSeedlings > 1 ? std::rand() % withSeedlings : 0;
    for (size_t g = 0; g < grids.size(); ++g) {
        const Grid& grid = *grids[g];
        if (grid.freeCells >= grid.size() || chosen-- > 0)
            continue;
        const int occupied = grid.countOccupied();
        // freeCells can still call a grid occupied after its last seedling went empty, since
        // update counts a cell before updating it. The search then ends and found is left as it
        // was.
        if (occupied == 0)
            return false;
        const int index = grid.findNth(false, occupied > 1 ? std::rand() % occupied : 0);
        found = {static_cast<int>(g), index / grid.columns, index % grid.columns};
        return true;
    }
    return false;
}

// Based on freeCells, so seedlings planted since the last update are not included yet;
// Grid::countOccupied gives the current number.
int Field::countOccupiedCells() const
{
    int occupied = 0;
    for (const auto& grid : grids)
        occupied += grid->size() - grid->freeCells;
    return occupied;
}

bool Field::hasSeedlings() const
{
    return std::any_of(grids.begin(), grids.end(), [](const auto& g) { return g->freeCells < g->size(); });
}

void Field::setProductTimeRange(int min, int max)
{
    // Stored for later plantings, then applied to the growing seedlings, each with its own draw.
    productTimeMin = min;
    productTimeMax = max;
    for (const auto& grid : grids) {
        for (Cell& cell : grid->cells) {
            Seedling& seedling = *cell.seedling;
            if (seedling.isEmpty())
                continue;
            const int time = drawProductTime(min, max);
            if (seedling.getKind() == kPlantKind)
                seedling.setProductTime(ripeningSpeed(time, animationLength), animationLength);
            else
                seedling.setProductTime(static_cast<float>(time), animationLength);
        }
    }
}

// --- Field: the frame --------------------------------------------------------------------

void Field::killOne()
{
    int withSeedlings = 0;
    for (const auto& grid : grids)
        withSeedlings += grid->countOccupied() > 0 ? 1 : 0;
    if (withSeedlings == 0)
        return;
    int chosen = withSeedlings > 1 ? std::rand() % withSeedlings : 0;
    for (const auto& grid : grids) {
        const int occupied = grid->countOccupied();
        if (occupied == 0 || chosen-- > 0)
            continue;
        Seedling& seedling = *grid->cells[static_cast<size_t>(grid->findNth(false, std::rand() % occupied))].seedling;
        // A chosen seedling in another state is left alone and no other is picked, so a call may
        // kill none.
        if (seedling.getState() == SeedlingAlive)
            seedling.kill(0);
        return;
    }
}

void Field::update(float dt, int ms)
{
    // From 100 on, the thirst timer stands still and the dying timer takes over, killing at most
    // one seedling per period.
    if (thirstyValue >= 100.0f) {
        if (!reached(dyingTimeElapsed, dyingPeriod)) {
            addMs(dyingTimeElapsed, ms);
        } else {
            killOne();
            dyingTimeElapsed = 0;
        }
    } else if (!reached(thirstyTimeElapsed, thirstyPeriod)) {
        addMs(thirstyTimeElapsed, ms);
    } else {
        thirstyTimeElapsed = 0;
        thirstyPeriod = drawRange(thirstyPeriodMin, thirstyPeriodMax);
        // Grows with the number of occupied cells: 12 cells at 0.5 add 6. There is no cap, so 98
        // becomes 104, which the test above still accepts.
        thirstyValue += static_cast<float>(countOccupiedCells()) * thirstPerCell;
    }
    for (const auto& grid : grids) {
        grid->freeCells = 0;
        for (Cell& cell : grid->cells) {
            if (cell.empty) {
                grid->freeCells += 1;
                continue;
            }
            // harvest runs before the cell is released, so a seedling that ends in this step can
            // still hand over its products. The products vector may grow here, which invalidates
            // pointers into it; hold indices across frames instead.
            cell.seedling->update(dt, ms);
            cell.seedling->harvest(products);
            if (cell.seedling->isEmpty())
                cell.empty = true;
        }
    }
    for (Product& product : products)
        product.update(dt, ms);
}

void Field::pause()
{
    for (const auto& grid : grids) {
        for (Cell& cell : grid->cells) {
            if (!cell.empty)
                cell.seedling->pause();
        }
    }
}

void Field::resume()
{
    for (const auto& grid : grids) {
        for (Cell& cell : grid->cells) {
            if (!cell.empty)
                cell.seedling->resume();
        }
    }
}

void Field::setVisible(bool visible)
{
    for (const auto& grid : grids) {
        for (Cell& cell : grid->cells)
            cell.seedling->setVisible(visible);
    }
}

Product* Field::getFirstProduct()
{
    // Taken products stay in the list with free set, so they are skipped. The returned pointer
    // holds only until the list grows.
    for (Product& product : products) {
        if (!product.free)
            return &product;
    }
    return nullptr;
}

void Field::render()
{
    for (Product& product : products)
        product.render();
}

// --- Field: save -------------------------------------------------------------------------

void Field::save(std::string& out) const
{
    // loadSaveData reads these by position, so a change in order or number has to be made in both
    // methods. The label Thirsty speed carries the period.
    out += "Thirsty time elapsed=" + std::to_string(thirstyTimeElapsed) + "\n";
    out += "Thirsty value=" + formatFloat(thirstyValue) + "\n";
    out += "Thirsty speed=" + std::to_string(thirstyPeriod) + "\n";
    out += "Dying time elapsed=" + std::to_string(dyingTimeElapsed) + "\n";
    int occupied = 0;
    // Counted from the empty flags, the same test that picks the records below; freeCells could
    // disagree and misalign the reader.
    for (const auto& grid : grids)
        occupied += grid->countOccupied();
    out += "\nSeedlings num=" + std::to_string(occupied) + "\n";
    for (size_t g = 0; g < grids.size(); ++g) {
        const Grid& grid = *grids[g];
        for (int l = 0; l < grid.lines; ++l) {
            for (int c = 0; c < grid.columns; ++c) {
                const Cell& cell = grid.cell(l, c);
                if (cell.empty)
                    continue;
                const CTVActor* actor = cell.seedling->getActor();
                out += "Grid=" + std::to_string(g) + "\nLine=" + std::to_string(l) + "\nColumn=" +
                       std::to_string(c) + "\nRipe value=" + formatFloat(cell.seedling->getRipeValue()) +
                       "\nAnim id=" + std::to_string(actor != nullptr ? actor->GetAnimationID() : 0) + "\n";
            }
        }
    }
    const auto lying = std::count_if(products.begin(), products.end(), [](const Product& p) { return !p.free; });
    out += "\n\nProducts num=" + std::to_string(lying) + "\n";
    for (const Product& p : products) {
        if (p.free)
            continue;
        out += "Type=" + std::to_string(p.type) + "\nCell num=" + std::to_string(p.cellNumber) +
               "\nPosition 3d x=" + formatFloat(p.position.x) + "\nPosition 3d y=" + formatFloat(p.position.y) +
               "\nPosition 3d z=" + formatFloat(p.position.z) + "\nLifetime=" + std::to_string(p.lifetime) +
               "\nLifetime elapsed=" + std::to_string(p.lifetimeElapsed) + "\n\n";
    }
}

// Needs built grids with their cells still empty. A short save leaves a partly filled field
// instead of failing.
bool Field::loadSaveData(SectionCursor& in)
{
    thirstyTimeElapsed = in.nextInt();
    thirstyValue = finiteOrZero(in.nextFloat());
    thirstyPeriod = in.nextInt();
    dyingTimeElapsed = in.nextInt();
    const int seedlings = in.nextCount();
    bool skipped = false;
    for (int i = 0; i < seedlings && !in.exhausted(); ++i) {
        // All five values are read before the check, so a skipped record still leaves the cursor
        // at the next one.
        const int g = in.nextInt();
        const int l = in.nextInt();
        const int c = in.nextInt();
        const float ripe = in.nextFloat();
        const int animation = in.nextInt();
        // A record outside the grids, or a second one for the same cell, is skipped whole.
        if (!validCell(g, l, c) || !grids[static_cast<size_t>(g)]->cell(l, c).empty) {
            skipped = true;
            continue;
        }
        // Keeps countOccupiedCells right before the first update. The duplicate test above ensures
        // that a cell is subtracted only once.
        grids[static_cast<size_t>(g)]->freeCells -= 1;
        // Planting draws a fresh scale and product time, as these are not saved; the saved
        // animation and ripeness are set afterwards so that they replace the starting values.
        if (kind == kAnimalKind)
            placeAnimalAt(g, l, c);
        else
            plantSeedlingAt(g, l, c);
        Seedling& seedling = *grids[static_cast<size_t>(g)]->cell(l, c).seedling;
        seedling.setAnimationId(animation);
        seedling.setRipeValue(ripe);
    }
    if (skipped)
        TLog::getInstance()->write("<Field: loadSaveData()> Skipped seedling records outside the field");
    const int count = in.nextCount();
    kelc::tv3du::TSprite* sprite = prototype != nullptr ? prototype->getSprite() : nullptr;
    for (int i = 0; i < count && !in.exhausted(); ++i) {
        const int type = in.nextInt();
        const int cellNumber = in.nextInt();
        TV_3DVECTOR position;
        position.x = finiteOrZero(in.nextFloat());
        position.y = finiteOrZero(in.nextFloat());
        position.z = finiteOrZero(in.nextFloat());
        const int lifetime = in.nextInt();
        Product product(type, lifetime, sprite, cellNumber, false);
        product.position = position;
        product.lifetimeElapsed = in.nextInt();
        products.push_back(product);
    }
    return true;
}

}  // namespace game
