/*
 * Holds the sample corpora and the two helpers that the tagger tests share: one trains a model on
 * the first corpus and returns its image, the other tags a list of tokens and collects the
 * records.
 */
#include "sample_tagger.h"

#include <iterator>

#include "voicekit/language/tagger_model.h"

namespace zuv::test {

// Each item is word/tag, with a lemma as a third part where it differs from the word. The extern
// declaration in the header is what makes this constant visible to other sources, as a const is
// otherwise local to its own.
const std::string_view kTaggerCorpus = R"(
The/DET dog/N can/AUX run/V ./P
We/PRON watch/V the/DET play/N ./P
The/DET children/N/child play/V in/PREP the/DET park/N ./P
They/PRON park/V the/DET car/N near/PREP the/DET house/N ./P
She/PRON opened/V/open a/DET can/N of/PREP beans/N/bean ./P
His/DET watch/N is/V/be old/ADJ ./P
I/PRON will/AUX book/V a/DET room/N ./P
He/PRON wrote/V/write a/DET long/ADJ book/N ./P
The/DET run/N was/V/be short/ADJ ./P
You/PRON can/AUX walk/V to/PREP the/DET station/N ./P
We/PRON enjoyed/V/enjoy the/DET walk/N ./P
They/PRON work/V quietly/ADV ./P
Her/DET work/N is/V/be wonderful/ADJ ./P
The/DET work/N ended/V/end suddenly/ADV ./P
I/PRON saw/V/see a/DET light/N in/PREP the/DET garden/N ./P
He/PRON carried/V/carry a/DET light/ADJ bag/N ./P
We/PRON will/AUX light/V the/DET fire/N ./P
The/DET old/ADJ saw/N is/V/be useful/ADJ ./P
She/PRON saw/V/see the/DET dog/N ./P
They/PRON want/V to/TO fish/V ./P
The/DET fish/N moved/V/move slowly/ADV ./P
A/DET fish/N can/AUX swim/V ./P
I/PRON like/V to/TO cook/V ./P
The/DET cook/N walked/V/walk to/PREP the/DET kitchen/N ./P
You/PRON must/AUX water/V the/DET flowers/N/flower ./P
The/DET water/N was/V/be cold/ADJ ./P
He/PRON spilled/V/spill the/DET water/N on/PREP his/DET book/N ./P
We/PRON need/V to/TO answer/V quickly/ADV ./P
His/DET answer/N was/V/be careful/ADJ ./P
They/PRON will/AUX plan/V a/DET visit/N ./P
The/DET plan/N failed/V/fail badly/ADV ./P
We/PRON visit/V the/DET old/ADJ house/N ./P
She/PRON liked/V/like the/DET plan/N ./P
Her/DET will/N is/V/be strong/ADJ ./P
I/PRON want/V to/TO help/V the/DET teacher/N ./P
You/PRON need/V my/DET help/N ./P
)";

// Made to defeat a choice by frequency. In the corpus "can" is AUX three times and N once, but
// here "The can was light" needs N. Words such as "painted" and "bridge" are not in the corpus at
// all.
const std::string_view kUnseenSentences = R"(
We/PRON book/V the/DET park/N ./P
They/PRON plan/V to/TO work/V in/PREP the/DET garden/N ./P
The/DET can/N was/V light/ADJ ./P
I/PRON water/V the/DET garden/N ./P
You/PRON must/AUX watch/V the/DET cook/N ./P
She/PRON painted/V a/DET beautiful/ADJ picture/N ./P
We/PRON fish/V near/PREP the/DET bridge/N ./P
His/DET visit/N ended/V happily/ADV ./P
He/PRON needed/V a/DET saw/N ./P
They/PRON will/AUX answer/V politely/ADV ./P
The/DET children/N want/V to/TO play/V ./P
I/PRON walk/V to/PREP my/DET work/N ./P
)";

// Trains anew at each call, so a test that needs the image more than once should keep it.
std::string SampleTaggerImage() {
  return std::string(AsText(voicekit::TrainTagger(
      {.corpus = std::string(kTaggerCorpus), .wordClasses = "can 1\nmust 1\nwill 1\n"})));
}

// There can be fewer records than tokens, since a word without any possible tag gets none. Compare
// the sizes before using a token's index on the result.
std::vector<metagger::Tagged> TagAll(const metagger::MeTagger& tagger,
                                     const std::vector<std::string>& tokens) {
  std::vector<metagger::Tagged> records;
  tagger.metag_(tokens.begin(), tokens.end(), std::back_inserter(records));
  return records;
}

}  // namespace zuv::test
