// The rule road of the pronunciation: a scanner walks the letter codes syllable by syllable and
// hands each context to its pass, which looks it up in the rule sets from the longest context that
// has a rule down to the letters themselves.
#include <array>
#include <optional>

#include "languages/korean/jaso.h"

namespace zuv::korean {
namespace {

// The vowel ㅢ, before which a pair of consonants keeps to its longer rules.
constexpr char16_t kVowelUi = u't';
constexpr size_t kShortestException = 3;

// One rule set asked about the codes of a window.
struct Context {
  std::string_view set;
  size_t first;  // in the window
  size_t length;
  std::optional<_eTypeResult> missing;  // nothing: a missing set is like a missing rule
};

struct Found {
  bool setMissing = false;
  std::optional<CG2PRules::Rule> rule;
};

std::u16string CodesOf(const CG2PRules::Rule& rule) {
  std::u16string codes;
  for (const uint16_t code : rule.output) codes += static_cast<char16_t>(code);
  return codes;
}

class RuleReader {
 public:
  RuleReader(const CG2PRules& rules, const JasoString& jaso, std::u16string& out)
      : rules_(rules), jaso_(jaso), out_(out) {}

  _eTypeResult FindExceptions(const CUtterance& utterance);
  _eTypeResult Scan();

 private:
  enum class State {
    Seek,
    Onset,
    Nucleus,
    Coda,
    CodaOnset,
    CodaPause,
    AfterWordJoin,
    Open,
    OpenOnset,
    OpenPause,
    PauseOnset
  };

  char16_t Code(size_t p) const {
    if (p >= jaso_.codes.size()) return 0;
    return exceptions_[p] ? exceptions_[p] : jaso_.codes[p];
  }
  uint8_t TagAt(size_t p) const {
    return p < jaso_.tags.size() ? static_cast<uint8_t>(jaso_.tags[p]) : 0;
  }
  bool Fixed(size_t p) const { return p < exceptions_.size() && exceptions_[p] != 0; }
  void Emit(std::u16string_view codes) { out_ += codes; }
  void Emit(std::initializer_list<char16_t> codes) { out_.append(codes); }
  void EmitAt(size_t p) { out_ += Code(p); }

  Found Look(std::string_view set, size_t first, size_t length) const;
  _eTypeResult Step(State& state, size_t p);
  _eTypeResult LastFinal(size_t p);
  _eTypeResult FirstSyllable(size_t p);
  _eTypeResult WordJoin(size_t w);
  _eTypeResult OpenSyllable(size_t w);
  _eTypeResult ClosedSyllable(size_t w);
  _eTypeResult Chain(size_t w, std::span<const Context> contexts, std::u16string fallback,
                     bool lastNeedsFinal);

  const CG2PRules& rules_;
  const JasoString& jaso_;
  std::u16string& out_;
  std::u16string exceptions_ = std::u16string(jaso_.codes.size(), 0);
};

Found RuleReader::Look(std::string_view set, size_t first, size_t length) const {
  const std::optional<CG2PRules::Set> rules = rules_.FindSet(set);
  if (!rules) return {.setMissing = true, .rule = std::nullopt};
  std::array<uint16_t, 8> key{};
  std::array<uint8_t, 8> tags{};
  for (size_t i = 0; i < length; ++i) {
    key[i] = Code(first + i);
    tags[i] = TagAt(first + i);
  }
  return {.rule = rules->Find(std::span(key).first(length), std::span(tags).first(length))};
}

// Word beginnings that the table spells out whole, longest first: 맛있다 is read [마싣따].
_eTypeResult RuleReader::FindExceptions(const CUtterance& utterance) {
  size_t start = 0;
  for (const CWord& word : utterance.words()) {
    const size_t count = word.jasoCount;
    if (count == 0) continue;
    if (!Fixed(start) && count >= kShortestException) {
      const std::optional<CG2PRules::Set> rules = rules_.FindSet("E");
      if (!rules) return kResultNoExceptionRules;
      for (size_t length = count; length >= kShortestException; --length) {
        const auto key =
            std::span(reinterpret_cast<const uint16_t*>(jaso_.codes.data()) + start, length);
        const auto tags =
            std::span(reinterpret_cast<const uint8_t*>(jaso_.tags.data()) + start, length);
        const std::optional<CG2PRules::Rule> rule = rules->Find(key, tags);
        if (!rule) continue;
        if (rule->output.size() == length) {
          for (size_t i = 0; i < length; ++i) exceptions_[start + i] = rule->output[i];
        }
        break;
      }
    }
    start += count + 1;  // and the separator
  }
  return kResultOk;
}

// The final consonant that ends the sentence.
_eTypeResult RuleReader::LastFinal(size_t p) {
  const Found found = Look("JongSung", p, 1);
  if (found.setMissing) return kResultNoLastFinalRules;
  if (found.rule && found.rule->action != 0) {
    Emit(CodesOf(*found.rule));
  } else {
    EmitAt(p);
  }
  return kResultOk;
}

// The initial and vowel of the sentence's first syllable; only a rule that holds for certain
// applies.
_eTypeResult RuleReader::FirstSyllable(size_t p) {
  const Found found = Look("CV", p, 2);
  if (found.setMissing) return kResultNoFirstSyllableRules;
  if (found.rule && found.rule->action == CG2PRules::kApply) {
    Emit(CodesOf(*found.rule));
  } else {
    Emit({Code(p), Code(p + 1)});
  }
  return kResultOk;
}

// Asks the contexts after the first in turn, each longer than the one before: a rule that holds for
// certain is written, one that holds unless a longer context says otherwise becomes the fallback,
// and no rule writes the fallback. The last context is asked only before a final or '_', when
// `lastNeedsFinal`.
_eTypeResult RuleReader::Chain(size_t w, std::span<const Context> contexts, std::u16string fallback,
                               bool lastNeedsFinal) {
  for (size_t i = 0; i < contexts.size(); ++i) {
    const Context& context = contexts[i];
    const bool last = i + 1 == contexts.size();
    if (last && lastNeedsFinal && !IsConsonantCode(Code(w + 5)) && Code(w + 5) != kNoFinal) break;
    const Found found = Look(context.set, w + context.first, context.length);
    if (found.setMissing && context.missing) return *context.missing;
    if (!found.rule || found.rule->action == 0) break;
    if (last || found.rule->action == CG2PRules::kApply) {
      Emit(CodesOf(*found.rule));
      return kResultOk;
    }
    fallback = CodesOf(*found.rule);
  }
  Emit(fallback);
  return kResultOk;
}

// A final, the blank between words and the next initial: 밥 먹어 is read [밤 머거].
_eTypeResult RuleReader::WordJoin(size_t w) {
  const Found found = Look("CSC", w, 3);
  if (found.setMissing) return kResultNoWordJoinRules;
  if (!found.rule || found.rule->action == 0) {
    const Found final = Look("JongSung", w, 1);
    if (final.setMissing) return kResultNoLastFinalRules;
    if (final.rule && final.rule->action != 0) {
      Emit(CodesOf(*final.rule));
      Emit({Code(w + 1), Code(w + 2)});
    } else {
      Emit({Code(w), Code(w + 1), Code(w + 2)});
    }
    return kResultOk;
  }
  if (found.rule->action == CG2PRules::kApply) {
    Emit(CodesOf(*found.rule));
    return kResultOk;
  }
  constexpr Context kLonger[] = {{"CSCv", 0, 4, std::nullopt}, {"CSCvc", 0, 5, std::nullopt}};
  return Chain(w, kLonger, CodesOf(*found.rule), false);
}

// A syllable after one without final in the same word: the window is the previous initial and
// vowel, '_', this initial, vowel and final.
_eTypeResult RuleReader::OpenSyllable(size_t w) {
  constexpr Context kContexts[] = {{"CV", 3, 2, kResultNoSyllableRules},
                                   {"v_CV", 1, 4, kResultNoOpenVowelRules},
                                   {"cv_CV", 0, 5, kResultNoOpenSyllableRules},
                                   {"cv_CVc", 0, 6, kResultNoOpenContextRules}};
  return Chain(w, kContexts, {Code(w + 3), Code(w + 4)}, true);
}

// A syllable after one with a final in the same word; the output replaces that final too: 국물 is
// read [궁물].
_eTypeResult RuleReader::ClosedSyllable(size_t w) {
  const Found pair = Look("CC", w + 2, 2);
  if (pair.setMissing) return kResultNoPairRules;
  // A pair that no rule covers stays as it is.
  std::u16string fallback =
      pair.rule ? CodesOf(*pair.rule) : std::u16string{Code(w + 2), Code(w + 3)};
  fallback += Code(w + 4);
  if (pair.rule && pair.rule->action == CG2PRules::kApply && Code(w + 4) != kVowelUi) {
    Emit(fallback);
    return kResultOk;
  }
  constexpr Context kContexts[] = {{"CCV", 2, 3, kResultNoPairVowelRules},
                                   {"vCCV", 1, 4, kResultNoClosedVowelRules},
                                   {"cvCCV", 0, 5, kResultNoClosedSyllableRules},
                                   {"cvCCVc", 0, 6, kResultNoClosedContextRules}};
  return Chain(w, kContexts, fallback, true);
}

_eTypeResult RuleReader::Step(State& state, size_t p) {
  const char16_t code = Code(p);
  const bool consonant = IsConsonantCode(code);
  const bool vowel = IsVowelCode(code);
  const bool separator = IsSeparatorCode(code);
  _eTypeResult result = kResultOk;
  switch (state) {
    case State::Seek:
      if (consonant) state = State::Onset;
      break;
    case State::Onset:
      if (!vowel) break;
      if (Fixed(p)) {
        Emit({Code(p - 1), code});
      } else {
        result = FirstSyllable(p - 1);
      }
      state = State::Nucleus;
      break;
    case State::Nucleus:
      if (code == kNoFinal) {
        Emit({code});
        state = State::Open;
      } else if (consonant) {
        state = State::Coda;
      }
      break;
    case State::Coda:
      if (consonant) state = State::CodaOnset;
      if (separator) state = State::CodaPause;
      break;
    case State::CodaOnset:
      if (!vowel) break;
      if (Fixed(p)) {
        Emit({Code(p - 2), Code(p - 1), code});
      } else {
        result = ClosedSyllable(p - 4);
      }
      state = State::Nucleus;
      break;
    case State::CodaPause:
      if (!consonant) break;
      result = WordJoin(p - 2);
      if (Fixed(p) && !out_.empty()) out_.back() = code;
      state = State::AfterWordJoin;
      break;
    case State::AfterWordJoin:
      if (!vowel) break;
      Emit({code});
      state = State::Nucleus;
      break;
    case State::Open:
      if (consonant) state = State::OpenOnset;
      if (separator) {
        Emit({code});
        state = State::OpenPause;
      }
      break;
    case State::OpenOnset:
      if (!vowel) break;
      if (Fixed(p)) {
        Emit({Code(p - 1), code});
      } else {
        result = OpenSyllable(p - 4);
      }
      state = State::Nucleus;
      break;
    case State::OpenPause:
      if (consonant) state = State::PauseOnset;
      break;
    case State::PauseOnset:
      if (!vowel) break;
      Emit({Code(p - 1), code});
      state = State::Nucleus;
      break;
  }
  return result;
}

_eTypeResult RuleReader::Scan() {
  State state = State::Seek;
  size_t final = 0;  // of the pending coda
  for (size_t p = 0; p < jaso_.codes.size(); ++p) {
    if (state == State::Nucleus && IsConsonantCode(Code(p))) final = p;
    if (const _eTypeResult result = Step(state, p)) return result;
  }
  // A final and nothing after it ends the sentence; what waits for a vowel is dropped.
  return state == State::Coda ? LastFinal(final) : kResultOk;
}

}  // namespace

_eTypeResult ReadByRules(const CG2PRules& rules, const CUtterance& utterance,
                         const JasoString& jaso, std::u16string& phonemes) {
  RuleReader reader(rules, jaso, phonemes);
  if (const _eTypeResult result = reader.FindExceptions(utterance)) return result;
  return jaso.codes.empty() ? kResultOk : reader.Scan();
}

}  // namespace zuv::korean
