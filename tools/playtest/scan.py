"""Finds what the scripted player acts on in a screenshot of the farm.

  python3 scan.py SHOT.ppm REFERENCE.ppm
prints lines "boar X Y", "product X Y" (largest first), "palette X Y" in window pixels, and
"board" when a board covers the middle of the window.
The boar is the largest grey blob that the reference shot (taken before it came) lacks; a
product is a large orange blob (a growing carrot's root is far smaller); the raw palette is
where most dark box tops lie together in the reference shot.
"""
import sys

STEP = 2  # sample every other pixel: blobs are tens of pixels wide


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


def dark(p):
    return max(p) < 55


def pixel(img, x, y):
    w, _, px = img
    i = (y * w + x) * 3
    return px[i], px[i + 1], px[i + 2]


def blobs(mask, w, h):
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


def interface(x, y, w, h):
    """The pen icons, the order cards and the buttons, where no palette lies."""
    return (x < w * 0.1 and (y < h * 0.13 or y > h * 0.86)) or (x > w * 0.8 and y > h * 0.44)


def find_palette(ref, w, h):
    """The raw palette: the most dark box tops lying together, wherever the camera puts them."""
    darks = set((x, y) for y in range(0, h, STEP) for x in range(0, w, STEP)
                if not interface(x, y, w, h) and dark(pixel(ref, x, y)))
    tops = [b for b in blobs(darks, w, h) if 8 <= b[0] <= 60]
    best = []
    for top in tops:
        near = [b for b in tops if abs(b[1] - top[1]) < 70 and abs(b[2] - top[2]) < 70]
        if len(near) >= 3 and len(near) > len(best):
            best = near
    if not best:
        return None
    # The drop test takes the palette's base, below the box tops.
    total = sum(b[0] for b in best)
    return sum(b[0] * b[1] for b in best) // total, max(b[2] for b in best)


def main():
    shot, ref = load(sys.argv[1]), load(sys.argv[2])
    w, h, _ = shot
    # The interface sits along the edges; the pen is in between.
    x0, x1, y0, y1 = w // 8, w * 7 // 8, h // 8, h * 7 // 8
    greys, oranges = set(), set()
    for y in range(y0, y1, STEP):
        for x in range(x0, x1, STEP):
            p = pixel(shot, x, y)
            if grey(p) and not grey(pixel(ref, x, y)):
                greys.add((x, y))
            elif orange(p):
                oranges.add((x, y))
    boar = [b for b in blobs(greys, w, h) if b[0] >= 40]
    if boar:
        print("boar", boar[0][1], boar[0][2])
    for count, x, y in blobs(oranges, w, h):
        if count >= 40:
            print("product", x, y)
    palette = find_palette(ref, w, h)
    if palette:
        print("palette", *palette)
    # A board over the middle of the window: the level is over.
    middle = [(x, y) for y in range(h * 2 // 5, h * 3 // 5, STEP) for x in range(w * 3 // 8, w * 5 // 8, STEP)]
    def brightness(img):
        return sum(sum(pixel(img, x, y)) for x, y in middle) / (3 * len(middle))
    if abs(brightness(shot) - brightness(ref)) > 40:
        print("board")


main()
