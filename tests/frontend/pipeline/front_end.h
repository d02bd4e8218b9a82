// Runs text through a real front end and prints any stage of the analysis, so that a test of a
// language is one row of text and expected output (see rows.h).
#pragma once

#include <string>
#include <string_view>

#include "frontend/pipeline/language.h"
#include "frontend/utterance/label_queue.h"
#include "voice/property.h"
#include "voicekit/voice/config_writer.h"

namespace zuv::test {

enum class Stage {
  Sentences,  // It is 5!
  Tokens,     // T_LATIN(It) T_LATIN(is) T_NUMBER(5) T_EXCLAMATION_MARK; blanks are left out
  Words,      // It is five
  Origins,    // It=It is=is five=5; the text of the input that each word came from
  Tags,       // It/PRP is/VBZ five/CD
  Phones,     // ih t | ih z | f ay v; a pause is "," or, if long, ";"
  Syllables,  // 'h e . l o | ,w e r . l d; before a syllable its stress, or any other tone's number
  Phrases,    // [It is:1] [five:2]; accentual phrases, and the breaks other than none
  Phonetic,   // the phonetic string
  Queue,      // the labels or the XML, each item ending in a line feed
};

// The sentence that `language` has just processed.
std::string PrintStage(ILanguage& language, Stage stage);

// All sentences of `text`, joined by " || " (items of the queue by nothing). A sentence that fails
// is "error 12106".
std::string PrintText(ILanguage& language, Stage stage, std::string_view text);

// A registry that gives one class for any language.
template <class Language>
LanguageFactory Only(_eTypeLanguage, const CProperty*) {
  return CreateLanguage<Language>;
}

class FrontEnd {
 public:
  // Throws std::runtime_error if it cannot be initialised. `data` is a language data file.
  FrontEnd(LanguageRegistry registry, _eTypeLanguage language, ByteSpan data,
           const voicekit::Properties& properties = {});

  ILanguage& language() { return language_; }
  CLabel& labels() { return labels_; }

  std::string Print(Stage stage, std::string_view text) {
    return PrintText(language_, stage, text);
  }

 private:
  CProperty properties_;
  CLabel labels_;
  ILanguage language_;
};

}  // namespace zuv::test
