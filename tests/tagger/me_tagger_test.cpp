/*
 * Trains, loads, saves and runs the part-of-speech tagger, and compares its printed lines or
 * records with expected ones. Models come from a small corpus, from a compiled language file or
 * from an image written by hand, whose probabilities are known exactly. The later tests cover the
 * model file: a byte-exact round trip, sharing, failures to open, limits on length, and damage to
 * the image.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "frontend/data/language_data.h"
#include "sample_tagger.h"
#include "support/folders.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/language/language_compiler.h"
#include "voicekit/language/tagger_model.h"

namespace zuv::metagger {
namespace {

using test::TagAll;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

std::string TagText(const MeTagger& tagger, const std::string& text) {
  std::istringstream in(text);
  std::ostringstream out;
  tagger.tagStream(in, out);
  return out.str();
}

void Train(MeTagger& tagger, const std::string& corpus) {
  std::istringstream in(corpus);
  tagger.trainStream(in, 20, "lbfgs");
}

// Written field by field. "LONG", "B" and "A" are equally probable, and after "A" it is "C" that
// has three times their probability.
std::string HandMadeImage(std::string_view classWord = "word") {
  voicekit::ByteWriter out;
  const auto names = [&](std::initializer_list<std::string_view> list) {
    out.u64(list.size());
    for (const std::string_view name : list) out.u64(name.size()).text(name);
  };
  out.u64(2).text("xx");
  // The first number of this section and of the next is the offset at which the section ends,
  // counting its own 8 bytes. Here that is 10 + 8 + 8 + 4 + 8 = 38. Both must follow any change to
  // the fields behind them.
  out.u64(out.size() + 28).u64(1).u32(0).u64(0);
  out.u64(out.size() + 20 + classWord.size()).i32(1).i32(classWord.size()).text(classWord).i32(5);
  // The tags come in another order here than in the list of outcomes below, so an index into one
  // can't be used for the other. The single weight belongs to outcome 3, which is C.
  names({"LONG", "B", "C", "A"});
  names({"prevTag=A"});
  names({"LONG", "B", "A", "C"});
  out.u64(1).u64(3).u64(1).f64(std::log(3));
  return std::string(AsText(out.data()));
}

// Gives each word the tag that it has most often in the corpus; an unknown one is a noun.
class Baseline {
 public:
  Baseline() {
    for (const auto& sentence : voicekit::ReadTaggedSentences(test::kTaggerCorpus)) {
      for (const auto& item : sentence) ++counts_[AsciiLower(item.word)][item.tag];
    }
  }

  // A tie is decided in its favour.
  bool isRight(const voicekit::TaggedWord& item) {
    // A copy, because looking up the item's own tag below adds it with a count of 0 if the word
    // never had it.
    std::map<std::string, int> counts = counts_[AsciiLower(item.word)];
    if (counts.empty()) return item.tag == "N";
    const int own = counts[item.tag];
    return std::ranges::all_of(counts, [&](const auto& other) { return other.second <= own; });
  }

 private:
  // From the word in lower case to its tags and how often it had each.
  std::map<std::string, std::map<std::string, int>> counts_;
};

MeTagger FromLanguageData() {
  const Bytes file =
      voicekit::CompileLanguage({{"phones.txt", "0x4002 d"},
                                 {"tags.txt", "16 N"},
                                 {"tagger_corpus.txt", std::string(test::kTaggerCorpus)}});
  CLanguageData data;
  EXPECT_EQ(data.Load(test::TempFolder().write("lng", file)), kResultOk);
  MeTagger tagger;
  // The tagger outlives data, so this relies on the load keeping nothing that points into the
  // image.
  tagger.loadModelFromBuffer(AsText(data.additionalBinary().image()));
  return tagger;
}

TEST(Tagging, BeatsTheMostFrequentTagOnUnseenSentences) {
  const MeTagger tagger = FromLanguageData();
  Baseline baseline;
  int words = 0, errors = 0, baselineErrors = 0;
  for (const auto& sentence : voicekit::ReadTaggedSentences(test::kUnseenSentences)) {
    std::vector<std::string> tokens{"<s>"};
    for (const auto& item : sentence) tokens.push_back(item.word);
    tokens.push_back("</s>");
    const std::vector<Tagged> records = TagAll(tagger, tokens);
    ASSERT_EQ(records.size(), tokens.size());
    // Record i + 1 belongs to word i because "<s>" comes first. The check of the sizes above keeps
    // the index in range.
    for (size_t i = 0; i < sentence.size(); ++i, ++words) {
      errors += records[i + 1].tag != sentence[i].tag;
      baselineErrors += !baseline.isRight(sentence[i]);
    }
  }
  std::cout << words << " words, " << errors << " errors, baseline " << baselineErrors << '\n';
  EXPECT_LT(2 * errors, baselineErrors);
}

TEST(Tagging, TiesLevelsAndShortInputs) {
  MeTagger tagger;
  tagger.loadModelFromBuffer(HandMadeImage());
  EXPECT_EQ(tagger.language(), "xx");
  // After "A", C has 3 / (3 + 1 + 1 + 1) = 0.5. After "<s>" or C no feature applies, all four tags
  // have 0.25, and the tie goes to A.
  EXPECT_EQ(TagText(tagger, "<s> x y z </s> <s> x"), "<s>\nA\nC\nA\n</s>\n<s>\nA\n");
  EXPECT_EQ(TagText(tagger, "x"), "A\n</tagger>\n");
  EXPECT_EQ(TagText(tagger, ""), "</tagger>\n</tagger>\n");

  tagger.setNbest(0);
  EXPECT_EQ(TagText(tagger, "<s> x </s>"), "<s>\n</s>\n");

  tagger.setNbest(2);
  tagger.showTokenNo(true);
  tagger.showTokens(true);
  tagger.showLemmas(true);
  tagger.showProbs(true);
  std::istringstream lexicon("y\tone\tC\ny\ttwo\tB\ny\tzero\tC\ny\ty\tLONG\n");
  tagger.readDictionary(lexicon);
  // The lexicon limits y to C, B and LONG, yet the probabilities are still shares of all four
  // tags: 0.5 and 1/6, where three tags alone would give 0.6 and 0.2. B and LONG tie for the
  // second place, and B gets it. The two lemmas of C are joined by a bar.
  EXPECT_EQ(TagText(tagger, "<s> x y"),
            "<s>\n0\tx\tA\t<unknown>\t0.25\n1\ty\tC\tone|zero\t0.5\n1\ty\tB\ttwo\t0.166667\n");
}

TEST(Tagging, WordWithoutCandidatesHasNoRecordButCounts) {
  MeTagger tagger;
  std::istringstream lexicon("b\tb\tB\n");
  tagger.readDictionary(lexicon);
  // Without a model or open classes, a word that is not in the lexicon has no tag to choose from.
  // The record of "b" still has number 3, its position among the tokens.
  const auto records = TagAll(tagger, {std::string(1 << 20, '7'), "", "\xFE\xFF", "b"});
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].tokenNo, 3);
}

TEST(Training, TakesTabFieldsSkipsOtherLinesAndAddsUp) {
  MeTagger tagger;
  EXPECT_THROW(Train(tagger, "no\tfields\n"), std::runtime_error);
  std::istringstream open("NP V DET");
  tagger.readOpenClasses(open);

  CaptureStderr();
  MeTagger::setVerbosity(true);
  // A carriage return, a leading tab, a doubled tab and a trailing tab must not change the fields.
  // The line without text is skipped and logged.
  Train(tagger, "<s>\nNew York\tNew York\tNP\r\n\n\ta\tb\tDET\nsleeps\t\tsleep\tV\t\n</s>\n");
  MeTagger::setVerbosity(false);
  const std::string log = GetCapturedStderr();
  EXPECT_THAT(log, HasSubstr("Wrong number of fields in line: 2\t\"\" - Skipping.\n"));
  EXPECT_THAT(log, HasSubstr("Reduced to 4 training entries (cutoff is 1 )\n"));
  EXPECT_THAT(log, HasSubstr(", accuracy = 100%\n          fx = "));

  Train(tagger, "<s>\nthe\tthe\tDET\n</s>\n");
  std::vector<std::string> tags;
  // The words of the first corpus must keep their tags after the second training.
  for (const Tagged& record : TagAll(tagger, {"<s>", "New York", "sleeps", "</s>", "<s>", "the"})) {
    tags.push_back(record.tag);
  }
  EXPECT_THAT(tags, ElementsAre("<s>", "NP", "V", "</s>", "<s>", "DET"));
}

TEST(ModelFile, IsSavedAsItWasLoadedAndCanBeShared) {
  const test::TempFolder folder;
  // The order matters: the hand-made image is written to "model" last, and the sharer's test below
  // depends on it.
  for (const std::string& image : {test::SampleTaggerImage(), HandMadeImage()}) {
    MeTagger tagger;
    ASSERT_TRUE(tagger.loadModelWithResult(folder.write("model", image)));
    tagger.saveModel(folder.path("copy"));
    EXPECT_TRUE(ReadTextFile(folder.path("copy")) == image);
  }

  MeTagger sharer;
  sharer.readOpenClasses(folder.write("open", " OWN\n"));
  {
    MeTagger owner;
    owner.loadModel(folder.path("model"));
    sharer.shareModel(owner);
  }
  EXPECT_THAT(sharer.openClasses(), ElementsAre("OWN", "LONG", "B", "C", "A"));
  // The owner is gone by now, so the shared model has to live on without it.
  EXPECT_EQ(TagText(sharer, "x y"), "A\nC\n");
}

TEST(ModelFile, FileFailuresAreReportedAndThrown) {
  const test::TempFolder folder;
  const std::string path = folder.path("no/file");
  MeTagger tagger;
  // With a model loaded, saving can fail only because of the path; a tagger without one refuses to
  // save at all.
  tagger.loadModelFromBuffer(HandMadeImage());
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { tagger.loadModel(path); }, "Error opening/reading tagger model file: "},
      {[&] { tagger.saveModel(path); }, "Error opening/writing tagger model file: "},
      {[&] { tagger.readDictionary(path); }, "Error opening lexicon file: "},
      {[&] { tagger.readDRoW(path); }, "Error opening wordclasses file: "},
      {[&] { tagger.readOpenClasses(path); }, "Error opening/reading open classes file: "},
  };
  for (const auto& [call, message] : cases) {
    CaptureStderr();
    EXPECT_THROW(call(), std::runtime_error);
    EXPECT_EQ(GetCapturedStderr(), message + path + '\n');
  }
  EXPECT_FALSE(tagger.loadModelWithResult(folder.write("damaged", "x")));
  EXPECT_EQ(tagger.readDRoW(""), 0);
  EXPECT_THROW(tagger.readDRoW(folder.write("classes", "two  spaces")), std::runtime_error);
}

TEST(ModelFile, WhatCannotBeLoadedIsNotSaved) {
  const test::TempFolder folder;
  const std::string path = folder.write("model", "kept");
  MeTagger tagger;
  EXPECT_THROW(tagger.saveModel(path), std::runtime_error);

  // A class word of 100 bytes is the longest that loads. A longer one can be read from a text
  // file, and is then refused on saving.
  tagger.loadModelFromBuffer(HandMadeImage(std::string(100, 'x')));
  EXPECT_THROW(tagger.loadModelFromBuffer(HandMadeImage(std::string(101, 'x'))),
               std::runtime_error);
  tagger.readDRoW(folder.write("classes", std::string(101, 'x') + " 1"));
  EXPECT_THROW(tagger.saveModel(path), std::runtime_error);

  MeTagger longWinded;
  Train(longWinded, std::string(5000, 'x') + "\tx\tN\n");
  EXPECT_THROW(longWinded.saveModel(path), std::runtime_error);
  // The refusals must come before the file is opened for writing, which would empty it.
  EXPECT_EQ(ReadTextFile(path), "kept");
}

TEST(ModelFile, DamageIsRefusedWholeOrHarmless) {
  const std::string image(AsText(voicekit::TrainTagger({"a/A b/B/c", "", "", "a 1"})));
  CaptureStderr();
  MeTagger untouched;
  // The steps grow with the size, from 1 below 100 bytes to 11 at 1000, so that a long image
  // doesn't need a load for every length.
  for (size_t size = 0; size < image.size(); size += 1 + size / 100) {
    EXPECT_THROW(untouched.loadModelFromBuffer(image.substr(0, size)), std::runtime_error) << size;
  }
  EXPECT_EQ(TagText(untouched, "a b"), "");

  std::mt19937 random(5);
  for (size_t position = 0; position < image.size(); ++position) {
    std::string damaged = image;
    // About half of the new bytes are below 8, since small values make believable counts and
    // indices, which get further than random ones.
    damaged[position] = static_cast<char>(random() % 2 ? random() : random() % 8);
    MeTagger tagger;
    // Damage may be refused with a runtime_error. Any other exception fails the test, and an image
    // that does load must also tag without throwing.
    try {
      tagger.loadModelFromBuffer(damaged);
    } catch (const std::runtime_error&) {
      continue;
    }
    EXPECT_NO_THROW(TagText(tagger, "<s> a b c </s>")) << position;
  }
  EXPECT_THAT(GetCapturedStderr(), HasSubstr("Error reading tagger model from memory: \n"));
}

}  // namespace
}  // namespace zuv::metagger
