/*
 * Gives the words of an utterance their phonemes and, in a separate call, their stress. Words are
 * read from first to last: a spelled or given word directly, another as a whole from the lexicons,
 * and failing that piece by piece through lexicons, letter names and the rule model. Readings from
 * the main lexicon and the model have their ending corrected, which can depend on the phonemes of
 * the word before, so the reading order matters. Stress needs syllables and accentual phrases to
 * be in place already.
 */
#include "languages/french/pronunciation.h"

#include <algorithm>
#include <utility>

#include "frontend/data/lexicons.h"
#include "frontend/pipeline/pronouncer.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv::french {
namespace {

constexpr uint8_t kStressedTagClass = 2;
constexpr uint8_t kTagClassMask = 0x0F;

bool IsFullVowel(PhonemeId id, const FrenchReading& reading) {
  // The schwa has to be stored with the mask's bits clear. With schwa 0x20 and mask 0x1000, the id
  // 0x1020 becomes 0x20 and still counts as a schwa.
  return reading.classes.bVowel(id) && (id & ~reading.schwaMask) != reading.schwa;
}

std::string LookupText(std::string_view text, bool keepsHyphens) {
  if (keepsHyphens) return std::string(text);
  std::string plain;
  for (const char c : text) {
    if (c != '-') plain += c;
  }
  return plain;
}

std::optional<Pronunciation> Look(const IG2PLexicon* lexicon, std::string_view text, uint8_t tag) {
  return lexicon ? lexicon->Lookup(text, tag) : std::nullopt;
}

class WordReader {
 public:
  WordReader(CUtterance& utterance, const CLanguageData& data, const FrenchReading& reading)
      : utterance_(utterance), data_(data), reading_(reading) {}

  // False where the automaton has no move for a byte of the word.
  bool Read(CWord& word) const {
    const std::string text = LookupText(word.text(), reading_.keepsHyphens);
    // Without a loaded character reading, a spelled word is treated as an ordinary one. A given
    // word with no pronunciation has its text taken as phoneme names.
    if (word.kind == G2PKind::Spelled && data_.characterReading().loaded()) {
      Attach(word, SpellingOf(data_, text));
    } else if (word.kind == G2PKind::Given) {
      Attach(word, IdsOf(!word.pronunciation.empty() ? word.pronunciation : text));
    } else if (!ReadWhole(word, text)) {
      return ReadInPieces(word, text);
    }
    return true;
  }

 private:
  void Attach(CWord& word, const std::vector<PhonemeId>& ids) const {
    utterance_.SetPhonemesToWord(word, ids);
  }

  // Unknown names are left out.
  Pronunciation IdsOf(std::string_view names) const {
    Pronunciation ids;
    for (const std::string_view name : SplitWords(names, " ")) {
      if (const auto id = data_.phonemeSet().IdOf(name); id && *id != 0) ids.push_back(*id);
    }
    return ids;
  }

  void AttachFixed(CWord& word, std::string_view text, Pronunciation ids) const {
    // The ending is corrected first, so the finisher works on the shortened ids and has the last
    // say on them.
    FixFinalId(word, text, ids, reading_);
    if (reading_.finisher) reading_.finisher->Finish(word, ids);
    Attach(word, ids);
  }

  bool ReadWhole(CWord& word, std::string_view text) const {
    const IG2PLexicon* main = data_.g2pInfo().list2.front();
    if (reading_.finisher) {
      auto ids = Look(main, word.text(), word.lookupTag);
      if (ids) AttachFixed(word, text, std::move(*ids));
      // Moving out of *ids leaves the optional engaged, so has_value still tells whether the
      // lookup succeeded.
      return ids.has_value();
    }
    if (!word.originText().empty()) {
      // The first lexicon here that knows the original text wins, and its reading is attached as
      // it stands, without FixFinalId.
      for (const IG2PLexicon* lexicon : data_.g2pInfo().list1) {
        if (auto ids = Look(lexicon, word.originText(), word.lookupTag)) {
          Attach(word, *ids);
          return true;
        }
      }
    }
    auto ids = Look(main, text, word.posTag);
    if (!ids) ids = Look(main, word.text(), word.lookupTag);
    if (ids) AttachFixed(word, text, std::move(*ids));
    return ids.has_value();
  }

  // A piece is cut after its first apostrophe unless hyphens are kept: "l'" and then "homme".
  // The main lexicon is asked for it with the apostrophe, and the rest without. A piece that the
  // main lexicon knows is done: judging it again would spell the "l" of "l'" after its reading.
  // Where the automaton has no move the word keeps the pieces before, and the reading fails.
  bool ReadInPieces(CWord& word, std::string_view text) const {
    const bool scannable = data_.pronounceability().loaded() && data_.characterReading().loaded();
    const bool splits = !reading_.keepsHyphens;
    std::string rest(text), piece;
    while (!piece.empty() || !rest.empty()) {
      if (piece.empty()) piece = std::exchange(rest, {});
      if (const size_t apostrophe = splits ? piece.find('\'') : std::string::npos;
          apostrophe != std::string::npos) {
        // The tail goes in front of what rest already holds, which keeps the order of the word:
        // "l'homme" becomes the piece "l'" and the rest "homme".
        rest.insert(0, piece, apostrophe + 1);
        piece.resize(apostrophe + 1);
      }
      if (auto ids = Look(data_.g2pInfo().list2.front(), piece, word.posTag)) {
        AttachFixed(word, text, std::move(*ids));
        piece.clear();
        continue;
      }
      // The apostrophe served the lookup above; the judging and the rules below get "l" instead of
      // "l'".
      if (splits) piece.resize(std::min(piece.size(), piece.find('\'')));
      if (scannable) {
        const Judgement judgement =
            JudgePronounceability(data_.pronounceability(), piece, kStrictScan);
        if (judgement.action == Judgement::Stuck) return false;
        if (judgement.action == Judgement::Shorten) {
          // The cut tail waits in rest while the shorter piece goes round again, so the main
          // lexicon is asked for it before it is judged anew.
          rest.insert(0, piece, judgement.size);
          piece.resize(judgement.size);
          continue;
        }
        if (judgement.action == Judgement::Spell) {
          Attach(word, SpellingOf(data_, std::string_view(piece).substr(0, judgement.size)));
          piece.erase(0, judgement.size);
          continue;
        }
      }
      SayPiece(word, text, piece);
      piece.clear();
    }
    return true;
  }

  void SayPiece(CWord& word, std::string_view text, std::string_view piece) const {
    if (auto ids = Look(data_.g2pInfo().lexicon3, piece, word.posTag)) {
      AttachFixed(word, text, std::move(*ids));
      return;
    }
    const CCART& model = data_.cart(0);
    if (!model.IsValid()) return;
    const std::string names = model.Process(piece, kLanguageFrFr, 1);
    if (names.empty()) {
      // A lone letter that the rules cannot say is read by its name.
      if (!reading_.finisher && word.characters().size() == 1 &&
          data_.characterReading().loaded()) {
        Attach(word, SpellingOf(data_, text));
      }
      return;
    }
    AttachFixed(word, piece, IdsOf(names));
    // One piece read by the model is enough to mark the whole word.
    word.predicted = true;
  }

  CUtterance& utterance_;
  const CLanguageData& data_;
  const FrenchReading& reading_;
};

}  // namespace

void PronounceFrenchWords(CUtterance& utterance, const CLanguageData& data,
                          const FrenchReading& reading) {
  const WordReader reader(utterance, data, reading);
  for (CWord& word : utterance.words()) {
    // A word that fails ends the pass, and the words after it are not read.
    if (!reader.Read(word)) return;
  }
}

void FixFinalId(const CWord& word, std::string_view text, std::vector<PhonemeId>& ids,
                const FrenchReading& reading) {
  if (ids.empty()) return;
  if (text == "six" || text == "huit" || text == "dix") {
    // "dix livres" drops the final s, while "dix" as the last word or before a short or long break
    // keeps it.
    if (word.next() && word.breakAfter != Break::Short && word.breakAfter != Break::Long) {
      ids.pop_back();
    }
    return;
  }
  if (text != "ce" && text != "je") return;
  const CWord* previous = word.prev();
  const CPhoneme* last = previous ? previous->phonemes().last() : nullptr;
  // In "est-ce" the word before is "est-" and ends in a full vowel, so "ce" loses its last
  // phoneme, the schwa, and is said as a lone s. After a consonant the schwa stays.
  if (previous && previous->text().ends_with('-') && last && IsFullVowel(last->id, reading)) {
    ids.pop_back();
  }
}

void SetFrenchStress(CUtterance& utterance, const FrenchReading& reading) {
  for (const CAP& phrase : utterance.accentualPhrases()) {
    for (const CWord& word : phrase.words()) {
      // A one-syllable word inside a phrase is skipped unless its tag class is 2; longer words and
      // the last word of the phrase are stressed.
      const bool stressed = (word.posTag & kTagClassMask) == kStressedTagClass ||
                            word.syllables().size() != 1 || !word.nextSibling();
      if (!stressed) continue;
      // Going back from the end passes over syllables without a full vowel: if "table" is said
      // with its schwa, the stress falls on "ta". A word with no full vowel gets none.
      for (CSyllable* syllable = word.syllables().last(); syllable;
           syllable = syllable->prevSibling()) {
        const auto& phonemes = syllable->phonemes();
        if (std::ranges::any_of(phonemes, [&](const CPhoneme& phoneme) {
              return IsFullVowel(phoneme.id, reading);
            })) {
          syllable->stress = kPrimaryStress;
          break;
        }
      }
    }
  }
}

}  // namespace zuv::french
