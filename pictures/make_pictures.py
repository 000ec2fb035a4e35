#!/usr/bin/python3
"""Draws formula.png and integral.png, the two pictures the windows show.

Run with Debian's interpreter (needs python3-matplotlib, python3-numpy and
python3-pil):  /usr/bin/python3 pictures/make_pictures.py
The build never runs this; the PNGs it writes are committed.
It fails if any ink extent lands more than a pixel off its box.
"""

import os
import sys

import numpy as np

import formula_picture
import integral_picture
from typeset import ink_extent, save_png, to_grey

HERE = os.path.dirname(os.path.abspath(__file__))


def draw(module, height, width):
    canvas = np.zeros((height, width), np.float32)
    module.draw(canvas)
    grey = to_grey(canvas)
    module.finish(grey)
    return grey


def check(grey, elements, name):
    bad = 0
    covered = np.zeros(grey.shape, bool)
    for label, box, *region in elements:
        got = ink_extent(grey, region[0], 0) if region else ink_extent(grey, box)
        if any(abs(g - e) > 1 for g, e in zip(got, box)):
            print("%s, %s: expected %s, got %s" % (name, label, box, got))
            bad += 1
        c0, c1, r0, r1 = box
        covered[max(0, r0 - 1):r1 + 2, max(0, c0 - 1):c1 + 2] = True
    stray = np.argwhere((grey < 128) & ~covered)
    if len(stray):
        print("%s: ink outside every element, e.g. at row, column %s" % (name, stray[0]))
        bad += 1
    return bad


def main():
    formula = draw(formula_picture, 600, 468)
    integral = draw(integral_picture, 180, 177)
    bad = (check(formula, formula_picture.EXTENTS, "formula")
           + check(integral, integral_picture.EXTENTS, "integral sign"))
    save_png(formula, os.path.join(HERE, "formula.png"))
    save_png(integral, os.path.join(HERE, "integral.png"))
    if bad:
        sys.exit(1)


if __name__ == "__main__":
    main()
