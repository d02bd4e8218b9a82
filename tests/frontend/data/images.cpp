/*
 * Turns hand-written notation into bytes, supplies source texts for a small sample language, and
 * asks a loaded language one fixed round of questions. The answers are joined by bars into one
 * string, so a test can compare a whole language at once. Sources and questions belong together: a
 * changed source, or a question added or moved, changes the string that the tests expect.
 */
#include "frontend/data/images.h"

#include "frontend/utterance/utterance.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::test {

Bytes Image(std::string_view notation) {
  Bytes image;
  for (std::string_view item : SplitWords(notation)) {
    if (item.starts_with('\'')) {
      // Only the quotes are cut off, and the rest goes in byte for byte. The notation is split
      // first, so a quoted text cannot hold a blank.
      image.insert(image.end(), item.begin() + 1, item.end() - 1);
      continue;
    }
    // Digits are taken in pairs: "0180" gives 0x01, then 0x80. Their number must be even, since
    // substr(2) throws on a single digit left over.
    for (; !item.empty(); item = item.substr(2)) {
      image.push_back(ParseInteger(item.substr(0, 2), 16).value());
    }
  }
  return image;
}

voicekit::LanguageSources SampleSources() {
  return {
      {"phones.txt", "0x8001 a\n0x4002 b"},
      {"tags.txt", "16 N V"},
      {"xsampa.txt", "A a"},
      {"rewriter.txt", "start @1 \"a\" -> \"last\"\nstart any -> copy"},
      {"pronounceability.txt", "forward \"b\" -> => accept\nbackward any -> => reject"},
      {"list.1.txt", "km kilometer"},
      {"word_tags.txt", "N\nV go"},
      {"spelling.txt", "b b a"},
      {"lexicon.txt", "ab a b\nab/V b"},
      {"letters.txt", "a a\nb b a"},
      {"letter_rules.1.txt", "a +1=b out-1=~ -> b\na|b -> a"},
      {"syllable_rules.9.txt", "V -> 1\nC -> 0"},
      {"phrase_crf.txt", "fb 1 9 1  1 9 1\nprevious 1 1 1 0  1 1 1 0"},
      {"tree.2.txt", "0=x 1=2..4 -> \"leaf\"\n2=7 -> 1.0"},
      {"character_tree.3.txt", "0=é 1=U+20 -> \"1/e\""},
  };
}

std::string AskEverything(const CLanguageData& data) {
  std::vector<std::string> answers;
  const auto note = [&](std::string_view answer) { answers.emplace_back(answer); };
  // Adds one answer per sound, so an empty list adds no field and the later answers move up.
  const auto noteSounds = [&](const auto& ids) {
    for (const PhonemeId id : ids) note(data.labelSet().NameOf(id).value_or("?"));
  };

  note(data.phonemeSet().NameOf(data.phonemeSet().IdOf("b").value_or(0)).value_or("?"));
  note(data.posTagSet().NameOf(data.posDictionary(0).TagOf("Go")).value_or("?"));
  noteSounds(data.xsampaSet().GetPhonemes("A"));
  noteSounds(data.characterReading().Lookup("b"));
  if (const IG2PLexicon* lexicon = data.g2pInfo().lexicon3) {
    noteSounds(
        lexicon->Lookup("AB", data.posTagSet().IdOf("V").value_or(0)).value_or(Pronunciation()));
  }
  note(data.wordLexicon().Lookup(1, "km").value_or("?"));

  uint16_t state = 0;
  data.sentenceRewriter().Rewrite("aba", state, answers.emplace_back());
  note(std::to_string(data.pronounceability().ScanForward("ba").value_or(9)));
  note(std::to_string(data.pronounceability().ScanBackward("ba").value_or(9)));
  // Slot 0 answers from letters.txt, where b has two sounds, with "a b a"; slot 1 answers from
  // letter_rules.1.txt with "b a".
  for (const size_t slot : {0, 1}) note(data.cart(slot).Process("ab", kLanguageEnUs, 1));
  note(data.cart(9).syllabifier().Syllabify("C V"));

  std::string_view leaf;
  data.decisionTree(2).Do(std::array<TreeFeature, 2>{"x", 3}, leaf);
  note(leaf);
  note(data.characterTrees()[3].Do(U"é ").value_or("?"));

  CUtterance utterance;
  // The reference is read after the second AddWord, so adding a word must not move the earlier
  // ones.
  const CWord& first = utterance.AddWord("ab");
  utterance.AddWord("a");
  data.phraseBreakCrf().Evaluate(kLanguageKoKr, utterance);
  note(std::to_string(static_cast<int>(first.breakAfter)));
  return Join(answers, "|");
}

}  // namespace zuv::test
