"""The table of formulas: headings, function column, integral column and
side conditions, each fitted to its ink box (columns c0-c1, rows r0-r1)."""

from typeset import frac, integral_sign, math, stretched, text

FUN = 15.0    # function column: digits 10 pixels, lower case 7
HEAD = 15.0   # headings, bold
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


def t(s, bold=False):
    return text(s, FUN, bold=bold)


def m(tex):
    return math(tex, MATH)


def f(num, den, gap=1.5):
    return frac(num, den, MATH, gap=gap)


def bracket(s):
    # Tall enough to hold the raised exponent m beside it.
    return stretched(s, FUN, 12.5, 5.5)


def z(fn, s, zoom, bold=False):
    return text(s, FUN / zoom, bold=bold)


def sup(s):
    # The exponent sits directly on top of the lower-case letters.
    return ("raise", text(s, 13.0), 7.0)


def sign(lower=None, upper=None):
    return integral_sign(26, 11, MATH, lower=lower, upper=upper)


def spaced(*parts, wide=()):
    """Function-column tokens 5 pixels apart; the gaps whose index is in
    `wide` are 8."""
    items = []
    for i, p in enumerate(parts):
        if i:
            items.append(gap(8 if i in wide else 5))
        items.append(p)
    return items


HALF = r"^{\frac{1}{2}}"


def items(label, zoom=1.0):
    if label == "heading funzione":
        return [text("funzione", HEAD, bold=True)]
    if label == "heading integrale indefinito":
        return [text("integrale", HEAD, bold=True), gap(4), text("indefinito", HEAD, bold=True)]
    if label == "heading integrale definito":
        return [text("integrale", HEAD, bold=True), gap(4), text("definito", HEAD, bold=True)]

    if label == "row 1 function":
        return spaced(t("y"), t("="), t("1"), t("/"), t("z"))
    if label == "row 2 function":
        return spaced(t("y"), t("="), t("ln"), t("z"))
    if label == "row 3 function":
        return spaced(t("y"), t("="), t("z")) + [gap(1, False), sup("n"), gap(5), t("ln"), gap(5), t("z")]
    if label == "row 4 function":
        return (spaced(t("y"), t("="), t("z")) + [gap(1, False), sup("n"), gap(8), bracket("("), gap(8),
                t("ln"), gap(5), t("z"), gap(8), bracket(")"), gap(1, False), sup("m")])
    if label == "row 5 function":
        return spaced(t("y"), t("="), t("1"), t("/"), t("z"), t("ln"), t("z"), wide=(5,))
    # Rows 6 to 8 mix the two types; the leading y = keeps the function
    # column's size whatever the scaling of the mathematics (zoom).
    if label == "row 6 function":
        return spaced(z(t, "y", zoom), z(t, "=", zoom), m(r"\ln\,[z+(z^2\pm1)" + HALF + "]"))
    if label == "row 7 function":
        return spaced(z(t, "y", zoom, True), z(t, "=", zoom), f(r"\ln\,t", "1-t", 2.5))
    if label == "row 8 function":
        return spaced(z(t, "y", zoom, True), z(t, "=", zoom), f(r"\ln\,t", "1+t", 2.5))
    if label == "row 9 function":
        return spaced(t("y"), t("="), t("1"), t("/"), m(r"\ln\,t"))

    if label == "row 1 integral":
        return [sign(), gap(2), f("dz", "z"), gap(4), m("="), gap(4), m(r"\ln\,z")]
    if label == "row 2 integral":
        return [sign(), gap(2), m(r"\ln\,z\,dz"), gap(4), m("="), gap(4), m(r"z\,\ln\,z"),
                gap(4), m("-"), gap(4), m("z")]
    if label == "row 3 integral":
        return [sign(), gap(2), m(r"z^n\,\ln\,z\,dz"), gap(4), m("="), gap(4),
                f("z^{n+1}", "n+1"), gap(2), m(r"\ln\,z"), gap(4), m("-"), gap(4),
                f("z^{n+1}", "(n+1)^2")]
    if label == "row 3 condition":
        return [m(r"(n\neq-1,"), gap(13, False), m(r"n\ \mathrm{integer})")]
    if label == "row 4 integral":
        return [sign(), gap(2), m(r"z^n\,(\ln\,z)^m\,dz"), gap(4), m("="), gap(4),
                f(r"z^{n+1}\,(\ln\,z)^m", "n+1"), gap(4), m("-"), gap(4),
                f("m", "n+1"), gap(2), sign(), gap(2), m(r"z^n\,(\ln\,z)^{m-1}\,dz")]
    if label == "row 4 condition":
        return [m(r"(n\neq-1)")]
    if label == "row 5 integral":
        return [sign(), gap(2), f("dz", r"z\,\ln\,z"), gap(4), m("="), gap(4), m(r"\ln\,\ln\,z")]
    if label == "row 6 integral":
        root = r"(z^2\pm1)" + HALF
        return [sign(), gap(2), m(r"\ln\,[z+" + root + r"]\,dz"), gap(4), m("="), gap(4),
                m(r"z\,\ln\,[z+" + root + "]"), gap(4), m("-"), gap(4), m(root)]
    if label == "row 7 integral":
        return [sign("0", "1"), gap(2), f(r"\ln\,t", "1-t"), gap(2), m("dt"), gap(4), m("="), gap(4),
                m(r"-\pi^2/6")]
    if label == "row 8 integral":
        return [sign("0", "1"), gap(2), f(r"\ln\,t", "1+t"), gap(2), m("dt"), gap(4), m("="), gap(4),
                m(r"-\pi^2/12")]
    if label == "row 9 integral":
        return [sign("0", "x"), gap(2), f("dt", r"\ln\,t"), gap(4), m("="), gap(4),
                m(r"\mathit{li}\,(x)")]
    raise KeyError(label)


def drawing():
    for label, box in EXTENTS:
        yield box, lambda zoom, label=label: items(label, zoom)


def finish(grey):
    pass
