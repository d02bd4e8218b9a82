"""The spoken names of emoji and of the square-root sign, in each language of the supervisor."""

import functools
import html
import re

import output
from sources import code_points, records, unicode_file

# One entry for each column, in the order of src/synthesizer/supervisor/symbol_names.cpp: the CLDR
# locales to take a name from, the most specific first.
COMMON_COLUMNS = """en ar bg ca cs da de el es fi fr he hi hr hu id it ja ko no nl pl pt_PT+pt ro ru
    sk sl sr sv th""".split()
EMOJI_COLUMNS = COMMON_COLUMNS + "tr uk vi zh zh_Hant_HK+zh_Hant zh_Hant pt es_419+es ms".split()
OPERATOR_COLUMNS = COMMON_COLUMNS + "fil tr uk vi zh".split()

ENGLISH_NAMES = {"®": "Registered sign", "😀": "Grinning face with eyes open"}
SKIN_TONES = set(map(chr, code_points("1F3FB-1F3FF")))
REGIONAL_INDICATORS = dict(zip(map(chr, code_points("1F1E6-1F1FF")), "ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
PICTOGRAPHS = [chr(c) for c in code_points("1F300-1F64F 1F680-1F6FF") if c in records()]
EMOJI_STYLE = "\ufe0f"
KEYCAP = "\u20e3"
DIRECTION_MARKS = re.compile("[\u200e\u200f\u202a-\u202e\u2066-\u2069]")
FLAG_KEYS = 0x80000000
SEQUENCE_KEYS = 0x80010000


@functools.cache
def annotations(locale):
    names = {}
    for folder in "annotationsDerived", "annotations":
        text = unicode_file(f"cldr/common/{folder}/{locale}.xml").read_text("utf-8")
        names.update(re.findall(r'cp="([^"]+)" type="tts"[^>]*>([^<↑]+)<', text))
    return names


def localized_name(symbol, column):
    key = symbol.replace(EMOJI_STYLE, "")
    found = (annotations(locale).get(key) for locale in column.split("+"))
    name = html.unescape(next(filter(None, found), ""))
    # A name may land in the middle of SSML, so it must hold no markup.
    name = re.sub(r" *& *", " and " if column == "en" else ", ", name)
    return re.sub(r'[<>"\\]', "", DIRECTION_MARKS.sub("", name))


def english_name(symbol):
    name = ENGLISH_NAMES.get(symbol) or localized_name(symbol, "en") or listed_symbols()[symbol]
    return name if symbol in SKIN_TONES else name[0].upper() + name[1:]


@functools.cache
def listed_symbols():
    """Every symbol of the table, with the name it gets if CLDR has none.

    Variants in skin tones are left out, since the tone is named apart; so are keycaps, which are
    read as their digit.
    """
    symbols = {c: records()[ord(c)][1].lower() for c in PICTOGRAPHS} | REGIONAL_INDICATORS
    text = unicode_file("emoji/emoji-test.txt").read_text("utf-8")
    for emoji, name in re.findall(r"; (?:fully-qualified|component) +# (\S+) E\S+ (.+)", text):
        if KEYCAP not in emoji and SKIN_TONES.isdisjoint(emoji[1:]):
            symbols[emoji[0] if emoji[1:] == EMOJI_STYLE else emoji] = name
    return symbols


def keys_of(symbols):
    """The key of each symbol, and the symbols that are found through the sequence table."""
    keys, sequences = {}, []
    for symbol in sorted(symbols):
        if len(symbol) == 1:
            keys[symbol] = ord(symbol)
        elif symbol[0] in REGIONAL_INDICATORS:
            first, second = (ord(REGIONAL_INDICATORS[letter]) for letter in symbol)
            keys[symbol] = FLAG_KEYS | first << 8 | second
        else:
            keys[symbol] = SEQUENCE_KEYS + len(sequences)
            sequences.append(symbol)
    return keys, sequences


class Pool:
    """All names in one string, each once. Offset 0 is the empty name."""

    def __init__(self):
        self.offsets = {"": 0}
        self.size = 1

    def add(self, name):
        if name not in self.offsets:
            self.offsets[name] = self.size
            self.size += len(name.encode()) + 1
        return self.offsets[name]

    def row(self, symbol, columns):
        names = [english_name(symbol), *(localized_name(symbol, column) for column in columns[1:])]
        return output.braces(map(self.add, names))

    def definition(self):
        literals = "".join(f'"{name}\\0"\n' for name in self.offsets)
        return f"constexpr char kNamePool[] =\n{literals};\n"


keys, sequences = keys_of(listed_symbols())
symbols = sorted(keys, key=keys.get)
pool = Pool()
output.write(
    "the Unicode emoji list and the CLDR annotations",
    output.array("uint32_t", "kEmojiKeys", map(keys.get, symbols)),
    output.array("EmojiRow", "kEmojiRows", (pool.row(s, EMOJI_COLUMNS) for s in symbols)),
    output.array(
        "SequenceRow",
        "kSequences",
        (output.braces([output.braces(map(ord, s)), keys[s]]) for s in sequences),
    ),
    f"constexpr OperatorRow kSquareRootRow = {pool.row('√', OPERATOR_COLUMNS)};\n",
    pool.definition(),
)
