#!/usr/bin/env python3
"""Measures the look of a screenshot: how much of a surface is clipped, its
mean colour, and the contrast of a line against what lies under it.

    shotmetrics.py stats SHOT.png [REGION] [--exclude COLOUR[~TOL]]...
    shotmetrics.py contrast SHOT.png REGION_A REGION_B
    shotmetrics.py split SHOT.png REGION [--exclude COLOUR[~TOL]]...
    shotmetrics.py colours COLOUR COLOUR
    shotmetrics.py selftest

A REGION is one of
    rect:X,Y,W,H     pixels of a rectangle, origin top left
    mask:FILE.png    pixels where the mask (same size as the shot) is not black
    the whole picture when none is given (stats only).
A COLOUR is #rrggbb. --exclude leaves out the pixels within TOL (default 24,
the largest channel difference) of that colour: the table or the backdrop
around the piece.

stats prints the pixel count, the share of pixels with any channel >= 254
(and per channel), the mean colour and its relative luminance, and how far
the pixels' luminances spread (5th and 95th percentile, standard
deviation): blotches in a coat of paint widen it.
contrast prints the mean colour of each region and the contrast between them.
split sorts one region's pixels into a dark and a light group (two-means on
luminance) and prints the contrast between the groups' means: a small box
laid across a guide line gives the line against the wood beside it.
colours prints the contrast of two colours.

Contrast is the WCAG ratio (L1 + 0.05) / (L2 + 0.05) of relative luminances
of the sRGB colours. PNGs are decoded here (8-bit grey, grey+alpha, RGB,
RGBA and palette, non-interlaced) with zlib, so only Python's standard
library is needed; alpha is ignored.
"""
import struct
import sys
import zlib

CLIP_LEVEL = 254
DEFAULT_TOLERANCE = 24


class ShotError(Exception):
    pass


# ---------------------------------------------------------------- PNG reading

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    """The scanlines of a non-interlaced 8-bit image without their filters."""
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for y in range(height):
        if pos + 1 + stride > len(raw):
            raise ShotError("image data ends early")
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                upleft = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], upleft)) & 0xFF
        elif kind != 0:
            raise ShotError(f"unknown filter {kind} on row {y}")
        out[y * stride:(y + 1) * stride] = line
        prev = line
    return out


class Image:
    """An RGB picture: width, height and rgb, three bytes a pixel, rows top down."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]


def decode_png(data, name="<png>"):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ShotError(f"{name}: not a PNG")
    pos = 8
    header = None
    palette = None
    idat = []
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ShotError(f"{name}: no IHDR")
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(colour)
    if channels is None or depth != 8 or interlace != 0:
        raise ShotError(f"{name}: only 8-bit non-interlaced PNGs are read "
                        f"(depth {depth}, colour type {colour}, interlace {interlace})")
    if colour == 3 and palette is None:
        raise ShotError(f"{name}: palette image without PLTE")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise ShotError(f"{name}: {e}") from e
    try:
        pixels = _unfilter(raw, width, height, channels)
    except ShotError as e:
        raise ShotError(f"{name}: {e}") from e
    if colour == 2:
        rgb = pixels
    elif colour == 6:
        rgb = bytearray(width * height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = pixels[0::4], pixels[1::4], pixels[2::4]
    elif colour in (0, 4):
        grey = pixels[0::channels]
        rgb = bytearray(width * height * 3)
        rgb[0::3] = rgb[1::3] = rgb[2::3] = grey
    else:
        rgb = bytearray(width * height * 3)
        for i, index in enumerate(pixels):
            if 3 * index + 2 >= len(palette):
                raise ShotError(f"{name}: palette index {index} out of range")
            rgb[3 * i:3 * i + 3] = palette[3 * index:3 * index + 3]
    return Image(width, height, rgb)


def load_png(path):
    try:
        with open(path, "rb") as f:
            return decode_png(f.read(), path)
    except OSError as e:
        raise ShotError(f"{path}: {e.strerror}") from e


def encode_png(width, height, rgb):
    """An RGB PNG (filter 0): for the self test."""
    rows = b"".join(b"\x00" + bytes(rgb[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# ------------------------------------------------------------------- colour

def parse_colour(text):
    t = text.strip().lstrip("#")
    if len(t) != 6:
        raise ShotError(f"colour '{text}': expected #rrggbb")
    try:
        return tuple(int(t[i:i + 2], 16) for i in (0, 2, 4))
    except ValueError as e:
        raise ShotError(f"colour '{text}': expected #rrggbb") from e


def hex_colour(rgb):
    return "#" + "".join(f"{min(255, max(0, round(c))):02x}" for c in rgb)


def _linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (_linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    hi, lo = max(la, lb), min(la, lb)
    return (hi + 0.05) / (lo + 0.05)


# ------------------------------------------------------------------ regions

def parse_exclude(text):
    colour, _, tol = text.partition("~")
    try:
        tolerance = int(tol) if tol else DEFAULT_TOLERANCE
    except ValueError as e:
        raise ShotError(f"--exclude '{text}': tolerance must be an integer") from e
    return parse_colour(colour), tolerance


def region_pixels(image, spec, excludes=()):
    """The (r, g, b) of the pixels a region names, less the excluded colours."""
    if spec is None:
        indices = range(image.width * image.height)
    elif spec.startswith("rect:"):
        try:
            x, y, w, h = (int(v) for v in spec[5:].split(","))
        except ValueError as e:
            raise ShotError(f"region '{spec}': expected rect:X,Y,W,H") from e
        x0, y0 = max(0, x), max(0, y)
        x1, y1 = min(image.width, x + w), min(image.height, y + h)
        if x1 <= x0 or y1 <= y0:
            raise ShotError(f"region '{spec}' lies outside the {image.width} x {image.height} picture")
        indices = [yy * image.width + xx for yy in range(y0, y1) for xx in range(x0, x1)]
    elif spec.startswith("mask:"):
        mask = load_png(spec[5:])
        if (mask.width, mask.height) != (image.width, image.height):
            raise ShotError(f"mask {spec[5:]} is {mask.width} x {mask.height}, "
                            f"the shot {image.width} x {image.height}")
        m = mask.rgb
        indices = [i for i in range(mask.width * mask.height) if m[3 * i] or m[3 * i + 1] or m[3 * i + 2]]
    else:
        raise ShotError(f"region '{spec}': expected rect:X,Y,W,H or mask:FILE.png")
    rgb = image.rgb
    out = []
    for i in indices:
        p = (rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2])
        if any(max(abs(p[0] - c[0]), abs(p[1] - c[1]), abs(p[2] - c[2])) <= tol for c, tol in excludes):
            continue
        out.append(p)
    if not out:
        raise ShotError(f"region '{spec or 'whole picture'}' holds no pixels")
    return out


def mean(pixels):
    n = len(pixels)
    return tuple(sum(p[c] for p in pixels) / n for c in range(3))


def stats(pixels):
    n = len(pixels)
    per_channel = [sum(1 for p in pixels if p[c] >= CLIP_LEVEL) / n for c in range(3)]
    clipped = sum(1 for p in pixels if max(p) >= CLIP_LEVEL) / n
    m = mean(pixels)
    lum = sorted(luminance(p) for p in pixels)
    average = sum(lum) / n
    sd = (sum((v - average) ** 2 for v in lum) / n) ** 0.5
    return {"pixels": n, "clipped": clipped, "clipped_rgb": per_channel, "mean": m, "luminance": luminance(m),
            "spread": (lum[int(0.05 * (n - 1))], lum[int(0.95 * (n - 1))], sd)}


def split(pixels):
    """Two-means on luminance: (dark pixels, light pixels)."""
    lum = [luminance(p) for p in pixels]
    lo, hi = min(lum), max(lum)
    if hi - lo < 1e-9:
        raise ShotError("the region is one flat colour: nothing to split")
    threshold = (lo + hi) / 2
    for _ in range(50):
        dark = [v for v in lum if v < threshold]
        light = [v for v in lum if v >= threshold]
        new = (sum(dark) / len(dark) + sum(light) / len(light)) / 2
        if abs(new - threshold) < 1e-7:
            break
        threshold = new
    return ([p for p, v in zip(pixels, lum) if v < threshold],
            [p for p, v in zip(pixels, lum) if v >= threshold])


# ---------------------------------------------------------------- commands

def print_stats(s):
    r, g, b = s["clipped_rgb"]
    print(f"pixels {s['pixels']}")
    print(f"clipped {100 * s['clipped']:.1f} % (any channel >= {CLIP_LEVEL}; "
          f"r {100 * r:.1f} %, g {100 * g:.1f} %, b {100 * b:.1f} %)")
    print(f"mean {hex_colour(s['mean'])} luminance {s['luminance']:.3f}")
    p5, p95, sd = s["spread"]
    print(f"luminance spread p5 {p5:.3f} p95 {p95:.3f} sd {sd:.3f} (an even surface keeps them close)")


def take_excludes(args):
    rest, excludes = [], []
    i = 0
    while i < len(args):
        if args[i] == "--exclude":
            if i + 1 >= len(args):
                raise ShotError("--exclude needs a colour")
            excludes.append(parse_exclude(args[i + 1]))
            i += 2
        else:
            rest.append(args[i])
            i += 1
    return rest, excludes


def run(argv):
    if not argv or argv[0] in ("-h", "--help"):
        print(__doc__.strip())
        return 0
    command, args = argv[0], argv[1:]
    args, excludes = take_excludes(args)
    if command == "stats" and len(args) in (1, 2):
        image = load_png(args[0])
        print_stats(stats(region_pixels(image, args[1] if len(args) == 2 else None, excludes)))
    elif command == "contrast" and len(args) == 3:
        image = load_png(args[0])
        a = mean(region_pixels(image, args[1], excludes))
        b = mean(region_pixels(image, args[2], excludes))
        print(f"a {hex_colour(a)} luminance {luminance(a):.3f}")
        print(f"b {hex_colour(b)} luminance {luminance(b):.3f}")
        print(f"contrast {contrast(a, b):.2f} : 1")
    elif command == "split" and len(args) == 2:
        image = load_png(args[0])
        dark, light = split(region_pixels(image, args[1], excludes))
        d, l = mean(dark), mean(light)
        print(f"dark {hex_colour(d)} ({len(dark)} pixels) luminance {luminance(d):.3f}")
        print(f"light {hex_colour(l)} ({len(light)} pixels) luminance {luminance(l):.3f}")
        print(f"contrast {contrast(d, l):.2f} : 1")
    elif command == "colours" and len(args) == 2:
        print(f"contrast {contrast(parse_colour(args[0]), parse_colour(args[1])):.2f} : 1")
    elif command == "selftest" and not args:
        return selftest()
    else:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    return 0


def selftest():
    """Round trips a small picture and checks the figures against hand values."""
    import os
    import tempfile

    failures = []

    def check(name, got, want, tol=1e-3):
        if abs(got - want) > tol:
            failures.append(f"{name}: got {got}, want {want}")

    check("white on black", contrast((255, 255, 255), (0, 0, 0)), 21.0)
    check("same colour", contrast((200, 120, 40), (200, 120, 40)), 1.0)
    check("mid grey luminance", luminance((119, 119, 119)), 0.1845, 1e-3)

    # 4 x 2: a white, a clipped-red, two browns on top; a dark line below.
    rgb = bytearray([255, 255, 255, 255, 10, 10, 200, 150, 100, 200, 150, 100,
                     40, 20, 10, 40, 20, 10, 40, 20, 10, 40, 20, 10])
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "shot.png")
        with open(path, "wb") as f:
            f.write(encode_png(4, 2, rgb))
        image = load_png(path)
        if bytes(image.rgb) != bytes(rgb):
            failures.append("PNG round trip changed the pixels")
        top = stats(region_pixels(image, "rect:0,0,4,1"))
        check("clipped share", top["clipped"], 0.5)
        check("clipped red", top["clipped_rgb"][0], 0.5)
        check("clipped green", top["clipped_rgb"][1], 0.25)
        check("mean red", top["mean"][0], (255 + 255 + 200 + 200) / 4)
        flat = stats(region_pixels(image, "rect:0,1,4,1"))
        check("flat spread", flat["spread"][2], 0.0)
        check("flat p95", flat["spread"][1], luminance((40, 20, 10)))
        kept = region_pixels(image, "rect:0,0,4,1", [((255, 255, 255), 0)])
        check("excluded white", len(kept), 3)
        dark, light = split(region_pixels(image, "rect:2,0,2,2"))
        check("dark group", len(dark), 2)
        check("light group", len(light), 2)
        check("split contrast", contrast(mean(dark), mean(light)), contrast((40, 20, 10), (200, 150, 100)))
        for bad in ("rect:9,9,2,2", "oval:1"):
            try:
                region_pixels(image, bad)
                failures.append(f"region {bad} was accepted")
            except ShotError:
                pass
    for f in failures:
        print("FAIL", f)
    print("selftest", "failed" if failures else "passed")
    return 1 if failures else 0


def main():
    try:
        return run(sys.argv[1:])
    except ShotError as e:
        print(f"shotmetrics: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
