"""The table of formulas: headings, function column, integral column and
side conditions, each fitted to its ink box (columns c0-c1, rows r0-r1)."""

from typeset import frac, integral_sign, math, mono, mono_stretched, mono_tracked, paste, paste_mixed

MATH = 14.5   # integral column: digits 10 pixels, lower case 6

# label, (c0, c1, r0, r1)
EXTENTS = [
    ("heading funzione", (17, 69, 9, 18)),
    ("heading integrale indefinito", (99, 220, 10, 22)),
    ("row 1 function", (19, 66, 38, 51)),
    ("row 1 integral", (109, 169, 32, 57)),
    ("row 2 function", (16, 58, 77, 90)),
    ("row 2 integral", (100, 209, 71, 96)),
    ("row 3 function", (15, 75, 131, 146)),
    ("row 3 integral", (103, 276, 125, 151)),
    ("row 3 condition", (273, 383, 160, 171)),
    ("row 4 function", (9, 106, 219, 238)),
    ("row 4 integral", (139, 421, 215, 241)),
    ("row 4 condition", (375, 419, 250, 262)),
    ("row 5 function", (10, 86, 273, 287)),
    ("row 5 integral", (138, 229, 265, 290)),
    ("row 6 function", (12, 120, 336, 350)),
    ("row 6 integral", (157, 425, 330, 354)),
    ("heading integrale definito", (159, 268, 393, 405)),
    ("row 7 function", (12, 63, 414, 438)),
    ("row 7 integral", (160, 262, 415, 441)),
    ("row 8 function", (14, 62, 468, 493)),
    ("row 8 integral", (161, 268, 465, 491)),
    ("row 9 function", (14, 75, 520, 533)),
    ("row 9 integral", (157, 235, 508, 534)),
]


def gap(px, flex=True):
    return ("gap", px, flex)


# Function column and headings: hinted type at its own size.
def t(s, bold=False):
    # The hinted equals sign of the 15-pixel face is only 6 pixels long.
    return mono(s, 16 if s == "=" else 15, bold)


def slash(above=10, below=4):
    return mono_stretched("/", above, below)


def sup(s):
    # The exponent sits directly on top of the lower-case letters.
    return ("raise", mono(s, 13), 7)


def spaced(*parts, wide=()):
    """Function-column symbols 5 pixels apart; the gaps whose index is in
    `wide` are 8."""
    items = []
    for i, p in enumerate(parts):
        if i:
            items.append(gap(8 if i in wide else 5))
        items.append(p)
    return items


def heading(first, second):
    # Letters a pixel closer than the hinted spacing leave room for a clear
    # word space.
    return [mono_tracked(first, 15, True, -1), gap(4), mono_tracked(second, 15, True, -1)]


# Integral column: typeset mathematics, drawn large and reduced.
def m(tex, size=MATH):
    return math(tex, size)


def f(num, den, gap=1.5, size=MATH):
    return frac(num, den, size, gap=gap)


# The longest rows are set a little smaller to keep their spaces.
SMALL = 13.5


def ms(tex):
    return math(tex, SMALL)


def sign(lower=None, upper=None):
    return integral_sign(26, 11, MATH, lower=lower, upper=upper)


HALF = r"^{\frac{1}{2}}"
ROOT = r"(z^2\pm1)" + HALF

ELEMENTS = {
    "heading funzione": [mono_tracked("funzione", 14, True, 1)],
    "heading integrale indefinito": heading("integrale", "indefinito"),
    "heading integrale definito": heading("integrale", "definito"),

    "row 1 function": spaced(t("y"), t("="), t("1"), slash(), t("z")),
    "row 2 function": spaced(t("y"), t("="), t("ln"), t("z")),
    "row 3 function": (spaced(t("y"), t("="), t("z")) + [gap(1, False), sup("n"), gap(5), t("ln"),
                       gap(5), t("z")]),
    "row 4 function": (spaced(t("y"), t("="), t("z")) + [gap(1, False), sup("n"), gap(8),
                       mono_stretched("(", 13, 7), gap(8), t("ln"), gap(5), t("z"), gap(8),
                       mono_stretched(")", 13, 7), gap(1, False), sup("m")]),
    "row 5 function": spaced(t("y"), t("="), t("1"), slash(11, 4), t("z"), t("ln"), t("z"), wide=(5,)),

    "row 1 integral": [sign(), gap(2), f("dz", "z"), gap(4), m("="), gap(4), m(r"\ln\,z")],
    "row 2 integral": [sign(), gap(2), m(r"\ln\,z"), gap(3), m("dz"), gap(4), m("="), gap(4), m(r"z\,\ln\,z"),
                       gap(4), m("-"), gap(4), m("z")],
    "row 3 integral": [sign(), gap(2), m(r"z^n\,\ln\,z"), gap(3), m("dz"), gap(4), m("="), gap(4),
                       f("z^{n+1}", "n+1", 0.75), gap(2), m(r"\ln\,z"), gap(4), m("-"), gap(4),
                       f("z^{n+1}", "(n+1)^2", 0.75)],
    "row 3 condition": [m(r"(n\neq-1,"), gap(13, False), m(r"n\ \mathrm{integer})")],
    "row 4 integral": [sign(), gap(2), m(r"z^n\,(\ln\,z)^m"), gap(3), m("dz"), gap(4), m("="), gap(4),
                       f(r"z^{n+1}\,(\ln\,z)^m", "n+1", 1.0), gap(4), m("-"), gap(4),
                       f("m", "n+1", 1.0), gap(2), sign(), gap(2), m(r"z^n\,(\ln\,z)^{m-1}"), gap(3), m("dz")],
    "row 4 condition": [m(r"(n\neq-1)")],
    "row 5 integral": [sign(), gap(2), f("dz", r"z\,\ln\,z"), gap(4), m("="), gap(4),
                       m(r"\ln\,\ln\,z")],
    "row 6 integral": [sign(), gap(2), ms(r"\ln\,[z+" + ROOT + r"]"), gap(3), ms("dz"), gap(4), ms("="), gap(4),
                       ms(r"z\,\ln\,[z+" + ROOT + "]"), gap(4), ms("-"), gap(4), ms(ROOT)],
    "row 7 integral": [sign("0", "1"), gap(2), f(r"\ln\,t", "1-t", 1.5, SMALL), gap(2), ms("dt"),
                       gap(4), ms("="), gap(4), ms(r"-\pi^2/6")],
    "row 8 integral": [sign("0", "1"), gap(2), f(r"\ln\,t", "1+t", 1.5, SMALL), gap(2), ms("dt"),
                       gap(4), ms("="), gap(4), ms(r"-\pi^2/12")],
    "row 9 integral": [sign("0", "x"), gap(2), f("dt", r"\ln\,t"), gap(4), m("="), gap(4),
                       m(r"\mathit{li}\,(x)")],
}

# Rows 6 to 9 of the function column begin with y = (row 9: y = 1 /) in the
# function column's type and go on in the integral column's: the leading
# type, the rest, and the rows that the rest's ink takes.
MIXED = {
    "row 6 function": (spaced(t("y"), t("=")), [m(r"\ln\,[z+" + ROOT + "]")], (336, 349)),
    "row 7 function": (spaced(t("y", True), t("=")), [f(r"\ln\,t", "1-t", 2.5)], (414, 438)),
    "row 8 function": (spaced(t("y", True), t("=")), [f(r"\ln\,t", "1+t", 2.5)], (468, 493)),
    # the slash stops on the baseline: only the tail of y reaches rows 531-534
    "row 9 function": (spaced(t("y"), t("="), t("1"), slash(10, 0)), [m(r"\ln\,t")], (520, 529)),
}


def draw(canvas):
    for label, box in EXTENTS:
        if label in MIXED:
            lead, rest, rows = MIXED[label]
            paste_mixed(canvas, box, lead, 5, rest, rows)
        else:
            paste(canvas, ELEMENTS[label], box)


def finish(grey):
    pass
