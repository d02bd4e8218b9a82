"""How the Mandarin module's readings fare on dictionary words that its sources do not hold.

Almost every common word of the module's dictionary is in the sources of chinese_polyphones.py, so
the test fixture's words tell how well the tables keep what the sources say, not how they read a
word that they have never seen. This check holds words out: it draws dictionary words with a
polyphonic character and one reading in CC-CEDICT, at random across frequency and apart from the
fixture's words, makes the reading tables again from sources that lack them, and reads each as the
module reads a dictionary word (its whole-word row, else the fixed, tag and default readings of
its characters). The words are compared with CC-CEDICT as the module's test compares them.

Run as: chinese_held_out.py UNICODE_FOLDER CEDICT_MODULE PINYIN_PRO_JSON PINYIN_MODULE WORD_LIST
with the files of chinese_check_words.py. It prints the figures and every word read wrong. As a
check of its reading, it first reads the fixture's words of the sources with the committed tables;
those figures must be the ones that the module's test measures.
"""

import random
import sys
from collections import Counter
from pathlib import Path

import chinese_check_words as cw
import chinese_module as cm
import chinese_polyphones as cp

HELD_OUT = 400
SEED = 2029  # not the fixture's, so that the draw is a fresh one
# The tone of 一 and 不 follows the next syllable, which the module changes and the dictionary
# does not.
TONE_FOLLOWS = "一不"


def heard(name):
    """One spelling of each sound: the apical vowel and the ü after j, q and x are written two
    ways. Yu stays "vv": written "iu" it reads as you."""
    base, tone = name[:-1], name[-1]
    initial, final = (base[0], base[1:]) if len(base) == 3 else ("", base)
    if final in ("iz", "ih"):
        final = "ii"
    if initial in ("j", "q", "x"):
        final = cp.U_FOR_V.get(final, final)
    return initial + final, tone


def reads_right(word, read, expected, neutral_tones):
    """Every syllable sounds as expected; with `neutral_tones` false, a neutral tone on either side
    matches any tone."""
    if len(read) != len(expected) or not all(read):
        return False
    for character, got, want in zip(word, read, expected):
        (got_sound, got_tone), (want_sound, want_tone) = heard(got), heard(want)
        tones_count = character not in TONE_FOLLOWS and (
            neutral_tones or "5" not in (got_tone, want_tone))
        if got_sound != want_sound or (tones_count and got_tone != want_tone):
            return False
    return True


class Reader:
    """The module's reading of dictionary words, from a set of reading rows, of which `hand` are
    the hand-written ones."""

    def __init__(self, unihan, rows, hand, dictionary, character_tags):
        self.dictionary, self.character_tags, self.hand = dictionary, character_tags, hand
        self.words, self.tables = cm.reading_tables(unihan, rows, dictionary, character_tags)

    def tag(self, word):
        return cm.word_tag(word, self.dictionary[word], self.character_tags)

    def read(self, word):
        return cm.word_reading(word, self.tag(word), self.words, self.tables)

    def source(self, word, character):
        """The table that reads the character in the word."""
        fixed, context, _, _ = self.tables
        code = cm.gb_code(character)
        if word in self.words:
            return "whole-word row"
        if code in fixed:
            return "fixed reading"
        if (code, cm.row_key(self.tag(word))) not in context:
            return "default"
        hand_written = self.tag(word) in self.hand["context"].get(character, {})
        return "hand-written row by tag" if hand_written else "generated row by tag"


def figures(title, words, reader, entries):
    """Prints how many words read right, each word read wrong with the tables that misread it,
    and how many syllables each table misread."""
    right = neutral = 0
    wrong = []
    misread_by = Counter()
    for word in words:
        read, expected = reader.read(word), cw.expected_names(entries, word)
        neutral += reads_right(word, read, expected, neutral_tones=False)
        if reads_right(word, read, expected, neutral_tones=True):
            right += 1
            continue
        misread = [f"{c} {reader.source(word, c)}" for c, got, want in zip(word, read, expected)
                   if not reads_right(c, [got], [want], neutral_tones=True)]
        misread_by.update(m.partition(" ")[2] for m in misread)
        wrong.append(f"  {word} {' '.join(read)} ({' '.join(expected)}): {', '.join(misread)}")
    print(f"{title}: {right} of {len(words)} right, {neutral} without neutral tones")
    print("\n".join(wrong))
    print("  Syllables misread: " + ", ".join(f"{n} by {s}" for s, n in misread_by.most_common()))


def without(table, words):
    return {word: readings for word, readings in table.items() if word not in words}


def main():
    cedict_module, pinyin_pro, pinyin_module, word_list = map(Path, sys.argv[2:6])
    entries = cw.cedict(cedict_module)
    (pro, frequencies), phrases = cp.pinyin_pro_words(pinyin_pro), cp.phrase_dictionary(pinyin_module)
    groups, frequency = cw.check_words(entries, cp.Sources(pro, phrases, frequencies), word_list)
    fixture = cw.drawn(groups, frequency)["kFromSources"]
    others = sorted(set(groups["kFromSources"]) - set(fixture))
    held_out = cw.across_frequency(others, frequency, HELD_OUT, random.Random(SEED))

    unihan = cm.unihan_readings()
    dictionary = cm.dictionary_words(word_list)
    character_tags = cm.character_tags()
    hand = cm.reading_rows((cm.HAND_READINGS,))
    committed = Reader(unihan, cm.reading_rows(), hand, dictionary, character_tags)
    figures("Fixture words, committed tables", fixture, committed, entries)

    lacking = cp.Sources(without(pro, set(held_out)), without(phrases, set(held_out)), frequencies)
    generated = cp.generated_rows(lacking, unihan, word_list)
    reader = Reader(unihan, cp.merged(generated, hand), hand, dictionary, character_tags)
    figures("Held-out words, tables made without them", held_out, reader, entries)


if __name__ == "__main__":
    main()
