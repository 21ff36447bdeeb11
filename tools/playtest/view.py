"""Where a pen's parts lie in the window when the camera has flown to that pen.

  python3 view.py SCRIPTS_DIR PEN WIDTH HEIGHT
prints "palette X Y", "cage X Y R", "stop X Y", "pen X1 Y1 X2 Y2" and "fence X,Y X,Y X,Y X,Y"
(its corners on the ground) in window pixels, read from camera.dat, the pen's script and
Road.dat, through the camera's 60 degree perspective.
"""
import math
import os
import sys

PENS = ["Apple", "Carrot", "Chicken", "Cow", "Currant", "Fish", "Sheep", "Tomato", "Wheat"]
PEN_REACH = 11.0   # the fence stands about this far from the pen's centre
CAGE_REACH = 3.5   # the cage with its boar, and the orange bars around it


def entries(path):
    """The script's keys in order, each with its value (repeated keys kept)."""
    out = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep:
                out.append((key, value))
    return out


def first(pairs, key):
    return float(next(v for k, v in pairs if k == key))


def vector(pairs, prefix):
    return tuple(first(pairs, f"{prefix} {axis}") for axis in "xyz")


class View:
    """The camera at a pen's target, turned and looking down as the camera script says."""

    def __init__(self, scripts, pen, width, height):
        camera = entries(os.path.join(scripts, "camera.dat"))
        self.pitch = first(camera, "Rotation x")
        self.yaw = first(camera, "Rotation y")
        self.pen = entries(os.path.join(scripts, "Pens", pen, f"Pen {pen}.dat"))
        self.eye = vector(self.pen, "Camera target")
        self.origin = vector(self.pen, "Position")
        self.width, self.height = width, height
        self.stop_at = stop(scripts, PENS.index(pen))

    def project(self, p):
        dx, dy, dz = (p[i] - self.eye[i] for i in range(3))
        c, s = math.cos(self.yaw), math.sin(self.yaw)
        dx, dz = c * dx - s * dz, s * dx + c * dz
        c, s = math.cos(self.pitch), math.sin(self.pitch)
        x, y, z = dx, c * dy + s * dz, -s * dy + c * dz
        f = 1.0 / math.tan(math.pi / 6)
        nx, ny = f * self.height / self.width * x / z, f * y / z
        return round((1 + nx) / 2 * self.width), round((1 - ny) / 2 * self.height)

    def local(self, offset):
        return tuple(self.origin[i] + offset[i] for i in range(3))

    def palette(self):
        """The first raw palette's middle, half a unit up: inside its drop rectangle."""
        x, _, z = vector(self.pen, "Palette 1")
        return self.project(self.local((x, 0.5, z)))

    def cage(self):
        x, _, z = vector(self.pen, "Cage")
        cx, cy = self.project(self.local((x, 1.0, z)))
        ex, _ = self.project(self.local((x + CAGE_REACH, 1.0, z)))
        return cx, cy, abs(ex - cx)

    def stop(self):
        return self.project(self.stop_at)

    def corners(self):
        """The fence's corners on the ground, in order round the pen."""
        return [self.project(self.local((sx * PEN_REACH, 0, sz * PEN_REACH))) for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1))]

    def bounds(self):
        corners = self.corners()
        xs, ys = [c[0] for c in corners], [c[1] for c in corners]
        return min(xs), min(ys), max(xs), max(ys)


def stop(scripts, index):
    """The road's crop waypoints come in the pens' order."""
    road = entries(os.path.join(scripts, "Road.dat"))
    crops = [i for i, (k, v) in enumerate(road) if k == "Waypoint type" and v == "Crop"]
    i = crops[index]
    return tuple(float(road[i + 1 + a][1]) for a in range(3))


def main():
    view = View(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    print("palette", *view.palette())
    print("cage", *view.cage())
    print("stop", *view.stop())
    print("pen", *view.bounds())
    print("fence", *(f"{x},{y}" for x, y in view.corners()))


if __name__ == "__main__":
    main()
