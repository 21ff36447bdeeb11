/*
 * Loads an actor or a mesh from a section whose first four entries are, by position, the path, the
 * blending flag, the alpha reference and the colour. load drops the old model, reads the settings,
 * chooses the loader by the end of the path and applies the settings once the file is in. After a
 * success one of actor and mesh is set; after a failure both are null.
 */
#include "framework/TModel.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/SectionCursor.h"
#include "framework/TCfgFile.h"
#include "framework/TLog.h"

#include "engine/CTVActor.h"
#include "engine/CTVMesh.h"
#include "engine/CTVNode.h"
#include "engine/CTVScene.h"

namespace kelc::tv3du {

namespace {

struct ModelSettings {
    bool blending = false;
    int alphaReference = 0;
    TV_COLOR colour = 0;
};

// Needs at least four entries, which load checks first. Blending text other than yes or no is
// logged and counts as no.
ModelSettings readSettings(const file::Section& section)
{
    ModelSettings settings;
    const int blending = file::yesNoValue(section.entries[1].value);
    settings.blending = blending == 1;
    if (blending < 0)
        TLog::getInstance()->write("<Framework: TModel: load()> Unknown argument at %d id", 1);
    settings.alphaReference = file::toInt(section.entries[2].value);
    // Colours are written as signed 32-bit numbers (-1 is opaque white).
    settings.colour = static_cast<TV_COLOR>(std::strtoll(section.entries[3].value.c_str(), nullptr, 10));
    return settings;
}

template <typename Model> void applySettings(Model& model, const ModelSettings& settings, const CTVNode* parent)
{
    model.SetBlendingMode(settings.blending ? 1 : 0);
    // A reference of 0 means no alpha test.
    if (settings.alphaReference != 0)
        model.SetAlphaTest(true, settings.alphaReference, true);
    else
        model.SetAlphaTest(false, 128, true);
    model.SetColor(settings.colour, false);
    if (parent != nullptr)
        model.AttachTo(TV_PARENT_NODE, parent->GetIndex(), -1, true, false);
}

void logLoadFailed(const std::string& path)
{
    TLog::getInstance()->write("<Framework: TModel: load()> Loading \"%s\" file FAILED", path.c_str());
}

} // namespace

// Nulls both pointers after destroying what they held, so calling it again does nothing.
void TModel::forget()
{
    if (actor != nullptr)
        actor->Destroy();
    if (mesh != nullptr)
        mesh->Destroy();
    actor = nullptr;
    mesh = nullptr;
}

bool TModel::load(const file::Section& section)
{
    forget();
    if (section.entries.size() < 4) {
        logLoadFailed(section.entries.empty() ? std::string() : section.entries[0].value);
        return false;
    }
    const std::string& path = section.entries[0].value;
    const ModelSettings settings = readSettings(section);
    // The match is case-sensitive: "tree.tvm" gives "tvm". A path under three characters is taken
    // whole, because size() - 3 would wrap and substr would throw.
    const std::string kind = path.size() < 3 ? path : path.substr(path.size() - 3);
    if (kind == "tva") {
        actor = scene->CreateActor();
        if (!actor->LoadTVA(path, true, true)) {
            logLoadFailed(path);
            // Destroys the model just created, so a half-loaded one is not kept.
            forget();
            return false;
        }
        applySettings(*actor, settings, parent);
        isActor = true;
        return true;
    }
    if (kind == "tvm") {
        mesh = scene->CreateMesh();
        if (!mesh->LoadTVM(path, true, true)) {
            logLoadFailed(path);
            forget();
            return false;
        }
        applySettings(*mesh, settings, parent);
        isActor = false;
        return true;
    }
    TLog::getInstance()->write("<Framework: TModel: load()> Unsupported file format \"%s\"", kind.c_str());
    return false;
}

} // namespace kelc::tv3du
