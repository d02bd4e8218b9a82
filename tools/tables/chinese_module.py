"""The Mandarin module's tables: syllables, character readings, the word dictionary, the tags of
single characters, the English words, and the module's GB literals.

Run as: chinese_module.py UNICODE_FOLDER OUTPUT_FILE WORD_LIST PRONOUNCING_DICTIONARY
ENGLISH_WORDS LITERALS_FILE EXPORTED_FILE (jieba's dict.txt, festlex-cmu's cmudict-0.4.out and
wamerican's american-english; the GB literals go to a file of their own, for the module's headers,
and the tables that the library exports to another). The readings of polyphonic characters come
from data/chinese_polyphones.txt, which chinese_polyphones.py makes, and data/chinese_readings.txt.
"""

import bz2
import re
import sys
import unicodedata
from pathlib import Path

import output
from sources import content_lines, unicode_file

DATA = Path(__file__).parent / "data"

MOST_WORDS = 60000  # the most frequent words of the word list
LONGEST_WORD = 12  # characters
LONGEST_ENGLISH_WORD = 20
LAST_ENGLISH_WORD = "zoom"
TAG_LETTERS = set("nvailjdtbmrsqzfcpuoe_")
# The word list's tags that name no part of speech the module knows: morphemes become nouns, and
# prefixes, suffixes, non-morphemes and morphemes of descriptive words are left out.
TAG_REMAP = {"g": "n", "y": "_"}
TAG_DROPPED = {"h", "k", "x", "zg"}
CHARACTER_TAGS = ["v", "a", "i", "etc", "d", "z", "m", "nx", "q", "l", "o", "r", "t", "p", "b",
                  "c", "f", "j", "e", "s", "u", "n"]


def gb(text):
    return text.encode("gb18030")


def data_lines(name):
    return content_lines(DATA / name)


# The syllable inventory.

def syllable_names():
    names = []
    for line in data_lines("chinese_syllables.txt"):
        for item in line.split(","):
            base, tones = item.split()
            names += [base + tone for tone in tones]
    assert len(names) == 1620 and names[:-1] == sorted(names[:-1]), "the inventory is out of order"
    return names


NAMES = syllable_names()
IDS = {name: index + 1 for index, name in enumerate(NAMES)}

# Pinyin spellings and the module's codes.
INITIALS = [("zh", "u"), ("ch", "a"), ("sh", "o")] + [(c, c) for c in "bpmfdtnlgkhjqxzcsr"]
FINALS = {
    "a": "aa", "o": "oo", "e": "ee", "i": "ii", "u": "uu", "ü": "vv", "ia": "ia", "iao": "ib",
    "ian": "ic", "iang": "id", "iong": "if", "ua": "ua", "uo": "uo", "uai": "ub", "uan": "uc",
    "uang": "ud", "ueng": "uf", "üan": "vb", "ai": "ai", "ei": "ei", "ui": "ui", "ao": "ao",
    "ou": "ou", "iu": "iu", "ie": "ie", "üe": "ve", "ue": "ue", "er": "er", "an": "an", "en": "en",
    "in": "in", "un": "un", "ün": "vn", "ang": "ab", "eng": "eb", "ing": "ig", "ong": "ob",
    "ê": "ee",
}
ZERO_INITIAL = {
    "yi": "ii", "ya": "ia", "yao": "ib", "yan": "ic", "yang": "id", "ye": "ie", "yo": "io",
    "yong": "if", "ying": "ig", "yin": "in", "you": "iu", "yu": "vv", "yuan": "vb", "yue": "ve",
    "yun": "vn", "wu": "uu", "wa": "ua", "wo": "uo", "wai": "ub", "wan": "uc", "wang": "ud",
    "weng": "uf", "wei": "ui", "wen": "un",
}
TONE_MARKS = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}
INITIAL_CODES = {code for _, code in INITIALS} | {""}
# The phones that are a final and its tone: "ab2" of "aab2", and "ai2" itself.
TONED_FINALS = {name[-3:] for name in NAMES if len(name) >= 3}


def split_tone(syllable):
    """("zhong", "1") for "zhōng"; neutral syllables get tone 5."""
    plain, tone = "", "5"
    for c in unicodedata.normalize("NFD", syllable.lower()):
        if c in TONE_MARKS:
            tone = TONE_MARKS[c]
        elif c == "\u0308":
            plain = plain[:-1] + "ü"
        else:
            plain += c
    return unicodedata.normalize("NFC", plain), tone


def syllable_name(syllable, context_notation, any_tone=False, any_unit=False):
    """The inventory name of a pinyin syllable; None when it has none.

    The default readings write the apical vowel "ii" and the ü after j, q and x with the u codes,
    as pinyin spells them; the context rows write iz or ih, and the v codes. With `any_unit`, a
    syllable that the inventory lacks is written all the same when its phones exist: the word
    table may hold 卡 "qia3" of 关卡, which splits into the phones q and ia3."""
    plain, tone = split_tone(syllable)
    if plain in ZERO_INITIAL:
        # The default readings give yu the code of you: 鱼 "iu2" beside 油 "iu2".
        final = "iu" if plain == "yu" and not context_notation else ZERO_INITIAL[plain]
        initial = ""
    else:
        initial, code = next(((p, c) for p, c in INITIALS if plain.startswith(p)), ("", ""))
        rest = plain[len(initial):]
        if initial in ("j", "q", "x") and rest.startswith("u"):
            rest = ("ü" + rest[1:]) if context_notation else rest
        if rest == "i" and initial in ("z", "c", "s", "zh", "ch", "sh", "r"):
            final = ("iz" if initial in "zcs" else "ih") if context_notation else "ii"
        elif rest in FINALS:
            final = FINALS[rest]
        else:
            return None
        initial = code
    name = initial + final + tone
    if name not in IDS and any_tone:
        # A tone that the inventory lacks gives way to the nearest one that it has.
        order = {"1": "2534", "2": "1354", "3": "2415", "4": "3215", "5": "4321"}[tone]
        name = next((initial + final + t for t in order if initial + final + t in IDS), name)
    if name not in IDS and any_unit and final + tone in TONED_FINALS and initial in INITIAL_CODES:
        return name
    return name if name in IDS else None


# Unihan.

def unihan_fields(*fields):
    result = {field: {} for field in fields}
    with bz2.open(unicode_file("Unihan_Readings.txt.bz2"), "rt", encoding="utf-8") as lines:
        for line in lines:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[1] in result:
                result[parts[1]][chr(int(parts[0][2:], 16))] = parts[2]
    return result


def unihan_readings():
    return unihan_fields("kMandarin", "kHanyuPinyin", "kXHC1983", "kHanyuPinlu")


def gb_code(character):
    try:
        code = gb(character)
    except UnicodeEncodeError:
        return None
    return int.from_bytes(code, "big") if len(code) == 2 else None


def all_readings(character, unihan):
    """Every distinct pinyin reading that Unihan gives a character."""
    found = set(unihan["kMandarin"].get(character, "").split())
    for field in ("kHanyuPinyin", "kXHC1983"):
        for item in unihan[field].get(character, "").split():
            found.update(item.partition(":")[2].split(","))
    for item in unihan["kHanyuPinlu"].get(character, "").split():
        found.add(item.partition("(")[0])
    return {r for r in found if r}


GENERATED_READINGS = "chinese_polyphones.txt"  # made by chinese_polyphones.py
HAND_READINGS = "chinese_readings.txt"


def reading_rows(files=(GENERATED_READINGS, HAND_READINGS)):
    """The readings of the data files; a later file's row wins for its character and tag, or its
    word. A "rows" line gives all the rows of its character: it replaces those of earlier files,
    and rows["closed"] lists its characters."""
    rows = {"context": {}, "default": {}, "word": {}, "closed": set()}
    for name in files:
        for line in data_lines(name):
            kind, _, rest = line.partition(" ")
            key, _, value = (part.strip() for part in rest.partition(":"))
            if kind in ("context", "rows"):
                if kind == "rows":
                    rows["context"][key] = {}
                    rows["closed"].add(key)
                tags = rows["context"].setdefault(key, {})
                for group in value.split(";"):
                    reading, *group_tags = group.split()
                    tags.update(dict.fromkeys(group_tags, reading))
            else:
                rows[kind][key] = value
    return rows


def pos_key(tag):
    return 0x100 if tag == "etc" else ord(tag)


def row_key(tag):
    """The key of a word's tag in the rows by tag: 0, which no row has, for a tag such as "nx"."""
    return pos_key(tag) if tag and (len(tag) == 1 or tag == "etc") else 0


# The tags that a row by tag may have: every one-letter tag but the interjection "e" and "_", and
# "etc". The module reads an interjection by its default.
ROW_TAGS = set("abcdfijlmnopqrstuvz") | {"etc"}


def context_table(rows):
    table = {}
    for character, tags in rows["context"].items():
        for tag, name in tags.items():
            assert tag in ROW_TAGS, f"no row may have the tag {tag!r}: {character}"
            table[(gb_code(character), pos_key(tag))] = IDS[name]
    return table


DEFAULT_FIRST, DEFAULT_LAST = 0xB0A1, 0xFD51


def default_readings(unihan, rows):
    readings = [0] * (DEFAULT_LAST - DEFAULT_FIRST + 1)
    extra = {}
    missing = []
    for character, value in unihan["kMandarin"].items():
        code = gb_code(character)
        if code is None or not (0xB0A1 <= code <= 0xF7FE) or code & 0xFF < 0xA1:
            continue
        name = syllable_name(value.split()[0], context_notation=False, any_tone=True)
        if name:
            readings[code - DEFAULT_FIRST] = IDS[name]
        else:
            missing.append(character)
    for character, name in rows["default"].items():
        code = gb_code(character)
        value = 0 if name == "-" else IDS[name]
        if DEFAULT_FIRST <= code <= DEFAULT_LAST:
            readings[code - DEFAULT_FIRST] = value
        else:
            extra[code] = value
    unmapped = [c for c in missing if c not in rows["default"]]
    assert not unmapped, f"no reading in the inventory for {''.join(unmapped)}"
    return readings, extra


def fixed_readings(unihan, context, defaults):
    """Characters with one reading only, in the notation of the context rows. A character whose
    rows give it a default in another sound is left to that default: Unihan's one reading of 绩
    is jī, and its words read it jì."""
    with_rows = {code for code, _ in context} | {gb_code(c) for c in "中啊阿"}
    table = {}
    for character in unihan["kMandarin"]:
        code = gb_code(character)
        readings = all_readings(character, unihan)
        if code is None or code in with_rows or len(readings) != 1:
            continue
        reading = readings.pop()
        if defaults.get(character, "-") not in ("-", syllable_name(reading, context_notation=False)):
            continue
        name = syllable_name(reading, context_notation=True)
        if name:
            table[code] = IDS[name]
    return table


# The word dictionary.

def word_list_entries(word_list):
    """(frequency, word, letter) of each line of the word list that the dictionary can hold."""
    for line in word_list.read_text("utf-8").splitlines():
        parts = line.split()
        if len(parts) != 3:
            continue
        word, frequency, tag = parts
        if tag in TAG_DROPPED or len(word) > LONGEST_WORD:
            continue
        letter = TAG_REMAP.get(tag[0], tag[0])
        try:
            encoded = word.encode("gbk")
        except UnicodeEncodeError:
            continue
        if letter in TAG_LETTERS and len(encoded) == 2 * len(word):
            yield int(frequency), word, letter


def dictionary_words(word_list, rare_words=True):
    """The dictionary's words and their letters; with `rare_words` false, without the words that
    are there only for the whole-word rows of the hand-written readings."""
    words = list(word_list_entries(word_list))
    words.sort(key=lambda row: -row[0])
    table = {}
    for _, word, letter in words:
        table.setdefault(word, letter)
        if len(table) == MOST_WORDS:
            break
    files = ["chinese_words.txt"] + (["chinese_rare_words.txt"] if rare_words else [])
    for line in (line for name in files for line in data_lines(name)):
        word, _, letter = (part.strip() for part in line.partition(":"))
        if letter == "-":
            table.pop(word, None)
        else:
            table[word] = letter
    return table


# Readings of whole words: the tone changes of 一 and 不.

NUMERALS = set("零一二三四五六七八九十百千万亿两第几")


def reading_of(character, tag, fixed, context, defaults, extra):
    code = gb_code(character)
    if code in fixed:
        return NAMES[fixed[code] - 1]
    key = row_key(tag)
    if (code, key) in context:
        return NAMES[context[(code, key)] - 1]
    if code is not None and DEFAULT_FIRST <= code <= DEFAULT_LAST:
        value = defaults[code - DEFAULT_FIRST]
    else:
        value = extra.get(code, 0)
    return NAMES[value - 1] if value else ""


def with_tone(name, tone):
    changed = name[:-1] + tone
    return changed if changed in IDS else name


def tone_changed(word, names):
    """一 and 不 before a fourth tone take the second, 一 before the others the fourth."""
    result = list(names)
    for i, character in enumerate(word[:-1]):
        if character not in "一不" or not names[i + 1] or word[i + 1] in NUMERALS:
            continue
        if i > 0 and word[i - 1] in NUMERALS:
            continue
        following = names[i + 1][-1]
        if following in "45":
            result[i] = with_tone(names[i], "2")
        elif character == "一":
            result[i] = with_tone(names[i], "4")
    return result


def word_tag(word, letter, character_tags):
    """The tag that a dictionary word is read with: its letter, or the tagger's for "_"."""
    if letter != "_":
        return letter
    index = character_tags.get(gb_code(word)) if len(word) == 1 else None
    return "n" if index is None else CHARACTER_TAGS[index]


def word_readings(dictionary, rows, tables, character_tags):
    table = dict(rows["word"])
    for word, letter in sorted(dictionary.items()):
        if len(word) < 2 or word in table or not any(c in "一不" for c in word[:-1]):
            continue
        tag = word_tag(word, letter, character_tags)
        names = [reading_of(c, tag, *tables) for c in word]
        changed = tone_changed(word, names)
        if changed != names and all(changed):
            table[word] = " ".join(changed)
    return table


def reading_tables(unihan, rows, dictionary, character_tags):
    """The tables that the module reads a word with: its readings of whole words, and the fixed,
    context and default readings of characters."""
    context = context_table(rows)
    defaults, extra = default_readings(unihan, rows)
    tables = fixed_readings(unihan, context, rows["default"]), context, defaults, extra
    return word_readings(dictionary, rows, tables, character_tags), tables


def word_reading(word, tag, words, tables):
    """The names that the module reads a word with: its whole-word row, else each character's
    reading by the word's tag ("" for a character without one)."""
    if word in words:
        return words[word].split(" ")
    return [reading_of(c, tag, *tables) for c in word]


# Tags of single characters.

def character_tags():
    table = {}
    for line in data_lines("chinese_char_tags.txt"):
        tag, _, members = (part.strip() for part in line.partition(":"))
        index = CHARACTER_TAGS.index(tag)
        if re.fullmatch(r"[0-9A-F]{4}(-[0-9A-F]{4})?", members):
            first, _, last = members.partition("-")
            for code in range(int(first, 16), int(last or first, 16) + 1):
                table[code] = index
        elif re.fullmatch(r"([0-9A-F]{2} ?)+", members):
            for byte in members.split():
                table[int(byte, 16)] = index
        else:
            for character in members:
                table[gb_code(character)] = index
    assert len(table) == 2632, len(table)
    return table


# English words.

ENGLISH_VOWELS = ["aa", "iy", "uw", "ax", "ah", "eh", "ae", "ao", "ea", "ia", "ey", "ay", "ow",
                  "aw", "oy", "oh", "ua", "uh", "ih"]


def english_rules():
    """The rewrite of English phone names into the module's units, longest patterns first."""
    five = {
        "aa ng": "ab1", "iy ng": "ig1", "uw ng": "uf1", "ax ng": "eb1", "ah ng": "eb1",
        "ao ng": "aa1 ob1", "eh ng": "eb1", "ae ng": "eb1", "uh ng": "uf1", "ey ng": "ee1 ig1",
        "ay ng": "aa1 ig1", "ow ng": "ou1", "aw ng": "aa1 uf1", "oy ng": "oo1 uf1",
        "ea ng": "eb1", "ia ng": "ii1 ab1", "oh ng": "ob1", "ua ng": "uu1 ab1", "ih ng": "ig1",
    }
    four = {
        "w aa": "ua1", "w iy": "ui1", "w uw": "uu1", "w ax": "ue1", "w ah": "ue1", "w eh": "ue1",
        "w ae": "ue1", "w uh": "uu1", "w ih": "ui1", "w oh": "uo1", "y aa": "ia1", "y iy": "ii1",
        "y uw": "iu1", "y ax": "ie1", "y ah": "ie1", "y eh": "ie1", "y ae": "ie1", "y uh": "iu1",
        "y ih": "ii1", "y oh": "io1",
    }
    two = {
        "aa": "aa1", "iy": "ii1", "ih": "ii1", "uw": "uu1", "uh": "uu1", "ax": "ee1", "ah": "ee1",
        "eh": "ee1", "ae": "ee1", "ea": "ee1", "ao": "ao1", "er": "er1", "ey": "ei1", "ay": "ai1",
        "ow": "ou1", "aw": "aa1 uu1", "oy": "oo1 ii1", "ia": "ia1", "oh": "oo1", "ua": "ua1",
        "ch": "a", "sh": "o", "zh": "u", "jh": "u", "dh": "d", "th": "d", "hh": "h", "ng": "uf",
    }
    one = {c: c for c in "dfgklmnprstz"} | {"b": "b", "v": "b", "w": "uu", "y": "ii"}
    return [five, four, two], one


def rewrite_english(phones):
    """As the module rewrites its letter-to-sound model's output."""
    tables, one = english_rules()
    units, p = [], 0
    while p < len(phones):
        if phones[p] == " ":
            p += 1
            continue
        for table in tables:
            pattern = next((k for k in table if phones.startswith(k, p)), None)
            if pattern:
                units.append(table[pattern])
                p += len(pattern)
                break
        else:
            c = phones[p]
            following = phones[p + 1] if p + 1 < len(phones) else ""
            if following not in ("", " "):
                p += 1
                continue
            if following == "" and c == "s":
                units.append("siz5")
            elif c in one:
                units.append(one[c])
            p += 1
    return " ".join(units)


def english_rows():
    rows = {"spell": [], "spell-data": [], "product": {}, "word": {}, "not-word": []}
    for line in data_lines("chinese_english.txt"):
        kind, _, rest = line.partition(" ")
        if kind in ("product", "word"):
            key, _, value = rest.partition(":")
            rows[kind][key.strip()] = value.strip()
        else:
            rows[kind] += rest.split()
    return rows


def english_words(rows, pronouncing_dictionary, english_list):
    known = {w.strip().lower() for w in english_list.read_text("utf-8", "replace").splitlines()}
    table = {}
    entry = re.compile(r'^\("([a-z]+)" \S+ \((.*)\)\)$')
    for line in pronouncing_dictionary.read_text("latin-1").splitlines():
        match = entry.match(line)
        if not match:
            continue
        word = match.group(1)
        if word in table or word not in known or len(word) > LONGEST_ENGLISH_WORD:
            continue
        if word > LAST_ENGLISH_WORD:
            continue
        phones = " ".join(re.findall(r"[a-z]+", match.group(2)))
        table[word] = rewrite_english(phones)
    for word in rows["not-word"]:
        table.pop(word.lower(), None)
    for word, transcription in rows["word"].items():
        table[word.lower()] = transcription
    return {w.upper(): t for w, t in sorted(table.items()) if t}


# Output.

class Pool:
    """One string of NUL-terminated pieces; a piece is stored once."""

    def __init__(self):
        self.data = bytearray()
        self.offsets = {}

    def add(self, piece):
        if piece not in self.offsets:
            self.offsets[piece] = len(self.data)
            self.data += piece + b"\0"
        return self.offsets[piece]

    def literal(self, name):
        lines = []
        for start in range(0, len(self.data), 40):
            chunk = self.data[start:start + 40]
            lines.append('"' + "".join(escape(b) for b in chunk) + '"')
        return f"constexpr char {name}[] =\n" + "\n".join(lines) + ";\n"


def escape(byte):
    if chr(byte).isalnum() and byte < 0x80:
        return chr(byte)
    return f"\\{byte:03o}"


def literal_texts():
    texts = {}
    for line in data_lines("chinese_literals.txt"):
        name, _, text = (part.strip() for part in line.partition(":"))
        texts[name] = text.strip('"')
    return texts


def c_string(data):
    return '"' + "".join(escape(b) for b in data) + '"'


def unit_rows(text):
    """"ｍｇ毫克 ｇ克" as (written, reading) pairs: the written form is the symbol-row characters."""
    rows = []
    for item in text.split():
        encoded = gb(item)
        split = 0
        while split < len(encoded) and 0xA1 <= encoded[split] <= 0xA9:
            split += 2
        rows.append((encoded[:split], encoded[split:]))
    return rows


def exported_tables(english):
    """The tables that hosts see, as the C declarations of zuv/chinese.h have them."""
    texts = literal_texts()
    mark = b"\xff"

    def full(ascii):
        return "".join(chr(0xFF00 + ord(c) - 0x20) for c in ascii).encode("gb18030")

    def measure(name, rows):
        body = [f"{{{c_string(w)}, {len(w)}, {c_string(r)}, {len(r)}}}" for w, r in rows]
        empty = '{"", 0, "", 0}'
        return (f"extern const CNMeasureRow {name}[] = {{\n" + ",\n".join([empty, *body, empty])
                + "};\n")

    def patterns(name, rows):
        body = [f"{{{c_string(w)}, {c_string(r)}}}" for w, r in rows]
        return f"extern const char* const {name}[][2] = {{\n" + ",\n".join([*body, '{"", ""}']) + "};\n"

    space = "\u3000".encode("gb18030")
    phone = mark + full("Iphone") + mark + gb("五") + mark + full("s") + mark
    product_rows = sorted(english["product"].items(), key=lambda i: i[0].lower())
    cart = [f"{{{c_string(w.encode())}, {c_string(t.encode())}}}" for w, t in product_rows]
    return "\n".join([
        measure("CNMeasure", unit_rows(texts["kGbUnitRows"])),
        measure("CNMeasureMark", unit_rows(texts["kGbMarkRows"])
                + [(gb("＠"), mark + gb("ａｔ") + mark)]),
        patterns("convertPattern", [
            (mark + full("B2B") + mark, mark + full("BtwoB") + mark),
            (mark + full("B2C") + mark, mark + full("BtwoC") + mark)]),
        patterns("convertPatternI", [
            (mark + full("Iphone") + mark + mark + space + mark + mark + full("5s") + mark, phone),
            (mark + full("Iphone5s") + mark, phone)]),
        "// Fewer rows than the original table: common words and names written by hand.\n"
        "extern const char* const CHINESE_english_words_CART[][2] = {\n"
        + ",\n".join([*cart, '{"", ""}']) + "};\n",
    ])


def gb_literals():
    result = []
    for name, text in literal_texts().items():
        body = "".join(escape(b) for b in gb(text))
        result.append(f'inline constexpr std::string_view {name}{{"{body}", {len(gb(text))}}};  // {text}')
    return "\n".join(result) + "\n"


def main():
    word_list, pronouncing, english_list, literals_file, exported_file = map(Path, sys.argv[3:8])
    dictionary = dictionary_words(word_list)
    tags = character_tags()
    words, (fixed, context, defaults, extra) = reading_tables(
        unihan_readings(), reading_rows(), dictionary, tags)
    english = english_rows()
    pool = Pool()

    def pairs(table, key=gb, value=gb):
        return [output.braces([pool.add(key(k)), pool.add(value(v))]) for k, v in table]

    def sorted_by_bytes(table):
        return sorted(table.items(), key=lambda item: gb(item[0]))

    ascii_text = str.encode
    tables = [
        output.array("SyllableName", "kSyllableNames",
                     ['{""}'] + [f'{{"{name}"}}' for name in NAMES]),
        output.array("uint16_t", "kDefaultReadings", defaults),
        output.array("CodeReading", "kExtraDefaultReadings",
                     [output.braces(item) for item in sorted(extra.items())]),
        output.array("ContextReading", "kContextReadings",
                     [output.braces([c, k, i]) for (c, k), i in sorted(context.items())]),
        output.array("CodeReading", "kFixedReadings",
                     [output.braces(item) for item in sorted(fixed.items())]),
        output.array("CodeTag", "kCharacterTags",
                     [output.braces(item) for item in sorted(tags.items())]),
        output.array("PooledPair", "kDictionary",
                     [output.braces([pool.add(gb(w)), ord(letter)])
                      for w, letter in sorted_by_bytes(dictionary)]),
        output.array("PooledPair", "kWordReadings",
                     pairs(sorted_by_bytes(words), gb, ascii_text)),
        output.array("PooledPair", "kEnglishWords",
                     pairs(english_words(english, pronouncing, english_list).items(), ascii_text, ascii_text)),
        output.array("PooledPair", "kEnglishProducts",
                     pairs(sorted(english["product"].items(), key=lambda i: i[0].lower()),
                           ascii_text, ascii_text)),
        output.array("uint32_t", "kSpelledAcronyms",
                     [pool.add(ascii_text(w)) for w in english["spell"]]),
        output.array("uint32_t", "kDataAcronyms",
                     [pool.add(ascii_text(w)) for w in sorted(english["spell-data"])]),
    ]
    output.write(
        "Unihan, jieba's word list, the CMU pronouncing dictionary, wamerican and "
        "tools/tables/data/chinese_*.txt",
        *tables,
        pool.literal("kPool"),
    )
    exported_file.write_text(
        "// Generated by tools/tables/chinese_module.py from tools/tables/data/chinese_*.txt.\n"
        + exported_tables(english), "utf-8")
    literals_file.write_text(
        "// Generated by tools/tables/chinese_module.py from tools/tables/data/chinese_literals.txt.\n"
        + gb_literals(), "utf-8")


if __name__ == "__main__":
    main()
