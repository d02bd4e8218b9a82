"""The Mandarin module's readings of polyphonic characters, from two dictionaries of toned words:
the defaults that the words give in place of Unihan's, the rows by part of speech and the
readings of whole words.

Run as: chinese_polyphones.py UNICODE_FOLDER PINYIN_PRO_JSON PINYIN_MODULE WORD_LIST
PINYIN_PRO_JSON is json/complete.json of the npm package "@pinyin-pro/data" 1.3.1 (ISC), about
349,000 words with readings and frequencies; PINYIN_MODULE is lib/cjs/pinyin.js of the npm package
"pinyin" 4.0.0 (MIT), which holds a phrase dictionary of about 41,000 words. Fetch each with
"npm pack NAME@VERSION" in a scratch folder and unpack the archive. WORD_LIST is jieba's dict.txt.
The result, data/chinese_polyphones.txt, is committed, so that a build needs neither npm nor the
packages; run this again when the word list, Unihan or the hand-written rows of
data/chinese_readings.txt change.

Where both dictionaries hold a word, @pinyin-pro/data wins: it is the larger and newer, and it
writes the neutral tones and the tone changes of 一 and 不 as they are spoken (石磨 shí mò, 侦查
zhēn chá, where "pinyin" has mó and zhā). "pinyin" fills in the words that it lacks; their 一
and 不 get the module's own tone changes.

A character's default is Unihan's first reading unless its words hardly use that one: where
@pinyin-pro/data's words of two or more characters read it so in under 5 % of their uses,
counted by the package's frequencies, and one other reading holds most of them, that reading is
the default (罗 luó, where Unihan has luō, which only 罗唆 has).

A character gets a row for a tag when the words of two or more characters of that tag mostly read
it one way, counted by their frequency in the word list (处 "auu3" in verbs such as 处理 and 处于,
where its default is "auu4"). The words of the hand-written word rows do not count: those rows
read them. Every dictionary word whose reading then differs from the one its characters give gets
a row of its own (长江 "aab2 jid1", where 长 alone is "uab3").

Longer words say nothing of a character that is a word of its own: 教 is jiào in the verb 请教 and
jiāo alone, in 教我们唱歌. Such a word always has the same tag, its letter in the dictionary or the
tagger's for the character, so the row for that tag reads it, and the rows of the commonest ones
are written by hand; the longer words that read the character otherwise then get rows of their
own. The generator fails where a generated row would read a dictionary word of one character in
another sound than the hand-written rows and the default give it, so that each is looked at.
"""

import json
import re
import sys
from collections import Counter, defaultdict
from pathlib import Path

import chinese_module as cm

OUTPUT = Path(__file__).parent / "data" / cm.GENERATED_READINGS
SOURCES = ('the npm packages "@pinyin-pro/data" 1.3.1 (ISC) and "pinyin" 4.0.0 (MIT)')
# A tag gets a row when at least this many of its words, with more than this share of their
# frequency, read the character one way. A bare majority is not enough: the words that no
# whole-word row holds then read better by the default.
FEWEST_WORDS = 3
CLEAR_SHARE = 0.6
LONGEST_WORD = 9  # characters of a whole-word row
# Unihan's first reading of a character gives way, as its default, to the one that its words use
# where its words read the first in fewer than RARE_SHARE of their uses and another in more than
# COMMON_SHARE, in at least FEWEST_WORDS words.
RARE_SHARE = 0.05
COMMON_SHARE = 0.5
# Their tone follows the next syllable, which the module's tone changes handle.
TONE_CHANGING = "一不"

U_FOR_V = {"vv": "uu", "vb": "uc", "ve": "ue", "vn": "un"}


def pinyin_pro_words(path):
    """Each word of @pinyin-pro/data with its syllables, and each word's frequency."""
    entries = json.loads(path.read_text("utf-8"))
    assert len(entries) > 300000, "the words of @pinyin-pro/data were not found"
    words = {word: reading.split() for word, (reading, _) in entries.items()}
    return words, {word: frequency for word, (_, frequency) in entries.items()}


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


def names_of(word, readings, notation, any_unit=False):
    """The names of a word's readings; 儿 read without a tone after a syllable is the suffix."""
    names = [cm.syllable_name(r, context_notation=notation, any_unit=any_unit) for r in readings]
    names = ["r5" if c == "儿" and n == "er5" and i > 0 else n
             for i, (c, n) in enumerate(zip(word, names))]
    return None if None in names else names


class Sources:
    """The readings of a word: @pinyin-pro/data's, else those of the "pinyin" package; and the
    frequencies of @pinyin-pro/data's words."""

    def __init__(self, pro, phrases, frequencies):
        self.pro, self.phrases, self.frequencies = pro, phrases, frequencies

    def readings(self, word):
        """A syllable for each character, from the first source that has them."""
        for table in (self.pro, self.phrases):
            readings = table.get(word)
            if readings and len(readings) == len(word):
                return readings
        return None

    def spoken(self, word, names):
        """The names as they are spoken: "pinyin" writes 一 and 不 in their own tone."""
        if word in self.pro or names is None:
            return names
        return cm.tone_changed(word, names)


def word_frequencies(word_list, dictionary):
    """The letter and frequency of every word of the word list; the dictionary's letter wins."""
    words = {}
    for frequency, word, letter in cm.word_list_entries(word_list):
        words.setdefault(word, [letter, frequency])
    for word, letter in dictionary.items():
        words.setdefault(word, [letter, 0])[0] = letter
    return words


def words_by_tag(sources, words, tags, hand_words):
    """For each character and tag, how often the words read it each way, by their frequency in
    the word list; the words of hand-written rows do not count, since those rows read them."""
    counts = defaultdict(lambda: defaultdict(Counter))
    numbers = defaultdict(lambda: defaultdict(Counter))
    for word, (letter, frequency) in words.items():
        readings = sources.readings(word) if len(word) > 1 and word not in hand_words else None
        names = names_of(word, readings, notation=True) if readings else None
        if names is None:
            continue
        tag = cm.word_tag(word, letter, tags)
        if tag not in cm.ROW_TAGS:
            continue  # no row can hold it
        for character, name in zip(word, names):
            if character not in TONE_CHANGING:
                counts[character][tag][name] += max(frequency, 1)
                numbers[character][tag][name] += 1
    return counts, numbers


def tags_of_words(words, tags, characters):
    """The tags that a word holding each character can have: those of the word list's words,
    and the tagger's for the character alone (also for `characters` that no word holds)."""
    found = defaultdict(set, {c: set() for c in characters})
    for word, (letter, _) in words.items():
        for character in word:
            found[character].add(cm.word_tag(word, letter, tags))
    for character, found_tags in found.items():
        found_tags.add(cm.word_tag(character, "_", tags))
    return {c: ts & cm.ROW_TAGS for c, ts in found.items()}


def yu_characters(unihan):
    """The characters whose first reading in Unihan is yu, which the defaults write as you."""
    return {c for c, readings in unihan["kMandarin"].items()
            if cm.split_tone(readings.split()[0])[0] == "yu" and cm.gb_code(c) is not None}


def word_uses(sources):
    """For each character, how often @pinyin-pro/data's words of two or more characters read it
    each way, by their frequency, and in how many words. A reading is a base of the inventory
    and the tone that the word gives it, which the inventory may lack for that base."""
    uses, numbers = defaultdict(Counter), defaultdict(Counter)
    for word, syllables in sources.pro.items():
        if len(word) < 2 or len(syllables) != len(word):
            continue
        for character, syllable in zip(word, syllables):
            nearest = cm.syllable_name(syllable, context_notation=False, any_tone=True)
            if nearest:
                reading = nearest[:-1] + cm.split_tone(syllable)[1]
                uses[character][reading] += sources.frequencies.get(word, 0)
                numbers[character][reading] += 1
    return uses, numbers


def common_reading(default, uses, numbers):
    """The reading that a character's words use in place of a default that they hardly use. A
    neutral syllable of the default's sound counts for it (the 头 of 石头); a syllable that the
    inventory lacks cannot be a default (拗 niù of 执拗)."""
    total = sum(uses.values())
    for_default = sum(weight for name, weight in uses.items()
                      if name[:-1] == default[:-1] and name[-1] in (default[-1], "5"))
    toned = [(weight, name) for name, weight in uses.items()
             if not name.endswith("5") and name in cm.IDS]
    if not total or not toned or for_default >= RARE_SHARE * total:
        return None
    weight, name = max(toned)
    return name if weight > COMMON_SHARE * total and numbers[name] >= FEWEST_WORDS else None


def word_defaults(sources, unihan, hand):
    """The defaults that the words give: Unihan's first reading is luō for 罗, which only 罗唆
    has, where every name and other word has luó; its only reading of 绩 is jī, where 成绩 and
    every other word has jì. A default that hand-written rows give stays, and so does a neutral
    one, which is a particle's reading alone (啊, 呀, 吗, 呗)."""
    defaults, _ = cm.default_readings(unihan, hand)
    uses, numbers = word_uses(sources)
    result = {}
    for character in sorted(uses):
        code = cm.gb_code(character)
        if character in hand["default"] or code is None:
            continue
        if not cm.DEFAULT_FIRST <= code <= cm.DEFAULT_LAST or not defaults[code - cm.DEFAULT_FIRST]:
            continue
        default = sound(cm.NAMES[defaults[code - cm.DEFAULT_FIRST] - 1])
        if default.endswith("5"):
            continue
        heard = common_reading(default, uses[character], numbers[character])
        if heard:
            result[character] = heard
    return result


def default_name(character, defaults, extra):
    return cm.reading_of(character, "", {}, {}, defaults, extra)


def chosen_rows(counts, numbers):
    """The reading of each tag whose words mostly agree on one."""
    chosen = {}
    for tag, weights in counts.items():
        name, weight = weights.most_common(1)[0]
        if numbers[tag][name] >= FEWEST_WORDS and weight > CLEAR_SHARE * sum(weights.values()):
            chosen[tag] = name
    return chosen


def context_rows(tallies, defaults, extra, fixed, word_tags, closed, yu):
    """The rows by tag of the characters whose readings their tags tell apart.

    A row that differs from the default only in notation is kept: the default writes yu as
    "iu", the code of you, so every character read yu gets "vv" rows for the tags of its words
    (语 "vv3" in 英语). A character with one reading and no other sound keeps its fixed
    reading instead."""
    counts, numbers = tallies
    rows = {}
    for character in set(counts) | set(word_tags):
        if character in closed:
            continue
        default = default_name(character, defaults, extra)
        chosen = chosen_rows(counts[character], numbers[character])
        differs = any(not default or sound(n) != sound(default) for n in chosen.values())
        if not differs and cm.gb_code(character) in fixed:
            continue
        if default.startswith("iu") and len(default) == 3 and character in yu:
            for tag in word_tags.get(character, ()):
                chosen.setdefault(tag, "vv" + default[-1])
        chosen = {t: n for t, n in chosen.items() if n != default}
        if chosen:
            rows[character] = chosen
    return rows


def check_yu(yu, word_tags, tables):
    """Fails where a character read yu would read as you in a word of one of its tags."""
    as_you = [f"{c} {t}" for c in sorted(yu) for t in sorted(word_tags.get(c, ()))
              if re.fullmatch("iu[1-5]", cm.reading_of(c, t, *tables))]
    assert not as_you, f"yu read as you: {', '.join(as_you)}"


def check_single_characters(dictionary, tags, hand_tables, tables):
    """Fails where a dictionary word of one character would be read by a generated row in another
    sound than its default: that row comes from longer words, which say nothing of the word alone.
    A hand-written row for the word's tag settles it."""
    unsettled = []
    for word, letter in sorted(dictionary.items()):
        if len(word) == 1:
            tag = cm.word_tag(word, letter, tags)
            alone, now = (cm.reading_of(word, tag, *t) for t in (hand_tables, tables))
            if alone and (not now or sound(alone) != sound(now)):
                unsettled.append(f"{word} {tag} {now}")
    assert not unsettled, f"words of one character with a generated row: {', '.join(unsettled)}"


def whole_word_rows(sources, dictionary, tags, tables, context_characters):
    """Rows for the dictionary's words that their characters would read otherwise. A row may
    hold a syllable that the inventory lacks (卡 "qia3" of 关卡): it splits into phones that it
    has."""
    fixed, context, defaults, extra = tables
    rows = {}
    for word, letter in sorted(dictionary.items()):
        readings = sources.readings(word) if 1 < len(word) <= LONGEST_WORD else None
        heard = names_of(word, readings, notation=True, any_unit=True) if readings else None
        heard = sources.spoken(word, heard)
        if heard is None:
            continue
        tag = cm.word_tag(word, letter, tags)
        read = [cm.reading_of(c, tag, *tables) for c in word]
        if all(read):
            read = cm.tone_changed(word, read)
        if all(r and sound(r) == sound(h) for r, h in zip(read, heard)):
            continue
        units = []
        for character, reading, name, spelled in zip(word, read, heard, readings):
            if reading and sound(reading) == sound(name):
                units.append(reading)
            elif cm.gb_code(character) in fixed or character in context_characters:
                units.append(name)  # in the notation of the rows that read the character
            else:
                units.append(
                    cm.syllable_name(spelled, context_notation=False, any_unit=True) or name)
        rows[word] = " ".join(units)
    return rows


def merged(generated, hand):
    rows = {"context": {}, "default": generated["default"] | hand["default"], "word": {}}
    for character, tags in generated["context"].items():
        rows["context"][character] = dict(tags)
    for character, tags in hand["context"].items():
        if character in hand["closed"]:
            rows["context"][character] = {}
        rows["context"].setdefault(character, {}).update(tags)
    rows["word"] = generated["word"] | hand["word"]
    return rows


def context_line(character, tags):
    groups = defaultdict(list)
    for tag, name in sorted(tags.items()):
        groups[name].append(tag)
    return f"context {character}: " + "; ".join(
        " ".join([name, *group]) for name, group in sorted(groups.items()))


def without_hand_rows(context, hand):
    """The rows by tag that no hand-written row overrides."""
    kept = {}
    for character, tags in context.items():
        written = hand["context"].get(character, {})
        if rest := {tag: name for tag, name in tags.items() if tag not in written}:
            kept[character] = rest
    return kept


def generated_rows(sources, unihan, word_list):
    """The rows that the sources give: defaults, rows by character and tag, and rows of whole
    words. The hand-written rows win over them, and those that they override are left out."""
    hand = cm.reading_rows((cm.HAND_READINGS,))
    generated_defaults = word_defaults(sources, unihan, hand)
    with_defaults = hand | {"default": generated_defaults | hand["default"]}
    defaults, extra = cm.default_readings(unihan, with_defaults)
    tags = cm.character_tags()
    dictionary = cm.dictionary_words(word_list)
    words = word_frequencies(word_list, dictionary)
    tallies = words_by_tag(sources, words, tags, set(hand["word"]))
    single_reading = cm.fixed_readings(unihan, {}, with_defaults["default"])
    yu = yu_characters(unihan)
    word_tags = tags_of_words(words, tags, yu)
    generated = {
        "context": context_rows(tallies, defaults, extra, single_reading, word_tags,
                                hand["closed"], yu),
        "default": generated_defaults,
        "word": {},
    }

    def tables_of(rows):
        context = cm.context_table(rows)
        return cm.fixed_readings(unihan, context, rows["default"]), context, defaults, extra

    rows = merged(generated, hand)
    tables = tables_of(rows)
    check_yu(yu, word_tags, tables)
    check_single_characters(dictionary, tags, tables_of(with_defaults), tables)
    generated["word"] = whole_word_rows(sources, dictionary, tags, tables, set(rows["context"]))
    for word in hand["word"]:
        generated["word"].pop(word, None)
    generated["context"] = without_hand_rows(generated["context"], hand)
    return generated


def main():
    pinyin_pro, pinyin_module, word_list = map(Path, sys.argv[2:5])
    pro, frequencies = pinyin_pro_words(pinyin_pro)
    sources = Sources(pro, phrase_dictionary(pinyin_module), frequencies)
    generated = generated_rows(sources, cm.unihan_readings(), word_list)

    def in_code_order(table):
        return sorted(table.items(), key=lambda item: cm.gb(item[0]))

    lines = [
        f"# Generated by tools/tables/chinese_polyphones.py from {SOURCES},",
        "# with the tags and frequencies of jieba's word list. Do not edit: hand-written rows,",
        f"# which win over these, go in {cm.HAND_READINGS}.",
        "",
        *(context_line(c, t) for c, t in in_code_order(generated["context"])),
        "",
        *(f"default {c}: {name}" for c, name in in_code_order(generated["default"])),
        "",
        *(f"word {w}: {s}" for w, s in in_code_order(generated["word"])),
    ]
    OUTPUT.write_text("\n".join(lines) + "\n", "utf-8")
    print(f"{len(generated['context'])} characters with rows by tag "
          f"({sum(len(t) for t in generated['context'].values())} rows), "
          f"{len(generated['default'])} defaults, {len(generated['word'])} whole words")


if __name__ == "__main__":
    main()
