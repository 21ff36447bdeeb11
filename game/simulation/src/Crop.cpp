/*
 * Builds one pen from its script and its section of the save, then runs its field, machines,
 * magazine and boar as a unit. load reads the script first, through loadModels, loadPalettes and
 * loadBoar in that order, and then loadSave applies the saved state to the objects these created.
 * Both sources are read by position through a cursor, so the order of the reads is the file
 * format, and save must write in the order loadSave reads. Buying an upgrade and restoring one go
 * through the same setters, which change the field's values only when the machine appears or
 * disappears.
 */
#include "game/simulation/Crop.h"

#include <algorithm>

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVPath.h"
#include "engine/CTVScene.h"
#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"
#include "game/common/EffectPlayer.h"
#include "game/common/ScriptVectors.h"
#include "game/common/VectorMath.h"
#include "game/common/ScriptFolders.h"
#include "game/simulation/RangeDraw.h"
#include "game/simulation/SaveFormat.h"

namespace game {

using kelc::file::Entry;
using kelc::file::SectionCursor;
using kelc::file::TCfgFile;
using kelc::tv3du::TLog;

// The field and the processing machine hold their own copies of the type, and the kind is kept
// only in the field, where getKind and buySeedlings read it.
Crop::Crop(CropType type_, CropKind kind, CTVScene* scene_) : scene(scene_), type(type_)
{
    field.cropType = type_;
    field.kind = kind;
    processingMachine.cropType = type_;
}

Crop::~Crop()
{
    unload();
}

// --- Loading -----------------------------------------------------------------------------

bool Crop::loadModels(SectionCursor& in)
{
    // Each read advances the cursor, so an entry added, dropped or moved here shifts the meaning
    // of all that follow, including those of loadPalettes and loadBoar.
    cameraTarget = nextVector(in);
    // The node has to be placed before loadPalettes and loadBoar run, because they add its
    // position to their own coordinates.
    applyTransform(*node, nextTransform(in));
    const std::string model = in.next();
    if (!mesh->LoadTVM(model, true, true)) {
        TLog::getInstance()->write("<Crop: load()> Loading crop model \"%s\" FAILED", model.c_str());
        return false;
    }
    in.skip(1);
    mesh->SetBlendingMode(in.nextYes() ? 1 : 0, -1);
    // Both branches consume the entry after the yes/no, as a reference value or by skipping it, so
    // the cursor stays aligned whichever way the test is set.
    if (in.nextYes()) {
        mesh->SetAlphaTest(true, in.nextInt(), true, -1);
    } else {
        in.skip(1);
        mesh->SetAlphaTest(false, 128, true, -1);
    }
    const std::string fieldScript = in.next();
    const std::string seedlingScript = in.next();
    if (!field.load(fieldScript, seedlingScript, scene, node)) {
        TLog::getInstance()->write("<Crop: load()> Loading seedling field data FAILED");
        return false;
    }
    // The three script names stand together in the section, so they are read before the first
    // machine is loaded.
    const std::string processingScript = in.next();
    const std::string productionScript = in.next();
    const std::string resourceScript = in.next();
    if (!processingMachine.load(processingScript, scene, node)) {
        TLog::getInstance()->write("<Crop: load()> Loading processing machine data FAILED");
        return false;
    }
    if (!productionMachine.load(productionScript, scene, node)) {
        TLog::getInstance()->write("<Crop: load()> Loading production machine data FAILED");
        return false;
    }
    if (!resourceMachine.load(resourceScript, scene, node)) {
        TLog::getInstance()->write("<Crop: load()> Loading resource machine data FAILED");
        return false;
    }
    return true;
}

namespace {

// Returns a hidden model, or null after logging a failed load; loadPalettes then gives up and the
// whole pen fails to load.
CTVMesh* loadPaletteModel(CTVScene* scene, const std::string& path)
{
    CTVMesh* palette = scene->CreateMesh("");
    if (!palette->LoadTVM(path, true, true)) {
        TLog::getInstance()->write("<Crop: load()> Loading palette model \"%s\" FAILED", path.c_str());
        return nullptr;
    }
    TLog::getInstance()->write("<Crop: load()> Loading palette model \"%s\" SUCCESSFUL", path.c_str());
    palette->SetEnabled(false);
    palette->SetBlendingMode(0, -1);
    return palette;
}

// The actor counterpart of loadPaletteModel, with the same null result on failure.
CTVActor* loadBoxModel(CTVScene* scene, const std::string& path)
{
    CTVActor* box = scene->CreateActor("");
    if (!box->LoadTVA(path, true, true)) {
        TLog::getInstance()->write("<Crop: load()> Loading box model \"%s\" FAILED", path.c_str());
        return nullptr;
    }
    TLog::getInstance()->write("<Crop: load()> Loading box model \"%s\" SUCCESSFUL", path.c_str());
    box->SetColor(0xFFFFFFFF, false);
    box->SetEnabled(false);
    return box;
}

}  // namespace

// Expects four model paths, palette, box, processed palette and processed box, followed by four
// groups of vectors that place the palettes.
bool Crop::loadPalettes(SectionCursor& in)
{
    CTVMesh* palette = loadPaletteModel(scene, in.next());
    if (palette == nullptr)
        return false;
    magazine.setPaletteModel(palette);
    CTVActor* box = loadBoxModel(scene, in.next());
    if (box == nullptr)
        return false;
    magazine.setBoxModel(box);
    CTVMesh* processedPalette = loadPaletteModel(scene, in.next());
    if (processedPalette == nullptr)
        return false;
    magazine.setProcessedPaletteModel(processedPalette);
    CTVActor* processedBox = loadBoxModel(scene, in.next());
    if (processedBox == nullptr)
        return false;
    // Each box of the processed palette gets its own clone, so that the boxes can be shown and
    // animated separately. The animation plays once instead of looping.
    for (CargoBox& cargoBox : magazine.processedPalette.boxes) {
        cargoBox.actor = processedBox->Clone("");
        cargoBox.actor->SetAnimationLoop(false);
    }
    // This order matches the script: the three ordinary palettes, then the processed one.
    CargoPalette* all[4] = {&magazine.palettes[0], &magazine.palettes[1], &magazine.palettes[2],
                            &magazine.processedPalette};
    for (CargoPalette* target : all) {
        // The script gives positions relative to the pen, and the node's position turns them into
        // world coordinates: an offset of (2, 0, 1) with the node at (10, 0, 5) gives (12, 0, 6).
        const TV_3DVECTOR position = nextVector(in) + node->GetPosition();
        const TV_3DVECTOR rotation = nextVector(in);
        const TV_3DVECTOR scale = nextVector(in);
        const TV_3DVECTOR boxScale = nextVector(in);
        // Palettes start unavailable; loadSave and the setters turn on those the player has.
        target->setAvailable(false);
        target->arrangeBoxes(position);
        target->setRotation(rotation.x, rotation.y, rotation.z);
        target->setScale(scale.x, scale.y, scale.z);
        target->setBoxScale(boxScale.x, boxScale.y, boxScale.z);
    }
    return true;
}

// Creates the boar's actor and cage hidden, then reads its path, timing and cage position. On
// failure it returns false with whatever was set up so far left in place.
bool Crop::loadBoar(SectionCursor& in)
{
    CTVActor* actor = scene->CreateActor("");
    if (!actor->LoadTVA(in.next(), true, true)) {
        TLog::getInstance()->write("<Crop: load()> Loading boar model failed");
        return false;
    }
    CTVMesh* cage = scene->CreateMesh("");
    if (!cage->LoadTVM(in.next(), true, true)) {
        TLog::getInstance()->write("<Crop: load()> Loading boar box model failed");
        return false;
    }
    actor->SetColor(0xFFFFFFFF, false);
    actor->SetScale(0.7f, 0.7f, 0.7f);
    actor->SetBlendingMode(1);
    actor->SetEnabled(false);
    // The two ranges split one animation track, and the returned ids are what Boar switches
    // between when a meal starts and ends.
    const int eat = actor->AddAnimationRange(0, 1.0f, 285.0f, "");
    const int run = actor->AddAnimationRange(0, 286.0f, 329.0f, "");
    cage->SetScale(0.55f, 0.55f, 0.55f);
    cage->SetEnabled(false);
    boar.soundPlayer = soundPlayer;
    // The actor must be assigned before setPath below, which attaches the path only to an actor
    // that exists.
    boar.actor = actor;
    boar.cage = cage;
    boar.field = &field;
    boar.eatAnimation = eat;
    boar.runAnimation = run;
    const int points = in.nextInt();
    if (points < 1) {
        TLog::getInstance()->write("<Crop: load()> Boar path needs at least one point");
        return false;
    }
    CTVPath path;
    // The exhausted test stops a point count larger than the section from looping on past its end.
    for (int i = 0; i < points && !in.exhausted(); ++i)
        path.AddNode(nextVector(in));
    boar.setPath(path);
    boar.attackIntervalMin = in.nextInt();
    boar.attackIntervalMax = in.nextInt();
    // The first interval is drawn here and later ones by Boar::update. A range of 30..60 gives 30
    // to 59 seconds, as the maximum is excluded.
    boar.attackInterval = drawRange(boar.attackIntervalMin, boar.attackIntervalMax);
    boar.eatIntervalMin = in.nextInt();
    boar.eatIntervalMax = in.nextInt();
    boar.eatInterval = drawRange(boar.eatIntervalMin, boar.eatIntervalMax);
    // Read into locals because C++ does not fix the order in which function arguments are
    // evaluated; two nextFloat calls inside one argument list could swap minimum and maximum.
    const float speedMin = in.nextFloat();
    const float speedMax = in.nextFloat();
    boar.setAnimationSpeedRange(speedMin, speedMax);
    boar.cagePosition = nextVector(in) + node->GetPosition();
    in.skip(1);
    return true;
}

bool Crop::loadScript(SectionCursor& in)
{
    // An existing node is kept, while the mesh is created anew on each call.
    if (node == nullptr)
        node = scene->CreateNode("");
    mesh = scene->CreateMesh("");
    mesh->AttachTo(TV_PARENT_NODE, node->GetIndex(), -1, false, false);
    // The && chain fixes the order and stops at the first failure. Each step leaves the cursor at
    // the first entry of the next.
    return loadModels(in) && loadPalettes(in) && loadBoar(in);
}

namespace {

// 1 yes, 0 no; anything else is logged with the section and the entry's key and fails.
int strictYesNo(const Entry* entry, const std::string& section)
{
    // A null entry, when the section has run out, counts as a wrong value and is logged with an
    // empty key.
    const int value = entry != nullptr ? kelc::file::yesNoValue(entry->value) : -1;
    if (value >= 0)
        return value;
    TLog::getInstance()->write("<Crop: load()> In section \"%s\", key \"%s\" value is incorrect", section.c_str(),
                               entry != nullptr ? entry->key.c_str() : "");
    return -1;
}

}  // namespace

// Needs the script loaded first, since it enables meshes and palettes and restores the boar's run.
// A missing section or a wrong yes/no fails the load, and the values applied before that point
// stay applied.
bool Crop::loadSave(TCfgFile& saveFile)
{
    const char* name = cropNames[type];
    const kelc::file::Section* section = saveFile.findSection(name);
    if (section == nullptr) {
        TLog::getInstance()->write("<Crop: load()> Loading \"%s\" crop save data FAILED", name);
        return false;
    }
    SectionCursor in(*section);
    const int isAvailable = strictYesNo(in.nextEntry(), section->name);
    if (isAvailable < 0)
        return false;
    // Set before the machines are restored, because showProcessingMachineIdle looks at it to
    // decide whether the idle machine is visible.
    available = isAvailable == 1;
    mesh->SetEnabled(available);
    // The clamp keeps the index inside the three palettes: a saved 5 enables all three, a negative
    // number none.
    const int palettes = std::clamp(in.nextInt(), 0, 3);
    for (int i = 0; i < palettes; ++i)
        magazine.palettes[i].setAvailable(true);
    const int processing = strictYesNo(in.nextEntry(), section->name);
    if (processing < 0)
        return false;
    // The setters are called without an alert here, so restoring an upgrade does not flag the pen
    // as buying one can.
    setProcessingMachine(processing == 1, false);
    const int production = strictYesNo(in.nextEntry(), section->name);
    if (production < 0)
        return false;
    setProductionMachine(production == 1, false);
    const int resource = strictYesNo(in.nextEntry(), section->name);
    if (resource < 0)
        return false;
    setResourceMachine(resource == 1, false);
    if (!field.loadSaveData(in)) {
        TLog::getInstance()->write("<Crop: load()> Loading save data FAILED");
        return false;
    }
    // These readers share one cursor and must run in the order of the matching calls in save:
    // field, magazine, processing machine, boar.
    magazine.loadSaveData(in);
    processingMachine.loadSaveData(in);
    boar.loadSaveData(in);
    return true;
}

bool Crop::load(TCfgFile& saveFile, EffectPlayer* player)
{
    // Stored before the script is read because loadBoar hands the player on to the boar.
    soundPlayer = player;
    const std::string name = cropNames[type];
    // For a pen named X the script is "X\Pen X.dat" under the second script folder, and only its
    // first section is used.
    const std::string path = std::string(scriptFolders[1]) + name + "\\Pen " + name + ".dat";
    TCfgFile script;
    if (!TCfgFile::loadFile(path, script, false, "")) {
        TLog::getInstance()->write("<Crop: load()> Loading \"%s\" config file FAILED", path.c_str());
        return false;
    }
    const kelc::file::Section* section = script.getSection(0);
    if (section == nullptr) {
        TLog::getInstance()->write("<Crop: load()> Unable to get main section from config file");
        return false;
    }
    SectionCursor in(*section);
    return loadScript(in) && loadSave(saveFile);
}

PlantCrop::~PlantCrop() = default;

bool PlantCrop::load(TCfgFile& saveFile, EffectPlayer* player)
{
    const char* name = cropNames[type];
    // The closing message below is written only on success, so a start line without its end line
    // in the log points to the pen that failed.
    TLog::getInstance()->write("<PlantCrop: load()> Crop \"%s\" loading start...", name);
    if (!Crop::load(saveFile, player))
        return false;
    TLog::getInstance()->write("<PlantCrop: load()> ... crop \"%s\" loading end", name);
    return true;
}

AnimalCrop::~AnimalCrop() = default;

bool AnimalCrop::load(TCfgFile& saveFile, EffectPlayer* player)
{
    return Crop::load(saveFile, player);
}

// --- Saving ------------------------------------------------------------------------------

void Crop::save(std::string& out) const
{
    // Only the number of available palettes is saved, not which ones. A count of 2 makes loadSave
    // enable palettes 0 and 1.
    const auto palettes = std::count_if(std::begin(magazine.palettes), std::end(magazine.palettes),
                                        [](const CargoPalette& p) { return p.available; });
    // This assignment discards what out held before, and everything after it appends; the caller
    // has to join the pens' texts itself.
    out = std::string("[") + cropNames[type] + "]\n";
    out += std::string("Available=") + yesNoLine(available);
    out += "Cargo palettes available num=" + std::to_string(palettes) + "\n";
    out += std::string("Has processing machine=") + yesNoLine(processingMachine.owned);
    out += std::string("Has production increase machine=") + yesNoLine(productionMachine.present);
    out += std::string("Has resource reducing machine=") + (resourceMachine.present ? "yes\n" : "no\n\n");
    field.save(out);
    magazine.save(out);
    processingMachine.save(out);
    boar.save(out);
}

// --- Buying and upgrades -----------------------------------------------------------------

void Crop::showProcessingMachineIdle()
{
    // Clears ownership as well as changing the display. The actor stays visible only if it is
    // meant to be seen unowned and the pen is available.
    processingMachine.owned = false;
    if (processingMachine.actor != nullptr)
        processingMachine.actor->SetEnabled(processingMachine.shownWhenNotOwned && available);
}

// Also marks the processing machine as not owned, through showProcessingMachineIdle, so a machine
// the pen should have must be set after this call. An available pen gets its first palette along
// with it.
void Crop::setAvailable(bool value, bool raiseAlert)
{
    available = value;
    if (mesh != nullptr)
        mesh->SetEnabled(true);
    showProcessingMachineIdle();
    if (available)
        magazine.palettes[0].setAvailable(true);
    if (raiseAlert)
        alert = true;
}

void Crop::setProcessingMachine(bool present, bool raiseAlert)
{
    if (present) {
        processingMachine.startAnimation();
        if (raiseAlert)
            alert = true;
    } else {
        showProcessingMachineIdle();
    }
    // The palette for processed goods comes and goes with the machine.
    magazine.processedPalette.setAvailable(present);
}

void Crop::setProductionMachine(bool present, bool raiseAlert)
{
    if (present && raiseAlert)
        alert = true;
    // The product time range moves down by value when the machine arrives and back up when it
    // leaves: with value 2, 10..15 becomes 8..13 and later 10..15 again.
    const int value = productionMachine.value;
    // Comparing with the old flag keeps a repeated call from shifting the range twice, which is
    // why present is stored only at the end.
    if (present && !productionMachine.present)
        field.setProductTimeRange(field.productTimeMin - value, field.productTimeMax - value);
    if (!present && productionMachine.present)
        field.setProductTimeRange(field.productTimeMin + value, field.productTimeMax + value);
    if (productionMachine.actor != nullptr)
        productionMachine.actor->SetEnabled(present);
    productionMachine.present = present;
}

void Crop::setResourceMachine(bool present, bool raiseAlert)
{
    if (present && raiseAlert)
        alert = true;
    // Works like the production machine, on the thirst per cell: with value 0.5, 1.5 drops to 1.0
    // and returns to 1.5 on removal. The old flag again keeps the change from being applied twice.
    if (present && !resourceMachine.present)
        field.thirstPerCell -= resourceMachine.value;
    if (!present && resourceMachine.present)
        field.thirstPerCell += resourceMachine.value;
    if (CTVActor* actor = resourceMachine.actor) {
        actor->SetEnabled(present);
        if (present)
            actor->PlayAnimation(resourceMachine.animationSpeed);
        else
            actor->StopAnimation();
    }
    resourceMachine.present = present;
}

bool Crop::buySeedlings()
{
    // The kind alone selects the method, and the field's own success result is passed back
    // unchanged.
    return field.kind == kAnimalKind ? field.placeAnimals() : field.plantSeedlings();
}

bool Crop::feed()
{
    // Feeding is refused until thirst has reached 1: at 0.9 nothing changes, at 1.0 both the value
    // and its timer return to zero. Written as a negation, the test also refuses a NaN.
    if (!(field.thirstyValue >= 1.0f))
        return false;
    field.thirstyValue = 0.0f;
    field.thirstyTimeElapsed = 0;
    return true;
}

// --- Selection and the frame -------------------------------------------------------------

void Crop::setSelected(bool value)
{
    // A pen that is not available only remembers the flag; its models and the boar's permission to
    // attack stay as they are.
    if (!available) {
        selected = value;
        return;
    }
    // Visibility is changed only when the selection really changes. Machines the pen lacks are
    // skipped, so that selecting it does not reveal them.
    if (value != selected) {
        if (mesh != nullptr)
            mesh->SetEnabled(value);
        field.setVisible(value);
        if (resourceMachine.present && resourceMachine.actor != nullptr)
            resourceMachine.actor->SetEnabled(value);
        if (productionMachine.present && productionMachine.actor != nullptr)
            productionMachine.actor->SetEnabled(value);
        magazine.setVisible(value);
    }
    selected = value;
    // Selecting the pen stops the boar's attack timer from advancing, but an attack already under
    // way goes on.
    boar.mayAttack = !value;
}

void Crop::update(float seconds, int milliseconds)
{
    // The boar comes last, so a seedling it kills in this frame is first updated as such by the
    // field in the next one.
    field.update(seconds, milliseconds);
    processingMachine.update(seconds, milliseconds);
    magazine.update(seconds, milliseconds);
    boar.update(milliseconds);
}

void Crop::render()
{
    field.render();
    processingMachine.render();
    magazine.render();
}

void Crop::unload() {}

void Crop::pause()
{
    // The processing machine's actor is paused whether owned or not, unlike the other two
    // machines, which are paused only when present.
    if (processingMachine.actor != nullptr)
        processingMachine.actor->PauseAnimation();
    processingMachine.paused = true;
    if (productionMachine.present && productionMachine.actor != nullptr)
        productionMachine.actor->PauseAnimation();
    if (resourceMachine.present && resourceMachine.actor != nullptr)
        resourceMachine.actor->PauseAnimation();
    field.pause();
    boar.pause();
}

void Crop::resume()
{
    if (CTVActor* actor = processingMachine.actor) {
        // True while the intro animation was cut short by the pause. Without this test the intro
        // would stay frozen, since working alone need not cover it.
        const bool introRunning = processingMachine.introAnimation >= 0 &&
                                  actor->GetAnimationID() == processingMachine.introAnimation &&
                                  !actor->IsAnimationFinished();
        // An idle machine with no intro running is left still; playing it unconditionally would
        // set it moving after each pause.
        if (processingMachine.working || introRunning)
            actor->PlayAnimation(processingMachine.workSpeed);
    }
    processingMachine.paused = false;
    if (productionMachine.present && productionMachine.actor != nullptr)
        productionMachine.actor->PlayAnimation(productionMachine.animationSpeed);
    if (resourceMachine.present && resourceMachine.actor != nullptr)
        resourceMachine.actor->PlayAnimation(resourceMachine.animationSpeed);
    field.resume();
    boar.resume();
}

void Crop::removeBoar()
{
    boar.takeAway();
}

// --- Accessors ---------------------------------------------------------------------------

TV_3DVECTOR Crop::getPosition() const
{
    // Adds the mesh's local position to the node's, so (1, 0, 2) under a node at (10, 0, 5) gives
    // (11, 0, 7). Before loading, a missing mesh or node counts as zero.
    const TV_3DVECTOR local = mesh != nullptr ? mesh->GetPosition() : TV_3DVECTOR();
    return node != nullptr ? local + node->GetPosition() : local;
}

TV_3DVECTOR Crop::getRotation() const
{
    return node != nullptr ? node->GetRotation() : TV_3DVECTOR();
}

CropType Crop::getType() const { return type; }
CropKind Crop::getKind() const { return field.kind; }
bool Crop::isAvailable() const { return available; }
bool Crop::isSelected() const { return selected; }
bool Crop::hasProcessingMachine() const { return processingMachine.owned; }
ProcessingMachine& Crop::getProcessingMachine() { return processingMachine; }
bool Crop::hasSeedlings() const { return field.hasSeedlings(); }
Product* Crop::getFirstProduct() { return field.getFirstProduct(); }
int Crop::getBuyPrice() const { return field.buyPrice; }
float Crop::getThirstyValue() const { return field.thirstyValue; }
int Crop::getFeedPrice() const { return field.feedPrice; }
Magazine& Crop::getMagazine() { return magazine; }
bool Crop::hasProductionMachine() const { return productionMachine.present; }
bool Crop::hasResourceMachine() const { return resourceMachine.present; }
bool Crop::hasAlert() const { return alert; }
void Crop::setAlert(bool value) { alert = value; }
TV_3DVECTOR Crop::getCameraTarget() const { return cameraTarget; }
Boar& Crop::getBoar() { return boar; }
int Crop::getDraggedProduct() const { return draggedProduct; }
Field& Crop::getField() { return field; }

bool Crop::hasProducts() const
{
    // Entries marked free remain in the list without counting, so a list that is not empty can
    // still give false.
    return std::any_of(field.products.begin(), field.products.end(), [](const Product& p) { return !p.free; });
}

}  // namespace game
