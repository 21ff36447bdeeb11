// The generated models in the run folder: names, structure and timelines the game relies on.
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include "ModelList.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace models_test;

// The result carries the loader's error text, so a failing ASSERT_TRUE(load(...)) prints the
// reason. Paths are relative to modelsFolder(), and the files must be binary glTF although they
// end in .tvm or .tva.
testing::AssertionResult load(const std::string& path, tinygltf::Model& model)
{
    tinygltf::TinyGLTF io;
    std::string err, warn;
    if (io.LoadBinaryFromFile(&model, &err, &warn, (modelsFolder() / path).string()))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << err;
}

// Points at the accessor's first element: buffer start plus view offset plus accessor offset.
// Callers index the result as a plain array, so the elements must lie back to back. The pointer is
// good only while the model keeps its buffers.
const unsigned char* data(const tinygltf::Model& m, const tinygltf::Accessor& a)
{
    const auto& view = m.bufferViews[a.bufferView];
    return m.buffers[view.buffer].data.data() + view.byteOffset + a.byteOffset;
}

std::uint32_t indexAt(const tinygltf::Model& m, const tinygltf::Accessor& a, std::size_t i)
{
    const unsigned char* p = data(m, a);
    // An index accessor that is not 16-bit is read as 32-bit.
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
        return reinterpret_cast<const std::uint16_t*>(p)[i];
    return reinterpret_cast<const std::uint32_t*>(p)[i];
}

// Takes the latest key time over the first animation's samplers and turns seconds into frames at
// 30 per second, so a last key at 2.0 s gives 60. It trusts the accessor's stored maximum instead
// of reading the keys. The model must have an animation.
double lastKeyFrame(const tinygltf::Model& m)
{
    double last = 0;
    for (const auto& s : m.animations[0].samplers)
        last = std::max(last, m.accessors[s.input].maxValues[0] * 30.0);
    return last;
}

// Key values of one channel at a whole frame (the generator writes a key on every frame).
std::vector<float> keyAt(const tinygltf::Model& m, const tinygltf::AnimationChannel& c, int frame)
{
    const auto& s = m.animations[0].samplers[c.sampler];
    const auto& in = m.accessors[s.input];
    const auto* times = reinterpret_cast<const float*>(data(m, in));
    std::size_t k = 0;
    // Stops at the first key no more than 0.01 frame before the wanted one, so a time that comes
    // out as frame 59.995 still counts as 60. If the timeline ends earlier, k rests on the last
    // key.
    while (k + 1 < in.count && times[k] * 30.0f < static_cast<float>(frame) - 0.01f)
        ++k;
    const auto& out = m.accessors[s.output];
    // Rotations are quaternions of four floats; translations and scales have three.
    const int comps = out.type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
    const auto* values = reinterpret_cast<const float*>(data(m, out));
    // Two pointers in the braces pick the vector's range constructor: with k = 2 and three
    // components it copies values 6 to 8.
    return {values + k * comps, values + (k + 1) * comps};
}

struct Bounds {
    // The limits start inverted so that the first primitive's box replaces both.
    double min[3] = {1e30, 1e30, 1e30}, max[3] = {-1e30, -1e30, -1e30};
    double size(int axis) const { return max[axis] - min[axis]; }
};

// Bounds of the first node's own mesh (a palette's mesh, a box's body).
Bounds rootMeshBounds(const tinygltf::Model& m)
{
    // Merges the stored POSITION limits of the primitives. Node transforms are not applied and
    // other nodes are left out, so a box is measured without its goods.
    Bounds b;
    for (const auto& prim : m.meshes[m.nodes[m.scenes[0].nodes[0]].mesh].primitives) {
        const auto& a = m.accessors[prim.attributes.at("POSITION")];
        for (int i = 0; i < 3; ++i) {
            b.min[i] = std::min(b.min[i], a.minValues[i]);
            b.max[i] = std::max(b.max[i], a.maxValues[i]);
        }
    }
    return b;
}

TEST(ModelFiles, EveryModelLoadsWithValidTriangles)
{
    for (const Expected& e : expectedModels()) {
        SCOPED_TRACE(e.path);
        tinygltf::Model m;
        ASSERT_TRUE(load(e.path, m));
        ASSERT_FALSE(m.meshes.empty());
        for (const auto& mesh : m.meshes)
            for (const auto& prim : mesh.primitives) {
                EXPECT_EQ(prim.mode, TINYGLTF_MODE_TRIANGLES);
                ASSERT_TRUE(prim.attributes.count("POSITION"));
                ASSERT_TRUE(prim.attributes.count("COLOR_0"));
                const auto& pos = m.accessors[prim.attributes.at("POSITION")];
                // Colours are per vertex, so both accessors must have the same length.
                EXPECT_EQ(m.accessors[prim.attributes.at("COLOR_0")].count, pos.count);
                const auto& idx = m.accessors[prim.indices];
                ASSERT_GT(idx.count, 0u);
                EXPECT_EQ(idx.count % 3, 0u);
                // ASSERT ends the test at the first index past the vertices, where EXPECT could
                // print a line for every bad one.
                for (std::size_t i = 0; i < idx.count; ++i)
                    ASSERT_LT(indexAt(m, idx, i), pos.count) << "index " << i;
            }
    }
}

TEST(ModelFiles, ActorsHoldOneTimelineCoveringTheirFrames)
{
    for (const Expected& e : expectedModels()) {
        SCOPED_TRACE(e.path);
        tinygltf::Model m;
        ASSERT_TRUE(load(e.path, m));
        if (e.lastFrame < 0) {
            EXPECT_TRUE(m.animations.empty());
            continue;
        }
        ASSERT_EQ(m.animations.size(), 1u);
        ASSERT_TRUE(m.asset.extras.Has("fps"));
        EXPECT_EQ(m.asset.extras.Get("fps").GetNumberAsInt(), 30);
        // Key times are floats in seconds, so times 30 can land a hair under the whole frame. A
        // timeline longer than needed passes.
        EXPECT_GE(lastKeyFrame(m), e.lastFrame - 1e-3);
    }
}

TEST(ModelFiles, LoopingRangesMeetSeamlessly)
{
    // The pose at frame "to" must repeat the pose at frame "from", or the model would jump when
    // the range starts over.
    struct Loop { std::string path; int from, to; };
    std::vector<Loop> loops = {{"Boar/Boar.tva", 286, 330}, {"World/Windmill.tva", 0, 60}};
    for (int level = 0; level < 4; ++level)
        loops.push_back({"Truck/Truck " + std::to_string(level) + ".tva", 0, 30});
    for (const std::string crop : kCrops) {
        loops.push_back({"Pens/" + crop + "/Processing.tva", 30, 90});
        // A machine shown before it is bought stands at frame 0 as it does when idle.
        loops.push_back({"Pens/" + crop + "/Processing.tva", 0, 30});
        loops.push_back({"Pens/" + crop + "/Production.tva", 0, 60});
        loops.push_back({"Pens/" + crop + "/Resource.tva", 0, 60});
    }
    for (const char* animal : {"Chicken", "Cow", "Sheep"})
        loops.push_back({std::string("Pens/") + animal + "/Seedling.tva", 40, 80});
    for (const Loop& l : loops) {
        SCOPED_TRACE(l.path);
        tinygltf::Model m;
        ASSERT_TRUE(load(l.path, m));
        for (const auto& c : m.animations[0].channels) {
            const auto a = keyAt(m, c, l.from), b = keyAt(m, c, l.to);
            // A quaternion and its negative are the same rotation. For (0, 0, 0, 1) against (0, 0,
            // 0, -1) "same" is 2 but "opposite" is 0, and the smaller one decides. Translations
            // and scales must use "same" alone, or a move from x = 1 to x = -1 would pass as no
            // change.
            float same = 0, opposite = 0;
            for (std::size_t i = 0; i < a.size(); ++i) {
                same = std::max(same, std::fabs(a[i] - b[i]));
                opposite = std::max(opposite, std::fabs(a[i] + b[i]));
            }
            const bool rotation = c.target_path == "rotation";
            EXPECT_LT(rotation ? std::min(same, opposite) : same, 2e-3f)
                << m.nodes[c.target_node].name << " " << c.target_path;
        }
    }
}

TEST(ModelFiles, PalettesCarryFourBoxesAndFaceTheCamera)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string crop : models_test::kCrops) {
        pairs.emplace_back("Storage/Raw palette.tvm", "Pens/" + crop + "/Raw box.tva");
        pairs.emplace_back("Storage/Processed palette.tvm", "Pens/" + crop + "/Processed box.tva");
    }
    for (const auto& [palettePath, boxPath] : pairs) {
        SCOPED_TRACE(boxPath);
        tinygltf::Model palette, box;
        ASSERT_TRUE(load(palettePath, palette));
        ASSERT_TRUE(load(boxPath, box));
        const Bounds p = rootMeshBounds(palette), b = rootMeshBounds(box);
        // Boxes stand 0.6 box widths either side of the centre: the 2 x 2 block must fit.
        EXPECT_LE(2 * (0.6 * b.size(0) + 0.5 * b.size(0)), p.size(0) * 1.05);
        // The same fit along z, with 5 percent to spare: boxes 1.0 deep make a block of 2.2, and a
        // palette 2.1 deep still passes because 2.1 * 1.05 = 2.205.
        EXPECT_LE(2 * (0.6 * b.size(2) + 0.5 * b.size(2)), p.size(2) * 1.05);
        // The drop target's top corner projects above its bottom one only for a tall stand.
        EXPECT_GE(p.size(1) / p.size(2), 0.75);
        // The palette has to stand on y = 0, neither sunk nor floating.
        EXPECT_NEAR(p.min[1], 0.0, 1e-3);
    }
}


// Each pen's crate fills with pieces of its own product: no two pens' pieces share both their
// shape (vertex count) and their colour.
TEST(ModelFiles, EachPenFillsItsRawBoxWithItsOwnProduct)
{
    struct Fill {
        std::string crop;
        std::size_t vertices = 0;
        double rgb[3] = {};
    };
    std::vector<Fill> fills;
    for (const std::string crop : kCrops) {
        SCOPED_TRACE(crop);
        tinygltf::Model box;
        ASSERT_TRUE(load("Pens/" + crop + "/Raw box.tva", box));
        Fill fill{crop};
        int pieces = 0;
        for (const auto& node : box.nodes) {
            if (node.name != "goods" || node.mesh < 0)
                continue;
            ++pieces;
            // Starts afresh for each piece, so the crate is described by its last goods node and
            // not by the sum of all of them.
            fill = Fill{crop};
            for (const auto& prim : box.meshes[node.mesh].primitives) {
                const auto& a = box.accessors[prim.attributes.at("COLOR_0")];
                const auto* c = reinterpret_cast<const float*>(data(box, a));
                // Colours are read as four floats per vertex, the fourth ignored. Dividing by the
                // count while adding gives the primitive's mean colour; a piece with several
                // primitives holds the sum of their means.
                for (std::size_t i = 0; i < a.count; ++i)
                    for (int k = 0; k < 3; ++k)
                        fill.rgb[k] += c[i * 4 + k] / static_cast<double>(a.count);
                fill.vertices += a.count;
            }
        }
        EXPECT_EQ(pieces, 5);
        fills.push_back(fill);
    }
    // Compares each pair of pens once.
    for (std::size_t i = 0; i < fills.size(); ++i)
        for (std::size_t j = i + 1; j < fills.size(); ++j) {
            double d = 0;
            for (int k = 0; k < 3; ++k)
                d += std::fabs(fills[i].rgb[k] - fills[j].rgb[k]);
            // Different vertex counts are enough. With equal counts the colours must differ by
            // more than 0.1 summed over the three channels: (0.8, 0.2, 0.1) against (0.8, 0.25,
            // 0.12) gives 0.07 and fails.
            EXPECT_TRUE(fills[i].vertices != fills[j].vertices || d > 0.1) << fills[i].crop << " and " << fills[j].crop;
        }
}

}  // namespace
