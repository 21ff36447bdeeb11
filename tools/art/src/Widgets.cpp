/*
 * Builds the shared interface pieces by layering shapes on a canvas, and supplies the text styles
 * used on them. The panels, the button and the note go down in the same order: shadow, ink
 * silhouette, coloured face, then surface detail. Later layers cover earlier ones, so that order
 * matters. Wood grain is drawn from a hash instead of a random generator, which makes repeated
 * runs give the same picture.
 */
#include "Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

// The casts to unsigned come first so that large products wrap instead of overflowing, and
// negative coordinates are accepted. The low 24 bits fit a float exactly, and both 0 and 1 can be
// returned.
float noise(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void woodPanel(Canvas& c, float x, float y, float w, float h, float radius, Rgba tint)
{
    const Shape s = rect(x, y, w, h, radius);
    dropShadow(c, s, 0, 5, 6, pal::kShadow);
    fill(c, expand(s, pal::kOutline), pal::kInk);
    fill(c, s, vgrad(y, shade(tint, 0.18f), y + h, shade(tint, -0.22f)));
    // Planks and grain.
    const int planks = std::max(1, static_cast<int>(h / 46));
    const float ph = h / planks;
    for (int i = 1; i < planks; ++i)
        fill(c, intersect(s, rect(x, y + i * ph - 1.5f, w, 3, 0)), withAlpha(shade(tint, -0.5f), 0.8f));
    // Position and width pick the grain, so a panel looks the same on each run while panels placed
    // elsewhere differ.
    const int seed = static_cast<int>(x * 7 + y * 13 + w);
    // Three grain lines per plank, at a quarter, half and three quarters of its height, each moved
    // by up to 3 pixels. A line may start at half the width and run for 0.65 of it, past the right
    // edge, so it is clipped to the inset panel.
    for (int i = 0; i < planks * 3; ++i) {
        const float gy = y + (i / 3) * ph + ph * (0.25f + 0.25f * (i % 3)) + noise(i, 1, seed) * 6 - 3;
        const float gx = x + noise(i, 2, seed) * w * 0.5f;
        const float gl = w * (0.25f + noise(i, 3, seed) * 0.4f);
        fill(c, intersect(expand(s, -4), capsule(gx, gy, gx + gl, gy + noise(i, 4, seed) * 2 - 1, 1.0f)),
             withAlpha(shade(tint, -0.35f), 0.45f));
    }
    // Bevel: light top edge, dark bottom edge.
    fill(c, intersect(ring(expand(s, -3), 3), rect(x, y, w, h * 0.5f, 0)), withAlpha(pal::kWhite, 0.25f));
    fill(c, intersect(ring(expand(s, -3), 3), rect(x, y + h * 0.5f, w, h * 0.5f, 0)), withAlpha(pal::kInk, 0.25f));
}

void paperPanel(Canvas& c, float x, float y, float w, float h, float radius)
{
    const Shape s = rect(x, y, w, h, radius);
    dropShadow(c, s, 0, 5, 6, pal::kShadow);
    fill(c, expand(s, pal::kOutline), pal::kInk);
    fill(c, s, vgrad(y, pal::kPaper, y + h, pal::kPaperShade));
    fill(c, ring(expand(s, -9), 2), withAlpha(pal::kStrawDark, 0.45f));
}

void candyButton(Canvas& c, float x, float y, float w, float h, Rgba colour, float radius)
{
    // The lip ends at the full height and the face stops 7 pixels above it, which leaves the dark
    // strip visible while the button stays within h.
    const Shape lip = rect(x, y + 5, w, h - 5, radius);
    const Shape face = rect(x, y, w, h - 7, radius);
    dropShadow(c, lip, 0, 4, 5, pal::kShadow);
    fill(c, expand(lip, pal::kOutline), pal::kInk);
    fill(c, lip, shade(colour, -0.35f));
    fill(c, face, vgrad(y, shade(colour, 0.25f), y + h - 7, shade(colour, -0.08f)));
    gloss(c, face, 0.4f);
}

void drawMenuButton(Canvas& c, float x, float y, float size)
{
    // Coordinates are laid out on a 120-unit square and scaled by k. The lip offsets inside
    // candyButton are fixed pixels and do not scale.
    const float k = size / 120.0f;
    candyButton(c, x + 8 * k, y + 8 * k, 104 * k, 104 * k, pal::kWood, 26 * k);
    for (int i = 0; i < 3; ++i) {
        const Shape b = rect(x + 30 * k, y + (26 + i * 15.0f) * k, 60 * k, 8 * k, 4 * k);
        fill(c, expand(b, 2.5f * k), pal::kInk);
        fill(c, b, pal::kCream);
    }
    drawText(c, "Menu", x + 60 * k, y + 96 * k, Face::SansBold, 20 * k, titleStyle(3 * k), Align::Centre);
}

TextStyle titleStyle(float outline)
{
    TextStyle s;
    s.top = pal::kWhite;
    s.bottom = hex(0xFFE9B5);
    s.outline = pal::kInk;
    s.outlineWidth = outline;
    s.shadow = withAlpha(pal::kInk, 0.45f);
    s.shadowDy = 3;
    s.shadowBlur = 2;
    return s;
}

TextStyle inkStyle()
{
    TextStyle s;
    s.top = hex(0x5A341A);
    s.bottom = pal::kInk;
    return s;
}

TextStyle goldStyle(float outline)
{
    // Only the gradient is replaced, so changes to the outline or shadow of titleStyle show up
    // here too.
    TextStyle s = titleStyle(outline);
    s.top = hex(0xFFF4B0);
    s.bottom = hex(0xFFB52E);
    return s;
}

Canvas hangingSign(int w, int h, const std::string& label, Rgba tint)
{
    Canvas c(w, h);
    // The plank starts 24 pixels down to show the ropes and ends 10 above the bottom, leaving room
    // for its shadow. Ropes are painted before the plank and knots after it.
    const float top = 24, ph = static_cast<float>(h) - top - 10;
    for (const float rx : {w * 0.2f, w * 0.8f}) {
        fill(c, capsule(rx, 0, rx, top + 10, 3.5f), pal::kInk);
        fill(c, capsule(rx, 0, rx, top + 10, 2.0f), pal::kStrawDark);
    }
    woodPanel(c, 8, top, static_cast<float>(w) - 16, ph, pal::kRadius, tint);
    for (const float rx : {w * 0.2f, w * 0.8f})
        fill(c, circle(rx, top + 10, 4), pal::kInk);
    if (!label.empty())
        drawLabel(c, label, w / 2.0f, top + ph / 2 - 2, Face::SansBold, std::min(ph * 0.5f, 46.0f), titleStyle(4), w - 60.0f);
    return c;
}

void speechNote(Canvas& c, float x, float y, float w, float h, char pointer, float baseX, float baseY, float tipX,
                float tipY)
{
    Shape s = rect(x, y, w, h, pal::kRadiusLarge);
    const float a = 26;
    if (pointer == 'u' || pointer == 'd') {
        // The pointer's base is pushed 2 pixels into the note so the union has no seam. Shadow,
        // outline and fill then follow one joined shape.
        const float edge = pointer == 'u' ? baseY + 2 : baseY - 2;
        s = unite(s, polygon({{baseX - a, edge}, {tipX, tipY}, {baseX + a, edge}}));
    } else if (pointer) {
        const float edge = pointer == 'l' ? baseX + 2 : baseX - 2;
        s = unite(s, polygon({{edge, baseY - a}, {tipX, tipY}, {edge, baseY + a}}));
    }
    dropShadow(c, s, 0, 6, 7, pal::kShadow);
    fill(c, expand(s, pal::kOutline), pal::kInk);
    fill(c, s, vgrad(y, pal::kPaper, y + h, pal::kPaperShade));
    fill(c, ring(expand(rect(x, y, w, h, pal::kRadiusLarge), -9), 2), withAlpha(pal::kStrawDark, 0.4f));
}

} // namespace art
