"""Typesetting for the pictures: pieces of type laid out in a row on one
baseline and fitted onto the exact ink box of their element.

Plain words and functions are hinted black-and-white type drawn at the
picture's own size (Liberation Serif); only their spaces change, by whole
pixels, to fill the box. Mathematics (matplotlib's mathtext, STIX) is drawn
S times larger, scaled onto the box and reduced by area averaging, which
leaves grey edge pixels; large hard-edged type is reduced the same way and
thresholded. Ink is any pixel darker than 128.
"""

import os
import zlib

import matplotlib

matplotlib.use("Agg")
matplotlib.rcParams["mathtext.fontset"] = "stix"

import numpy as np
from matplotlib.font_manager import FontProperties
from matplotlib.mathtext import MathTextParser
from PIL import Image, ImageDraw, ImageFont

S = 8  # supersampling factor
STIX_BOLD = os.path.join(matplotlib.get_data_path(), "fonts", "ttf", "STIXGeneralBol.ttf")
LIBERATION = "/usr/share/fonts/truetype/liberation2/LiberationSerif-%s.ttf"

_math = MathTextParser("agg")


# A piece is a large coverage array (1 = ink) with the row of its baseline
# and whether it is drawn with hard or soft edges.
class Piece:
    def __init__(self, cov, baseline, hard, mono=False):
        self.cov = cov
        self.baseline = baseline
        self.hard = hard
        self.mono = mono  # drawn at the picture's own size


def mono(s, size, bold=False):
    """Hinted black-and-white type at the picture's own size, as a screen
    draws it: crisp strokes one or two pixels wide."""
    font = ImageFont.truetype(LIBERATION % ("Bold" if bold else "Regular"), size)
    pad = 4
    w = int(font.getlength(s)) + 2 * pad
    base = size + pad
    im = Image.new("L", (w, 2 * size + 2 * pad), 0)
    draw = ImageDraw.Draw(im)
    draw.fontmode = "1"
    draw.text((pad, base), s, font=font, fill=255, anchor="ls")
    return Piece((np.asarray(im) > 127).astype(np.float32), base, True, True)


def mono_tracked(word, size, bold, extra):
    """A word at its hinted letter positions with `extra` pixels spread
    evenly between its letters."""
    font = ImageFont.truetype(LIBERATION % ("Bold" if bold else "Regular"), size)
    pad = 4
    w = int(font.getlength(word)) + 2 * pad + max(0, extra)
    base = size + pad
    im = Image.new("L", (w, 2 * size + 2 * pad), 0)
    draw = ImageDraw.Draw(im)
    draw.fontmode = "1"
    n = len(word)
    for i, ch in enumerate(word):
        x = pad + round(font.getlength(word[:i])) + round(extra * i / max(1, n - 1))
        draw.text((x, base), ch, font=font, fill=255, anchor="ls")
    return Piece((np.asarray(im) > 127).astype(np.float32), base, True, True)


def mono_stretched(s, above, below):
    """A glyph (slash or bracket) reaching `above` rows over the baseline
    and `below` under it, at the picture's own size."""
    p = stretched(s, 15, above, below)
    h, w = p.cov.shape
    big = np.zeros((h + S, w + 2 * S - w % S), np.float32)
    big[:h, S:S + w] = p.cov
    h, w = big.shape
    small = big[:h - h % S].reshape(h // S, S, w // S, S).mean(axis=(1, 3))
    # A low threshold keeps the thin slanted strokes unbroken.
    return Piece((small >= 0.3).astype(np.float32), above, True, True)


def text(s, size, bold=False, hard=True):
    """Large serif type, `size` pixels to the em once reduced."""
    font = ImageFont.truetype(LIBERATION % ("Bold" if bold else "Regular"), round(size * S))
    pad = 2 * S
    w = int(font.getlength(s)) + 2 * pad
    h = int(size * S * 2) + 2 * pad
    base = int(size * S * 1.3) + pad
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).text((pad, base), s, font=font, fill=255, anchor="ls")
    return Piece(np.asarray(im, dtype=np.float32) / 255.0, base, hard)


def math(tex, size, hard=False):
    """Large mathematics in mathtext notation."""
    r = _math.parse("$" + tex + "$", dpi=72 * S, prop=FontProperties(size=size))
    cov = np.asarray(r.image, dtype=np.float32) / 255.0
    return Piece(cov, int(round(cov.shape[0] - r.depth)), hard)


def integral_sign(height, width, size, lower=None, upper=None, hard=False):
    """A tall integral sign centred on the maths axis, with optional limits
    at the top right and at the foot."""
    # The bold cut: at 26 pixels the regular one fades to a hairline.
    font = ImageFont.truetype(STIX_BOLD, 400)
    im = Image.new("L", (600, 700), 0)
    ImageDraw.Draw(im).text((100, 100), "\u222b", font=font, fill=255)
    a = np.asarray(im)
    ys, xs = np.nonzero(a > 127)
    glyph = im.crop((xs.min(), ys.min(), xs.max() + 1, ys.max() + 1))
    gw, gh = round(width * S), round(height * S)
    glyph = np.asarray(glyph.resize((gw, gh), Image.LANCZOS), dtype=np.float32) / 255.0
    glyph = np.clip(glyph, 0.0, 1.0)
    axis = 0.25 * size * S
    lim_w = 0
    lims = []
    if upper is not None:
        lims.append((math(upper, size * 0.6, hard), "upper"))
    if lower is not None:
        lims.append((math(lower, size * 0.6, hard), "lower"))
    for p, _ in lims:
        lim_w = max(lim_w, p.cov.shape[1])
    pad = 2 * S
    H = gh + 4 * pad
    W = gw + lim_w + 2 * pad
    cov = np.zeros((H, W), np.float32)
    top = pad * 2
    cov[top:top + gh, pad:pad + gw] = glyph
    for p, where in lims:
        c = crop(p.cov)
        ch, cw = c.shape
        if where == "upper":
            y, x = top, pad + gw + round(0.5 * S)
        else:
            y, x = top + gh - ch, pad + gw - round(4 * S)
        region = cov[y:y + ch, x:x + cw]
        np.maximum(region, c[:region.shape[0], :region.shape[1]], out=region)
    baseline = int(round(top + gh / 2 + axis))
    return Piece(cov, baseline, hard)


def frac(num, den, size, gap=1.5, rule=1.0, hard=False):
    """A built-up fraction with full-size numerator and denominator set
    close to the rule, the rule on the maths axis."""
    n = crop(math(num, size, hard).cov)
    d = crop(math(den, size, hard).cov)
    w = max(n.shape[1], d.shape[1]) + round(1.0 * S)
    g, r = round(gap * S), max(1, round(rule * S))
    h = n.shape[0] + g + r + g + d.shape[0]
    cov = np.zeros((h, w), np.float32)
    cov[:n.shape[0], (w - n.shape[1]) // 2:(w - n.shape[1]) // 2 + n.shape[1]] = n
    y = n.shape[0] + g
    cov[y:y + r, :] = 1.0
    y += r + g
    cov[y:y + d.shape[0], (w - d.shape[1]) // 2:(w - d.shape[1]) // 2 + d.shape[1]] = d
    axis = 0.25 * size * S
    return Piece(cov, int(round(n.shape[0] + g + r / 2 + axis)), hard)


def stretched(s, size, above, below, bold=False, hard=True):
    """A glyph (a bracket) scaled to reach `above` pixels over the baseline
    and `below` under it."""
    p = text(s, size, bold, hard)
    c = crop(p.cov)
    h = round((above + below) * S)
    im = Image.fromarray(c, "F").resize((c.shape[1], h), Image.BOX)
    return Piece(np.asarray(im), round(above * S), hard)


def ink_box(cov, level=0.5):
    ys, xs = np.nonzero(cov >= level)
    if len(ys) == 0:
        return None
    return ys.min(), ys.max(), xs.min(), xs.max()


def crop(cov):
    b = ink_box(cov)
    return cov[b[0]:b[1] + 1, b[2]:b[3] + 1]


# An element is a row of items: a piece, or ("gap", pixels, flexible),
# or ("raise", piece, pixels) to lift a piece off the baseline.
def compose(items, flex_scale=1.0, unit=S):
    """Lays the items out on a common baseline, each gap measured from ink
    to ink. Returns the hard and the soft layer and the baseline row."""
    placed = []  # (piece, x, lift)
    x = 0
    for it in items:
        if isinstance(it, tuple) and it[0] == "gap":
            g = it[1] * unit
            if it[2]:
                g *= flex_scale
            x += int(round(g))
            continue
        lift = 0
        if isinstance(it, tuple) and it[0] == "raise":
            lift = int(round(it[2] * unit))
            it = it[1]
        b = ink_box(it.cov)
        placed.append((it, x - b[2], lift))
        x += b[3] - b[2] + 1
    top = max(p.baseline + lift for p, _, lift in placed)
    bottom = max(p.cov.shape[0] - p.baseline - lift for p, _, lift in placed)
    width = max(px + p.cov.shape[1] for p, px, _ in placed) - min(px for _, px, _ in placed)
    x0 = -min(px for _, px, _ in placed)
    hard = np.zeros((top + bottom, width + 1), np.float32)
    soft = np.zeros_like(hard)
    for p, px, lift in placed:
        layer = hard if p.hard else soft
        y = top - p.baseline - lift
        h, w = p.cov.shape
        region = layer[y:y + h, x0 + px:x0 + px + w]
        np.maximum(region, p.cov, out=region)
    return hard, soft, top


def flexible_gaps(items):
    return [i for i, it in enumerate(items) if isinstance(it, tuple) and it[0] == "gap" and it[2]]


def reduce(layer, w, h, ox, oy):
    """Scales a cropped large layer to w x h final pixels, shifted by a
    fraction of a pixel, and averages it down."""
    big = Image.fromarray(layer, "F").resize((w * S, h * S), Image.BOX)
    arr = np.zeros(((h + 1) * S, (w + 1) * S), np.float32)
    arr[oy:oy + h * S, ox:ox + w * S] = np.asarray(big)
    return arr.reshape(h + 1, S, w + 1, S).mean(axis=(1, 3))


def soften(c):
    # A slightly steeper curve keeps the thin strokes of small type dark.
    return np.clip(c * 1.25, 0.0, 1.0)


def debug(*args):
    if os.environ.get("DEBUG"):
        print(*args)


def render(items, W, H):
    """Draws large type onto an ink box of exactly W x H pixels. Returns the
    coverage, the offset of the ink box in it and the baseline row."""
    hard, soft, base = compose(items)
    b = ink_box(np.maximum(hard, soft))
    h0, w0 = b[1] - b[0] + 1, b[3] - b[2] + 1
    flex = sum(items[i][1] for i in flexible_gaps(items))
    k = H * S / h0
    if flex:
        # Fit the width through the flexible gaps so that the type keeps
        # its proportions; the final scaling then only trims.
        want = W * S / k
        scale = max(0.3, 1.0 + (want - w0) / (flex * S))
        debug("  %dx%d: height scale %.2f, flexible gaps %.2f" % (W, H, k, scale))
        hard, soft, base = compose(items, scale)
        b = ink_box(np.maximum(hard, soft))
    else:
        debug("  %dx%d: height scale %.2f, width scale %.2f" % (W, H, k, W * S / w0))
    hh = b[1] - b[0] + 1
    hard = hard[b[0]:b[1] + 1, b[2]:b[3] + 1]
    soft = soft[b[0]:b[1] + 1, b[2]:b[3] + 1]
    best = None
    for dw in (0, -1, 1):
        for dh in (0, -1, 1):
            for ox in range(0, S, 2):
                for oy in range(0, S, 2):
                    w, h = W + dw, H + dh
                    hc = (reduce(hard, w, h, ox, oy) >= 0.5).astype(np.float32)
                    sc = soften(reduce(soft, w, h, ox, oy))
                    c = np.maximum(hc, sc)
                    ys, xs = np.nonzero(to_grey(c) < 128)
                    if len(ys) == 0:
                        continue
                    if ys.max() - ys.min() + 1 == H and xs.max() - xs.min() + 1 == W:
                        score = abs(dw) + abs(dh)
                        if best is None or score < best[0]:
                            baseline = (oy + (base - b[0]) * h * S / hh) / S
                            best = (score, c, ys.min(), xs.min(), int(round(baseline)))
            if best is not None and best[0] == 0:
                break
    if best is None:
        raise RuntimeError("cannot fit element to %d x %d" % (W, H))
    return best[1:]


def render_mono(items, W, H):
    """Lays out type drawn at the picture's own size, widening or narrowing
    the flexible gaps by whole pixels to fill W exactly; the height is the
    type's own (it must be within a pixel of H)."""
    hard, soft, base = compose(items, unit=1)
    b = ink_box(hard)
    w0, h0 = b[3] - b[2] + 1, b[1] - b[0] + 1
    gaps = flexible_gaps(items)
    extra = W - w0
    debug("  %dx%d: own size %dx%d" % (W, H, w0, h0))
    if extra and gaps:
        items = list(items)
        total = sum(items[i][1] for i in gaps)
        given = 0
        for n, i in enumerate(gaps):
            share = round(extra * (sum(items[j][1] for j in gaps[:n + 1]) / total)) - given
            given += share
            items[i] = ("gap", max(1, items[i][1] + share), True)
        hard, soft, base = compose(items, unit=1)
        b = ink_box(hard)
        w0 = b[3] - b[2] + 1
        if w0 != W:
            # glyphs that overhang their neighbours: settle the rest in the
            # widest gap
            i = max(gaps, key=lambda j: items[j][1])
            items[i] = ("gap", max(1, items[i][1] + W - w0), True)
            hard, soft, base = compose(items, unit=1)
            b = ink_box(hard)
            w0 = b[3] - b[2] + 1
    if abs(w0 - W) > 1 or abs(h0 - H) > 1:
        raise RuntimeError("type of %dx%d does not fit %dx%d" % (w0, h0, W, H))
    return hard, b[0] - (H - h0) // 2, b[2], base


def to_grey(c):
    return np.round(255.0 * (1.0 - np.clip(c, 0.0, 1.0))).astype(np.uint8)


def paste_cov(canvas, c, y, x):
    h, w = c.shape
    ty0, tx0 = max(0, y), max(0, x)
    ty1, tx1 = min(canvas.shape[0], y + h), min(canvas.shape[1], x + w)
    region = canvas[ty0:ty1, tx0:tx1]
    np.maximum(region, c[ty0 - y:ty1 - y, tx0 - x:tx1 - x], out=region)


def is_mono(items):
    for it in items:
        if isinstance(it, tuple) and it[0] == "raise":
            it = it[1]
        if isinstance(it, Piece) and not it.mono:
            return False
    return True


def paste(canvas, items, box):
    """Draws an element so that its ink fills `box` (c0, c1, r0, r1)."""
    c0, c1, r0, r1 = box
    debug(box)
    fit = render_mono if is_mono(items) else render
    c, iy, ix, _ = fit(items, c1 - c0 + 1, r1 - r0 + 1)
    paste_cov(canvas, c, r0 - iy, c0 - ix)


def paste_mixed(canvas, box, lead, gap, rest, rows):
    """An element that begins with type at the picture's own size (`lead`)
    and goes on in large type (`rest`), whose ink takes rows `rows`; both
    stand on one baseline, `gap` pixels apart."""
    c0, c1 = box[:2]
    hard, _, base = compose(lead, unit=1)
    b = ink_box(hard)
    debug(box, "mixed")
    left = c0 + (b[3] - b[2] + 1) + gap
    c, iy, ix, rest_base = render(rest, c1 - left + 1, rows[1] - rows[0] + 1)
    paste_cov(canvas, c, rows[0] - iy, left - ix)
    line = rows[0] - iy + rest_base
    paste_cov(canvas, hard, line - base, c0 - b[2])


def ink_extent(grey, box, margin=3):
    """Ink box (c0, c1, r0, r1) of what lies in `box` widened by `margin`."""
    c0, c1, r0, r1 = box
    ya, yb = max(0, r0 - margin), min(grey.shape[0], r1 + margin + 1)
    xa, xb = max(0, c0 - margin), min(grey.shape[1], c1 + margin + 1)
    ys, xs = np.nonzero(grey[ya:yb, xa:xb] < 128)
    return xs.min() + xa, xs.max() + xa, ys.min() + ya, ys.max() + ya


def save_png(grey, path):
    """24-bit RGB, no alpha, no palette, no pixel density."""
    h, w = grey.shape
    rgb = np.repeat(grey[:, :, None], 3, axis=2)
    raw = b"".join(b"\x00" + rgb[y].tobytes() for y in range(h))

    def chunk(kind, data):
        body = kind + data
        return len(data).to_bytes(4, "big") + body + zlib.crc32(body).to_bytes(4, "big")

    ihdr = w.to_bytes(4, "big") + h.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


