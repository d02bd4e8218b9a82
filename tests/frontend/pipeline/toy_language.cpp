/*
 * Writes the sources of a very small language as strings, leaves out the parts that a test has
 * switched off, and compiles the rest into the bytes of a language data file. The helpers at the
 * end build long texts and SSML documents for the tests.
 */
#include "frontend/pipeline/toy_language.h"

#include "voicekit/language/language_compiler.h"

namespace zuv::test {
namespace {

// The ids within a class count up from its base, and a vowel carries its stress as a bit: e is
// 0x8002, e1 is 0x8102 and e2 is 0x8202. The stress marks in the alphabets below use the same two
// bits.
std::string Phones() {
  std::string lines = "0x2001 j\n0x2002 w\n0x4114 ng\n";
  int id = 0x4000;
  for (const char consonant : std::string_view("bdghklmnstz")) {
    lines += std::to_string(++id) + ' ' + consonant + '\n';
  }
  id = 0x8000;
  for (const char vowel : std::string_view("aeiou")) {
    lines += std::to_string(++id) + ' ' + vowel + '\n';
    lines += std::to_string(id | 0x100) + ' ' + vowel + "1\n";
    lines += std::to_string(id | 0x200) + ' ' + vowel + "2\n";
  }
  return lines;
}

// The blank after each name keeps digits apart as words, so 12 is read as "one two".
constexpr char kPatterns[] = R"(
section automaton
digits "1" -> "one "
digits any -> "two "

section words
n:NUMBER -> digits(n)
include common/basic_patterns.txt
)";

// The byte \x89 is the last one of É, so a word that ends in É has that letter spelled.
constexpr char kPronounceability[] = R"(
forward [A-Z] [A-Z] -> => accept
forward [A-Z] "'S" -> => accept
forward [^#] -> => reject
backward [A-Z\x89] -> => accept
backward any -> => reject
)";

constexpr char kRewriter[] = R"(
start "&" -> "no no"
start "~" ->
start [^^] -> copy
)";

}  // namespace

Bytes ToyData(const ToyParts& parts) {
  voicekit::LanguageSources sources{
      {"phones.txt", Phones()},
      {"tags.txt", "2 N V"},
      {"word_tags.txt", "N\nV lead"},
      {"origin_lexicon.3.txt", "2 d u1 o"},
      {"word_lexicon.txt", "mama m a1 m a\nno n o1\ntwo t u1\nlead l e1 d\nlead/V l i1 d"},
      {"lexicon.txt", "one w a1 n\nmama m u m"},
      {"letters.txt", "a a2\ne e2\no o2\nb b\nd d\nm m\nn n"},
  };
  if (parts.patterns) sources["patterns.txt"] = kPatterns;
  if (parts.rewriter) sources["rewriter.txt"] = kRewriter;
  if (parts.spelling) {
    sources["spelling.txt"] = "B b i1\nC s i1\nÉ e1";
    sources["pronounceability.txt"] = kPronounceability;
  }
  if (parts.alphabets) {
    sources["ipa.txt"] = "ˈ 0x100\nˌ 0x200\na a a1 a2\nt t\nŋ ng";
    sources["xsampa.txt"] =
        "\" 0x100\na a a1\no o\nu u\nd d\ng g\nh h\nj j\nl l\nn n\nN ng\nt t\ntS s";
  }
  return voicekit::CompileLanguage(sources);
}

std::string Repeat(std::string_view text, size_t times) {
  std::string repeated;
  while (times-- > 0) repeated += text;
  return repeated;
}

std::string Speak(std::string_view ssmlBody) {
  return "<speak>" + std::string(ssmlBody) + "</speak>";
}

}  // namespace zuv::test
