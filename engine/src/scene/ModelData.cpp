/*
 * Turns a model's rest transforms and sampled channels into one model-space matrix per node.
 * bakeRestMatrices has to run once the rest values are final, because pose takes the stored matrix
 * of a node without channels as it is. For the other nodes pose samples the channels at the given
 * frame, and then joins each local matrix to its parent's result.
 */
#include "scene/ModelData.h"

#include <algorithm>
#include <cmath>

#include "scene/Math.h"

namespace tvscene {
namespace {

void normalize4(float q[4])
{
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // A zero quaternion cannot be scaled to length 1, so it becomes the identity rotation instead
    // of a division by zero.
    if (length <= 0.0f) {
        q[0] = q[1] = q[2] = 0.0f;
        q[3] = 1.0f;
        return;
    }
    for (int i = 0; i < 4; ++i)
        q[i] /= length;
}

// Normalised interpolation along the shorter arc; close to slerp for the small steps
// between neighbouring frames.
void nlerp(const float* a, const float* b, float t, float out[4])
{
    // q and -q are the same rotation, so a negative dot product means that -b is the nearer form.
    // Without the flip, (0, 0, 0, 1) and (0, 0, 0, -1) would cancel out at t = 0.5.
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] + (sign * b[i] - a[i]) * t;
    normalize4(out);
}

void sample(const Channel& channel, int lastFrame, float frame, float out[4])
{
    const int width = channel.property == Channel::Rotation ? 4 : 3;
    // !(frame >= 0) also catches NaN, which std::clamp would pass through.
    const float f = !(frame >= 0.0f) ? 0.0f : std::min(frame, static_cast<float>(lastFrame));
    // Frame 2.25 blends samples 2 and 3 with t = 0.25. At lastFrame i1 is held at i0 and t is 0,
    // so nothing is read past the last sample.
    const int i0 = static_cast<int>(std::floor(f));
    const int i1 = std::min(i0 + 1, lastFrame);
    const float t = channel.step ? 0.0f : f - static_cast<float>(i0);
    const float* a = &channel.samples[static_cast<std::size_t>(i0) * width];
    const float* b = &channel.samples[static_cast<std::size_t>(i1) * width];
    if (width == 4) {
        nlerp(a, b, t, out);
        return;
    }
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
}

TV_3DMATRIX quaternionTRS(const float t[3], const float q[4], const float s[3])
{
    // The formula expects a unit quaternion. Each column is multiplied by its own scale factor,
    // which gives R * S.
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    TV_3DMATRIX m;
    m.at(0, 0) = (1 - 2 * (y * y + z * z)) * s[0];
    m.at(1, 0) = (2 * (x * y + z * w)) * s[0];
    m.at(2, 0) = (2 * (x * z - y * w)) * s[0];
    m.at(0, 1) = (2 * (x * y - z * w)) * s[1];
    m.at(1, 1) = (1 - 2 * (x * x + z * z)) * s[1];
    m.at(2, 1) = (2 * (y * z + x * w)) * s[1];
    m.at(0, 2) = (2 * (x * z + y * w)) * s[2];
    m.at(1, 2) = (2 * (y * z - x * w)) * s[2];
    m.at(2, 2) = (1 - 2 * (x * x + y * y)) * s[2];
    m.at(0, 3) = t[0];
    m.at(1, 3) = t[1];
    m.at(2, 3) = t[2];
    return m;
}

}  // namespace

void ModelData::bakeRestMatrices()
{
    for (ModelNode& node : nodes)
        if (!node.useMatrix)
            node.matrix = quaternionTRS(node.translation, node.rotation, node.scale);
}

void ModelData::pose(float frame, std::vector<TV_3DMATRIX>& nodeMatrices) const
{
    nodeMatrices.resize(nodes.size());
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const ModelNode& node = nodes[n];
        const bool animated =
            !node.useMatrix && (node.channels[0] >= 0 || node.channels[1] >= 0 || node.channels[2] >= 0);
        TV_3DMATRIX local = node.matrix;
        if (animated) {
            // Starts from the rest values, so a node with just a rotation channel keeps its rest
            // translation and scale. The fourth element of t and s is padding for the float[4]
            // that sample takes.
            float t[4] = {node.translation[0], node.translation[1], node.translation[2], 0};
            float r[4] = {node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]};
            float s[4] = {node.scale[0], node.scale[1], node.scale[2], 0};
            // The order must match Channel::Property and ModelNode::channels: translation,
            // rotation, scale.
            float* targets[3] = {t, r, s};
            for (int p = 0; p < 3; ++p)
                if (node.channels[p] >= 0)
                    sample(channels[node.channels[p]], lastFrame, frame, targets[p]);
            local = quaternionTRS(t, r, s);
        }
        // Parents come before children in the list, so the parent's matrix already belongs to this
        // frame.
        nodeMatrices[n] = node.parent >= 0 ? multiply(nodeMatrices[node.parent], local) : local;
    }
}

}  // namespace tvscene
