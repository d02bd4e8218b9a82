"""Reads the Unicode data files and the hand-written lists in data/."""

import functools
import sys
from pathlib import Path


def unicode_file(name):
    return Path(sys.argv[1]) / name


def content_lines(path):
    """The lines of a file without comments and blank lines."""
    lines = (line.partition("#")[0].strip() for line in path.read_text("utf-8").splitlines())
    return [line for line in lines if line]


def data_rows(name):
    """The (key, value) of each "key: value" line of data/<name>."""
    lines = content_lines(Path(__file__).parent / "data" / name)
    return [tuple(part.strip() for part in line.split(":", 1)) for line in lines]


def code_points(ranges):
    """The code points of a list such as "0041-005A 00AA"."""
    result = []
    for item in ranges.replace("..", "-").split():
        first, _, last = item.partition("-")
        result += range(int(first, 16), int(last or first, 16) + 1)
    return result


@functools.cache
def records():
    """The fields of UnicodeData.txt by code point."""
    rows = (line.split(";") for line in content_lines(unicode_file("UnicodeData.txt")))
    return {int(fields[0], 16): fields for fields in rows}


@functools.cache
def assigned_by(version):
    """The code points that a version of Unicode, such as 6.3, assigns."""
    rows = (line.split(";") for line in content_lines(unicode_file("DerivedAge.txt")))
    return {c for ranges, age in rows if float(age) <= version for c in code_points(ranges)}


def _mapping(c, field):
    parts = records()[c][field].split() if c in records() else []
    return [int(part, 16) for part in parts if not part.startswith("<")]


def lower_case(c):
    return (_mapping(c, 13) or [c])[0]


def decomposition(c):
    """One step of the canonical or compatibility decomposition; empty if there is none."""
    return _mapping(c, 5)


def full_decomposition(c):
    return [d for part in decomposition(c) for d in full_decomposition(part)] or [c]


def is_mark(c):
    return records()[c][2].startswith("M")
