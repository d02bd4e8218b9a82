// Speaks a sentence of a port's document.
#pragma once

#include "port/neural/driver/driver.h"
#include "port/neural/driver/text_front.h"
#include "port/xml/parameter_source.h"

namespace zuv::neural {

// The symbols of the sentence's "phoneme" and "break" elements, closed by the mark of its "type".
Symbols SentenceSymbols(port::INode& sentence, const port::IParameterSource& parameters,
                        const Tacotron& model, std::string_view language,
                        const ControlParameters& defaults);

// Selects the speaker, language and emotion that the parameters name, and speaks the sentence, or
// what the model's cache has in its place. `driver` is one for `model`. Throws a std::string if the
// model fails on it, and std::bad_alloc if memory runs out.
void SpeakSentence(port::INode& sentence, const port::IParameterSource& parameters, Tacotron& model,
                   const OwnSelection& own, TacotronLPCNet& driver);

}  // namespace zuv::neural
