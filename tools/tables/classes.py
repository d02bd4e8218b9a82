"""The class of every character, and the plain equivalents of styled and polytonic forms."""

import unicodedata

import output
from sources import assigned_by, code_points, data_rows, decomposition, full_decomposition, records

# Class numbers are stored in language data, so later characters stay without one.
KNOWN = assigned_by(6.3) & records().keys()

STYLED_CLASSES = {
    *range(719, 752),  # script, black-letter and double-struck letters
    *(1431, 1436, *range(1439, 1444), 1445, *range(1447, 1450)),  # full-width and half-width forms
    *(*range(1496, 1538), *range(1540, 1557)),  # mathematical letters and digits
}
POLYTONIC_CLASSES = range(1569, 1800)


def read_classes():
    classes = {}
    for key, value in data_rows("classes.txt"):
        numbers, _, kind = key.partition(" ")
        first, _, last = numbers.partition("-")
        if kind == "block":
            groups = [[c for c in code_points(value) if c in KNOWN and c not in classes]]
        elif kind == "each":
            groups = [group for item in value.split() for group in single_characters(item)]
        else:
            groups = [code_points(group) for group in value.split(",")]
        assert len(groups) == int(last or first) - int(first) + 1, f"{key}: {len(groups)} groups"
        for number, group in enumerate(groups, int(first)):
            assert classes.keys().isdisjoint(group), f"class {number} overlaps another"
            classes.update(dict.fromkeys(group, number))
    return classes


def single_characters(item):
    if "+" in item:
        return [code_points(item.replace("+", " "))]
    return [[c] for c in code_points(item) if c in records()]


def monotonic(c):
    """A polytonic Greek letter with at most a tonos; None for a spacing accent."""
    letter, *marks = map(chr, full_decomposition(c))
    if not letter.isalpha() or c == 0x1FBE:
        return None
    if letter in "ρΡ":
        return ord("Ρ")
    oxia, perispomeni = "\u0301", "\u0342"
    tonos = oxia if oxia in marks or perispomeni in marks else ""
    return ord(unicodedata.normalize("NFC", letter + tonos))


def plain_forms(classes):
    plain = {ord("ẟ"): ord("δ")}
    for c, number in classes.items():
        if number in STYLED_CLASSES:
            (form,) = decomposition(c)
            plain[c] = ord("δ") if form == ord("∂") else form
        elif number in POLYTONIC_CLASSES and (form := monotonic(c)):
            plain[c] = form
    return plain


classes = read_classes()
output.write(
    "data/classes.txt and the Unicode Character Database",
    output.paged_table("kClasses", classes),
    output.paged_table("kPlainForms", plain_forms(classes)),
)
