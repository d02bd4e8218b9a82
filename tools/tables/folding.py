"""The folding for comparison. Stored tables are sorted by it, so it stays at Unicode 6.3."""

import output
from sources import assigned_by, code_points, decomposition, lower_case

KNOWN = assigned_by(6.3)
CASED = code_points("0041-0526 1E00-1EFE 2C60-2C7F A640-A7AA")
UNCASED_GREEK = code_points("03D8 03DA 03DC 03DE 03E0 03F4")
HIRAGANA_TO_KATAKANA = 0x60

lower = {c: lower_case(c) for c in CASED if c in KNOWN and c not in UNCASED_GREEK}
folded = dict(lower)
for c in code_points("3041-3096 309D-309E"):
    folded[c] = c + HIRAGANA_TO_KATAKANA
for c in code_points("FF01-FFEE 1D400-1D7FF"):
    for plain in decomposition(c):
        folded[c] = lower.get(plain, plain)
folded[0x1D455] = ord("h")  # the gap that the Planck constant leaves among the italic letters
for capital_theta_symbol in code_points("1D6B9 1D6F3 1D72D 1D767 1D7A1"):
    folded[capital_theta_symbol] = ord("ϑ")

output.write(
    "the Unicode Character Database",
    output.paged_table("kFolded", {c: to for c, to in folded.items() if to != c}),
)
