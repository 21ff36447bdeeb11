#pragma once

class CTVScene;
class CTVNode;
class CTVMesh;
class CTVActor;

namespace kelc::file {
struct Section;
}

namespace kelc::tv3du {

// An engine mesh (.tvm) or actor (.tva) built from a four-entry script section: file path,
// alpha blending "yes"/"no", alpha-test reference (0 = off), colour as a signed integer.
// The owner sets scene and parent before loading. The engine objects stay in the scene until
// it is emptied, so the destructor releases nothing.
class TModel {
public:
    virtual ~TModel() = default;

    // Replaces any model loaded before.
    bool load(const file::Section& section);

    CTVScene* scene = nullptr;
    CTVNode* parent = nullptr;
    CTVMesh* mesh = nullptr;
    CTVActor* actor = nullptr;
    bool isActor = false;

private:
    void forget();
};

} // namespace kelc::tv3du
