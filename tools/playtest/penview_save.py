"""Writes a plain save with every pen bought, the camera at one pen and the truck at its stop.

  python3 penview_save.py DEFAULT_SAVE SCRIPTS_DIR PEN OUT
DEFAULT_SAVE is the plain new-game save (data/Data/Scripts/Default.dat). The truck waits there
loading an order of the pen's raw product, which its empty palettes never fill, so it stays.
The tutorial is over, so no hint covers the view.
"""
import sys

from view import PENS, stop

FINISHED_TUTORIAL = 11


def sections(text):
    """[(name, [lines])] in order; the lines keep their text."""
    out = []
    for line in text.splitlines():
        if line.startswith("[") and line.endswith("]"):
            out.append((line[1:-1], []))
        elif out:
            out[-1][1].append(line)
    return out


def bought(lines):
    """The pen's first five values: bought, three palettes, the three machines."""
    values = ["yes", "3", "yes", "yes", "yes"]
    return [f"{line.partition('=')[0]}={values.pop(0)}" if values and "=" in line else line for line in lines]


def truck(index, scripts):
    x, y, z = stop(scripts, index)
    order = [1, 0, 600, 0, 2 * index, 4, 0]   # uid, ready, availability, elapsed, product, to collect, collected
    keys = ["Order UID", "Order state", "Order avail time", "Order elapsed time", "Order product type",
            "Order products to collect", "Order products collected"]
    lines = ["Upgrade=0", "Orders num=1"] + [f"{k}={v}" for k, v in zip(keys, order)]
    lines += ["State=2", "Riding for order=0", "Current crop=-1", "Curr boxes loaded=0", "Total boxes loaded=0",
              "Can take boars=no", "Boars loaded=0", "Road path nodes=2", "Current path node=1"]
    # Arriving along the road, so the truck faces along it.
    for node in ((x - 2, y, z), (x, y, z)):
        lines += [f"Node pos {a}={v}" for a, v in zip("xyz", node)]
    lines += [f"Direction={index}", f"Current stop={index}", f"Destination stop={index}",
              "Loading time elapsed=0", "Unloading time elapsed=0", "Prev upgrade=0", ""]
    return lines


def main():
    default, scripts, pen, out = sys.argv[1:5]
    index = PENS.index(pen)
    with open(default, encoding="latin-1") as f:
        parts = sections(f.read())
    text = []
    for name, lines in parts:
        if name in PENS:
            lines = bought(lines)
        elif name == "Truck":
            lines = truck(index, scripts)
        elif name == "Tutorial":
            lines = [f"Current step={FINISHED_TUTORIAL}", ""]
        elif name == "Camera":
            lines = [f"Center at={index}", ""]
        text += [f"[{name}]"] + lines
    with open(out, "w", encoding="latin-1") as f:
        f.write("\n".join(text) + "\n")


main()
