"""The class transition scores of the word segmenters, from tools/tables/data/transitions_*.txt.

A description gives the classes in table order, the floor score, and what is known: start scores,
whole rows, single cells, and rows or columns that hold the floor throughout. Every cell that it
leaves out is an estimate, by one back-off: the mean of the known cells of the same column (the
same later class) that are not at the floor, or the floor where there are none. A start score left
out is estimated the same way, from the column of T.

    name kExampleTransitions
    classes A B C
    floor -10.0
    start A -1.5 B -0.5
    row A -0.8 -0.5 -0.6
    cell B C -10.0
    floor-row C
    floor-column C
"""

import sys
from pathlib import Path

import output


def parse(path):
    table = {"start": {}, "cells": {}, "estimated": 0}
    for line in Path(path).read_text("utf-8").splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        key, values = words[0], words[1:]
        if key == "name":
            table["name"] = values[0]
        elif key == "classes":
            table["classes"] = values
        elif key == "floor":
            table["floor"] = float(values[0])
        elif key == "start":
            table["start"] |= {c: float(v) for c, v in zip(values[::2], values[1::2])}
        elif key == "row":
            assert len(values) == len(table["classes"]) + 1, f"{path}: row {values[0]}"
            for later, value in zip(table["classes"], values[1:]):
                table["cells"][values[0], later] = float(value)
        elif key == "cell":
            table["cells"][values[0], values[1]] = float(values[2])
        elif key == "floor-row":
            table["cells"] |= {(values[0], c): table["floor"] for c in table["classes"]}
        elif key == "floor-column":
            table["cells"] |= {(c, values[0]): table["floor"] for c in table["classes"]}
        else:
            raise SystemExit(f"{path}: unknown line {line!r}")
    return table


def column_estimate(table, later):
    known = [v for (_, b), v in table["cells"].items() if b == later and v != table["floor"]]
    return sum(known) / len(known) if known else table["floor"]


def complete(table):
    classes = table["classes"]
    for name in table["start"].keys() | {a for a, _ in table["cells"]} | {b for _, b in table["cells"]}:
        assert name in classes, f"{table['name']}: unknown class {name}"
    estimates = {c: column_estimate(table, c) for c in classes}
    start = [table["start"].get(c, estimates[c]) for c in classes]
    cells = [table["cells"].get((a, b), estimates[b]) for a in classes for b in classes]
    known = len(table["start"]) + len(table["cells"])
    return start, cells, len(start) + len(cells) - known


def declaration(path):
    table = parse(path)
    start, cells, estimated = complete(table)
    floats = lambda values: ",".join(f"{round(v, 4)!r}f" for v in values)
    n = len(table["classes"])
    return (
        f"// {Path(path).name}: {n} classes ({' '.join(table['classes'])}); "
        f"{estimated} of {n + n * n} scores are estimates.\n"
        f"constexpr float {table['name']}Start[] = {{{floats(start)}}};\n"
        f"constexpr float {table['name']}Cells[] = {{{floats(cells)}}};\n"
        f"constexpr TransitionScores {table['name']}{{{n}, {table['name']}Start, "
        f"{table['name']}Cells}};\n"
    )


data = Path(__file__).parent / "data"
output.write(
    "tools/tables/data/transitions_*.txt",
    *[declaration(path) for path in sorted(data.glob("transitions_*.txt"))],
)
