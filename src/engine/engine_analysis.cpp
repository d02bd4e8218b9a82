// The engine's calls that run the front end without speech.
#include <functional>

#include "engine/analysis_text.h"
#include "engine/engine_state.h"
#include "frontend/data/language_data.h"
#include "utilities/ascii.h"
#include "utilities/c_strings.h"

using namespace zuv;

namespace {

// Runs `analyse` on each sentence until it fails.
void ForEachSentence(ILanguage& frontEnd, const char* text,
                     const std::function<_eTypeResult()>& analyse) {
  if (!frontEnd.initialized() || frontEnd.InputText(ViewOf(text)) != kResultOk) return;
  _eTypeResult result = kResultOk;
  while (result == kResultOk && !frontEnd.GetCurrentText().empty() &&
         frontEnd.SentenceBreak() == kResultOk) {
    result = analyse();
    frontEnd.Reset();
    frontEnd.GetLabel().Finalize();
  }
  frontEnd.CleanText();
}

// While it lives, the front end makes phonetic strings in place of labels and XML.
class AnalysisMode {
 public:
  explicit AnalysisMode(ILanguage& frontEnd)
      : options_(frontEnd.options()),
        analysisOnly_(std::exchange(options_.bAnalysisOnly, true)),
        phoneticize_(std::exchange(options_.bPhoneticize, true)) {}
  ~AnalysisMode() {
    options_.bAnalysisOnly = analysisOnly_;
    options_.bPhoneticize = phoneticize_;
  }

 private:
  ProcessOptions& options_;
  bool analysisOnly_;
  bool phoneticize_;
};

using Step = _eTypeResult (*)(ILanguage& frontEnd);
using Printer = std::function<void(std::string& out, const CUtterance& utterance)>;

_eTypeResult WholePipeline(ILanguage& frontEnd) { return frontEnd.Process(); }

// What `print` makes of each sentence after `step`, even of the one on which that fails.
std::string Analyse(ILanguage& frontEnd, const char* text, const Printer& print,
                    Step step = WholePipeline) {
  const AnalysisMode mode(frontEnd);
  std::string out;
  ForEachSentence(frontEnd, text, [&] {
    const _eTypeResult result = step(frontEnd);
    print(out, frontEnd.GetUtterance());
    return result;
  });
  if (out.ends_with(' ')) out.pop_back();
  return out;
}

std::string PhoneticStrings(ILanguage& frontEnd, const char* text) {
  return Analyse(frontEnd, text, [&frontEnd](std::string& out, const CUtterance&) {
    if (const char* phonetic = frontEnd.GetLabel().GetPhoneticString()) (out += phonetic) += ' ';
  });
}

std::string BracedWords(ILanguage& frontEnd, const char* text, char sentenceEnd) {
  return Analyse(frontEnd, text, [&](std::string& out, const CUtterance&) {
    AppendBracedWords(out, ViewOf(frontEnd.GetLabel().GetPhoneticString()), sentenceEnd);
  });
}

}  // namespace

char* IEngine::SentenceBreak(const char* text) {
  const auto print = [](std::string& out, const CUtterance& utterance) {
    (out += utterance.sentence().text) += '\n';
  };
  return NewCString(Analyse(state_->frontEnd(), text, print, [](ILanguage&) { return kResultOk; }));
}

char* IEngine::Tokenize(const char* text) {
  return NewCString(Analyse(state_->frontEnd(), text, AppendTokens, [](ILanguage& frontEnd) {
    const _eTypeResult result = frontEnd.PreTokenize();
    return result == kResultOk ? frontEnd.Tokenize() : result;
  }));
}

char* IEngine::Normalize(const char* text) {
  return NewCString(Analyse(state_->frontEnd(), text, AppendWords));
}

char* IEngine::Normalieze_NE(const char* text) {
  if (!state_->frontEnd().initialized() || ViewOf(text).empty()) return NewCString("");
  return NewCString('[' + Analyse(state_->frontEnd(), text, AppendNamedEntities) + ']');
}

char* IEngine::PoSTag(const char* text) {
  const CPoSTagSet& tags = state_->frontEnd().GetLanguageData().posTagSet();
  return NewCString(Analyse(state_->frontEnd(), text, [&tags](auto& out, const auto& utterance) {
    AppendTaggedWords(out, utterance, tags);
  }));
}

char* IEngine::PhraseBreak(const char* text) {
  return NewCString(Analyse(state_->frontEnd(), text, AppendBreaks));
}

char* IEngine::G2P(const char* text) {
  if (!state_->synthesizer) return NewCString(PhoneticStrings(state_->frontEnd(), text));
  // A twin of the synthesizer's front end, so that a text it is speaking is not disturbed.
  CLabel labels;
  ILanguage twin(state_->synthesizer->frontEnd(), labels);
  twin.SetNotationListener(state_->notationListener);
  return NewCString(PhoneticStrings(twin, text));
}

char* IEngine::G2P_NN(const char* text) {
  return NewCString(BracedWords(state_->frontEnd(), text, ' '));
}

char* IEngine::G2P_Auto_NN(const char* text) {
  return NewCString(BracedWords(state_->frontEnd(), text, '\n'));
}

_eTypeResult IEngine::XML(const char* text) {
  ForEachSentence(state_->frontEnd(), text, [this] { return state_->frontEnd().Process(); });
  return kResultOk;
}
