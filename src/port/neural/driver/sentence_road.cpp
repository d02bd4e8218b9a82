/*
 * Turns a sentence element into the symbols that the model reads and has the driver speak them.
 * The speaker, language and emotion are selected first, since both the cache lookup and the text
 * front depend on them. A cache entry for the sentence's tokens then supplies the symbols; without
 * one, a builder gathers them from the phoneme and break elements and closes them with a mark.
 */
#include "port/neural/driver/sentence_road.h"

#include <cstdio>
#include <new>

#include "port/xml/xstring.h"
#include "utilities/ascii.h"

namespace zuv::neural {
namespace {

using port::INode;
using port::OptionalText;

// Breaks and phonemes may be added in any order; finish comes last, because it moves the symbols
// out. The parameters, the model's table and the defaults are held by reference and must outlive
// the builder.
class SequenceBuilder {
 public:
  SequenceBuilder(const port::IParameterSource& parameters, const Tacotron& model,
                  std::string_view language, const ControlParameters& defaults)
      : parameters_(parameters),
        table_(model.symbols),
        front_(model, language),
        defaults_(defaults) {}

  void addBreak(const INode& element) {
    constexpr int kDefaultMilliseconds = 200;
    // A pause is stored on a symbol, so a break at the very start needs one to hang on. The full
    // stop also keeps the next line from adding a comma.
    if (symbols_.empty()) Append(symbols_, table_.period, defaults_);
    punctuate(table_.comma, defaults_);
    if (const OptionalText time = element.getAttribute("time")) {
      // A blank time gives 200 ms. One that does not begin with a number gives 0, which still
      // marks a break, since breakTime is then no longer negative.
      addPause(string_to_number(*time, kDefaultMilliseconds));
    }
  }

  void addPhonemes(const INode& element) {
    const OptionalText alias = element.getAttribute("alias");
    if (!alias) return;
    const ControlParameters controls = controlsAt(element);
    const std::vector<std::string_view> tokens = SplitWords(*alias, "| .+");
    if (!symbols_.empty() && !tokens.empty()) front_.appendSpace(symbols_, controls);
    for (const std::string_view token : tokens) {
      for (const int id : front_.get_phone_symbols(token)) Append(symbols_, id, controls);
    }
    // With no symbol there is nothing for a mark to follow, and back() below needs one.
    if (symbols_.empty()) return;

    // A full stop also parts syllables, so it has not become a token.
    if (!alias->empty()) {
      const int mark = table_.find(alias->substr(alias->size() - 1));
      // If the model has no comma, an unknown character passes as one here, both being kAbsent,
      // but Append then drops it.
      if (table_.isPunctuation(mark) && mark != symbols_.back().id)
        Append(symbols_, mark, controls);
    }
    if (const int pause = parameters_.getIntParameter("sil_duration", &element, 0); pause > 0) {
      punctuate(table_.comma, controls);
      addPause(pause);
    }
  }

  Symbols finish(OptionalText type) {
    if (symbols_.empty()) return {};
    // Append takes the controls by value, so they are copied before the vector grows and may come
    // from its own last element.
    punctuate(table_.period, symbols_.back().controls);
    // In a model without a full stop the last symbol is still a phone, which must stay.
    if (const int mark = markOf(type); mark != SymbolTable::kAbsent) {
      punctuate(mark, symbols_.back().controls);
      // Only the id changes, so a pause already stored on the mark survives. A sentence that ends
      // in a comma and has the type "question" ends in a question mark, with the comma's
      // breakTime.
      symbols_.back().id = mark;
    }
    return std::move(symbols_);
  }

 private:
  // Pitch is given as an offset from 100 percent: a parameter of 20 becomes 120. Rate and volume
  // are percentages as they stand. The parameters are integers, so the defaults are truncated on
  // their way through.
  ControlParameters controlsAt(const INode& element) const {
    const auto number = [&](port::Name name, float fallback) {
      return static_cast<float>(
          parameters_.getIntParameter(name, &element, port::TruncateToInt(fallback)));
    };
    ControlParameters controls = defaults_;
    controls.pitch = number("pitch", defaults_.pitch - 100) + 100;
    controls.rate = number("rate", defaults_.rate);
    controls.volume = number("volume", defaults_.volume);
    controls.expletive = parameters_.getBoolParameter("expletive", &element, defaults_.expletive);
    return controls;
  }

  // No type, an unknown one and a mark that the model lacks all give kAbsent, upon which finish
  // keeps the ending it has.
  int markOf(OptionalText type) const {
    if (type == "affirmative") return table_.period;
    if (type == "comma") return table_.comma;
    if (type == "exclamation") return table_.exclamation;
    if (type == "question" || type == "whquestion") return table_.question;
    return SymbolTable::kAbsent;
  }

  void punctuate(int mark, const ControlParameters& controls) {
    if (!table_.endsInPunctuation(symbols_)) Append(symbols_, mark, controls);
  }

  void addPause(int milliseconds) {
    if (symbols_.empty()) return;
    float& seconds = symbols_.back().controls.breakTime;
    // The maximum lifts kNoBreak to 0, so that pauses add up: 200 ms on a symbol without a break
    // give 0.2 s, and another 300 ms make it 0.5 s.
    seconds = std::max(seconds, 0.0f) + static_cast<float>(milliseconds) * 0.001f;
  }

  const port::IParameterSource& parameters_;
  const SymbolTable& table_;
  TextFront front_;
  const ControlParameters& defaults_;
  Symbols symbols_;
};

}  // namespace

Symbols SentenceSymbols(INode& sentence, const port::IParameterSource& parameters,
                        const Tacotron& model, std::string_view language,
                        const ControlParameters& defaults) {
  SequenceBuilder builder(parameters, model, language, defaults);
  for (const INode* element : port::FindElements(sentence, {"phoneme", "break"})) {
    if (element->getName() == "break") {
      builder.addBreak(*element);
    } else {
      builder.addPhonemes(*element);
    }
  }
  return builder.finish(sentence.getAttribute("type"));
}

void SpeakSentence(INode& sentence, const port::IParameterSource& parameters, Tacotron& model,
                   const OwnSelection& own, TacotronLPCNet& driver) {
  const auto text = [&](port::Name name) { return parameters.getStringParameter(name, &sentence); };
  Selection selection = model.select({text("speaker"), text("lang"), text("emotion")}, own);
  int seed = parameters.getIntParameter("randomseed", &sentence, -1);
  // Values below 1 all become -1. A cached seed is taken from 0 upwards.
  if (seed < 1) seed = -1;

  Symbols symbols;
  const ControlParameters& defaults = driver.options().controls;
  const OptionalText tokens = sentence.getAttribute("neural_tokens");
  // The lookup needs the selected speaker and emotion. An emotion from the cache goes into this
  // sentence's selection alone, not into the model's shared one.
  if (const auto* cached =
          tokens ? model.cache.find(*tokens, selection.speaker, selection.emotion) : nullptr) {
    if (cached->seed >= 0) seed = cached->seed;
    if (cached->emotion >= 0) selection.emotion = cached->emotion;
    symbols = TextFront(model, selection.language)
                  .text_to_sequence(cached->text.empty() ? *tokens : cached->text, defaults);
  } else {
    symbols = SentenceSymbols(sentence, parameters, model, selection.language, defaults);
  }

  // Only failures of the synthesis are turned into a string; what the selection or the building of
  // symbols throws passes as it is. bad_alloc is itself a std::exception, so its handler has to
  // stand first.
  try {
    driver.synthesize(symbols, selection, seed);
  } catch (const std::bad_alloc&) {
    throw;  // the port's caller must be able to tell memory from a model that failed
  } catch (const std::exception&) {
    std::fputs("unkown exception:\n", stderr);
    throw std::string("unkown exception");
  }
}

}  // namespace zuv::neural
