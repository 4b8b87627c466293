#!/usr/bin/env python3
"""Writes the program's bitmaps and icon into the resources folder.

The glyph and eye bitmaps are drawn from the character tables below, one character per
pixel, row 0 at the top. The banner and the icon are drawn by code. Every bitmap is a
24-bit BMP; the icon holds 16 x 16 and 32 x 32 images with a transparency mask.

Usage: make_bitmaps.py [OUTPUT_FOLDER]   (default: the resources folder)
"""

import os
import struct
import sys

GLYPH_COLOURS = {
    ".": (255, 251, 240),  # key colour, left out when the glyph is drawn
    "X": (4, 4, 4),
    "o": (192, 192, 192),  # body, recoloured in the control colour
    "+": (134, 134, 134),
}

EYE_COLOURS = {
    "N": (0, 0, 128),
    "X": (4, 4, 4),
    "W": (255, 255, 255),
    "O": (204, 204, 102),
    "L": (221, 221, 221),
    "G": (192, 192, 192),
    "M": (134, 134, 134),
    "B": (0, 0, 255),
    "P": (153, 255, 153),
    "D": (51, 153, 102),
}

GLYPHS = {
    "glyph_top.bmp": [  # 131: arrow pointing up
        ".............",
        ".....XXX.....",
        "....XoooX....",
        "...XoooooX...",
        "..XoooooooX..",
        ".XoooooooooX.",
        "XoooooooooooX",
        "XXXoooooooXXX",
        "..XoooooooX..",
        "..XoooooooX..",
        "..XXXXXXXXX..",
        ".............",
    ],
    "glyph_bottom.bmp": [  # 132: arrow pointing down
        ".............",
        "..XXXXXXXXX..",
        "..XoooooooX..",
        "..XoooooooX..",
        "XXXoooooooXXX",
        "XoooooooooooX",
        ".XoooooooooX.",
        "..XoooooooX..",
        "...XoooooX...",
        "....XoooX....",
        ".....XXX.....",
        ".............",
    ],
    "glyph_restore.bmp": [  # 135: curved return arrow
        ".............",
        ".....XXXXX...",
        "XX.XXoooooX..",
        "XoXooooooooX.",
        "XooooooooooX.",
        "XoooooooooooX",
        "XoooooooX+ooX",
        "XooooooXX+ooX",
        "XooooooX.X+oX",
        "XoooooooX.XX.",
        ".XXXXXXXX....",
        ".............",
    ],
    "glyph_middle.bmp": [  # 133: flat horizontal bar
        ".............",
        ".............",
        ".............",
        "XXXXXXXXXXXXX",
        "XoooooooooooX",
        "XoooooooooooX",
        "XoooooooooooX",
        "XoooooooooooX",
        "XXXXXXXXXXXXX",
        ".............",
        ".............",
        ".............",
    ],
    "glyph_swap.bmp": [  # 134: bar flared at both ends
        ".............",
        "...XXXXXXX...",
        ".XXoooooooXX.",
        "XoooooooooooX",
        "XXXoooooooXXX",
        "..XoooooooX..",
        "..XoooooooX..",
        "XXXoooooooXXX",
        "XoooooooooooX",
        ".XXoooooooXX.",
        "...XXXXXXX...",
        ".............",
    ],
}

EYES = {
    "eye_open.bmp": [  # 112
        "NXXXXXXXXXXXXXXN",
        "XWWWWWWWWWWWWWWX",
        "XWOOOOOOOOOOOOWX",
        "XWOOOOOOOOOOOOWX",
        "XWOOXGGGGGMXOOWX",
        "XWOXGXXXXXXGXOWX",
        "XWXXXXNNNWXXMXWX",
        "XWXXWBNNNWNWXMWX",
        "XWXWWBNNNNNWWXWX",
        "XWOXWGBNNNGWXXWX",
        "XWOOXWGBBGWXOOWX",
        "XWOOOXGWWGXOOOWX",
        "XWOOOOXXXXOOOOWX",
        "XWOOOOOOOOOOOOWX",
        "XWWWWWWWWWWWWWWX",
        "NXXXXXXXXXXXXXXN",
    ],
    "eye_closed.bmp": [  # 111
        "NXXXXXXXXXXXXXXN",
        "XWWWWWWWWWWWWWWX",
        "XWOOOOOOOOOOOOWX",
        "XWOOOXXXXXXOOOWX",
        "XWOOXLLLLLLXOOWX",
        "XWOXLPPPPPPLXOWX",
        "XWXLPPPPPPPPLXWX",
        "XWXLPPPPPPPPLXWX",
        "XWXNDPPPPPPDNXWX",
        "XWOXNDDDDDDNXXWX",
        "XWOXXNNNNNNXXOWX",
        "XWOOXXXXXXXXOOWX",
        "XWOOOOXXXXOOOOWX",
        "XWOOOOOOOOOOOOWX",
        "XWWWWWWWWWWWWWWX",
        "NXXXXXXXXXXXXXXN",
    ],
}

# The banner's lettering: a pixel font of our own, 11 rows (ascender at row 0, x-height
# from row 4), drawn at twice its size and emboldened by one pixel to the right.
LETTERS = {
    "T": ["#######", "...#...", "...#...", "...#...", "...#...", "...#...",
          "...#...", "...#...", "...#...", "...#...", "...#..."],
    "a": ["......", "......", "......", "......", ".####.", ".....#", ".#####",
          "#....#", "#....#", "#...##", ".###.#"],
    "n": ["......", "......", "......", "......", "#.###.", "##...#", "#....#",
          "#....#", "#....#", "#....#", "#....#"],
    "d": [".....#", ".....#", ".....#", ".....#", ".###.#", "#...##", "#....#",
          "#....#", "#....#", "#...##", ".###.#"],
    "e": ["......", "......", "......", "......", ".####.", "#....#", "#....#",
          "######", "#.....", "#....#", ".####."],
    "m": [".......", ".......", ".......", ".......", "###.##.", "#..#..#", "#..#..#",
          "#..#..#", "#..#..#", "#..#..#", "#..#..#"],
    "o": ["......", "......", "......", "......", ".####.", "#....#", "#....#",
          "#....#", "#....#", "#....#", ".####."],
}


def table_pixels(rows, colours):
    return [[colours[c] for c in row] for row in rows]


def bmp_bytes(pixels):
    """A 24-bit BMP file of the pixels (rows top first, (r, g, b) tuples)."""
    height = len(pixels)
    width = len(pixels[0])
    stride = (width * 3 + 3) // 4 * 4
    rows = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        rows += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + bytes(rows)


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def draw_panes(pixels, left, top, width, height, scale):
    """The program's emblem: a screen split into two panes by a bar."""
    outline = (20, 40, 80)
    frame = (236, 240, 246)
    upper = (96, 172, 240)
    lower = (120, 206, 140)
    bar = (255, 204, 64)
    for y in range(height):
        for x in range(width):
            corner = (x in (0, width - 1)) and (y in (0, height - 1))
            if corner:
                continue
            rim = x == 0 or y == 0 or x == width - 1 or y == height - 1
            edge = x <= scale or x >= width - 1 - scale or y <= scale or y >= height - 1 - scale
            middle = height // 2
            if rim:
                colour = outline
            elif edge:
                colour = frame
            elif abs(y - middle) < scale:
                colour = bar
            elif y < middle:
                colour = mix(upper, (200, 230, 255), max(0.0, 0.6 - y / height))
            else:
                colour = lower
            pixels[top + y][left + x] = colour


def banner():
    width, height = 220, 36
    top_colour = (34, 98, 170)
    bottom_colour = (14, 46, 98)
    pixels = [[mix(top_colour, bottom_colour, y / (height - 1)) for _ in range(width)]
              for y in range(height)]
    for x in range(width):
        pixels[0][x] = (120, 170, 222)       # light upper edge
        pixels[height - 1][x] = (6, 22, 52)  # dark lower edge

    text = "Tandemo"
    scale = 2
    text_width = (sum(len(LETTERS[c][0]) for c in text) + len(text) - 1) * scale
    emblem_width, emblem_height, gap = 22, 28, 10
    left = (width - (emblem_width + gap + text_width)) // 2
    draw_panes(pixels, left, (height - emblem_height) // 2, emblem_width, emblem_height, 2)

    x0 = left + emblem_width + gap
    y0 = (height - 11 * scale) // 2
    shadow = (6, 20, 48)
    ink = (255, 255, 255)
    for layer, offset in ((shadow, 1), (ink, 0)):
        x = x0
        for c in text:
            glyph = LETTERS[c]
            for gy, row in enumerate(glyph):
                for gx, cell in enumerate(row):
                    if cell != "#":
                        continue
                    for dy in range(scale):
                        for dx in range(scale + 1):
                            pixels[y0 + gy * scale + dy + offset][x + gx * scale + dx + offset] = layer
            x += (len(glyph[0]) + 1) * scale
    return pixels


def icon_image(size):
    """Colours and mask (True = transparent) of the icon at one size."""
    background = (0, 0, 0)
    pixels = [[background] * size for _ in range(size)]
    mask = [[True] * size for _ in range(size)]
    scale = 2 if size >= 32 else 1
    margin_x = 3 if size >= 32 else 2
    margin_y = 1 if size >= 32 else 1
    width = size - 2 * margin_x
    height = size - 2 * margin_y
    draw_panes(pixels, margin_x, margin_y, width, height, scale)
    for y in range(margin_y, margin_y + height):
        for x in range(margin_x, margin_x + width):
            mask[y][x] = pixels[y][x] == background
    return pixels, mask


def ico_bytes(sizes):
    images = []
    for size in sizes:
        pixels, mask = icon_image(size)
        stride = (size * 3 + 3) // 4 * 4
        mask_stride = (size + 31) // 32 * 4
        colour_rows = bytearray()
        mask_rows = bytearray()
        for y in reversed(range(size)):
            line = bytearray()
            for r, g, b in pixels[y]:
                line += bytes((b, g, r))
            colour_rows += line + bytes(stride - len(line))
            bits = bytearray(mask_stride)
            for x in range(size):
                if mask[y][x]:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask_rows += bits
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0,
                           len(colour_rows) + len(mask_rows), 0, 0, 0, 0)
        images.append((size, info + bytes(colour_rows) + bytes(mask_rows)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = bytearray()
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    return directory + bytes(entries) + b"".join(data for _, data in images)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    files = {}
    for name, rows in GLYPHS.items():
        files[name] = bmp_bytes(table_pixels(rows, GLYPH_COLOURS))
    for name, rows in EYES.items():
        files[name] = bmp_bytes(table_pixels(rows, EYE_COLOURS))
    files["banner.bmp"] = bmp_bytes(banner())
    files["tandemo.ico"] = ico_bytes([16, 32])
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
