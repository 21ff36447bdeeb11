// Every screen of the game at each of the nine known sizes, walked headless through the game's
// own states: each text lies inside the sprite it is printed on and inside the screen, nothing
// drawn after it covers it, values stand in the fields their pictures paint for them, and the
// sprites a player clicks lie inside the screen except the tabs the shop puts partly outside. In
// each pen's view the truck at the pen's stop, the palettes' boxes, the processing machine and
// the pen's building stand on the screen clear of the interface.
#include "ScreenWalk.h"

#include "HintNotes.h"
#include "PaintedFields.h"
#include "Palette.h"
#include "PrivateMachineFolder.h"
#include "RunFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/CTVActor.h"
#include "engine/CTVMathLibrary.h"
#include "engine/CTVScene.h"
#include "engine/CTVScreen2DText.h"
#include "engine/CTVTextureManager.h"
#include "engine/testing/SceneClock.h"
#include "engine/testing/SceneProbe.h"
#include "framework/TWindow.h"
#include "game/interface/MenuColumn.h"
#include "game/interface/PauseMenu.h"
#include "game/interface/PlayerInterface.h"
#include "game/interface/Tutorial.h"
#include "game/simulation/Boar.h"
#include "game/simulation/Crop.h"
#include "game/simulation/Farm.h"
#include "game/simulation/Magazine.h"
#include "game/simulation/ProcessingMachine.h"
#include "game/simulation/Storehouse.h"
#include "game/simulation/Truck.h"

namespace fs = std::filesystem;
using kelc::tv3du::TQuad;
using kelc::tv3du::TSprite;
using kelc::tv3du::TWindow;

namespace {

struct Box {
    float x0, y0, x1, y1;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool holds(const Box& b) const { return b.x0 >= x0 - kSlack && b.y0 >= y0 - kSlack && b.x1 <= x1 + kSlack && b.y1 <= y1 + kSlack; }
    bool holdsPoint(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool overlaps(const Box& b) const
    {
        return b.x0 < x1 - kSlack && b.x1 > x0 + kSlack && b.y0 < y1 - kSlack && b.y1 > y0 + kSlack;
    }
    std::string str() const
    {
        std::ostringstream out;
        out << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return out.str();
    }

    static constexpr float kSlack = 0.5f; // pixels
};

Box boxOf(const TQuad& q) { return {q.x, q.y, q.x + q.width, q.y + q.height}; }
Box boxOf(TSprite s, float width, float height)
{
    return {s.x * width / 100, s.y * height / 100, (s.x + s.getWidth()) * width / 100, (s.y + s.getHeight()) * height / 100};
}
bool visible(const TQuad& q) { return (q.colour >> 24) != 0 && q.width > 0 && q.height > 0; }

// Whether the quad was cut from the picture at (srcX, srcY) of that texture.
bool cutAt(const TQuad& q, int texture, float srcX, float srcY)
{
    const TV_TEXTURE info = CTVTextureManager().GetTextureInfo(texture);
    return q.texture == texture && std::abs(q.u1 * static_cast<float>(info.Width) - srcX) < 0.5f &&
           std::abs(q.v1 * static_cast<float>(info.Height) - srcY) < 0.5f;
}

// Whether the quad's picture is solid anywhere over the box: sprites are rectangles with
// transparent margins, and only their solid pixels cover a text.
bool solidOver(const TQuad& q, const Box& b)
{
    const tvscene::testing::TexturePixels t = tvscene::testing::texturePixels(q.texture);
    if (t.rgba == nullptr || q.angle != 0.0f)
        return true;
    const float x0 = std::max(b.x0, q.x), x1 = std::min(b.x1, q.x + q.width);
    const float y0 = std::max(b.y0, q.y), y1 = std::min(b.y1, q.y + q.height);
    for (float y = std::floor(y0) + 0.5f; y < y1; y += 1.0f)
        for (float x = std::floor(x0) + 0.5f; x < x1; x += 1.0f) {
            const float u = q.u1 + (x - q.x) / q.width * (q.u2 - q.u1);
            const float v = q.v1 + (y - q.y) / q.height * (q.v2 - q.v1);
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(t.width)), 0, t.width - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(t.height)), 0, t.height - 1);
            if (t.rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(tx)) * 4 + 3] >= 128)
                return true;
        }
    return false;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A font's page texture and the transparent padding round each glyph, in font pixels.
struct FontPage {
    int texture = 0;
    float padding = 0;
};

std::optional<FontPage> fontPage(const std::string& fnt)
{
    const std::string text = readText("Data/Fonts/" + fnt + ".fnt");
    const auto pad = text.find("padding=");
    const auto file = text.find("file=\"");
    if (pad == std::string::npos || file == std::string::npos)
        return std::nullopt;
    const auto end = text.find('"', file + 6);
    FontPage page;
    page.padding = std::stof(text.substr(pad + 8));
    page.texture = CTVTextureManager().LoadTexture("Data/Fonts/" + text.substr(file + 6, end - file - 6));
    return page;
}

// A picture with fields painted for texts: the texture, where its sprite starts in it, its size
// and its fields, all in picture pixels.
struct PaintedPicture {
    int texture;
    float srcX, srcY, width, height;
    std::vector<art::Field> fields;
};

// A world-space box, corner to corner.
struct Solid {
    TV_3DVECTOR min, max;
};

Solid solidOf(const CTVActor& actor)
{
    Solid s;
    actor.GetBoundingBox(&s.min, &s.max);
    return s;
}

// The screen rectangle that holds the box's projected corners; empty when a corner is behind
// the camera.
Box projected(const Solid& s)
{
    const CTVMathLibrary math;
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float x : {s.min.x, s.max.x})
        for (const float y : {s.min.y, s.max.y})
            for (const float z : {s.min.z, s.max.z}) {
                float px = 0, py = 0;
                if (!math.Project3DTo2D(x, y, z, &px, &py))
                    return {0, 0, 0, 0};
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
            }
    return b;
}

// The animal pens' buildings round the pen's centre, walls and roofs, as the pen models build
// them; the stairs and troughs in front are left out.
struct Building {
    const char* pen;
    const char* name;
    Solid local;
};
const Building kBuildings[] = {
    {"Chicken", "coop", {{-5.9f, 0, 6.5f}, {-1.1f, 3.4f, 9.5f}}},
    {"Cow", "barn", {{-4.35f, 0, 6.15f}, {4.35f, 3.77f, 9.85f}}},
    {"Sheep", "shed", {{-3.6f, 0, 6.55f}, {3.6f, 3.19f, 9.85f}}},
};

// The walk headless: each screen's quads are recorded and checked, every failure one line.
class LayoutWalk : public preview::ScreenWalk {
public:
    LayoutWalk(preview::RegisteredStates& states, kelc::tv3du::TScreen2D& screen, std::uint64_t& clock)
        : ScreenWalk(states), screen_(screen), clock_(clock)
    {
        for (const char* font : {"Menu font", "Board Font", "Interface large", "Interface medium", "Interface small",
                                 "Shop paper"})
            if (const auto page = fontPage(font))
                fonts_.push_back(*page);
        screen_.drawnQuads = &quads_;
    }
    ~LayoutWalk() override { screen_.drawnQuads = nullptr; }

    std::vector<std::string> faults;

private:
    // The engine's clock and its scene, without the engine: drawing a frame moves neither.
    void tick() override
    {
        clock_ += 50;
        if (s_.play().scene)
            tvscene::tickScene(*s_.play().scene, 50.0f);
    }
    void draw() override
    {
        quads_.clear();
        TWindow::instance.stateManager.current->render();
    }

    void shot(const std::string& name) override
    {
        name_ = name;
        const std::vector<PaintedPicture> painted = paintedPictures();
        for (std::size_t i = 0; i < quads_.size(); ++i)
            if (const FontPage* font = fontOf(quads_[i]))
                checkGlyph(i, *font, painted);
        checkClickables();
        if (name.rfind("Play ", 0) == 0 && s_.play().playerInterface)
            checkPenView(s_.play().playerInterface->selectedCrop);
    }

    // What the player works with in a pen's view, each wholly on the screen and under no
    // interface picture.
    void checkPenView(int crop)
    {
        game::Crop* pen = crop < 0 ? nullptr : s_.play().farm->getCrop(crop);
        if (pen == nullptr)
            return;
        std::vector<std::pair<std::string, Solid>> things;
        if (const CTVActor* truck = s_.play().farm->getStorehouse()->getTruck()->currentActor())
            things.emplace_back("truck at the stop", solidOf(*truck));
        if (const CTVActor* machine = pen->getProcessingMachine().actor)
            things.emplace_back("processing machine", solidOf(*machine));
        game::Magazine& magazine = pen->getMagazine();
        for (const game::CargoPalette* palette : {&magazine.palettes[0], &magazine.palettes[1], &magazine.palettes[2],
                                                  &magazine.processedPalette})
            for (const game::CargoBox& box : palette->boxes)
                if (palette->available && box.actor != nullptr)
                    things.emplace_back("palette box", solidOf(*box.actor));
        const TV_3DVECTOR at = pen->getPosition();
        for (const Building& b : kBuildings)
            if (std::string(b.pen) == game::cropNames[pen->getType()])
                things.emplace_back(b.name, Solid{{at.x + b.local.min.x, b.local.min.y, at.z + b.local.min.z},
                                                  {at.x + b.local.max.x, b.local.max.y, at.z + b.local.max.z}});
        for (const auto& [what, solid] : things)
            checkInView(what, projected(solid));
        checkHints(things);
        checkBoarHint(pen->getBoar());
    }

    // The boar hint stands while the boar runs its path: it must leave the boar in sight.
    void checkBoarHint(const game::Boar& boar)
    {
        const TSprite* hint = s_.play().tutorial->hints.getSprite(8);
        if (hint == nullptr || boar.actor == nullptr)
            return;
        // The boar's body at each node of its path, as wide as it is across: its length runs
        // along the path, and the far nodes, where the hint stands, run across the screen. Its
        // box is taken unturned, as the one the engine gives holds the body turned its way.
        const TV_3DVECTOR turned = boar.actor->GetRotation();
        boar.actor->SetRotation(0, 0, 0);
        const Solid body = solidOf(*boar.actor);
        boar.actor->SetRotation(turned.x, turned.y, turned.z);
        const float reach = std::min(body.max.x - body.min.x, body.max.z - body.min.z) * 0.5f;
        const float height = body.max.y - body.min.y;
        const TQuad q = quadOf(*hint);
        for (int i = 0; i < boar.path.GetNodeCount(); ++i) {
            const TV_3DVECTOR at = boar.path.GetNode(i);
            const Solid there{{at.x - reach, at.y, at.z - reach}, {at.x + reach, at.y + height, at.z + reach}};
            if (const Box b = projected(there); boxOf(q).overlaps(b) && solidOver(q, b))
                fault("hint 8 over the boar at its path node " + std::to_string(i), b);
        }
    }

    // The hints the tutorial places by the interface, as they would stand over this view: clear
    // of the pen's things, each pointer aimed at the sprite its hint names.
    void checkHints(const std::vector<std::pair<std::string, Solid>>& things)
    {
        game::Tutorial& tutorial = *s_.play().tutorial;
        const game::PlayerInterface& ui = *s_.play().playerInterface;
        tutorial.layout();
        const TSprite* menu = ui.barSprites.getSprite(2);
        const TSprite* bar = ui.barSprites.getSprite(0);
        const TSprite* buy = ui.buySprites.getSprite(static_cast<unsigned>(ui.selectedCrop));
        const TSprite* feed = ui.feedSprites.getSprite(static_cast<unsigned>(ui.selectedCrop));
        const TSprite* carrot = ui.cropSprites.getSprite(1);
        const TSprite* card = ui.cardSprites.sprites.empty() ? nullptr : ui.cardSprites.sprites.back().get();
        if (!menu || !bar || !buy || !feed || !carrot || !card) {
            faults.push_back(name_ + ": interface sprites missing");
            return;
        }
        // The first order card's slot on the bottom edge.
        TSprite slot = *card;
        slot.x = 0.2f;
        slot.y = 100.0f - slot.getHeight();
        // Hints 1 and 2 come before the first flight to a pen.
        const struct {
            int hint;
            const TSprite* target;
            bool overPens;
        } aims[] = {{1, menu, false}, {2, ui.cropSprites.getSprite(0), false}, {3, carrot, true},
                    {4, buy, true},   {5, &slot, true},                        {9, feed, true}};
        const std::vector<const TSprite*> others = {menu, bar, buy, feed};
        for (const auto& aim : aims) {
            TSprite* hint = tutorial.hints.getSprite(static_cast<unsigned>(aim.hint));
            if (hint == nullptr)
                continue;
            const TQuad q = quadOf(*hint);
            for (const auto& [what, solid] : things)
                if (const Box b = projected(solid); aim.overPens && boxOf(q).overlaps(b) && solidOver(q, b))
                    fault("hint " + std::to_string(aim.hint) + " over the " + what, b);
            checkAim(aim.hint, q, *aim.target, others);
        }
    }

    TQuad quadOf(TSprite s) const
    {
        const TV_TEXTURE info = CTVTextureManager().GetTextureInfo(s.texture);
        const Box b = boxOf(s, screen_.actualWidth, screen_.actualHeight);
        TQuad q;
        q.texture = s.texture;
        q.x = b.x0;
        q.y = b.y0;
        q.width = b.x1 - b.x0;
        q.height = b.y1 - b.y0;
        q.colour = 0xFFFFFFFF;
        q.u1 = s.srcX / static_cast<float>(info.Width);
        q.v1 = s.srcY / static_cast<float>(info.Height);
        q.u2 = (s.srcX + s.srcWidth) / static_cast<float>(info.Width);
        q.v2 = (s.srcY + s.srcHeight) / static_cast<float>(info.Height);
        return q;
    }

    // Follows the line from the pointer's base through its tip until it meets a sprite.
    void checkAim(int index, const TQuad& q, const TSprite& target, const std::vector<const TSprite*>& others)
    {
        const art::hints::Note& note = art::hints::kNotes[index];
        const art::hints::Pointer p = art::hints::pointerOf(note, art::pal::kRadiusLarge);
        const float kx = q.width / note.width, ky = q.height / note.height;
        const float tx = q.x + p.tipX * kx, ty = q.y + p.tipY * ky;
        const float dx = (p.tipX - p.baseX) * kx, dy = (p.tipY - p.baseY) * ky;
        const float step = 1.0f / std::hypot(dx, dy);
        const Box aim{tx, ty, tx, ty};
        for (float t = 0; t < 4000 * step; t += step) {
            const float x = tx + dx * t, y = ty + dy * t;
            if (boxOf(target, screen_.actualWidth, screen_.actualHeight).holdsPoint(x, y))
                return;
            for (const TSprite* other : others)
                if (other != &target && boxOf(*other, screen_.actualWidth, screen_.actualHeight).holdsPoint(x, y)) {
                    fault("hint " + std::to_string(index) + " points at another sprite than its own", aim);
                    return;
                }
        }
        fault("hint " + std::to_string(index) + " points at nothing", aim);
    }

    void checkInView(const std::string& what, const Box& b)
    {
        if (!Box{0, 0, screen_.actualWidth, screen_.actualHeight}.holds(b) || b.empty()) {
            fault(what + " not wholly on the screen", b);
            return;
        }
        for (const TQuad& q : quads_)
            if (isInterface(q) && visible(q) && boxOf(q).overlaps(b) && solidOver(q, b))
                fault(what + " under the sprite at " + boxOf(q).str(), b);
    }

    // The pictures of the interface and the tutorial; products and texts are not.
    bool isInterface(const TQuad& q) const
    {
        for (const char* sheet : {"Data/Images/Interface.png", "Data/Images/Orders.png", "Data/Images/Tutorial.png"})
            if (q.texture == CTVTextureManager().LoadTexture(sheet))
                return true;
        return false;
    }

    const FontPage* fontOf(const TQuad& q) const
    {
        for (const FontPage& f : fonts_)
            if (f.texture == q.texture)
                return &f;
        return nullptr;
    }

    void fault(const std::string& what, const Box& b) { faults.push_back(name_ + ": " + what + " at " + b.str()); }

    // The glyph without its padding, which the font leaves transparent.
    Box ink(const TQuad& q, const FontPage& font) const
    {
        const float p = font.padding * screen_.scaleX;
        return {q.x + p, q.y + p, q.x + q.width - p, q.y + q.height - p};
    }

    void checkGlyph(std::size_t i, const FontPage& font, const std::vector<PaintedPicture>& painted)
    {
        if (!visible(quads_[i]))
            return;
        const Box g = ink(quads_[i], font);
        const Box frame{0, 0, screen_.actualWidth, screen_.actualHeight};
        // Texts on closed columns stand above the screen with them.
        if (g.empty() || !frame.overlaps(g))
            return;
        if (!frame.holds(g))
            fault("text beyond the screen", g);
        const float cx = (g.x0 + g.x1) / 2, cy = (g.y0 + g.y1) / 2;
        const TQuad* label = nullptr;
        for (std::size_t j = 0; j < i; ++j)
            if (!fontOf(quads_[j]) && visible(quads_[j]) && boxOf(quads_[j]).holdsPoint(cx, cy))
                label = &quads_[j];
        if (label == nullptr)
            fault("text on no sprite", g);
        else if (!boxOf(*label).holds(g))
            fault("text beyond its sprite " + boxOf(*label).str(), g);
        else
            checkField(*label, g, painted);
        for (std::size_t j = i + 1; j < quads_.size(); ++j)
            if (!fontOf(quads_[j]) && visible(quads_[j]) && !isModal(quads_[j]) && boxOf(quads_[j]).overlaps(g) &&
                solidOver(quads_[j], g))
                fault("text covered by a sprite drawn later at " + boxOf(quads_[j]).str(), g);
    }

    // The information panel comes up over the whole menu, its texts included.
    bool isModal(const TQuad& q) const
    {
        const TSprite* panel = s_.menu().sprites.getSprite(22);
        return s_.menu().infoShown && panel != nullptr && cutAt(q, panel->texture, panel->srcX, panel->srcY);
    }

    // On a picture with painted fields, a text must stand in the field under its middle.
    void checkField(const TQuad& label, const Box& g, const std::vector<PaintedPicture>& painted)
    {
        for (const PaintedPicture& p : painted) {
            if (!cutAt(label, p.texture, p.srcX, p.srcY))
                continue;
            const float kx = label.width / p.width, ky = label.height / p.height;
            bool inField = false;
            for (const art::Field& f : p.fields) {
                const Box field{label.x + f.left * kx, label.y + f.top * ky, label.x + f.right * kx, label.y + f.bottom * ky};
                inField = inField || field.holds(g);
            }
            if (!inField)
                fault("text outside the fields painted for it", g);
        }
    }

    std::vector<PaintedPicture> paintedPictures() const
    {
        std::vector<PaintedPicture> out;
        const TSprite* board = s_.play().boardSprites.getSprite(game::PlayState::LevelBoard);
        if (board != nullptr)
            out.push_back({board->texture, board->srcX, board->srcY, static_cast<float>(art::board::width),
                           static_cast<float>(art::board::height),
                           {std::begin(art::board::kFields), std::end(art::board::kFields)}});
        const TSprite* background = s_.menu().sprites.getSprite(0);
        if (background != nullptr)
            out.push_back({background->texture, background->srcX, background->srcY,
                           static_cast<float>(art::menu::width), static_cast<float>(art::menu::height),
                           {art::menu::kNameField}});
        return out;
    }

    // aboveTop: how much of the sprite's height may stand above the top edge.
    void checkInside(const TSprite& sprite, const char* what, float aboveTop = 0.0f)
    {
        Box b = boxOf(sprite, screen_.actualWidth, screen_.actualHeight);
        if (b.y0 >= -aboveTop * (b.y1 - b.y0) - Box::kSlack)
            b.y0 = std::max(b.y0, 0.0f);
        if (!Box{0, 0, screen_.actualWidth, screen_.actualHeight}.holds(b))
            fault(std::string(what) + " beyond the screen", b);
    }

    void checkColumn(const game::MenuColumn& column, const char* what)
    {
        if (column.state != game::MenuColumn::kStateOpen || !column.idle)
            return;
        for (const TSprite& item : column.sprites)
            checkInside(item, what);
    }

    // Clickable sprites of whichever state is up; the shop's tabs stand partly outside by design.
    void checkClickables()
    {
        const kelc::tv3du::TEventsListener* up = TWindow::instance.stateManager.current;
        if (up == &s_.menu())
            for (const game::MenuColumn& column : s_.menu().columns)
                checkColumn(column, "menu item");
        if (up == &s_.play() && s_.play().pauseMenu && s_.play().pauseMenu->visible)
            checkColumn(s_.play().pauseMenu->column, "pause menu item");
        if (up == &s_.play() && s_.play().playerInterface && !s_.play().pauseMenu->visible && !boardUp())
            checkInterface(*s_.play().playerInterface);
        if (up == &s_.shop() && !s_.shop().splashShown)
            checkShop();
    }

    bool boardUp() const
    {
        const game::PlayState& p = s_.play();
        return p.bannerUp || p.levelBoardUp || p.levelBoardLeaving || p.wonBoardArriving || p.wonBoardWaiting ||
               p.wonBoardLeaving;
    }

    // The pen icons, the order cards and the selected pen's Buy and Water or Feed buttons.
    void checkInterface(const game::PlayerInterface& ui)
    {
        for (const int crop : ui.cropIcons)
            if (const TSprite* icon = ui.cropSprites.getSprite(static_cast<unsigned>(crop)))
                checkInside(*icon, "pen icon", 0.1f); // the unselected icons rise a tenth above the edge
        for (const int card : ui.visibleCards)
            checkInside(ui.orderCards[static_cast<std::size_t>(card)].card, "order card");
        if (ui.selectedCrop < 0)
            return;
        for (const kelc::tv3du::TSpriteFactory* buttons : {&ui.buySprites, &ui.feedSprites})
            if (const TSprite* button = buttons->getSprite(static_cast<unsigned>(ui.selectedCrop)))
                checkInside(*button, "pen button");
    }

    void checkShop()
    {
        for (const game::ShopPanel& panel : s_.shop().panels)
            checkInside(panel.picture, "shop panel");
        if (s_.shop().selectedPanel < 0)
            return;
        const game::ShopPanel& panel = s_.shop().panels[static_cast<std::size_t>(s_.shop().selectedPanel)];
        for (const game::ShopButton& item : panel.items)
            if (item.restX < 100.0f) // the truck's missing levels stand off the screen
                checkInside(item.picture, "shop item");
    }

    kelc::tv3du::TScreen2D& screen_;
    std::uint64_t& clock_;
    std::vector<FontPage> fonts_;
    std::vector<TQuad> quads_;
    std::string name_;
};

[[maybe_unused]] auto* const kMachineFolder = ::testing::AddGlobalTestEnvironment(new PrivateMachineFolder);

class Layout : public ::testing::TestWithParam<kelc::tv3du::TScreen2D::FitRow> {
protected:
    void SetUp() override
    {
        const fs::path run = runFolder();
        if (!fs::exists(run / "Data/Scripts/Default.dat") || !fs::exists(run / "Data/Models"))
            GTEST_SKIP() << "no generated data in " << run;
        previous_ = fs::current_path();
        fs::current_path(run);
        CTVTextureManager().DeleteAllTextures(true);
        screen_.emplace(GetParam().width, GetParam().height);
        // The engine projects the 3D scene at the mode size.
        tvscene::setModeSize(GetParam().width, GetParam().height);
        (*screen_)->mathLibrary = std::make_unique<CTVMathLibrary>();
        (*screen_)->text2D = std::make_unique<CTVScreen2DText>();
        tvscene::testing::setClock([this] { return clock_; });
        preview::offerEveryKnownSize();
    }
    void TearDown() override
    {
        if (previous_.empty())
            return;
        TWindow::instance.videoModes.clear();
        tvscene::testing::setClock(nullptr);
        tvscene::setModeSize(modeWidth_, modeHeight_);
        screen_.reset();
        fs::current_path(previous_);
    }

    fs::path previous_;
    std::optional<fixture::Screen> screen_;
    std::uint64_t clock_ = 0;
    int modeWidth_ = tvscene::modeWidth();
    int modeHeight_ = tvscene::modeHeight();
};

TEST_P(Layout, EveryScreenKeepsItsTextsAndButtonsInPlace)
{
    preview::RegisteredStates states;
    ASSERT_TRUE(preview::addCurrentProfile("Wildwood"));
    ASSERT_TRUE(states.load());
    LayoutWalk walk(states, **screen_, clock_);
    walk.run();
    EXPECT_EQ(walk.failures(), 0);
    std::string all;
    for (const std::string& f : walk.faults)
        all += f + "\n";
    EXPECT_TRUE(walk.faults.empty()) << walk.faults.size() << " faults:\n" << all;
}

std::string sizeName(const ::testing::TestParamInfo<kelc::tv3du::TScreen2D::FitRow>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(KnownSizes, Layout, ::testing::ValuesIn(kelc::tv3du::TScreen2D::fitTable), sizeName);

} // namespace
