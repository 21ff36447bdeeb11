"""Finds what the scripted player acts on in a screenshot of a pen.

  python3 scan.py SHOT.ppm REFERENCE.ppm SCRIPTS_DIR PEN
prints lines "boar X Y", "product X Y" (largest first), "palette X Y" in window pixels, "caged"
when a boar stands in the cage, "truck"
when something stands at the pen's truck stop that the reference shot lacks, and "board" when a
board covers the middle of the window.
Only the pen's ground is searched, less the cage (its boar is caught, its bars are orange) and
the palette (its boxes hold carrots). The boar is the largest grey blob that the reference shot
(taken before it came) lacks; a product is a large orange blob (a growing carrot's root is far
smaller). The palette's place comes from the game's scripts (view.py).
"""
import sys

from view import View

STEP = 2  # sample every other pixel: blobs are tens of pixels wide
PALETTE_REACH = 40  # pixels around the palette's middle where its boxes lie
STOP_REACH = 30  # pixels around the truck stop compared with the reference


def load(path):
    with open(path, "rb") as f:
        data = f.read()
    parts = data.split(maxsplit=4)
    w, h = int(parts[1]), int(parts[2])
    return w, h, parts[4][-w * h * 3:]


def grey(p):
    r, g, b = p
    return max(r, g, b) - min(r, g, b) < 24 and 95 < (r + g + b) / 3 < 205


def orange(p):
    r, g, b = p
    return r > 195 and 85 < g < 185 and b < 125 and r - b > 110


def pixel(img, x, y):
    w, _, px = img
    i = (y * w + x) * 3
    return px[i], px[i + 1], px[i + 2]


def blobs(mask):
    """Connected sample groups as (count, mean x, mean y), largest first."""
    seen = set()
    out = []
    for start in mask:
        if start in seen:
            continue
        seen.add(start)
        stack, members = [start], []
        while stack:
            x, y = stack.pop()
            members.append((x, y))
            for n in ((x + STEP, y), (x - STEP, y), (x, y + STEP), (x, y - STEP)):
                if n in mask and n not in seen:
                    seen.add(n)
                    stack.append(n)
        out.append((len(members), sum(m[0] for m in members) // len(members), sum(m[1] for m in members) // len(members)))
    return sorted(out, reverse=True)


def searched(view):
    """The pen's ground, less the cage and the palette, as sample points."""
    x1, y1, x2, y2 = view.bounds()
    cx, cy, cr = view.cage()
    px, py = view.palette()
    for y in range(max(y1, 0), min(y2, view.height), STEP):
        for x in range(max(x1, 0), min(x2, view.width), STEP):
            if (x - cx) ** 2 + (y - cy) ** 2 < cr * cr:
                continue
            if abs(x - px) < PALETTE_REACH and abs(y - py) < PALETTE_REACH:
                continue
            yield x, y


def difference(shot, ref, points):
    return sum(abs(a - b) for p in points for a, b in zip(pixel(shot, *p), pixel(ref, *p))) / (3 * len(points))


def main():
    shot, ref = load(sys.argv[1]), load(sys.argv[2])
    w, h, _ = shot
    view = View(sys.argv[3], sys.argv[4], w, h)
    greys, oranges = set(), set()
    cx, cy, cr = view.cage()
    caged = sum(1 for y in range(max(cy - cr, 0), min(cy + cr, h), STEP) for x in range(max(cx - cr, 0), min(cx + cr, w), STEP)
                if (x - cx) ** 2 + (y - cy) ** 2 < cr * cr and grey(pixel(shot, x, y)) and not grey(pixel(ref, x, y)))
    if caged >= 40:
        print("caged")
    for x, y in searched(view):
        p = pixel(shot, x, y)
        if grey(p) and not grey(pixel(ref, x, y)):
            greys.add((x, y))
        elif orange(p):
            oranges.add((x, y))
    boar = [b for b in blobs(greys) if b[0] >= 40]
    if boar:
        print("boar", boar[0][1], boar[0][2])
    for count, x, y in blobs(oranges):
        if count >= 40:
            print("product", x, y)
    print("palette", *view.palette())
    sx, sy = view.stop()
    stop = [(x, y) for y in range(max(sy - STOP_REACH, 0), min(sy + STOP_REACH, h), STEP)
            for x in range(max(sx - STOP_REACH, 0), min(sx + STOP_REACH, w), STEP)]
    if stop and difference(shot, ref, stop) > 25:
        print("truck")
    # A board over the middle of the window: the level is over.
    middle = [(x, y) for y in range(h * 2 // 5, h * 3 // 5, STEP) for x in range(w * 3 // 8, w * 5 // 8, STEP)]
    def brightness(img):
        return sum(sum(pixel(img, x, y)) for x, y in middle) / (3 * len(middle))
    if abs(brightness(shot) - brightness(ref)) > 40:
        print("board")


main()
