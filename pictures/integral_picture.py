"""The integral sign with its limits z1 and z2, the integrand f(z) dz and the
equals sign, drawn in bold serif with hard edges."""

import numpy as np

from typeset import paste, text

SIZE = 24.0  # bold serif: lower case 11 pixels, digits 16

# label, (c0, c1, r0, r1)
EXTENTS = [
    # the integrand begins right of the sign's top: look no further right
    ("integral sign", (38, 75, 37, 140), (35, 75, 34, 143)),
    ("upper limit", (84, 102, 22, 37)),
    ("lower limit", (32, 49, 151, 166)),
    ("integrand", (76, 134, 77, 97)),
    ("equals sign", (155, 171, 83, 89)),
]


def b(s):
    return text(s, SIZE, bold=True)


def draw(canvas):
    paste(canvas, [b("z"), ("gap", 1, True), b("2")], (84, 102, 22, 37))
    paste(canvas, [b("z"), ("gap", 1, True), b("1")], (32, 49, 151, 166))
    # f(z) and dz apart, so that the word space between them is exact.
    paste(canvas, [b("f(z)")], (76, 106, 77, 97))
    paste(canvas, [b("dz")], (115, 134, 77, 92))


def finish(grey):
    # Equals sign: two bars of 17 x 2 pixels.
    grey[83:85, 155:172] = 0
    grey[88:90, 155:172] = 0
    draw_sign(grey)


def round_corner(ink, c, r, radius, dx, dy):
    """Clears the pixels outside a quarter circle of `radius` in the corner
    whose outermost pixel is (c, r); dx, dy point out of the shape."""
    cx = c - dx * (radius - 0.5)
    cy = r - dy * (radius - 0.5)
    for i in range(radius):
        for j in range(radius):
            x, y = c - dx * i, r - dy * j
            if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
                ink[y, x] = False


def draw_sign(grey):
    """The heavy stepped integral sign, near-black with a lighter fringe."""
    ink = np.zeros(grey.shape, bool)

    def fill(c0, c1, r0, r1):
        ink[r0:r1 + 1, c0:c1 + 1] = True

    fill(55, 75, 37, 45)      # top, turning right
    fill(67, 75, 46, 48)      # its downward tip
    # stem: 8 wide at both ends, 16 in the middle, in steps
    fill(55, 62, 46, 131)
    fill(54, 63, 50, 127)
    fill(53, 64, 54, 123)
    fill(52, 65, 59, 121)
    fill(51, 66, 64, 119)
    fill(55, 62, 132, 140)    # stem into the foot
    fill(38, 62, 135, 140)    # foot, turning left
    fill(38, 50, 132, 134)    # its upward tip
    # Round the outer bends and the tips a little.
    round_corner(ink, 55, 37, 4, -1, -1)
    round_corner(ink, 62, 140, 4, 1, 1)
    round_corner(ink, 67, 48, 2, -1, 1)
    round_corner(ink, 50, 132, 2, 1, -1)
    grey[ink] = 4
    # fringe: pixels beside the ink, lighter the fewer ink neighbours they have
    n = np.zeros(grey.shape, int)
    for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
        n += np.roll(np.roll(ink, dy, 0), dx, 1)
    edge = (~ink) & (n > 0)
    grey[edge & (n == 1)] = np.minimum(grey[edge & (n == 1)], 170)
    grey[edge & (n >= 2)] = np.minimum(grey[edge & (n >= 2)], 140)
