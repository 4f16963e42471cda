#!/usr/bin/env python3
"""Reads a freshly dealt board off a screenshot, as a player's eye would, and
prints the cells of the first copy of the word in reading order, one
"column row" pair a line.

Usage: board_on_screen.py SCREENSHOT ORIGIN_X ORIGIN_Y

Each cell's letter is the one of the five that it looks most like, drawn by
ImageMagick in the face the game's first look draws with; both are cut to
their ink and scaled alike, so that the size and the rasteriser do not
matter. Every cell must still be white (black letters): a marked board
cannot be read. With no copy found, it prints the board as read to stderr
and exits with status 1.
"""
import subprocess
import sys

WORD = "ヌーカン"
LETTERS = "ヌーカンソ"
FACE = "Noto-Sans-CJK-JP"
BOARD = 12
CELL = 50
# Inside the grey outline and the keyboard cursor's ring.
MARGIN = 6
GRID = 16


def grey_pixels(arguments):
    """A picture from ImageMagick as rows of 8-bit greys."""
    data = subprocess.run(["convert", *arguments, "-colorspace", "Gray", "-depth", "8", "pgm:-"],
                          check=True, capture_output=True, timeout=30).stdout
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return [pixels[y * width:(y + 1) * width] for y in range(height)]


def shape(rows):
    """The ink of a letter, cut to its box and scaled into a square grid
    without changing its proportions: the share of ink in each square."""
    ink = [(x, y) for y, row in enumerate(rows) for x, grey in enumerate(row) if grey < 128]
    if not ink:
        return [0.0] * (GRID * GRID)
    x0 = min(x for x, _ in ink)
    y0 = min(y for _, y in ink)
    side = max(max(x for x, _ in ink) - x0, max(y for _, y in ink) - y0) + 1
    # Centred in the square, so that ー stays a bar across the middle.
    dx = (side - (max(x for x, _ in ink) - x0 + 1)) / 2
    dy = (side - (max(y for _, y in ink) - y0 + 1)) / 2
    counts = [0] * (GRID * GRID)
    for x, y in ink:
        gx = min(GRID - 1, int((x - x0 + dx) * GRID / side))
        gy = min(GRID - 1, int((y - y0 + dy) * GRID / side))
        counts[gy * GRID + gx] += 1
    per_square = (side / GRID) ** 2
    return [count / per_square for count in counts]


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b))


def templates():
    return {letter: shape(grey_pixels(["-background", "white", "-fill", "black", "-font", FACE,
                                        "-density", "96", "-pointsize", "30", f"label:{letter}"]))
            for letter in LETTERS}


def read_board(screenshot, origin_x, origin_y):
    rows = grey_pixels([screenshot, "-crop", f"{BOARD * CELL}x{BOARD * CELL}+{origin_x + CELL}+{origin_y + CELL}",
                        "+repage"])
    looks = templates()
    board = {}
    for column in range(BOARD):
        for row in range(BOARD):
            left, top = column * CELL + MARGIN, row * CELL + MARGIN
            cell = [line[left:left + CELL - 2 * MARGIN] for line in rows[top:top + CELL - 2 * MARGIN]]
            seen = shape(cell)
            board[column, row] = min(LETTERS, key=lambda letter: distance(seen, looks[letter]))
    return board


def first_copy(board):
    for dx, dy in ((1, 0), (0, 1)):
        for column in range(BOARD - dx * 3):
            for row in range(BOARD - dy * 3):
                cells = [(column + i * dx, row + i * dy) for i in range(4)]
                if "".join(board[cell] for cell in cells) == WORD:
                    return cells
    return None


def main():
    screenshot, origin_x, origin_y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    board = read_board(screenshot, origin_x, origin_y)
    copy = first_copy(board)
    if copy is None:
        for row in range(BOARD):
            print("".join(board[column, row] for column in range(BOARD)), file=sys.stderr)
        return 1
    for column, row in copy:
        print(column, row)
    return 0


if __name__ == "__main__":
    sys.exit(main())
