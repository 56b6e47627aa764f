"""Compares two screenshots of the program's window, taken at scale 1 and at scale 2 (QT_SCALE_FACTOR), by hidpi.sh.

At scale 2 every control must sit where it does at scale 1, twice as far and twice as large: its outline matches
the one at scale 1 pixel for pixel (each pixel at scale 1 is the average of its 2x2 block at scale 2). The chart's
arithmetic runs on the pixels the chart has, 151 x 103 at scale 1 and 302 x 206 at scale 2: each shot holds exactly
the bars that arithmetic gives. No caption may be cut: its ink ends before the control it runs towards, and spans
twice what it does at scale 1.

Arguments: the two PNG files (396x195 and 792x390). Prints PASS, or FAIL: <reason> lines and exits 1.
"""

import subprocess
import sys

WIDTH, HEIGHT = 396, 195

# Designed places, in device-independent pixels.
CONTROLS = {
    "PanelAbstinence": (224, 16, 41, 21),
    "EditNbBeer": (152, 56, 49, 21),
    "EditNbWine": (152, 88, 49, 21),
    "EditNbAlcool": (152, 120, 49, 21),
    "Ok": (152, 160, 49, 25),
    "Panel1": (224, 56, 153, 21),
    "Panel2": (224, 80, 153, 105),
    "BtnHelp": (2, 2, 21, 21),
}
CHART = (225, 81, 151, 103)
BLACK, GREEN, RED = bytes((0, 0, 0)), bytes((0, 128, 0)), bytes((255, 0, 0))
# The bars (left, width, height, colour) of the totals 0 1 2 3 4 5 0 0 6 0 with the tolerance 3, so a scale of 7: at
# scale 1 slots of 15 and bars 103 x t / 7 high, at scale 2 slots of 30 and bars 206 x t / 7 high.
BARS = {
    1: [(16, 14, 14, GREEN), (31, 14, 29, GREEN), (46, 14, 44, GREEN), (61, 14, 58, RED), (76, 14, 73, RED),
        (121, 14, 88, RED)],
    2: [(31, 29, 29, GREEN), (61, 29, 58, GREEN), (91, 29, 88, GREEN), (121, 29, 117, RED), (151, 29, 147, RED),
        (241, 29, 176, RED)],
}
# Captions: left, top, height, and where the room for their text ends.
CAPTIONS = {
    "Label8": (72, 21, 13, 224),
    "Label1": (16, 58, 13, 152),
    "Label5": (18, 70, 13, 152),
    "Label2": (16, 90, 13, 152),
    "Label6": (18, 102, 13, 152),
    "Label3": (16, 122, 13, 152),
    "Label4": (18, 134, 13, 152),
    "Label7": (224, 42, 13, WIDTH),
}
# Mean difference over a control's outline (0-255 per channel) that still counts as the same outline: text and
# antialiasing differ a little between scales, a control one pixel off differs by several times this.
OUTLINE_TOLERANCE = 3.5
# Hinting may move the end of a caption by a pixel or two at scale 2.
CAPTION_TOLERANCE = 3
INK = 40

failures = []


def fail(reason):
    failures.append(reason)


class Shot:
    def __init__(self, path, scale):
        self.scale = scale
        self.width, self.height = WIDTH * scale, HEIGHT * scale
        self.pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                     check=True).stdout
        if len(self.pixels) != self.width * self.height * 3:
            raise SystemExit(f"FAIL: {path} is not {self.width}x{self.height}")

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.pixels[i:i + 3]


def outline(rect):
    x0, y0, w, h = rect
    points = set()
    for x in range(x0 - 1, x0 + w + 1):
        for y in (y0 - 1, y0, y0 + 1, y0 + h - 2, y0 + h - 1, y0 + h):
            points.add((x, y))
    for y in range(y0 - 1, y0 + h + 1):
        for x in (x0 - 1, x0, x0 + 1, x0 + w - 2, x0 + w - 1, x0 + w):
            points.add((x, y))
    return points


def outline_difference(one, two, rect):
    total = 0.0
    points = outline(rect)
    for x, y in points:
        a = one.at(x, y)
        block = [two.at(2 * x + i, 2 * y + j) for i in (0, 1) for j in (0, 1)]
        total += max(abs(a[c] - sum(p[c] for p in block) / 4) for c in range(3))
    return total / len(points)


def ink_end(shot, caption):
    """The last column of the caption's ink before its room ends, in the shot's pixels."""
    x, y, h, room = caption
    s = shot.scale
    background = shot.at(5 * s, 190 * s)
    last = None
    for column in range(x * s, room * s):
        for row in range(y * s, (y + h) * s):
            pixel = shot.at(column, row)
            if max(abs(pixel[c] - background[c]) for c in range(3)) > INK:
                last = column
                break
    return last


def chart_differences(shot):
    """How many of the chart's pixels differ from its bars on black."""
    s = shot.scale
    x0, y0, w, h = (s * v for v in CHART)
    expected = [[BLACK] * w for _ in range(h)]
    for left, width, height, colour in BARS[s]:
        for y in range(h - height, h):
            for x in range(left, left + width):
                expected[y][x] = colour
    return sum(1 for y in range(h) for x in range(w) if shot.at(x0 + x, y0 + y) != expected[y][x])


def main():
    one, two = Shot(sys.argv[1], 1), Shot(sys.argv[2], 2)

    for shot in (one, two):
        wrong = chart_differences(shot)
        if wrong:
            fail(f"at scale {shot.scale}, {wrong} of the chart's pixels are not its bars on black")

    for name, rect in CONTROLS.items():
        difference = outline_difference(one, two, rect)
        if difference > OUTLINE_TOLERANCE:
            fail(f"{name} is not where it should be at scale 2 (outline differs by {difference:.1f})")

    for name, caption in CAPTIONS.items():
        room = caption[3]
        end_one, end_two = ink_end(one, caption), ink_end(two, caption)
        if end_one is None or end_two is None:
            fail(f"{name} shows no text")
            continue
        if end_one >= room - 1 or end_two >= 2 * room - 1:
            fail(f"{name} runs into what follows it (ink ends at {end_one} and {end_two}, room ends at {room})")
        if abs(end_two - (2 * end_one + 1)) > CAPTION_TOLERANCE:
            fail(f"{name} is not twice as wide at scale 2: its ink ends at {end_one}, then at {end_two}")

    if failures:
        for reason in failures:
            print(f"FAIL: {reason}")
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
