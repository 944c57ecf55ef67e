#!/usr/bin/env python3
"""Draws the example library's dialog descriptions: each a picture (.bmp, 24 bits) and its
controls (.txt, the core's properties list), below
examples/library/Dialog Templates/Dialog Design/.

Run from the repository root:  python3 designer/tools/draw_examples.py
The pictures are drawn here, pixel by pixel, with nothing but the standard library; rerunning
the script gives the same files byte for byte.
"""
import os
import struct

ROOT = os.path.join("examples", "library", "Dialog Templates", "Dialog Design")
LISTS = os.path.join("examples", "library", "Dialog Templates", "Lists")

WHITE = (255, 255, 255)
INK = (32, 32, 32)
STEEL = (196, 206, 222)
STEEL_DARK = (150, 162, 182)
DIM = (0, 70, 170)
BOLT = (90, 90, 90)
CONCRETE = (214, 214, 200)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[WHITE] * width for _ in range(height)]

    def plot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.plot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.plot(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y0, c)
        self.line(x1, y0, x1, y1, c)
        self.line(x1, y1, x0, y1, c)
        self.line(x0, y1, x0, y0, c)

    def box(self, x0, y0, x1, y1, fill, edge=INK):
        self.fill(x0, y0, x1, y1, fill)
        self.frame(x0, y0, x1, y1, edge)

    def disc(self, cx, cy, r, c, edge=INK):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if d <= r * r:
                    self.plot(x, y, edge if d > (r - 1) * (r - 1) else c)

    def ring(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if (r - 1) * (r - 1) < d <= r * r:
                    self.plot(x, y, c)

    def arrow(self, x, y, direction, c):
        """A filled arrow head with its tip at (x, y), pointing 'l', 'r', 'u' or 'd'."""
        for i in range(5):
            for j in range(-i // 2, i // 2 + 1):
                if direction == "l":
                    self.plot(x + i, y + j, c)
                elif direction == "r":
                    self.plot(x - i, y + j, c)
                elif direction == "u":
                    self.plot(x + j, y + i, c)
                else:
                    self.plot(x + j, y - i, c)

    def hdim(self, x0, x1, y, ext_to):
        """A horizontal dimension line from x0 to x1 at y, extension lines down (or up) to ext_to."""
        self.line(x0, y, x1, y, DIM)
        self.arrow(x0, y, "l", DIM)
        self.arrow(x1, y, "r", DIM)
        step = 1 if ext_to > y else -1
        for x in (x0, x1):
            self.line(x, y - 3 * step, x, ext_to - 2 * step, DIM)

    def vdim(self, y0, y1, x, ext_to):
        self.line(x, y0, x, y1, DIM)
        self.arrow(x, y0, "u", DIM)
        self.arrow(x, y1, "d", DIM)
        step = 1 if ext_to > x else -1
        for y in (y0, y1):
            self.line(x - 3 * step, y, ext_to - 2 * step, y, DIM)

    def bmp(self):
        row = self.w * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            for r, g, b in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + bytes(data)


def escaped(text):
    """A string value as the properties list stores it."""
    return text.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r").replace("\t", "\\t")


def description(width, height, controls):
    """The properties text of a description; controls as (type, left, top, right, bottom, contents,
    comboList) in pixels of the picture."""
    lines = ["WK properties 1", "i nrOfControls=%d" % len(controls)]
    for i, (kind, l, t, r, b, contents, combo) in enumerate(controls):
        lines += [
            "i type%d=%d" % (i, kind),
            "d topLeftX%d=%r" % (i, l / width),
            "d topLeftY%d=%r" % (i, t / height),
            "d bottomRightX%d=%r" % (i, r / width),
            "d bottomRightY%d=%r" % (i, b / height),
            "s contents%d=%s" % (i, escaped(contents)),
            "s comboList%d=%s" % (i, escaped(combo)),
        ]
    return "\n".join(lines) + "\n"


def end_plate():
    """The example end plate's general page: the plate in front and side view with its bolts and
    dimension lines, an edit on each dimension."""
    c = Canvas(320, 176)
    c.box(60, 30, 140, 150, STEEL)                     # front view, 200 x 300 at 0.4 px/mm
    for x in (80, 120):
        for y in (50, 90, 130):
            c.disc(x, y, 5, BOLT)
            c.ring(x, y, 7, INK)
    c.hdim(60, 140, 20, 28)                            # width
    c.vdim(30, 150, 152, 142)                          # height
    c.hdim(80, 120, 162, 136)                          # gauge
    c.vdim(30, 50, 50, 78)                             # edge top
    c.vdim(50, 90, 50, 78)                             # pitch
    c.vdim(130, 150, 50, 78)                           # edge bottom
    c.box(232, 30, 238, 150, STEEL_DARK)               # side view, thickness t
    c.fill(239, 60, 300, 120, STEEL)                   # the beam behind it
    c.frame(239, 60, 300, 120, INK)
    c.hdim(232, 238, 20, 28)
    controls = [
        (2, 75, 3, 125, 17, "width", ""),
        (2, 158, 82, 198, 98, "height", ""),
        (2, 125, 154, 165, 170, "gauge", ""),
        (2, 4, 32, 44, 48, "edgeTop", ""),
        (2, 4, 62, 44, 78, "pitch", ""),
        (2, 4, 132, 44, 148, "edgeBottom", ""),
        (2, 244, 3, 284, 19, "t", ""),
        (0, 240, 126, 316, 140, "End plate", ""),
        (29, 240, 150, 316, 166, "Stiffened", "stiffened"),
    ]
    return c, description(c.w, c.h, controls)


def bolt_tab():
    """A bolt tab: a bolt in side view with its length and diameter, and the pattern controls."""
    c = Canvas(300, 160)
    c.fill(20, 60, 200, 100, STEEL)                    # two plates clamped
    c.frame(20, 60, 200, 79, INK)
    c.frame(20, 80, 200, 100, INK)
    c.box(96, 44, 124, 59, BOLT)                       # head
    c.box(102, 60, 118, 118, (236, 236, 236))          # shank through the plates
    c.box(94, 101, 126, 114, BOLT)                     # nut
    c.hdim(102, 118, 132, 120)                         # diameter
    c.vdim(44, 118, 150, 128)                          # length
    controls = [
        (7, 200, 6, 290, 22, "Main", ""),
        (8, 86, 140, 136, 156, "Main", ""),
        (9, 158, 73, 208, 89, "Main", ""),
        (4, 220, 40, 290, 80, "Main", ""),
        (5, 220, 90, 290, 110, "Main", ""),
        (6, 220, 120, 290, 140, "Main", ""),
        (0, 6, 6, 150, 20, "Bolt assembly", ""),
    ]
    return c, description(c.w, c.h, controls)


def profile_tab():
    """A profile tab: an I-section with its rotation, the profile controls and flex buttons for the
    edges that may be cut."""
    c = Canvas(300, 160)
    c.box(60, 20, 140, 30, STEEL)                      # top flange
    c.box(95, 31, 105, 129, STEEL)                     # web
    c.box(60, 130, 140, 140, STEEL)                    # bottom flange
    c.hdim(60, 140, 10, 18)                            # width
    c.vdim(20, 140, 152, 142)                          # height
    c.ring(100, 80, 30, DIM)                           # rotation
    c.arrow(130, 80, "d", DIM)
    controls = [
        (13, 170, 10, 260, 26, "Prof1", ""),
        (14, 266, 10, 290, 26, "Prof1", ""),
        (15, 170, 36, 260, 52, "Prof1", ""),
        (16, 170, 62, 260, 78, "Prof1", ""),
        (17, 170, 88, 290, 104, "Prof1", ""),
        (30, 52, 12, 68, 28, "topLeft", "Edges;;;"),
        (30, 132, 12, 148, 28, "topRight", "Edges;;x;"),
        (30, 52, 132, 68, 148, "bottomLeft", "Edges;;;"),
        (30, 132, 132, 148, 148, "bottomRight", "Edges;;;"),
    ]
    return c, description(c.w, c.h, controls)


def base_plate():
    """Plates\\Base: a column base plate on its foundation with four anchors, the column outline
    and the plate's sizes; the grade comes from an item list."""
    c = Canvas(300, 170)
    c.fill(10, 130, 290, 165, CONCRETE)                # foundation
    c.frame(10, 130, 290, 165, INK)
    c.box(50, 20, 170, 120, STEEL)                     # plate from above
    c.box(80, 45, 140, 95, STEEL_DARK)                 # column section
    for x in (62, 158):
        for y in (32, 108):
            c.disc(x, y, 4, WHITE)
    c.hdim(50, 170, 10, 18)                            # width
    c.vdim(20, 120, 182, 172)                          # length
    c.box(50, 124, 170, 129, STEEL_DARK)               # the plate's thickness on the foundation
    c.vdim(124, 129, 40, 48)
    controls = [
        (2, 85, 1, 135, 17, "width", ""),
        (2, 188, 62, 238, 78, "length", ""),
        (2, 4, 118, 34, 134, "t", ""),
        (3, 200, 10, 290, 26, "grade", "Dialog Templates\\Lists\\grades.txt"),
        (0, 200, 140, 290, 154, "Base plate", ""),
    ]
    return c, description(c.w, c.h, controls)


def main():
    os.makedirs(os.path.join(ROOT, "Plates"), exist_ok=True)
    os.makedirs(LISTS, exist_ok=True)
    for name, draw in (("End Plate General", end_plate), ("Bolt Tab", bolt_tab),
                       ("Profile Tab", profile_tab), (os.path.join("Plates", "Base"), base_plate)):
        canvas, text = draw()
        with open(os.path.join(ROOT, name + ".bmp"), "wb") as f:
            f.write(canvas.bmp())
        with open(os.path.join(ROOT, name + ".txt"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    with open(os.path.join(LISTS, "grades.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("S235\nS275\nS355\n")


if __name__ == "__main__":
    main()
