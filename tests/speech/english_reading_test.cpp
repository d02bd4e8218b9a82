// The hand-written patterns and word lists of data/en_US, through the real front end.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/speaking.h"
#include "frontend/pipeline/rows.h"
#include "languages/registry.h"
#include "support/folders.h"
#include "utilities/ascii.h"
#include "voicekit/common/files.h"
#include "voicekit/language/sources.h"

namespace zuv::test {
namespace {

// Runs English text through the front end and checks it at several stages. One test compares whole
// normalised sentences from the engine's C interface with a file of expected readings, one
// compares phrase breaks with literal rows, and the last only asks that random input gives no
// error. GoogleTest makes a new fixture for each test, so none sees state that another left in
// english_.
class EnglishReading : public testing::Test {
 protected:
  FrontEnd english_{FindLanguageFactory, kLanguageEnUs,
                    voicekit::LoadBytes(VoiceRoot() + "/zuv_en_US.lng")};
};

// With one blank between the words.
std::string Normalize(IEngine* engine, std::string_view text) {
  return Join(SplitWords(Take(ENGINE_Normalize(engine, std::string(text).c_str()))), " ");
}

TEST_F(EnglishReading, SaysWhatAPersonWould) {
  // The handle is a void pointer, so the deleter has to be named. It also runs when an ASSERT
  // below leaves the test early.
  const std::unique_ptr<void, void (*)(void*)> owner(ENGINE_New(), ENGINE_Delete);
  auto* engine = static_cast<IEngine*>(owner.get());
  const _VoiceDataFdInfo files[] = {
      OpenRecord(kVoiceFileConfig, VoiceRoot() + "/zuv_en_US_f00.cfg"),
      OpenRecord(kVoiceFileLanguageData, VoiceRoot() + "/zuv_en_US.lng")};
  ASSERT_EQ(ENGINE_InitializeFrontEnd(engine, files, 2), kResultOk);

  const std::string table = voicekit::LoadText(SourcePath("tests/speech/english_readings.txt"));
  for (const std::string_view row : voicekit::SourceLines(table)) {
    // For "2 cats => two cats" the arrow is found at 6: the text is the first 6 characters and the
    // reading starts at 10, past the arrow's four.
    const size_t arrow = row.find(" => ");
    const std::string_view text = row.substr(0, arrow);
    EXPECT_EQ(AsciiLower(Normalize(engine, text)), AsciiLower(row.substr(arrow + 4))) << text;

    const std::string phones = english_.Print(Stage::Phones, text);
    // The outer bars go first, so that they do not count as empty words. A word that holds nothing
    // but blanks and pause marks then trims to nothing and fails.
    for (const std::string_view word : SplitWords(Trim(phones, " |"), "|")) {
      EXPECT_NE(Trim(word, " ,;"), "") << "a silent word in " << text << ": " << phones;
    }
  }
}

TEST_F(EnglishReading, PausesAtPunctuationButNotAtEveryDot) {
  // The last phrase carries no number. "lbs." ends a phrase before "Then" but not before "of".
  ExpectRows(
      english_, Stage::Phrases,
      {
          {"commas and colons", "Well, look: a cat!", "[Well:2] [look:2] [a cat]"},
          {"asides", "It (a cat) left - fast.", "[It:1] [a cat:1] [left:1] [fast]"},
          {"titles and initials", "Ask Dr. J. Lee.", "[Ask Doctor J Lee]"},
          {"an abbreviation inside", "Buy 2 lbs. of it.", "[Buy two pounds of it]"},
          {"an abbreviation at the end", "Buy 2 lbs. Then go.", "[Buy two pounds:2] [Then go]"},
          {"groups of digits", "555-0100", "[five five five:1] [zero one zero zero]"},
      });
}

// A key missing from a map, or a text that an automaton cannot read, would cost a whole sentence.
TEST_F(EnglishReading, NoJumbleOfPiecesFailsASentence) {
  // The blank is listed four times and the dot twice, so they are drawn more often.
  const auto pieces = Split(
      "0|1|2|5|00|01|007|12|24|31|60|100|911|1066|1990|2024|12345|99999999999999999| | | | |.|.|,|"
      ":|-|/|'|\"|(|)|$|€|£|%|°|½|#|@|+|=|x|s|a|A|I|V|IV|th|am|PM|km|m|k|in|ft|F|May|jan|Dec|Mon|"
      "Dr|St|No|the|on|million|USD|www|com|TX|Room|Henry|é|Ω|—",
      '|');
  // The date entries close the interpret-as value themselves and open a format attribute, whose
  // closing quote comes from the string built below.
  const auto contexts = Split(
      "cardinal|ordinal|digits|spell-out|fraction|time|date\" format=\"mdy|date\" format=\"dmy|"
      "date\" format=\"ymd|date\" format=\"m|date\" format=\"y",
      '|');
  // With a fixed seed the same texts come on every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    for (int count = 2 + random() % 9; count > 0; --count) text += pieces[random() % pieces.size()];
    if (round % 4 == 0) {
      text = "<speak><say-as interpret-as=\"" + std::string(contexts[random() % contexts.size()]) +
             "\">" + text + "</say-as></speak>";
    }
    const std::string words = english_.Print(Stage::Words, text);
    ASSERT_FALSE(Contains(words, "error")) << text << " gives " << words;
  }
}

}  // namespace
}  // namespace zuv::test
