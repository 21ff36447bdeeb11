#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/TVTypes.h"
#include "game/simulation/Product.h"
#include "game/simulation/Seedling.h"

class CTVActor;
class CTVScene;
class CTVNode;

namespace kelc::file {
class SectionCursor;
}

namespace game {

// One cell of a grid; it owns its seedling for the whole game.
struct Cell {
    std::unique_ptr<Seedling> seedling;
    TV_3DVECTOR position;
    bool empty = true;
};

// A block of lines x columns cells.
class Grid {
public:
    Grid(int kind, int cropType, int lines, int columns, const TV_3DVECTOR& cellSize,
         const std::vector<CTVActor*>* models, const Seedling* prototype, bool orientation,
         const TV_3DVECTOR& cellShift);

    void layoutCells(const TV_3DVECTOR& origin);
    Cell& cell(int line, int column) { return cells[static_cast<size_t>(line) * columns + column]; }
    const Cell& cell(int line, int column) const { return cells[static_cast<size_t>(line) * columns + column]; }
    int size() const { return lines * columns; }
    int countOccupied() const;
    // The k-th cell (line by line) whose emptiness is `empty`; -1 when there is none.
    int findNth(bool empty, int k) const;

    std::vector<Cell> cells;
    int lines;
    int columns;
    TV_3DVECTOR cellSize;
    TV_3DVECTOR cellShift;
    const std::vector<CTVActor*>* models;
    bool orientation;
    int freeCells;
};

struct CellRef {
    int grid = -1;
    int line = -1;
    int column = -1;
};

// A pen's ground: grids of cells with their seedlings, the thirst, and the products lying on it.
class Field {
public:
    Field();
    ~Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    bool load(const std::string& fieldScript, const std::string& seedlingScript, CTVScene* scene, CTVNode* node);
    void addGrid(int lines, int columns, const TV_3DVECTOR& origin, const TV_3DVECTOR& size,
                 const TV_3DVECTOR& shift, bool orientation);
    void update(float dt, int ms);
    bool plantSeedlings();
    bool placeAnimals();
    void plantSeedlingAt(int grid, int line, int column);
    void placeAnimalAt(int grid, int line, int column);
    CellRef findRandomFreeCell() const;
    bool findRandomOccupiedCell(CellRef& found) const;
    int countOccupiedCells() const;
    void setProductTimeRange(int min, int max);
    void pause();
    void resume();
    void setVisible(bool visible);
    Product* getFirstProduct();
    void render();
    void save(std::string& out) const;
    bool loadSaveData(kelc::file::SectionCursor& in);
    void clear();
    // Some grid has fewer free cells than cells (by the last count).
    bool hasSeedlings() const;
    Seedling* seedlingAt(const CellRef& ref);

    int cropType = 0;
    std::unique_ptr<Seedling> prototype;
    int kind = 0;
    std::vector<CTVActor*> models;
    int seedlingsPerBuy = 0;
    int scaleMin = 100;
    int scaleMax = 150;
    int productTimeMin = 1;
    int productTimeMax = 3;
    int animationLength = 0;
    int buyPrice = 13;
    int thirstyPeriodMin = 1;
    int thirstyPeriodMax = 5;
    float thirstPerCell = 0.1f;
    int feedPrice = 11;
    int dyingPeriod = 1;
    std::vector<std::unique_ptr<Grid>> grids;
    std::vector<Product> products;
    int thirstyTimeElapsed = 0;
    float thirstyValue = 0.0f;
    int thirstyPeriod = 0;
    int dyingTimeElapsed = 0;

private:
    bool loadModels(kelc::file::SectionCursor& in, CTVScene* scene, CTVNode* node);
    bool loadGrids(kelc::file::SectionCursor& in, CTVNode* node);
    // Product time drawn from the range, never below one second.
    int drawProductTime(int min, int max) const;
    void killOne();
    bool validCell(int grid, int line, int column) const;
};

// Speed of a plant's ripening animation so that it lasts T seconds: L / T, 0 when L is 0.
float ripeningSpeed(int productTime, int animationLength);

}  // namespace game
