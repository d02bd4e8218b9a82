/*
 * Gives words their phonemes by trying one source after another: the word's own marking, an ending
 * after a leading apostrophe, the lexicons, and at last a search that cuts the word into pieces.
 * JudgePronounceability drives the cutting: it either settles the start of a piece or asks for a
 * shorter one. _SearchRemain and PronounceabilityWalk::Next both loop on its answers, keeping the
 * unread rest and the size of the piece under judgement. Sources append to the word's phonemes, so
 * once one has succeeded for a stretch, no other may run on it.
 */
#include "frontend/pipeline/pronouncer.h"

#include <algorithm>
#include <vector>

#include "frontend/data/language_data.h"
#include "utilities/ascii.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

// The scans start afresh after each character that is spelled or put off, so a longer text is
// searched in pieces. No word within the default sentence limits is longer.
constexpr size_t kLongestPiece = 1024;

// Never 0, even where nothing decodes, so that text cut by this size always gets shorter.
size_t FirstCharacterSize(std::string_view text) { return std::max(DecodeUtf8(text).size, 1u); }

// The length of the whole characters in the first `size` bytes, of which there is at least one.
size_t WholeCharacters(std::string_view text, size_t size) {
  if (size >= text.size()) return text.size();
  while (size > 0 && IsUtf8Continuation(text[size])) --size;
  // If the cut falls inside the first character, that character is kept whole: with a three-byte
  // character in front and a size of 2, the loop goes back to 0 and the answer is 3.
  return std::max(size, FirstCharacterSize(text));
}

// The start of `piece` that an accept of `accepted` bytes spells.
size_t PrefixToSpell(std::string_view piece, size_t accepted, ScanRules::Prefix prefix) {
  // The piece must not be empty, since the clamp below needs an upper bound of at least 1. Under
  // FirstOrAll, "BBC" with 3 bytes accepted is spelled whole, but with 2 accepted only the first
  // "B" is, and "BC" is judged afresh.
  const size_t first = std::min(FirstCharacterSize(piece), piece.size());
  switch (prefix) {
    case ScanRules::Prefix::Accepted:
      return std::clamp<size_t>(accepted, 1, piece.size());
    case ScanRules::Prefix::FirstCharacter:
      return std::min(accepted, first);
    case ScanRules::Prefix::FirstOrAll:
      break;
  }
  return accepted == piece.size() ? piece.size() : first;
}

// The start of `piece` that is judged again after an accept of `accepted` bytes at its end.
size_t ShorterPiece(std::string_view piece, size_t accepted, ScanRules::GiveBack giveBack) {
  switch (giveBack) {
    case ScanRules::GiveBack::Byte:
      // This can cut through a character of several bytes; only the Character way keeps to whole
      // ones.
      return piece.size() - 1;
    case ScanRules::GiveBack::Suffix:
      return piece.size() - accepted;
    case ScanRules::GiveBack::Character:
      break;
  }
  return WholeCharacters(piece, piece.size() - 1);
}

}  // namespace

// The automaton accepts the letters at either end that cannot be said.
Judgement JudgePronounceability(const CG2PPronounceability& automaton, std::string_view piece,
                                const ScanRules& rules) {
  const Judgement say{Judgement::Say, piece.size()};
  const auto stuck = [&](_eTypeResult result) {
    // Under lenient rules a missing move at either end means that the whole piece is said, without
    // a further scan.
    return rules.stuckFails ? Judgement{Judgement::Stuck, 0, result} : say;
  };
  const auto spell = [&](size_t accepted) {
    return Judgement{Judgement::Spell, PrefixToSpell(piece, accepted, rules.prefix)};
  };

  // The front is settled before the back is looked at, so letters are spelled off the start one
  // judgement at a time.
  const auto front = automaton.ScanForward(piece);
  if (!front) return stuck(kResultForwardScanStuck);
  if (*front > 0) return spell(*front);

  const auto back = automaton.ScanBackward(piece);
  if (!back) return stuck(kResultBackwardScanStuck);
  if (*back == 0 && !rules.saysNothing) {
    return rules.spellsLoneBytes && piece.size() == 1 ? spell(1) : say;
  }
  if (*back == piece.size()) return spell(piece.size());
  // A piece of one character cannot give one back.
  const size_t shorter = ShorterPiece(piece, *back, rules.giveBack);
  // An example under GiveBack::Character: if the back accepts one byte of a lone three-byte
  // character, the shorter piece is still 3 bytes long, so the character is spelled. Asking for a
  // piece of the same size again would never end.
  return shorter < piece.size() ? Judgement{Judgement::Shorten, shorter} : spell(piece.size());
}

std::optional<PronounceabilityWalk::Piece> PronounceabilityWalk::Next() {
  while (!rest_.empty()) {
    if (pieceSize_ == 0) pieceSize_ = rest_.size();
    const std::string_view piece = rest_.substr(0, pieceSize_);
    const auto [action, size, result] = JudgePronounceability(automaton_, piece, rules_);
    if (action == Judgement::Stuck) {
      result_ = result;
      // Dropping the rest makes each later call give nothing, while result() keeps the reason.
      rest_ = {};
      break;
    }
    if (action == Judgement::Shorten) {
      pieceSize_ = size;
      continue;
    }
    rest_.remove_prefix(size);
    // What remains of a shortened piece is judged before the tail that was given back. If "twoBC"
    // was shortened to "two" and that is said, the size becomes 0 and the next piece is all of the
    // rest, "BC".
    pieceSize_ = piece.size() - size;
    return Piece{piece.substr(0, size), action == Judgement::Spell};
  }
  return std::nullopt;
}

_eTypeResult Pronouncer::Pronounce(CWord& word) const {
  if (AsMarked(word)) return kResultOk;
  const _eTypeResult ending =
      word.text().starts_with('\'') ? ReadEnding(word, word.text()) : kResultNotHandled;
  if (ending == kResultOk || LookUpEverywhere(word)) return kResultOk;
  // A hook's answer other than kResultOk and kResultNotHandled still lets the lexicons try, but
  // rules out the remainder search: the word then stays without phonemes and the sentence goes on.
  return ending == kResultNotHandled ? _SearchRemain(word) : kResultOk;
}

_eTypeResult PronounceWords(const Pronouncer& pronouncer, CUtterance& utterance) {
  for (CWord& word : utterance.words()) {
    if (const _eTypeResult result = pronouncer.Pronounce(word)) return result;
  }
  return kResultOk;
}

void Pronouncer::SetPhonemesToWord(CWord& word, std::string_view names) const {
  for (const std::string_view name : SplitWords(names, " ")) {
    // An unknown name becomes 0, which both branches below pass over.
    const PhonemeId id = data_.phonemeSet().IdOf(name).value_or(0);
    if (id == kSyllableBoundaryId) {
      utterance_.MarkSyllableBoundary(word);
    } else if (id != 0) {
      utterance_.AddPhone(word, id);
    }
  }
}

_eTypeResult Pronouncer::UpdatePhonemesToWord(CWord& word, std::string_view names) const {
  // The count is worked out from the bytes, one for a name and one for its blank: "a b " has 4
  // bytes and so fits a word of 2 phonemes.
  if (names.size() / 2 != word.phonemes().size()) return kResultPhonemeCountMismatch;
  CPhoneme* phoneme = word.phonemes().first();
  for (const std::string_view name : SplitWords(names, " ")) {
    const PhonemeId id = data_.phonemeSet().IdOf(name).value_or(0);
    // An unknown name does not use up a phoneme: the next known name takes its place, and phonemes
    // left over at the end keep their ids.
    if (id == 0 || !phoneme) continue;
    phoneme->id = id;
    phoneme = phoneme->nextInWord();
  }
  return kResultOk;
}

bool Pronouncer::AsMarked(CWord& word) const {
  if (word.kind == G2PKind::Spelled) return Spell(word, word.text());
  if (word.kind != G2PKind::Given) return false;
  SetPhonemesToWord(word, word.pronunciation.empty() ? word.text() : word.pronunciation);
  // Without an SSML phoneme element the word counts as read even if no name was known, and no
  // other source is tried.
  return !word.ssmlPhonemes || !word.phonemes().empty();
}

bool Pronouncer::Spell(CWord& word, std::string_view text) const {
  if (!data_.characterReading().loaded()) return false;
  utterance_.SetPhonemesToWord(word, SpellingOf(data_, text));
  return true;
}

bool Pronouncer::LookUp(CWord& word, const IG2PLexicon* lexicon, std::string_view text) const {
  const auto ids = lexicon ? lexicon->Lookup(text, word.lookupTag) : std::nullopt;
  if (ids) utterance_.SetPhonemesToWord(word, *ids);
  return ids.has_value();
}

bool Pronouncer::LookUpOrigin(CWord& word) const {
  if (word.originText().empty()) return false;
  for (const IG2PLexicon* lexicon : data_.g2pInfo().list1) {
    if (LookUp(word, lexicon, word.originText())) return true;
  }
  return false;
}

bool Pronouncer::LookUpEverywhere(CWord& word) const {
  // The original spelling goes before the normalized text, so an entry in the first list overrides
  // the other lexicons.
  if (LookUpOrigin(word)) return true;
  for (const IG2PLexicon* lexicon : data_.g2pInfo().list2) {
    if (LookUp(word, lexicon, word.text())) return true;
  }
  return rules_.asksThirdLexiconForWholeWord && LookUp(word, data_.g2pInfo().lexicon3, word.text());
}

bool Pronouncer::Predict(CWord& word, const CCART& model, std::string_view text, int mode) const {
  std::string names = model.Process(text, language_, mode);
  // Leaves the word untouched and not marked as predicted, so the caller can try something else.
  if (names.empty()) return false;
  if (rules_.promotesSecondaryStress) PromoteSecondaryStress(names);
  SetPhonemesToWord(word, names);
  word.predicted = true;
  return true;
}

_eTypeResult Pronouncer::_SearchRemain(CWord& word) const {
  // Both tables are needed to cut a word. Without either one, each piece of up to kLongestPiece
  // bytes goes whole to the third lexicon and then to the model.
  const bool canSpell = data_.characterReading().loaded() && data_.pronounceability().loaded();
  std::string_view rest = word.text();
  size_t pieceSize = 0;
  while (!rest.empty()) {
    if (pieceSize == 0) pieceSize = WholeCharacters(rest, kLongestPiece);
    const std::string_view piece = rest.substr(0, pieceSize);
    const auto [action, size, result] =
        canSpell ? JudgePronounceability(data_.pronounceability(), piece, rules_.scan)
                 : Judgement{Judgement::Say, piece.size()};
    if (action == Judgement::Stuck) return result;
    // A request for a shorter piece sets the hint too, so it can be set on a word of which no
    // letter is spelled in the end.
    if (action != Judgement::Say) word.syllableHint = SyllableHint::Spelled;
    if (action == Judgement::Shorten) {
      pieceSize = size;
      continue;
    }
    if (action == Judgement::Spell) {
      // The language's answer for an ending ends the word, not the sentence.
      if (SpellPiece(word, piece.substr(0, size)) != kResultOk) return kResultOk;
    } else if (!LookUp(word, data_.g2pInfo().lexicon3, piece) &&
               !Predict(word, data_.cart(0), piece) && rules_.spellsLoneLetters &&
               data_.cart(0).IsValid() && word.characters().size() == 1) {
      // Reached when both the lexicon and a valid model had nothing for a word of one character.
      Spell(word, word.text());
    }
    rest.remove_prefix(size);
    pieceSize -= size;
  }
  return kResultOk;
}

_eTypeResult Pronouncer::ReadEnding(CWord& word, std::string_view ending) const {
  std::string names;
  const _eTypeResult result =
      hooks_ ? hooks_->G2P_ProcessApostrophe(ending, names) : kResultNotHandled;
  if (result == kResultOk) SetPhonemesToWord(word, names);
  return result;
}

// In "x's" only the letter is spelled; the ending is the language's business.
_eTypeResult Pronouncer::SpellPiece(CWord& word, std::string_view piece) const {
  // Needs at least one byte after the apostrophe: "x's" is split into "x" and "'s", while "x'" is
  // spelled whole.
  const bool hasEnding = rules_.readsSpelledEndings && piece.size() > 2 && piece[1] == '\'';
  Spell(word, hasEnding ? piece.substr(0, 1) : piece);
  const _eTypeResult result = hasEnding ? ReadEnding(word, piece.substr(1)) : kResultOk;
  // An ending that the language does not handle is dropped, and the reading goes on behind it. Any
  // other failure reaches _SearchRemain, which stops reading the word.
  return result == kResultNotHandled ? kResultOk : result;
}

std::vector<PhonemeId> SpellingOf(const CLanguageData& data, std::string_view text) {
  std::vector<PhonemeId> ids;
  const CG2PCharReading& table = data.characterReading();
  while (const Utf8Char character = DecodeUtf8(text)) {
    for (const PhonemeId id : table.Lookup(text.substr(0, character.size))) ids.push_back(id);
    text.remove_prefix(character.size);
  }
  return ids;
}

void PromoteSecondaryStress(std::string& names) {
  const size_t secondary = names.rfind('2');
  // Only the last mark changes: "a2b2" becomes "a2b1", while "a1b2" stays as it is.
  if (secondary != std::string::npos && !Contains(names, '1')) names[secondary] = '1';
}

}  // namespace zuv
