// The default steps that take a sentence from its text to its phrases.
#include "frontend/data/language_data.h"
#include "frontend/pipeline/language.h"
#include "frontend/pipeline/phrase_builder.h"
#include "frontend/pipeline/pronouncer.h"
#include "frontend/pipeline/syllable_builder.h"

namespace zuv {

_eTypeResult ILanguage::PreTokenize() {
  if (GetSentence().empty()) return kResultEmptySentence;
  // Rewriting is optional: without a loaded rewriter the sentence stays as it is and the step
  // still succeeds.
  const CDFA& rewriter = GetLanguageData().sentenceRewriter();
  if (!rewriter.loaded()) return kResultOk;
  return utterance_.RewriteSentence([&rewriter](std::string_view text, std::string& out) {
    // Local to the call, so each rewrite starts from state 0.
    uint16_t state = 0;
    return rewriter.Rewrite(text, state, out);
  });
}

_eTypeResult ILanguage::Tokenize() { return lexer_.Process(); }

_eTypeResult ILanguage::Normalize() {
  const CLanguageData& data = GetLanguageData();
  if (const TokenPatternImage* patterns = data.tokenPatterns()) {
    // The automaton and the lexicon are optional, and one that is not loaded is passed as a null
    // pointer.
    const auto ifLoaded = [](const auto& resource) {
      return resource.loaded() ? &resource : nullptr;
    };
    return CTokenPattern(*patterns, ifLoaded(data.tokenAutomaton()), ifLoaded(data.wordLexicon()))
        .Process(rules(), utterance_);
  }
  // Without token patterns each token becomes one word with its text unchanged.
  for (const CToken& token : utterance_.tokens()) utterance_.AddWord(token.text);
  return kResultOk;
}

_eTypeResult ILanguage::PoSTag() {
  const CGPoS& dictionary = GetLanguageData().posDictionary(0);
  if (!dictionary.loaded()) return kResultOk;
  for (CWord& word : utterance_.words()) {
    // Both tags start out equal. They are kept apart because lexicon checks such as
    // CAlphabeticLanguage::IsInLexicons use lookupTag, while the markup may show either. Without a
    // loaded dictionary both keep their earlier values.
    word.posTag = word.lookupTag = dictionary.TagOf(word.text());
  }
  return kResultOk;
}

_eTypeResult ILanguage::G2P() {
  const Pronouncer pronouncer(utterance_, GetLanguageData(), language_, &rules());
  return PronounceWords(pronouncer, utterance_);
}

_eTypeResult ILanguage::Syllabify() {
  return SyllabifyByMarksOrOnsets(utterance_, rules().classes());
}

_eTypeResult ILanguage::PhraseBreak() { return BuildPhrases(utterance_, kDefaultPhrasing); }

}  // namespace zuv
