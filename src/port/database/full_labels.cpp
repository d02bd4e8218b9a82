#include "port/database/full_labels.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "utilities/ascii.h"

namespace zuv::port {
namespace {

constexpr int kUnset = -1;

// What the label says of one phone. Places count from 1; what stays unset or empty prints as "x".
struct Context {
  std::string name;
  bool isVowel = false;
  int ownStress = 0;

  int inSyllable = kUnset;
  int inSyllableFromEnd = kUnset;
  int previousStressed = kUnset;
  int stress = kUnset;
  int nextStressed = kUnset;
  std::string_view vowel;
  int syllableInWord = kUnset;
  int syllableInWordFromEnd = kUnset;
  std::string_view previousPos;
  std::string_view nextPos;
  int wordInPhrase = kUnset;
  int wordInPhraseFromEnd = kUnset;
  int silencesAfter = kUnset;
  bool question = false;
};

Context Describe(const TProsodyData& phone, const PhoneSet& phones) {
  const std::string_view text =
      phone.name.empty() ? kSilenceName : phone.name.substr(0, phone.name.find_first_of("|."));
  Context context;
  context.name = BarePhoneName(text);
  context.ownStress = StressOfPhoneName(text);
  context.isVowel = phones.info(phone.id).vowel() && context.name != "w";
  context.question = Contains(phone.type, "question");
  if (phone.sil) context.name = "pau";
  return context;
}

// What is known at a phone on a walk through the sentence, in either direction. Only the places
// restart at a silence: the neighbouring syllable or word may lie across it.
struct Walk {
  int phone = 0;
  int syllable = 0;
  int word = 0;
  std::string_view vowel;
  int stress = 0;
  int passedStress = 0;
  std::string_view pos;
  std::string_view passedPos;

  void Step(const TProsodyData& data, const Context& context, bool newSyllable, bool newWord) {
    if (newSyllable) {
      vowel = {};
      passedStress = std::exchange(stress, 0);
    }
    if (context.isVowel) {
      vowel = context.name;
      stress = context.ownStress;
    }
    if (data.sil) {
      phone = syllable = word = 0;
      return;
    }
    phone = newSyllable ? 1 : phone + 1;
    syllable = newWord ? 1 : syllable + newSyllable;
    if (newWord) {
      ++word;
      passedPos = std::exchange(pos, data.pos);
    }
  }
};

void WalkForwards(std::span<const TProsodyData> sentence, std::span<Context> contexts) {
  Walk walk;
  for (size_t i = 0; i < sentence.size(); ++i) {
    const TProsodyData& phone = sentence[i];
    Context& context = contexts[i];
    walk.Step(phone, context, phone.ss, phone.ws);
    if (phone.sil) continue;
    context.inSyllable = walk.phone;
    context.previousStressed = walk.passedStress != 0;
    context.stress = walk.stress;
    context.vowel = walk.vowel;
    context.syllableInWord = walk.syllable;
    context.previousPos = walk.passedPos;
    context.wordInPhrase = walk.word;
  }
}

void WalkBackwards(std::span<const TProsodyData> sentence, std::span<Context> contexts) {
  Walk walk;
  int silences = 0;
  for (size_t i = sentence.size(); i-- > 0;) {
    const TProsodyData& phone = sentence[i];
    Context& context = contexts[i];
    walk.Step(phone, context, phone.se, phone.we);
    silences += phone.sil;
    if (phone.sil) continue;
    context.inSyllableFromEnd = walk.phone;
    context.nextStressed = walk.passedStress != 0;
    // The consonants before the vowel learn of it only now.
    if (walk.stress != 0) context.stress = walk.stress;
    if (context.vowel.empty()) context.vowel = walk.vowel;
    context.syllableInWordFromEnd = walk.syllable;
    context.nextPos = walk.passedPos;
    context.wordInPhraseFromEnd = walk.word;
    context.silencesAfter = silences;
    if (walk.word > 1 || silences > 1) context.question = false;
  }
}

class LabelWriter {
 public:
  explicit LabelWriter(std::string& label) : label_(label) {}

  LabelWriter& operator()(std::string_view before, std::string_view text) {
    label_.append(before).append(text.empty() ? "x" : text);
    return *this;
  }

  LabelWriter& operator()(std::string_view before, int number) {
    if (number < 0) return (*this)(before, "");
    std::array<char, 16> digits;
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return (*this)(before,
                   std::string_view(digits.data(), static_cast<size_t>(end - digits.data())));
  }

 private:
  std::string& label_;
};

std::string Label(const TProsodyData& phone, std::span<const Context> contexts, size_t index) {
  const auto neighbour = [&](int offset) {
    const size_t at = index + offset;
    return at < contexts.size() ? std::string_view(contexts[at].name) : std::string_view();
  };
  const Context& c = contexts[index];
  const int accent = phone.sil ? kUnset : 0;  // no syllable is known to be accented

  std::string label;
  label.reserve(96);
  LabelWriter write(label);
  write("", neighbour(-2))("^", neighbour(-1));
  label.append("-").append(c.name);
  write("+", neighbour(1))("=", neighbour(2))("@", c.inSyllable)("_", c.inSyllableFromEnd);
  write("/A:", c.previousStressed)("_", accent);
  write("/B:", c.stress)("-", accent)("-", c.inSyllable + c.inSyllableFromEnd - 1);
  write("@", c.syllableInWord)("-", c.syllableInWordFromEnd)("|", c.vowel);
  write("/C:", c.nextStressed)("+", accent);
  write("/D:", c.previousPos)("/E:", phone.sil ? std::string_view() : phone.pos);
  write("+", c.syllableInWord + c.syllableInWordFromEnd - 1);
  write("@", c.wordInPhrase)("+", c.wordInPhraseFromEnd);
  write("/F:", c.nextPos)("/H:", c.silencesAfter)("/T:", c.question);
  return label;
}

}  // namespace

void GenerateFullLabels(std::span<TProsodyData> sentence, const PhoneSet& phones) {
  std::vector<Context> contexts;
  contexts.reserve(sentence.size());
  for (const TProsodyData& phone : sentence) contexts.push_back(Describe(phone, phones));
  WalkForwards(sentence, contexts);
  WalkBackwards(sentence, contexts);
  for (size_t i = 0; i < sentence.size(); ++i) sentence[i].full = Label(sentence[i], contexts, i);
}

}  // namespace zuv::port
