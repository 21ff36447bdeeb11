#include "engine/CTVImmediate2D.h"

void CTVImmediate2D::SetBlendingMode(bool, int) {}
void CTVImmediate2D::SetAlphaTest(bool, int) {}
void CTVImmediate2D::SetTextureFilter(int) {}
void CTVImmediate2D::Begin2D() {}
void CTVImmediate2D::End2D() {}

void CTVImmediate2D::DrawTexture(int, float, float, float, float, float, float, float, TV_COLOR,
                                 TV_COLOR, TV_COLOR, TV_COLOR, float, float, float, float)
{
}

void CTVImmediate2D::DrawFilledBox(float, float, float, float, TV_COLOR, TV_COLOR, TV_COLOR,
                                   TV_COLOR)
{
}
