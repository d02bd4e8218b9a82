// Mandarin labels for parametric voices and markup for port voices. A label carries the quinphone,
// the tones and sizes of the syllables around, the place in the prosodic word and the accentual
// phrase, and the tags and sizes of the words around.
#include <fmt/format.h>

#include "frontend/data/language_data.h"
#include "frontend/output/output_source.h"
#include "frontend/output/xml_writer.h"
#include "frontend/pipeline/language.h"
#include "languages/chinese/mandarin.h"
#include "languages/chinese/published_state.h"
#include "utilities/xml_escape.h"

namespace zuv {
namespace {

constexpr std::string_view kPause = "pau";
// Stands wherever a field has nothing to name: no neighbour, or one that a pause cuts off.
constexpr std::string_view kNone = "X";

// What follows the quinphone in labels that belong to no syllable: those of the pauses and of the
// two edges. Its separators match the format string in PhonemeLine field by field, so a change of
// layout there has to be made here too.
constexpr std::string_view kEdgeTail =
    "@X_X/A:X_X_X/B:X-X-X@X-X&X-X#X-X$X-X!X-X;X-X|X/C:X+X+X/D:X_X/E:X+X@X+X&X+X#X+X/F:X_X/G:X_X"
    "/H:X=X^X=X|X/I:X=X/J:X+X-X";

std::string Quinphone(std::string_view ll, std::string_view l, std::string_view c,
                      std::string_view r, std::string_view rr) {
  return fmt::format("{}^{}-{}+{}={}", ll, l, c, r, rr);
}

// The short, long and edge pauses. The model pause 8 that a "Prosody" leaf can ask for is none:
// it has no syllable, so its label line ends the sentence's labels.
bool IsMandarinPause(PhonemeId id) {
  return id == kShortPauseId || id == kLongPauseId || id == kEdgePauseId;
}
// Null is no pause, so the result of prev() or next() can be passed at either end of the sentence.
bool IsPause(const CPhoneme* phoneme) { return phoneme && IsMandarinPause(phoneme->id); }

// A stress byte as the labels print it: its character, X for none.
char Tone(const CSyllable* syllable) {
  return syllable && syllable->stress != 0 ? char(syllable->stress) : 'X';
}
std::string Count(const CSyllable* syllable) {
  return syllable ? std::to_string(syllable->phonemes().size()) : std::string(kNone);
}

// Where the syllable stands in its prosodic word, from the sentence's list of their sizes. After
// the list's end every size reads 0, so positions go on growing.
class RhymePositions {
 public:
  explicit RhymePositions(const std::optional<std::vector<uint8_t>>& sizes)
      : sizes_(sizes), valid_(sizes.has_value()) {}

  // False once a Latin word has turned the positions into those in the word.
  bool followsRhymes() const { return !latinMet_; }

  // Gives the place counted from the front and from the back, both starting at 1. It is called for
  // every phoneme that is no pause, in sentence order. Sizes {2, 1} give the three syllables
  // (1,2), (2,1) and (1,1), however many phonemes each has.
  std::pair<int, int> Of(const CSyllable& syllable, const CWord& word) {
    // The next size is taken only on a new syllable: later phonemes of a prosodic word's last
    // syllable also find position_ equal to size_ and must keep its numbers. Once the list is used
    // up, the syllables get (1,0), (2,-1) and so on.
    if (position_ == size_ && &syllable != last_) {
      position_ = 0;
      size_ = sizes_ && next_ < sizes_->size() ? (*sizes_)[next_] : 0;
      ++next_;
    }
    // valid_ is never set back, so the first Latin word switches the rest of the sentence to
    // positions in the word. Syllables before it keep those from the list.
    if (word.posTag == CCNChinese::PosTag_L) {
      valid_ = false;
      latinMet_ = true;
    }
    // The two numbers add up to the word's size plus one. With no list at all this branch serves
    // from the first syllable, while followsRhymes() stays true.
    if (!valid_) {
      const int index = static_cast<int>(syllable.indexInParent());
      return {index, static_cast<int>(word.syllables().size()) - index + 1};
    }
    // Syllables are told apart by address, so two neighbours that sound alike still count as two.
    if (&syllable != last_) {
      ++position_;
      last_ = &syllable;
    }
    return {position_, size_ + 1 - position_};
  }

 private:
  // Held by reference: the list has to outlive this object.
  const std::optional<std::vector<uint8_t>>& sizes_;
  bool valid_;
  bool latinMet_ = false;
  size_t next_ = 0;
  int size_ = 0, position_ = 0;
  const CSyllable* last_ = nullptr;
};

// The count of syllables in an accentual phrase, which only a pause starts again: phrases that
// end without one go on counting, and the countdown goes below 0.
struct PhraseCount {
  int position = 1, countdown = 0, total = 0;
  bool restart = true;

  // Called for each phoneme of a syllable, but acts only on the first one after a restart. Phrases
  // of 3 and 2 syllables with no pause between them run through positions 1 to 5 and countdowns 3,
  // 2, 1, 0, -1, while total stays 3.
  void Start(const CAP& phrase) {
    if (!restart) return;
    restart = false;
    position = 1;
    for (const CWord& word : phrase.words()) countdown += int(word.syllables().size());
    total = countdown;
  }
  void EndSyllable() {
    ++position;
    --countdown;
  }
};

class LabelWriter {
 public:
  LabelWriter(const OutputSource& source, const std::optional<std::vector<uint8_t>>& rhymes)
      : source_(source), rhymes_(rhymes) {}

  bool followsRhymes() const { return rhymes_.followsRhymes(); }

  // n phonemes give n + 2 labels, since an edge pause is added at both ends; no phonemes give
  // none. Phonemes a and b give X^X-pau+a=b, X^pau-a+b=pau, pau^a-b+pau=X and a^b-pau+X=X.
  _eTypeResult Write(CLabel& labels) {
    std::vector<const CPhoneme*> phonemes;
    for (const CPhoneme& phoneme : source_.utterance.phonemes()) phonemes.push_back(&phoneme);
    if (phonemes.empty()) return kResultOk;
    const CWord* firstWord = source_.utterance.words().first();
    // A missing phoneme, or one of id 0, is the edge pause the first time and "X" after that.
    const auto nameAt = [&](size_t i) -> std::optional<std::string_view> {
      if (i >= phonemes.size() || phonemes[i]->id == 0) return std::nullopt;
      return Name(phonemes[i]);
    };
    // With a single phoneme, r already shows the edge pause, so rr has to start at "X".
    bool edgeUsed = !nameAt(1);
    std::string c(Name(phonemes[0])), r(nameAt(1).value_or(kPause));
    std::string ll(kNone), l(kPause);
    _eTypeResult result =
        labels.Add(fmt::format("X^X-pau+{}={}{}", c, r, kEdgeTail),
                   LabelPhone{std::string(kPause), kEdgePauseId, OriginOf(firstWord)});
    if (result != kResultOk) return result;

    const CWord* lastWord = firstWord;
    for (size_t i = 0; i < phonemes.size(); ++i) {
      const CPhoneme& phoneme = *phonemes[i];
      std::string rr(nameAt(i + 2).value_or(edgeUsed ? kNone : kPause));
      if (!nameAt(i + 2)) edgeUsed = true;
      std::string line;
      // A pause has no syllable to describe. It also makes the next syllable's phrase start its
      // count again.
      if (IsMandarinPause(phoneme.id)) {
        line = Quinphone(ll, l, c, r, rr) + std::string(kEdgeTail);
        count_.restart = true;
      } else {
        result = PhonemeLine(phoneme, Quinphone(ll, l, c, r, rr), line);
        if (result != kResultOk) return result;
        // PhonemeLine has just found both the syllable and its word, so nothing here is null.
        // Pauses take their origin from the last word spoken, or from the first word before that.
        lastWord = phoneme.syllable()->word();
      }
      result = labels.Add(line, LabelPhone{c, phoneme.id, OriginOf(lastWord)});
      if (result != kResultOk) return result;
      // Shifts the names one place to the left. The last phoneme skips this, so that l and c still
      // hold the last two names for the closing label.
      if (i + 1 < phonemes.size()) {
        ll = std::exchange(l, std::exchange(c, std::exchange(r, rr)));
      }
    }
    return labels.Add(fmt::format("{}^{}-pau+X=X{}", l, c, kEdgeTail),
                      LabelPhone{std::string(kPause), kEdgePauseId, OriginOf(lastWord)});
  }

 private:
  static std::optional<_T_Origin> OriginOf(const CWord* word) {
    return word ? word->origin : std::nullopt;
  }

  std::string_view Name(const CPhoneme* phoneme) const { return source_.PhoneName(phoneme->id); }
  std::string TagName(const CWord* word) const {
    return word ? std::string(source_.TagName(word->posTag)) : std::string(kNone);
  }
  static std::string Syllables(const CWord* word) {
    return word ? std::to_string(word->syllables().size()) : std::string(kNone);
  }

  // Climbs from the phoneme to its intonation phrase and returns a result of its own for each
  // missing level, before any counter moves. It advances rhymes_ and count_, so it must run once
  // per phoneme, in order.
  _eTypeResult PhonemeLine(const CPhoneme& phoneme, const std::string& quinphone,
                           std::string& line) {
    const CSyllable* s = phoneme.syllable();
    if (!s) return kResultPhonemeWithoutSyllable;
    const CWord* w = s->word();
    if (!w) return kResultSyllableWithoutWord;
    const CAP* a = w->parent();
    if (!a) return kResultWordWithoutPhrase;
    const CIP* ip = a->parent();
    if (!ip) return kResultPhraseWithoutIntonationPhrase;

    const CWord* before = w->prev();
    const CWord* after = w->next();
    const CPhoneme* firstOfWord = w->phonemes().first();
    const CPhoneme* lastOfWord = w->phonemes().last();
    // A pause next to the word hides the word on its far side, whose tag and size then read "X".
    const bool pauseBefore = firstOfWord && IsPause(firstOfWord->prev());
    const bool pauseAfter = lastOfWord && IsPause(lastOfWord->next());
    const CSyllable* previous = s->prev();
    const CSyllable* following = s->next();
    const bool firstSyllable = s == w->syllables().first();
    const bool lastSyllable = s == w->syllables().last();

    const int index = static_cast<int>(phoneme.indexInParent());
    const int phonemeCount = static_cast<int>(s->phonemes().size());
    const auto [inRhyme, rhymeLeft] = rhymes_.Of(*s, *w);
    count_.Start(*a);
    const int wordsOfPhrase = static_cast<int>(a->words().size());
    const int wordIndex = static_cast<int>(w->indexInParent());
    // The neighbouring syllable is hidden only at the word's edge; inside the word it is shown
    // even when a pause stands before or after the word.
    const bool blankBefore = pauseBefore && firstSyllable;
    const bool blankAfter = pauseAfter && lastSyllable;
    const std::string nucleus =
        s->nucleus ? std::string(source_.PhoneName(s->nucleus->id)) : std::string("no");
    const _eTypeSentence type = source_.utterance.sentence().type;
    // Only the last accentual phrase of the intonation phrase carries the sentence's mood; those
    // before it read "P". Sentence types other than question and exclamation read "S".
    const char* mood = a != ip->accentualPhrases().last()    ? "P"
                       : type == _eTypeSentence::Question    ? "Q"
                       : type == _eTypeSentence::Exclamation ? "E"
                                                             : "S";

    // The literal digits and X's are the same for every syllable. The arguments fill the braces
    // strictly in order, so a new field needs its argument at the same place in the list.
    line = fmt::format(
        "{}@{}_{}/A:{}_X_{}/B:{}-X-{}@{}-{}&{}-{}#1-1$1-1!0-0;0-0|{}/C:{}+X+{}/D:{}_{}/"
        "E:{}+{}@{}+{}"
        "&1+1#0+0/F:{}_{}/G:X_X/H:{}={}^1=1|{}/I:X=X/J:{}+{}-1",
        quinphone, index, phonemeCount - index + 1, blankBefore ? 'X' : Tone(previous),
        blankBefore ? std::string(kNone) : Count(previous), Tone(s),
        phonemeCount + (wordsOfPhrase == 2 ? 2 : 0), inRhyme, rhymeLeft, count_.position,
        count_.countdown, nucleus, blankAfter ? 'X' : Tone(following),
        blankAfter ? std::string(kNone) : Count(following),
        pauseBefore ? std::string(kNone) : TagName(before),
        pauseBefore ? std::string(kNone) : Syllables(before), TagName(w), w->syllables().size(),
        wordIndex, wordsOfPhrase - wordIndex + 1, pauseAfter ? std::string(kNone) : TagName(after),
        pauseAfter ? std::string(kNone) : Syllables(after), count_.total, wordsOfPhrase, mood,
        count_.total, wordsOfPhrase);
    // Counted after the line is built, so that all phonemes of a syllable show the same position
    // and countdown.
    if (&phoneme == s->phonemes().last()) count_.EndSyllable();
    return kResultOk;
  }

  const OutputSource& source_;
  RhymePositions rhymes_;
  PhraseCount count_;
};

// The alias of a word: its phones between bars, then what follows them: a short pause ":", a long
// one ",", the sentence's end its mark.
class XmlWriter {
 public:
  explicit XmlWriter(const OutputSource& source) : source_(source) {}

  // Goes through words and phonemes side by side: current_ is the next phoneme not yet used, and
  // each word moves it past its own. The text is moved out at the end, so a writer serves once.
  std::string Write() {
    const auto domain = source_.Property("_DB_domain");
    xml_ = domain ? "<s " + std::string(*domain) + ">\n" : "<s>\n";
    current_ = source_.utterance.phonemes().first();
    for (CWord& word : source_.utterance.words()) {
      if (!current_) break;
      WriteWord(word);
    }
    xml_ += "</s>\n";
    return std::move(xml_);
  }

 private:
  void BreakElement(const CWord& word, std::string_view after) {
    xml_ += " <break time=\"" + std::to_string(word.breakTime) + "ms\"/>";
    xml_ += after;
  }

  void WriteWord(CWord& word) {
    // Such a word becomes a break element and nothing else. Its phonemes are stepped over, because
    // the next word's WritePhonemes would otherwise stop at once on a phoneme that is not its own.
    if (word.breakAfter == Break::Ssml) {
      BreakElement(word, " ");
      while (current_ && current_->word() == &word) current_ = current_->next();
      return;
    }
    if (word.phonemes().empty()) return;
    // From here to the closing "> the text ends inside an open attribute value. Each further
    // attribute therefore begins with the quote that closes the one before it and leaves its own
    // open.
    xml_ += " <div text=\"";
    AppendXmlEscaped(xml_, word.text());
    if (source_.PropertyIsTrue("_XML_Show_PoS")) {
      xml_ += "\" POS=\"";
      AppendXmlEscaped(xml_, source_.TagName(word.posTag));
    }
    bool closingBreak = false;
    // Inside the sentence a timed silence becomes an attribute, with a comma after the phones.
    // After the last word it becomes a break element behind the closed div.
    if (word.breakAfter == Break::SsmlSilence) {
      if (word.next()) {
        xml_ += "\" sil_duration=\"" + std::to_string(word.breakTime);
      } else {
        // Keeps the comma test below from matching. The change stays in the utterance after the
        // markup is written.
        word.breakAfter = Break::Ssml;
        closingBreak = true;
      }
    }
    if (word.prosody) {
      const SsmlEffect& p = *word.prosody;
      // Zero means no change, and the attribute is left out.
      if (p.rate != 0) xml_ += "\" rate=\"" + std::to_string(p.rate);
      if (p.pitch != 0) xml_ += "\" pitch=\"" + std::to_string(p.pitch);
      if (p.volume != 0) xml_ += "\" volume=\"" + std::to_string(p.volume);
      if (p.bleep) xml_ += "\" expletive=\"1";
    }
    xml_ += "\">\n  <phoneme alias=\"";
    WritePhonemes(word);
    if (word.breakAfter == Break::SsmlSilence) xml_ += ',';
    xml_ += "\" alphabet=\"custom\">";
    AppendXmlEscaped(xml_, word.text());
    xml_ += "</phoneme>\n </div>\n";
    if (closingBreak) BreakElement(word, "\n");
  }

  // Phonemes without a syllable are taken along, so a pause is used up with the word it follows.
  // It is not named but shown by the mark after the phone before it: m and a3, then a short pause
  // and another word, give "m|a3|:".
  void WritePhonemes(const CWord& word) {
    const bool boundaries = source_.PropertyIsTrue("_XML_Show_SyllableBoundary");
    while (current_ && (!current_->syllable() || current_->syllable()->word() == &word)) {
      const CPhoneme* next = current_->next();
      if (!IsMandarinPause(current_->id)) {
        WriteName(source_.PhoneName(current_->id));
        xml_ += '|';
        // The dot separates syllables of one word only, and comes after the bar of the phone
        // before it.
        if (boundaries && next && next->syllable() && next->syllable() != current_->syllable() &&
            next->syllable()->word() == &word) {
          xml_ += '.';
        }
      }
      if (!next) {
        const _eTypeSentence type = source_.utterance.sentence().type;
        xml_ += type == _eTypeSentence::Question      ? '?'
                : type == _eTypeSentence::Exclamation ? '!'
                                                      : '.';
      } else if (next->id == kShortPauseId) {
        xml_ += ':';
      } else if (next->id == kLongPauseId || next->id == kEdgePauseId) {
        xml_ += ',';
      }
      current_ = next;
    }
  }

  // A multilingual voice names each tone digit with its locale: "a_zh_CN|3_zh_CN".
  void WriteName(std::string_view name) {
    if (!source_.locale) {
      AppendXmlEscaped(xml_, name);
      return;
    }
    // Each digit first closes the part before it with the locale; the last part gets its locale
    // after the loop.
    for (const char c : name) {
      if (c >= '0' && c <= '9') {
        xml_ += "_" + std::string(*source_.locale) + "|" + c;
      } else {
        AppendXmlEscaped(xml_, std::string_view(&c, 1));
      }
    }
    xml_ += "_" + std::string(*source_.locale);
  }

  const OutputSource& source_;
  std::string xml_;
  const CPhoneme* current_ = nullptr;
};

}  // namespace

_eTypeResult CCNChinese::GenerateLabel() {
  PublishRhymeValidity(true);
  if (const _eTypeResult result = labels().Initialize()) return result;
  const OutputSource source = outputSource();
  LabelWriter writer(source, rhymes_);
  const _eTypeResult result = writer.Write(labels());
  // Published even when a label failed, and then tells whether a Latin word had been met by that
  // point.
  PublishRhymeValidity(writer.followsRhymes());
  return result;
}

_eTypeResult CCNChinese::GenerateXML() {
  if (const _eTypeResult result = labels().Initialize()) return result;
  // Without words nothing is queued, and that counts as success.
  if (utterance().words().empty()) return kResultOk;
  // The writer keeps only a reference to the source, which lasts to the end of this expression; a
  // writer stored in a variable would need a stored source as well.
  const std::string markup = XmlWriter(outputSource()).Write();
  return QueueXml(markup, owner().speakingStyle(), labels());
}

}  // namespace zuv
