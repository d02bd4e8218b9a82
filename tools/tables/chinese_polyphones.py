"""The Mandarin module's readings of polyphonic characters, from a phrase dictionary with toned
readings: the rows by part of speech and the readings of whole words.

Run as: chinese_polyphones.py UNICODE_FOLDER PINYIN_MODULE WORD_LIST
PINYIN_MODULE is lib/cjs/pinyin.js of the npm package "pinyin" 4.0.0 (MIT), which holds its phrase
dictionary ("npm pack pinyin@4.0.0" in a scratch folder, then unpack the archive); WORD_LIST is
jieba's dict.txt. The result, data/chinese_polyphones.txt, is committed, so that a build needs
neither npm nor the package; run this again when the word list, Unihan or the hand-written rows
of data/chinese_readings.txt change.

A character gets rows by tag when the words of one tag that hold it mostly read it otherwise than
its default (差 "aai1" in verbs such as 出差, "aaa4" in adjectives); a dictionary word whose
reading differs from the one its characters give gets a row of its own (长江 "aab2 jid1", where
长 alone is "uab3").
"""

import json
import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

import chinese_module as cm

OUTPUT = Path(__file__).parent / "data" / cm.GENERATED_READINGS
SOURCE = 'the phrase dictionary of the npm package "pinyin" 4.0.0 (MIT)'
# A tag gets a row when at least this many of its words, and this share of them, read the
# character one way.
FEWEST_WORDS = 3
CLEAR_SHARE = 3 / 4
LONGEST_WORD = 9  # characters of a whole-word row

U_FOR_V = {"vv": "uu", "vb": "uc", "ve": "ue", "vn": "un"}


def phrase_dictionary(module):
    """Each word of the package's phrase dictionary and its first reading of each character."""
    phrases = {}
    inside = False
    entry = re.compile(r'^\s*"([^"]+)": (\[\[.*\]\]),?\s*$')
    for line in module.read_text("utf-8").splitlines():
        if line.startswith("const phrases_dict = {"):
            inside = True
        elif inside and line.startswith("};"):
            break
        elif inside and (match := entry.match(line)):
            phrases[match.group(1)] = [choices[0] for choices in json.loads(match.group(2))]
    assert len(phrases) > 40000, "the package's phrase dictionary was not found"
    return phrases


def sound(name):
    """A name without the notation that tells the tables apart: 自 "ziz4" and "zii4", 选 "xvb3"
    and "xuc3", 语 "vv3" and "iu3" are one each."""
    base, tone = name[:-1], name[-1]
    initial, final = (base[0], base[1:]) if len(base) == 3 else ("", base)
    if final in ("iz", "ih"):
        final = "ii"
    elif initial in ("j", "q", "x") or (initial == "" and final == "vv"):
        final = {"vv": "iu"}.get(final, final) if initial == "" else U_FOR_V.get(final, final)
    return initial + final + tone


def names_of(word, readings, notation):
    """The names of a word's readings; 儿 read without a tone after a syllable is the suffix."""
    names = [cm.syllable_name(r, context_notation=notation) for r in readings]
    names = ["r5" if c == "儿" and n == "er5" and i > 0 else n
             for i, (c, n) in enumerate(zip(word, names))]
    return None if None in names else names


def word_letters(word_list, dictionary):
    """The letter of every word of the word list, as the dictionary has it where it holds the
    word."""
    letters = {}
    for _, word, letter in cm.word_list_entries(word_list):
        letters.setdefault(word, letter)
    return letters | dictionary


def words_by_tag(source, letters, tags):
    """How often each character of the words is read each way, by the tag of the word."""
    counts = defaultdict(lambda: defaultdict(Counter))
    for word, letter in letters.items():
        readings = source(word) if len(word) > 1 else None
        if readings is None:
            continue
        names = names_of(word, readings, notation=True)
        if names is None:
            continue
        tag = cm.word_tag(word, letter, tags)
        if len(tag) > 1 and tag != "etc":
            continue  # no row can hold it
        for character, name in zip(word, names):
            counts[character][tag][name] += 1
    return counts


def default_name(character, defaults, extra):
    return cm.reading_of(character, "", {}, {}, defaults, extra)


def context_rows(counts, defaults, extra):
    """The rows of the characters whose words of one tag read them otherwise than their default."""
    rows = {}
    for character, by_tag in counts.items():
        default = default_name(character, defaults, extra)
        chosen = {}
        for tag, names in by_tag.items():
            name, count = names.most_common(1)[0]
            if count >= FEWEST_WORDS and count >= CLEAR_SHARE * sum(names.values()):
                chosen[tag] = name
        if any(not default or sound(n) != sound(default) for n in chosen.values()):
            rows[character] = chosen
    return rows


def single_character_rows(dictionary, tags, before, after):
    """Characters that are dictionary words of their own keep the reading they had alone: longer
    words say nothing of it (更 is "geng1" in the nouns 更新 and 更迭, the adverb 更 "geb4")."""
    rows = {}
    for word, letter in dictionary.items():
        if len(word) == 1:
            tag = cm.word_tag(word, letter, tags)
            alone, now = (cm.reading_of(word, tag, *tables) for tables in (before, after))
            if alone and alone != now:
                rows[word] = alone
    return rows


def whole_word_rows(source, dictionary, tags, tables, context_characters):
    """Rows for the dictionary's words that their characters would read otherwise."""
    fixed, context, defaults, extra = tables
    rows = {}
    for word, letter in sorted(dictionary.items()):
        readings = source(word) if 1 < len(word) <= LONGEST_WORD else None
        if readings is None:
            continue
        heard = names_of(word, readings, notation=True)
        if heard is None:
            continue
        tag = cm.word_tag(word, letter, tags)
        read = [cm.reading_of(c, tag, *tables) for c in word]
        if all(r and sound(r) == sound(h) for r, h in zip(read, heard)):
            continue
        units = []
        for character, reading, name, spelled in zip(word, read, heard, readings):
            if reading and sound(reading) == sound(name):
                units.append(reading)
            elif cm.gb_code(character) in fixed or character in context_characters:
                units.append(name)  # in the notation of the rows that read the character
            else:
                units.append(cm.syllable_name(spelled, context_notation=False))
        if None not in units:
            rows[word] = " ".join(units)
    return rows


def merged(generated, hand):
    rows = {"context": {}, "default": dict(hand["default"]), "word": {}}
    for character, tags in generated["context"].items():
        rows["context"][character] = dict(tags)
    for character, tags in hand["context"].items():
        rows["context"].setdefault(character, {}).update(tags)
    rows["word"] = generated["word"] | hand["word"]
    return rows


def context_line(character, tags):
    groups = defaultdict(list)
    for tag, name in sorted(tags.items()):
        groups[name].append(tag)
    return f"context {character}: " + "; ".join(
        " ".join([name, *group]) for name, group in sorted(groups.items()))


def main():
    pinyin_module, word_list = map(Path, sys.argv[2:4])
    phrases = phrase_dictionary(pinyin_module)

    def source(word):
        readings = phrases.get(word)
        return readings if readings and len(readings) == len(word) else None

    unihan = cm.unihan_fields("kMandarin", "kHanyuPinyin", "kXHC1983", "kHanyuPinlu")
    hand = cm.reading_rows((cm.HAND_READINGS,))
    defaults, extra = cm.default_readings(unihan, hand)
    tags = cm.character_tags()
    dictionary = cm.dictionary_words(word_list)
    letters = word_letters(word_list, dictionary)
    counts = words_by_tag(source, letters, tags)
    generated = {"context": context_rows(counts, defaults, extra), "word": {}}

    def tables_of(rows):
        context = cm.context_table(rows)
        return cm.fixed_readings(unihan, context), context, defaults, extra

    rows = merged(generated, hand)
    tables = tables_of(rows)
    generated["word"] = whole_word_rows(source, dictionary, tags, tables, set(rows["context"]))
    generated["word"] |= single_character_rows(dictionary, tags, tables_of(hand), tables)

    def in_code_order(table):
        return sorted(table.items(), key=lambda item: cm.gb(item[0]))

    lines = [
        f"# Generated by tools/tables/chinese_polyphones.py from {SOURCE},",
        "# with the tags of jieba's word list. Do not edit: hand-written rows, which win over",
        f"# these, go in {cm.HAND_READINGS}.",
        "",
        *(context_line(c, t) for c, t in in_code_order(generated["context"])),
        "",
        *(f"word {w}: {s}" for w, s in in_code_order(generated["word"])),
    ]
    OUTPUT.write_text("\n".join(lines) + "\n", "utf-8")
    print(f"{len(generated['context'])} characters with rows by tag "
          f"({sum(len(t) for t in generated['context'].values())} rows), "
          f"{len(generated['word'])} whole words")


if __name__ == "__main__":
    main()
