"""The two-byte GB18030 codes, and the Simplified and Traditional forms of Chinese characters."""

import bz2

import output
from sources import unicode_file

# Where Unihan offers several forms, or none, these settle the matter.
TO_TRADITIONAL = "万萬 与與 丑醜 了瞭 于於 后後 面麵 云雲 松鬆 范範 几幾 么麼 㱮殨"
NO_TRADITIONAL = "发干里台系只历钟复"
TO_SIMPLIFIED = "乾干 幹干 後后 於于 瞭了 裏里 裡里 鍾钟 餘余 鹼碱"

# Currency signs that borrow the code of a full-width character.
EXTRA_GB_CODES = {0x00A3: 0xA1EA, 0x00A5: 0xA3A4, 0x20A9: 0xA3DC, 0xFFE6: 0xA3DC}


def gb_codes():
    """Python's codec is the 2000 edition, which stored dictionaries are written in."""
    trails = [*range(0x40, 0x7F), *range(0x80, 0xFF)]
    codes = [lead << 8 | trail for lead in range(0x81, 0xFF) for trail in trails]
    table = {ord(code.to_bytes(2, "big").decode("gb18030")): code for code in codes}
    assert len(table) == 23940
    return table


def private_use_aliases(codes):
    """Before Unicode had the characters of GB codes FE50 to FEA0, they were put at U+E815 on."""
    late = sorted((code, chr(c)) for c, code in codes.items() if 0xFE50 <= code <= 0xFEA0)
    return {character: chr(0xE815 + index) for index, (_, character) in enumerate(late)}


def variants(field):
    """The forms in the Basic Multilingual Plane that a field of Unihan gives each character."""
    result = {}
    with bz2.open(unicode_file("Unihan_Variants.txt.bz2"), "rt", encoding="utf-8") as lines:
        for parts in map(str.split, lines):
            if len(parts) > 2 and parts[1] == field and len(parts[0]) == len("U+4E00"):
                forms = [chr(int(part[2:], 16)) for part in parts[2:] if len(part) == len("U+4E00")]
                result[chr(int(parts[0][2:], 16))] = forms
    return result


def is_everyday_simplified(character):
    return bool(character.encode("gb2312", "ignore"))


def is_everyday_traditional(character):
    return b"\xa4\x40" <= character.encode("big5", "ignore") <= b"\xc6\x7e"


def to_traditional(aliases):
    """Only where there is no doubt: 家 stays, although it also stands for 傢."""
    pairs = {}
    for simple, forms in variants("kTraditionalVariant").items():
        if not (is_everyday_simplified(simple) or simple in aliases) or simple in NO_TRADITIONAL:
            continue
        likely = list(filter(is_everyday_traditional, forms)) or [f for f in forms if f != simple]
        if len(likely) == 1 and likely != [simple]:
            pairs[simple] = likely[0]
    return pairs | dict(TO_TRADITIONAL.split())


def to_simplified(aliases):
    """A character that Simplified text uses too, such as 著, stays."""
    pairs = {}
    for full, forms in variants("kSimplifiedVariant").items():
        likely = [f for f in forms if f != full and (is_everyday_simplified(f) or f in aliases)]
        if likely and not is_everyday_simplified(full):
            pairs[full] = likely[0]
    return pairs | dict(TO_SIMPLIFIED.split())


def pair_table(name, pairs, aliases):
    """Text that has one of the aliases gets its answer in aliases too."""
    pairs = pairs | {aliases[a]: aliases.get(b, b) for a, b in pairs.items() if a in aliases}
    return output.paged_table(name, {ord(a): ord(b) for a, b in pairs.items()})


codes = gb_codes()
aliases = private_use_aliases(codes)
output.write(
    "Unihan and Python's gb18030 codec",
    output.paged_table("kGbCodes", codes | EXTRA_GB_CODES),
    pair_table("kTraditional", to_traditional(aliases), aliases),
    pair_table("kSimplified", to_simplified(aliases), aliases),
)
