// Number words change their last consonant with what follows: "cinq cents" loses its k, "six
// livres" its s, "neuf ans" ends in v, and "vingt" keeps its t only in "vingt-deux" and before a
// vowel.
#include <algorithm>

#include "languages/french/post_lexical.h"
#include "languages/french/text.h"
#include "utilities/ascii.h"

namespace zuv::french {
namespace {

enum class NumberWord { None, Cinq, Six, Huit, Neuf, Dix, Vingt };

bool EndsAsWord(const WordRecord& record, std::string_view word) {
  // True for the last part of a compound number, such as "vingt-six" with "six": nine letters less
  // three less one gives index 5, the hyphen. The size test keeps that index from going below
  // zero.
  if (!record.number) return false;
  const std::string_view text = record.text;
  return text.size() > word.size() && text.ends_with(word) &&
         (text[text.size() - word.size() - 1] == '-' || text[text.size() - word.size() - 1] == ' ');
}

NumberWord ClassOf(const WordRecord& record) {
  // "cinq" and "vingt" count only as whole words, so "vingt-cinq" has no class and keeps its
  // phonemes as they are.
  const std::string_view text = record.text;
  if (text == "5" || text == "cinq") return NumberWord::Cinq;
  if (text == "6" || text == "six" || EndsAsWord(record, "six")) return NumberWord::Six;
  if (text == "8" || text == "huit" || EndsAsWord(record, "huit")) return NumberWord::Huit;
  if (text == "9" || text == "neuf" || EndsAsWord(record, "neuf")) return NumberWord::Neuf;
  if (text == "10" || text == "dix" || EndsAsWord(record, "dix")) return NumberWord::Dix;
  if (text == "20" || text == "vingt") return NumberWord::Vingt;
  return NumberWord::None;
}

bool IsOneOf(const WordRecord* record, std::initializer_list<std::string_view> texts) {
  return record && std::ranges::find(texts, record->text) != texts.end();
}

bool IsNounOrAdjective(const WordRecord* record) {
  return record && (record->tagClass() == 'N' || record->tagClass() == 'A');
}

}  // namespace

void PostLexical::ProcessNumbers() {
  // Each case brings the end of the word to the right consonant with keep and drop, whatever the
  // word ended in before. Words without phonemes or without a class are passed over.
  if (records_.size() < 2) return;
  const auto k = Id("k"), s = Id("s"), t = Id("t"), f = Id("f"), v = Id("v"), z = Id("z");
  const auto en = Id("en");
  for (WordRecord& record : records_) {
    if (!record.HasPhonemes()) continue;
    const NumberWord number = ClassOf(record);
    if (number == NumberWord::None) continue;
    CWord& word = *record.word;
    const WordRecord* next = record.next;
    const bool pause = IsPauseAfter(word) || record.followingToken != 0;
    // A mute h counts as a vowel and an aspirated one does not.
    const bool vowelInitial = next && IsFirstLetterVowelOrH(next->text) && !IsAspiratedH(next);
    // Adds the consonant only if the word does not end in it yet. The last phoneme is read afresh
    // on each call, since a drop just before may have removed the old one.
    const auto keep = [&](std::optional<PhonemeId> id) {
      CPhoneme* last = word.phonemes().last();
      if (id && last && last->id != *id) AddAfter(*last, id);
    };
    // Removes the consonant only if it is the last phoneme, so drop(f) followed by keep(v) turns a
    // final f into v and leaves a final v alone.
    const auto drop = [&](std::optional<PhonemeId> id) {
      CPhoneme* last = word.phonemes().last();
      if (id && last && last->id == *id) utterance_.DeletePhoneme(*last);
    };
    // "six" and "huit" behave alike with their own consonant.
    const auto sixOrHuit = [&](std::optional<PhonemeId> consonant) {
      // Said alone or before these numbers the consonant is heard. Before a noun or adjective it
      // depends on the next sound: "six amis" keeps it, "six livres" loses it.
      if (pause || !next || IsOneOf(next, {"0", "zero", "1", "un", "8", "huit"})) {
        keep(consonant);
      } else if (IsNounOrAdjective(next)) {
        vowelInitial ? keep(consonant) : drop(consonant);
      } else if (IsOneOf(next, {"cent", "cents", "mille", "milles"})) {
        drop(consonant);
      } else {
        keep(consonant);
      }
    };
    switch (number) {
      case NumberWord::Cinq:
        if (!pause && IsOneOf(next, {"cent", "cents"})) {
          drop(k);
        } else {
          keep(k);
        }
        break;
      case NumberWord::Six:
        sixOrHuit(s);
        break;
      case NumberWord::Huit:
        sixOrHuit(t);
        break;
      case NumberWord::Neuf:
        if (pause) {
          // The v goes first, or the f would be added after it.
          drop(v);
          keep(f);
        } else if (IsOneOf(next, {"ans", "heures", "hommes"})) {
          drop(f);
          keep(v);
        } else {
          keep(f);
        }
        break;
      case NumberWord::Dix:
        if (pause || !next) {
          keep(s);
        } else if (IsOneOf(next, {"huit", "neuf"})) {
          // In "dix-huit" and "dix-neuf" the s is exchanged for z, so the order of the two calls
          // matters.
          drop(s);
          keep(z);
        } else if (IsOneOf(next, {"mille", "milles"})) {
          drop(s);
        } else if (!IsNounOrAdjective(next) || vowelInitial) {
          keep(s);
        } else {
          drop(s);
        }
        break;
      case NumberWord::Vingt:
        // These words are tested before the number words below, so that "vingt mille" loses its t.
        if (pause || !next ||
            IsOneOf(next, {"mille", "milles", "million", "millions", "milliard", "milliards"})) {
          drop(t);
        } else if (IsNumberWord(next->text) ||
                   (next->text == "et" && IsOneOf(next->next, {"un"}))) {
          keep(t);
          // "vingt-deux": the vowel before the t is not the word's stressed end any more.
          CPhoneme* last = word.phonemes().last();
          // Once keep(t) has run, the last phoneme is the t and the one before it is the vowel.
          // Only the vowel "en" is changed, by writing its id without the stress mark.
          CPhoneme* vowel = last ? last->prevInWord() : nullptr;
          if (vowel && en && (vowel->id & ~kStressMark) == *en) vowel->id = *en;
        } else if (IsNounOrAdjective(next) && IsFirstLetterVowel(next->text)) {
          keep(t);
        } else {
          drop(t);
        }
        break;
      case NumberWord::None:
        break;
    }
  }
}

}  // namespace zuv::french
