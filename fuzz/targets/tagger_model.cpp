// The tagger's model, which then tags. Input: two parts, a text and the file.
#include "voicekit/language/tagger_model.h"

#include <sstream>
#include <stdexcept>

#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "tagger/me_tagger.h"

namespace zuv::fuzz {
namespace {

// Loads a tagger from the input's second part and, if that works, tags the first part with it.
// Each run makes its own tagger, so no model or setting carries over to the next input. A run
// reports true only when the tagging call returns more than zero.
class TaggerModel final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    const Bytes model = voicekit::TrainTagger({.corpus = "the/D can/N\nwe/N can/V fly/V/flies",
                                               .lexicon = "fly\tfly\tN\n",
                                               .openClasses = "N V",
                                               .wordClasses = "can 1\nfly 2\n"});
    return {JoinParts({"<s> The can can fly Über-3 . </s> we", AsText(model)})};
  }

  bool Run(ByteSpan input) override {
    const std::vector<std::string> parts = SplitParts(input, 2);
    metagger::MeTagger tagger;
    try {
      tagger.loadModelFromBuffer(parts[1]);
    } catch (const std::runtime_error&) {
      // Only a std::runtime_error counts as a refused model; other exception types leave Run.
      return false;
    }
    // Ranges from 1 to 3 with the input's length: 100 bytes give 1 + 1 = 2.
    tagger.setNbest(1 + input.size() % 3);
    tagger.showLemmas(true);
    tagger.showProbs(true);
    std::istringstream text(parts[0]);
    std::ostringstream tagged;
    return tagger.tagStream(text, tagged) > 0;
  }
};

const Registered<TaggerModel> registered("tagger_model");

}  // namespace
}  // namespace zuv::fuzz
