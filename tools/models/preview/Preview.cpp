// Software preview of binary glTF models: draws each file at a few frames of its timeline into
// one contact-sheet PNG, one row per model. Usage: model_preview <out.png> <tile px> <model>...
// A whole scene through the game's camera: model_preview --scene <out.png> <scene file>, where
// the file's first line is "eye x y z pitch" and every further line "path x y z yaw frame".
// Pictures for the data set: model_preview --pictures <folder> <px> <model>... draws each model
// alone, seen from the game's side, on a transparent square "<model's folder> <model>.png".
#include <tiny_gltf.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using V3 = std::array<float, 3>;
using M4 = std::array<float, 16>;  // column-major

V3 sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float dot(V3 a, V3 b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// A zero vector comes back unchanged, which avoids a division by zero.
V3 norm(V3 a)
{
    const float l = std::sqrt(dot(a, a));
    return l > 0 ? V3{a[0] / l, a[1] / l, a[2] / l} : a;
}

// The product applies b first and then a, so a parent's matrix belongs on the left. r must start
// zeroed because the loop adds into it.
M4 mul(const M4& a, const M4& b)
{
    M4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                r[c * 4 + row] += a[k * 4 + row] * b[c * 4 + k];
    return r;
}

// Scales first, then rotates, then translates. q is x, y, z, w and must have unit length, or the
// rotation part would also stretch the model. A quarter turn about y, q = {0, 0.707, 0, 0.707},
// gives r[6] = 1 and r[8] = 0, so +z turns to +x.
M4 trs(const std::vector<double>& t, const std::vector<double>& q, const std::vector<double>& s)
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),
                         2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                         2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)};
    M4 m{};
    // Each rotation column is multiplied by the scale of its own axis, which is the same as
    // scaling before rotating.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m[c * 4 + row] = static_cast<float>(r[c * 3 + row] * s[c]);
    m[12] = static_cast<float>(t[0]);
    m[13] = static_cast<float>(t[1]);
    m[14] = static_cast<float>(t[2]);
    m[15] = 1;
    return m;
}

// Treats p as a point, so the translation in m[12] to m[14] is added. The bottom row is ignored,
// which fits the matrices trs and mul build here.
V3 apply(const M4& m, V3 p)
{
    return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
            m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

// Returns a pointer into the model's own buffer, not a copy, so it is valid only while m lives
// unchanged. The data must be tightly packed floats. count is in elements: ten 3-component
// positions give 10, and the caller steps by 3 itself.
const float* floats(const tinygltf::Model& m, int accessor, std::size_t& count)
{
    const auto& a = m.accessors[accessor];
    const auto& v = m.bufferViews[a.bufferView];
    count = a.count;
    return reinterpret_cast<const float*>(m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset);
}

// Reads the i-th index of a primitive. Unsigned short is recognised; any other component type is
// read as 32 bits wide.
std::uint32_t index(const tinygltf::Model& m, int accessor, std::size_t i)
{
    const auto& a = m.accessors[accessor];
    const auto& v = m.bufferViews[a.bufferView];
    const unsigned char* base = m.buffers[v.buffer].data.data() + v.byteOffset + a.byteOffset;
    if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)
        return reinterpret_cast<const std::uint16_t*>(base)[i];
    return reinterpret_cast<const std::uint32_t*>(base)[i];
}

// The defaults are the identity transform, with the quaternion in x, y, z, w order as trs expects.
struct NodePose {
    std::vector<double> t{0, 0, 0}, r{0, 0, 0, 1}, s{1, 1, 1};
};

// Gives one local pose per node, in the order of m.nodes. Each starts from the transform stored in
// the node, then the channels of the first animation overwrite the parts they drive, so an
// undriven part keeps its stored value.
std::vector<NodePose> poses(const tinygltf::Model& m, float frame, float fps)
{
    std::vector<NodePose> out(m.nodes.size());
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const auto& n = m.nodes[i];
        // The vector is empty when the file leaves the property out, and the identity default then
        // stays.
        if (n.translation.size() == 3) out[i].t = n.translation;
        if (n.rotation.size() == 4) out[i].r = n.rotation;
        if (n.scale.size() == 3) out[i].s = n.scale;
    }
    if (m.animations.empty())
        return out;
    // Key times are in seconds: frame 45 at 30 fps is 1.5.
    const float time = frame / fps;
    for (const auto& c : m.animations[0].channels) {
        const auto& s = m.animations[0].samplers[c.sampler];
        std::size_t keys, values;
        const float* in = floats(m, s.input, keys);
        const float* val = floats(m, s.output, values);
        // Finds the last key at or before the time, stopping at the final key. With keys at 0, 1
        // and 2 s and a time of 1.5, k is 1, k1 is 2 and u is 0.5.
        std::size_t k = 0;
        while (k + 1 < keys && in[k + 1] <= time)
            ++k;
        // On the final key k1 equals k, so the span is 0 and u becomes 0: the last value holds.
        // Before the first key the clamp holds the first value.
        const std::size_t k1 = std::min(k + 1, keys - 1);
        const float span = in[k1] - in[k];
        const float u = span > 0 ? std::clamp((time - in[k]) / span, 0.0f, 1.0f) : 0.0f;
        const int comps = c.target_path == "rotation" ? 4 : 3;
        std::vector<double> v(comps);
        for (int j = 0; j < comps; ++j)
            v[j] = val[k * comps + j] * (1 - u) + val[k1 * comps + j] * u;
        // A blend of two unit quaternions is shorter than 1, and trs needs unit length. Halfway
        // between {0, 0, 0, 1} and {0, 1, 0, 0} the length is about 0.71 before this division.
        if (comps == 4) {
            const double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
            for (auto& x : v) x /= (l > 0 ? l : 1);
            out[c.target_node].r = v;
        } else if (c.target_path == "translation") {
            out[c.target_node].t = v;
        } else {
            out[c.target_node].s = v;
        }
    }
    return out;
}

// A triangle in world space with an RGBA colour per corner. It owns its data, so a list of them
// outlives the model it came from; scene() relies on that when it gathers several files.
struct Tri {
    V3 p[3];
    float c[3][4];
    bool blend, twoSided;
};

// Walks the node tree and appends to out without clearing it, so calls for several roots, frames
// or models add up. ps must come from poses() on the same model, since it is looked up by node
// number.
void collect(const tinygltf::Model& m, int node, const M4& parent, const std::vector<NodePose>& ps, std::vector<Tri>& out)
{
    const auto& n = m.nodes[node];
    // The parent's matrix is on the left, so a child moves with its parent.
    const M4 world = mul(parent, trs(ps[node].t, ps[node].r, ps[node].s));
    if (n.mesh >= 0)
        for (const auto& prim : m.meshes[n.mesh].primitives) {
            std::size_t count, ccount = 0;
            const float* pos = floats(m, prim.attributes.at("POSITION"), count);
            // Colours are read as four floats per vertex, and white stands in when there are none.
            // Normals are not read and no light is computed, so shading shows only if it is
            // already in the vertex colours.
            const float* col = prim.attributes.count("COLOR_0") ? floats(m, prim.attributes.at("COLOR_0"), ccount) : nullptr;
            const auto& mat = m.materials[prim.material];
            const std::size_t nidx = m.accessors[prim.indices].count;
            // The bound drops one or two leftover indices that do not make a whole triangle.
            for (std::size_t i = 0; i + 2 < nidx; i += 3) {
                Tri t{};
                t.blend = mat.alphaMode == "BLEND";
                t.twoSided = mat.doubleSided;
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t v = index(m, prim.indices, i + k);
                    t.p[k] = apply(world, {pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2]});
                    for (int j = 0; j < 4; ++j)
                        t.c[k][j] = col ? col[v * 4 + j] : 1.0f;
                }
                out.push_back(t);
            }
        }
    for (int child : n.children)
        collect(m, child, world, ps, out);
}

// Pixels run row by row from the top. Both vectors must be sized before raster() writes to them,
// and depth must start at 1e30, the value that also marks a pixel no opaque triangle has touched.
struct Image {
    int w, h;
    std::vector<unsigned char> rgb;
    std::vector<float> depth;
};

// right, up and fwd must be perpendicular unit vectors, because raster() takes screen position and
// depth straight from dot products with them.
struct View {
    V3 eye, right, up, fwd;
    float scale, cx, cy;  // pixels per unit (orthographic) or focal length in pixels, centre
    bool perspective = false;
};

// Draws one triangle, clipped to the square tile at x0, y0 and to the image. Blended triangles
// test depth but do not write it, so callers must draw the opaque ones first.
void raster(Image& img, const View& v, const Tri& t, int x0, int y0, int size)
{
    // Not normalised: only the sign of its dot products is used.
    const V3 n = cross(sub(t.p[1], t.p[0]), sub(t.p[2], t.p[0]));
    // In an orthographic view the lines of sight all run along fwd, so one dot product settles the
    // facing. Under perspective they differ by position, and the test further down uses the
    // direction from the eye to the triangle.
    if (!t.twoSided && !v.perspective && dot(n, v.fwd) >= 0)
        return;  // back face: the formula normal points away from the viewer
    float sx[3], sy[3], sz[3];
    for (int k = 0; k < 3; ++k) {
        const V3 d = sub(t.p[k], v.eye);
        sz[k] = dot(d, v.fwd);
        // A corner nearer than 0.5 units, or behind the eye, drops the whole triangle, which keeps
        // the division by depth away from zero and negative values.
        if (v.perspective && sz[k] < 0.5f)
            return;
        const float f = v.perspective ? v.scale / sz[k] : v.scale;
        sx[k] = v.cx + dot(d, v.right) * f;
        // Minus, because image rows grow downwards while up points upwards.
        sy[k] = v.cy - dot(d, v.up) * f;
    }
    if (!t.twoSided && v.perspective && dot(n, sub(t.p[0], v.eye)) >= 0)
        return;
    // Twice the signed screen area. Its sign follows the winding, and the weights below are
    // divided by it, so inside points get positive weights for either winding.
    const float area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
    // A triangle seen edge-on covers nothing and would make the weights divide by about zero.
    if (std::fabs(area) < 1e-8f)
        return;
    const int minx = std::max(x0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
    const int maxx = std::min({img.w - 1, x0 + size - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]})))});
    const int miny = std::max(y0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
    const int maxy = std::min({img.h - 1, y0 + size - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]})))});
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x) {
            // Samples at the pixel's centre.
            const float px = x + 0.5f, py = y + 0.5f;
            const float w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
            const float w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
            const float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            // Depth is linear on screen only as 1/z under perspective.
            const float z = v.perspective ? 1.0f / (w0 / sz[0] + w1 / sz[1] + w2 / sz[2]) : w0 * sz[0] + w1 * sz[1] + w2 * sz[2];
            // Widened before multiplying so that a large image does not overflow int.
            const std::size_t at = static_cast<std::size_t>(y) * img.w + x;
            // At equal depth the triangle drawn earlier keeps the pixel.
            if (z >= img.depth[at])
                continue;
            float c[4];
            for (int j = 0; j < 4; ++j)
                c[j] = w0 * t.c[0][j] + w1 * t.c[1][j] + w2 * t.c[2][j];
            // Vertex alpha counts only for blended triangles; opaque ones replace the pixel
            // whatever their alpha.
            const float a = t.blend ? c[3] : 1.0f;
            for (int j = 0; j < 3; ++j) {
                const float old = img.rgb[at * 3 + j] / 255.0f;
                // The clamp comes before the cast because a lit colour may exceed 1: 1.2 becomes
                // 255 instead of a value that does not fit a byte.
                img.rgb[at * 3 + j] = static_cast<unsigned char>(std::clamp(old * (1 - a) + c[j] * a, 0.0f, 1.0f) * 255);
            }
            if (!t.blend)
                img.depth[at] = z;
        }
}

// Draws an orthographic view with centre in the middle of the tile. Angles are in radians.
void drawTile(Image& img, const std::vector<Tri>& tris, V3 centre, float radius, float yaw, float pitch, int x0, int y0, int size)
{
    View v;
    // Yaw 0 looks along +z, positive yaw turns towards +x, and positive pitch looks down.
    v.fwd = {std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    // Looking straight up or down makes this cross product zero and leaves no right vector, so the
    // pitch must stay short of a quarter turn.
    v.right = norm(cross({0, 1, 0}, v.fwd));
    v.up = cross(v.fwd, v.right);
    // The distance does not change the size in an orthographic view; it only puts the model in
    // front of the eye.
    v.eye = {centre[0] - v.fwd[0] * radius * 3, centre[1] - v.fwd[1] * radius * 3, centre[2] - v.fwd[2] * radius * 3};
    // Fits the radius into half the tile with a 5% margin: for a 200 px tile and radius 1, about
    // 95 of the 100 px.
    v.scale = size * 0.5f / (radius * 1.05f);
    v.cx = x0 + size * 0.5f;
    v.cy = y0 + size * 0.5f;
    // Opaque triangles fill the depth buffer first, so blended ones are hidden behind them and mix
    // with finished colours in front.
    for (const Tri& t : tris)
        if (!t.blend)
            raster(img, v, t, x0, y0, size);
    for (const Tri& t : tris)
        if (t.blend)
            raster(img, v, t, x0, y0, size);
}

}  // namespace

// Returns the process exit code. A model that cannot be loaded is reported and skipped, and the
// rest of the scene is still drawn.
int scene(const char* out, const char* file)
{
    FILE* f = std::fopen(file, "r");
    if (!f)
        return 1;
    constexpr int kW = 1280, kH = 800;
    Image img{kW, kH, std::vector<unsigned char>(kW * kH * 3), std::vector<float>(kW * kH, 1e30f)};
    for (int i = 0; i < kW * kH; ++i) {
        const unsigned char sky[3] = {135, 196, 236};
        std::memcpy(&img.rgb[i * 3], sky, 3);
    }
    View v;
    float pitch = 0;
    if (std::fscanf(f, " eye %f %f %f %f", &v.eye[0], &v.eye[1], &v.eye[2], &pitch) != 4)
        return 1;
    // The camera has no yaw: it faces +z, tilted down by pitch radians, so right is simply +x.
    v.fwd = {0, -std::sin(pitch), std::cos(pitch)};
    v.right = {1, 0, 0};
    v.up = cross(v.fwd, v.right);
    v.perspective = true;
    // Half the height over tan 30° gives a vertical field of view of 60°: 400 / 0.577 is about 693
    // px.
    v.scale = kH * 0.5f / std::tan(30.0f * 3.14159f / 180.0f);
    v.cx = kW * 0.5f;
    v.cy = kH * 0.5f;
    std::vector<Tri> tris;
    char path[512];
    float x, y, z, yaw, frame;
    // The path runs up to a '|', so it may contain spaces, and a space just before the '|' becomes
    // part of it. 511 characters leave room for the terminator. Reading stops at the first entry
    // that does not yield all six values.
    while (std::fscanf(f, " %511[^|]| %f %f %f %f %f", path, &x, &y, &z, &yaw, &frame) == 6) {
        tinygltf::Model m;
        tinygltf::TinyGLTF io;
        std::string err, warn;
        if (!io.LoadBinaryFromFile(&m, &err, &warn, path)) {
            std::fprintf(stderr, "%s: %s\n", path, err.c_str());
            continue;
        }
        // A quaternion about y holds the sine and cosine of half the angle; yaw is in radians.
        const double half = yaw * 0.5;
        const M4 place = trs({x, y, z}, {0, std::sin(half), 0, std::cos(half)}, {1, 1, 1});
        const auto ps = poses(m, frame, 30);
        for (int root : m.scenes[0].nodes)
            collect(m, root, place, ps, tris);
    }
    std::fclose(f);
    // The tile is a square of the longer side, 1280, so the full width is covered; raster() cuts
    // the rows at the image height of 800.
    for (const Tri& t : tris)
        if (!t.blend)
            raster(img, v, t, 0, 0, kW > kH ? kW : kH);
    for (const Tri& t : tris)
        if (t.blend)
            raster(img, v, t, 0, 0, kW > kH ? kW : kH);
    return stbi_write_png(out, kW, kH, 3, img.rgb.data(), kW * 3) ? 0 : 1;
}

// The model's triangles at a frame, and the sphere round its first and middle frames.
struct Posed {
    std::vector<Tri> tris;
    V3 centre;
    float radius = 0;
    float last = 0;
};

// Loads a model and fills out, which should be freshly made because last only ever grows. Returns
// false, after printing the reason, when the file cannot be loaded.
bool pose(const char* path, Posed& out)
{
    tinygltf::Model m;
    tinygltf::TinyGLTF io;
    std::string err, warn;
    if (!io.LoadBinaryFromFile(&m, &err, &warn, path)) {
        std::fprintf(stderr, "%s: %s\n", path, err.c_str());
        return false;
    }
    float fps = 30;
    if (m.asset.extras.Has("fps"))
        fps = static_cast<float>(m.asset.extras.Get("fps").GetNumberAsDouble());
    // The largest key time is in seconds, so the rate turns it into frames: 2 s at 30 fps makes
    // last 60 and the middle frame 30. Without animation last stays 0 and both passes below use
    // the same pose.
    if (!m.animations.empty())
        for (const auto& s : m.animations[0].samplers)
            out.last = std::max(out.last, static_cast<float>(m.accessors[s.input].maxValues[0]) * fps);
    V3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (float f : {0.0f, out.last * 0.5f}) {
        std::vector<Tri> tris;
        for (int root : m.scenes[0].nodes)
            collect(m, root, trs({0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}), poses(m, f, fps), tris);
        for (const Tri& t : tris)
            for (const V3& p : t.p)
                for (int j = 0; j < 3; ++j) {
                    lo[j] = std::min(lo[j], p[j]);
                    hi[j] = std::max(hi[j], p[j]);
                }
        out.tris = std::move(tris);  // the middle frame is the one drawn
    }
    out.centre = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
    // Half the diagonal of the box round both poses: sides 3, 4 and 0 give 2.5. The floor of 0.05
    // keeps drawTile() from dividing by zero for a model without extent.
    out.radius = std::max(0.05f, std::sqrt(dot(sub(hi, lo), sub(hi, lo))) / 2);
    return true;
}

// Each model at its middle frame, drawn twice the size and averaged down so its edges are smooth;
// alpha is the share of covered samples.
int pictures(const std::string& folder, int size, int count, char** models)
{
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        Posed posed;
        if (!pose(models[i], posed)) {
            ++failed;
            continue;
        }
        const int big = size * 2;
        Image img{big, big, std::vector<unsigned char>(static_cast<std::size_t>(big) * big * 3, 0),
                  std::vector<float>(static_cast<std::size_t>(big) * big, 1e30f)};
        // Passing 0.8 of the radius draws the model larger than a full fit, since a model seldom
        // fills its bounding sphere.
        drawTile(img, posed.tris, posed.centre, posed.radius * 0.8f, 0.5f, 0.45f, 0, 0, big);
        std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float sum[3] = {}, covered = 0;
                // k walks the 2 x 2 block of samples behind one output pixel: k / 2 is the row and
                // k % 2 the column.
                for (int k = 0; k < 4; ++k) {
                    const std::size_t at = static_cast<std::size_t>(y * 2 + k / 2) * big + x * 2 + k % 2;
                    // Blended triangles leave depth alone, so a soft shadow with nothing opaque at
                    // that sample counts as uncovered and stays transparent.
                    if (img.depth[at] >= 1e30f)
                        continue;
                    covered += 1;
                    for (int j = 0; j < 3; ++j)
                        sum[j] += img.rgb[at * 3 + j];
                }
                unsigned char* px = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                // Divides by the covered samples, not by 4, so the black background does not
                // darken the edges. One covered sample of 200 gives colour 200 with alpha 63.
                for (int j = 0; j < 3; ++j)
                    px[j] = static_cast<unsigned char>(covered > 0 ? sum[j] / covered : 0);
                px[3] = static_cast<unsigned char>(covered * 255 / 4);
            }
        const std::filesystem::path model(models[i]);
        // The parent folder's name keeps models with equal file names apart: "animals/cow.glb"
        // becomes "animals cow.png".
        const std::string out = folder + "/" + model.parent_path().filename().string() + " " + model.stem().string() + ".png";
        if (!stbi_write_png(out.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

// Picks the mode from the first argument and otherwise draws the contact sheet. Exit code 2 means
// too few arguments, 1 a failure and 0 success.
int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--scene")
        return scene(argv[2], argv[3]);
    if (argc >= 5 && std::string(argv[1]) == "--pictures")
        return pictures(argv[2], std::atoi(argv[3]), argc - 4, argv + 4);
    if (argc < 4) {
        std::fprintf(stderr, "usage: model_preview <out.png> <tile px> <model>...\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const int columns = 5, rows = argc - 3;
    Image img{columns * size, rows * size, {}, {}};
    img.rgb.resize(static_cast<std::size_t>(img.w) * img.h * 3);
    img.depth.assign(static_cast<std::size_t>(img.w) * img.h, 1e30f);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            // Tints neighbouring tiles differently so their borders show without lines.
            const bool alt = ((x / size) + (y / size)) % 2;
            const unsigned char c[3] = {static_cast<unsigned char>(alt ? 196 : 206), static_cast<unsigned char>(alt ? 214 : 222), 232};
            std::memcpy(&img.rgb[(static_cast<std::size_t>(y) * img.w + x) * 3], c, 3);
        }
    for (int row = 0; row < rows; ++row) {
        tinygltf::Model m;
        tinygltf::TinyGLTF io;
        std::string err, warn;
        // A model that fails to load leaves its row as plain background, and later models keep
        // their places.
        if (!io.LoadBinaryFromFile(&m, &err, &warn, argv[row + 3])) {
            std::fprintf(stderr, "%s: %s\n", argv[row + 3], err.c_str());
            continue;
        }
        float fps = 30, last = 0;
        if (m.asset.extras.Has("fps"))
            fps = static_cast<float>(m.asset.extras.Get("fps").GetNumberAsDouble());
        if (!m.animations.empty())
            for (const auto& s : m.animations[0].samplers)
                last = std::max(last, static_cast<float>(m.accessors[s.input].maxValues[0]) * fps);
        // Fit the view to the first frame and the middle one.
        std::vector<Tri> first;
        for (float f : {0.0f, last * 0.5f}) {
            const auto ps0 = poses(m, f, fps);
            for (int root : m.scenes[0].nodes)
                collect(m, root, trs({0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}), ps0, first);
        }
        V3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (const Tri& t : first)
            for (const V3& p : t.p)
                for (int j = 0; j < 3; ++j) {
                    lo[j] = std::min(lo[j], p[j]);
                    hi[j] = std::max(hi[j], p[j]);
                }
        const V3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
        const float radius = std::max(0.05f, std::sqrt(dot(sub(hi, lo), sub(hi, lo))) / 2);
        // All columns share one centre and radius, so the model keeps its scale and movement
        // between frames can be compared.
        for (int col = 0; col < columns; ++col) {
            const bool front = col == columns - 1;
            // Takes the middles of four equal parts of the timeline: with last = 60 the frames are
            // 7.5, 22.5, 37.5 and 52.5, and the front view shows 30.
            const float frame = front ? last * 0.5f : last * (static_cast<float>(col) + 0.5f) / (columns - 1);
            std::vector<Tri> tris;
            const auto ps = poses(m, frame, fps);
            for (int root : m.scenes[0].nodes)
                collect(m, root, trs({0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}), ps, tris);
            // Actors: frames seen from the game's side (towards +z, pitched down), the last
            // column from the front (+z side). Meshes: four directions and from above.
            const float meshYaw[columns] = {0.35f, 0.0f, 3.14159f + 0.6f, 1.9f, 0.0f};
            // The view from above stops at 1.5, just short of a quarter turn (about 1.571), where
            // drawTile() could not find a right vector.
            const float meshPitch[columns] = {0.6f, 0.87f, 0.45f, 0.45f, 1.5f};
            const bool still = last <= 0;
            const float yaw = still ? meshYaw[col] : (front ? 3.14159f + 0.6f : 0.35f);
            const float pitch = still ? meshPitch[col] : (front ? 0.3f : 0.6f);
            drawTile(img, tris, centre, radius, yaw, pitch, col * size, row * size, size);
        }
        std::printf("row %d: %s (%zu triangles, last frame %.0f)\n", row, argv[row + 3], first.size(), last);
    }
    return stbi_write_png(argv[1], img.w, img.h, 3, img.rgb.data(), img.w * 3) ? 0 : 1;
}
