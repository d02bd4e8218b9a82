"""Plain readings of accented Latin letters, standard Arabic letters, and letters made with marks."""

import unicodedata

import output
from sources import code_points, data_rows, decomposition, full_decomposition, is_mark

ACCENTED = code_points("""
    00C0-00D6 00D8-00F6 00F8-017F 0180-0183 0187-0188 018A-018C 018F 0191-0193 0197-019A 019D-01A6
    01AB-01B0 01B2-01B6 01C4-01DC 01DE-01ED 01F0-01F5 01F8-021B 021E-0236 0238-0240 0243-0244
    0246-024F 1E00-1E9E 1EA0-1EFF""")

ARABIC_FORMS = code_points("""
    FE70 FE72 FE74 FE76 FE78 FE7A FE7C FE7E FE80-FE8A FE8D-FE90 FE93-FE96 FE99-FE9A FE9D-FEF4""")
ARABIC_VARIANTS = {
    0x06A9: 0x0643,
    0xFBFC: 0x0649,
    **{heh: 0x0647 for heh in code_points("06BE 06D5 FBA6 FBAA-FBAD")},
    **dict(zip(code_points("06F0-06F9"), code_points("0660-0669"))),
}

WESTERN_LETTERS = "ÀÁÄÇÈÉËÌÍÎÏÑÒÓÔÖÙÚÜàáäçèéêëìíîïñòóôöùúü"
VIETNAMESE_VOWELS = "AEIOUYaeiouyÂÊÔâêôĂăƠơƯư"
VIETNAMESE_TONES = "\u0300\u0301\u0303\u0309\u0323"


def basic_latin_rows():
    rows = data_rows("plain_letters.txt")
    readings = {letter: plain for plain, letters in rows for letter in letters.split()}
    for c in ACCENTED:
        bare = "".join(chr(part) for part in full_decomposition(c) if not is_mark(part))
        plain = readings.get(chr(c), bare)
        assert plain.isascii() and len(plain) in (1, 2), chr(c)
        yield output.braces([c, output.braces(f"'{letter}'" for letter in plain)])


def arabic_rows():
    # The last part, because a vowel sign on its own decomposes into a space and the sign.
    standard = {c: decomposition(c)[-1] for c in ARABIC_FORMS} | ARABIC_VARIANTS
    return map(output.braces, sorted(standard.items()))


def combination_rows(pairs):
    for pair in sorted(pairs):
        yield output.braces(map(ord, pair + unicodedata.normalize("NFC", pair)))


western = [unicodedata.normalize("NFD", letter) for letter in WESTERN_LETTERS]
vietnamese = [vowel + tone for vowel in VIETNAMESE_VOWELS for tone in VIETNAMESE_TONES]
output.write(
    "the Unicode Character Database and data/plain_letters.txt",
    output.array("_TypeBasicLatinRow", "kBasicLatin", basic_latin_rows()),
    output.array("_TypeArabicRow", "kArabic", arabic_rows()),
    output.array("Combination", "kLatinCombinations", combination_rows(western)),
    output.array("Combination", "kVietnameseCombinations", combination_rows(vietnamese)),
)
