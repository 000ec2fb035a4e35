"""Typesetting for the pictures: pieces of type drawn large, laid out in a
row, fitted onto an exact ink box and reduced to picture pixels.

Every element is drawn large (S times the final size), cropped to its ink,
scaled onto the exact ink box it must fill, and reduced by area averaging.
Hard-edged type is then thresholded to black and white; soft-edged type keeps
its grey edge pixels. Ink is any pixel darker than 128.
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
TTF = os.path.join(matplotlib.get_data_path(), "fonts", "ttf")
SERIF = os.path.join(TTF, "STIXGeneral.ttf")
SERIF_BOLD = os.path.join(TTF, "STIXGeneralBol.ttf")

_math = MathTextParser("agg")


# A piece is a large coverage array (1 = ink) with the row of its baseline
# and whether it is drawn with hard or soft edges.
class Piece:
    def __init__(self, cov, baseline, hard):
        self.cov = cov
        self.baseline = baseline
        self.hard = hard


def text(s, size, bold=False, hard=True):
    font = ImageFont.truetype(SERIF_BOLD if bold else SERIF, round(size * S))
    pad = 2 * S
    w = int(font.getlength(s)) + 2 * pad
    h = int(size * S * 2) + 2 * pad
    base = int(size * S * 1.3) + pad
    im = Image.new("L", (w, h), 0)
    ImageDraw.Draw(im).text((pad, base), s, font=font, fill=255, anchor="ls")
    return Piece(np.asarray(im, dtype=np.float32) / 255.0, base, hard)


def math(tex, size, hard=False):
    r = _math.parse("$" + tex + "$", dpi=72 * S, prop=FontProperties(size=size))
    cov = np.asarray(r.image, dtype=np.float32) / 255.0
    return Piece(cov, int(round(cov.shape[0] - r.depth)), hard)


def integral_sign(height, width, size, lower=None, upper=None, hard=False):
    """A tall integral sign centred on the maths axis, with optional limits
    at the top right and at the foot."""
    font = ImageFont.truetype(SERIF, 400)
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
        lims.append((math(upper, size * 0.5, hard), "upper"))
    if lower is not None:
        lims.append((math(lower, size * 0.5, hard), "lower"))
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
def compose(items, flex_scale=1.0):
    placed = []  # (piece, x, lift) in large pixels
    x = 0
    for it in items:
        if isinstance(it, tuple) and it[0] == "gap":
            g = it[1] * S
            if it[2]:
                g *= flex_scale
            x += int(round(g))
            continue
        lift = 0
        if isinstance(it, tuple) and it[0] == "raise":
            lift = int(round(it[2] * S))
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
    return hard, soft


def flex_total(items):
    return sum(it[1] for it in items if isinstance(it, tuple) and it[0] == "gap" and it[2])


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


def natural_scale(items, H):
    """How much the final scaling will enlarge the element's type."""
    hard, soft = compose(items)
    b = ink_box(np.maximum(hard, soft))
    return H * S / (b[1] - b[0] + 1)


def render(items, W, H):
    """Returns a coverage array whose ink box is exactly W x H, and the
    offset of that box inside it."""
    hard, soft = compose(items)
    both = np.maximum(hard, soft)
    b = ink_box(both)
    h0, w0 = b[1] - b[0] + 1, b[3] - b[2] + 1
    flex = flex_total(items)
    if flex:
        # Fit the width through the flexible gaps so that the type keeps
        # its proportions; the final scaling then only trims.
        k = H * S / h0
        want = W * S / k
        scale = max(0.3, 1.0 + (want - w0) / (flex * S))
        if os.environ.get("DEBUG"):
            print("  %dx%d: height scale %.2f, flexible gaps %.2f" % (W, H, k, scale))
        hard, soft = compose(items, scale)
        both = np.maximum(hard, soft)
        b = ink_box(both)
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
                    g = to_grey(c)
                    ys, xs = np.nonzero(g < 128)
                    if len(ys) == 0:
                        continue
                    if ys.max() - ys.min() + 1 == H and xs.max() - xs.min() + 1 == W:
                        score = abs(dw) + abs(dh)
                        if best is None or score < best[0]:
                            best = (score, c, ys.min(), xs.min())
            if best is not None and best[0] == 0:
                break
    if best is None:
        raise RuntimeError("cannot fit element to %d x %d" % (W, H))
    return best[1], best[2], best[3]


def to_grey(c):
    return np.round(255.0 * (1.0 - np.clip(c, 0.0, 1.0))).astype(np.uint8)


def paste(canvas, items, box):
    c0, c1, r0, r1 = box
    if os.environ.get("DEBUG"):
        print(box)
    c, iy, ix = render(items, c1 - c0 + 1, r1 - r0 + 1)
    y, x = r0 - iy, c0 - ix
    h, w = c.shape
    ty0, tx0 = max(0, y), max(0, x)
    ty1, tx1 = min(canvas.shape[0], y + h), min(canvas.shape[1], x + w)
    region = canvas[ty0:ty1, tx0:tx1]
    np.maximum(region, c[ty0 - y:ty1 - y, tx0 - x:tx1 - x], out=region)


def ink_extent(grey, box):
    """Ink box (c0, c1, r0, r1) of what lies in the region `box`, widened
    by 3 pixels on each side where it has a neighbour-free margin."""
    c0, c1, r0, r1 = box[:4]
    margin = 3 if len(box) == 4 else 0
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


