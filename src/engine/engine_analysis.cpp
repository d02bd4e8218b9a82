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

// What `analyse` makes of the engine's own front end, as the analysis on this thread: "" from
// inside one, where a label listener that it tells has called, as from a front end not started.
char* OnOwnFrontEnd(EngineState& state, const std::function<std::string(ILanguage&)>& analyse) {
  return NewCString(state.analysis.Run(std::string(), [&] { return analyse(state.frontEnd()); }));
}

}  // namespace

char* IEngine::SentenceBreak(const char* text) {
  const auto print = [](std::string& out, const CUtterance& utterance) {
    (out += utterance.sentence().text) += '\n';
  };
  return OnOwnFrontEnd(*state_, [&](ILanguage& frontEnd) {
    return Analyse(frontEnd, text, print, [](ILanguage&) { return kResultOk; });
  });
}

char* IEngine::Tokenize(const char* text) {
  return OnOwnFrontEnd(*state_, [&](ILanguage& frontEnd) {
    return Analyse(frontEnd, text, AppendTokens, [](ILanguage& analysed) {
      const _eTypeResult result = analysed.PreTokenize();
      return result == kResultOk ? analysed.Tokenize() : result;
    });
  });
}

char* IEngine::Normalize(const char* text) {
  return OnOwnFrontEnd(*state_,
                       [&](ILanguage& frontEnd) { return Analyse(frontEnd, text, AppendWords); });
}

char* IEngine::Normalieze_NE(const char* text) {
  return OnOwnFrontEnd(*state_, [&](ILanguage& frontEnd) -> std::string {
    if (!frontEnd.initialized() || ViewOf(text).empty()) return "";
    return '[' + Analyse(frontEnd, text, AppendNamedEntities) + ']';
  });
}

char* IEngine::PoSTag(const char* text) {
  return OnOwnFrontEnd(*state_, [&](ILanguage& frontEnd) {
    const CPoSTagSet& tags = frontEnd.GetLanguageData().posTagSet();
    return Analyse(frontEnd, text, [&tags](auto& out, const auto& utterance) {
      AppendTaggedWords(out, utterance, tags);
    });
  });
}

char* IEngine::PhraseBreak(const char* text) {
  return OnOwnFrontEnd(*state_,
                       [&](ILanguage& frontEnd) { return Analyse(frontEnd, text, AppendBreaks); });
}

char* IEngine::G2P(const char* text) {
  if (!state_->synthesizer) {
    return OnOwnFrontEnd(*state_,
                         [&](ILanguage& frontEnd) { return PhoneticStrings(frontEnd, text); });
  }
  // A twin of the synthesizer's front end, so that a text it is speaking is not disturbed.
  CLabel labels;
  ILanguage twin(state_->synthesizer->frontEnd(), labels);
  twin.SetNotationListener(state_->notationListener);
  return NewCString(PhoneticStrings(twin, text));
}

char* IEngine::G2P_NN(const char* text) {
  return OnOwnFrontEnd(*state_,
                       [&](ILanguage& frontEnd) { return BracedWords(frontEnd, text, ' '); });
}

char* IEngine::G2P_Auto_NN(const char* text) {
  return OnOwnFrontEnd(*state_,
                       [&](ILanguage& frontEnd) { return BracedWords(frontEnd, text, '\n'); });
}

_eTypeResult IEngine::XML(const char* text) {
  return state_->analysis.Run(kResultBusy, [&] {
    ForEachSentence(state_->frontEnd(), text, [this] { return state_->frontEnd().Process(); });
    return kResultOk;
  });
}
