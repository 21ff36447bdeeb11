#pragma once

#include "engine/TVTypes.h"
#include "framework/SectionCursor.h"

namespace game {

// Position, rotation and scale of a placed object, as scripts list them: nine values.
struct Transform {
    TV_3DVECTOR position;
    TV_3DVECTOR rotation;
    TV_3DVECTOR scale;
};

// Three script values x, y, z (0 past the end of the section).
inline TV_3DVECTOR nextVector(kelc::file::SectionCursor& in)
{
    const float x = in.nextFloat();
    const float y = in.nextFloat();
    const float z = in.nextFloat();
    return {x, y, z};
}

inline Transform nextTransform(kelc::file::SectionCursor& in)
{
    Transform t;
    t.position = nextVector(in);
    t.rotation = nextVector(in);
    t.scale = nextVector(in);
    return t;
}

// Places a node, mesh or actor.
template <typename Object>
void applyTransform(Object& object, const Transform& t)
{
    object.SetPosition(t.position);
    object.SetRotation(t.rotation);
    object.SetScale(t.scale);
}

}  // namespace game
