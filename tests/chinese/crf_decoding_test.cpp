/*
 * Runs a small hand-made label model over short sentences by two routes, the evaluation calls and
 * the Viterbi decoders, and requires the same labels and probability from both. The fixture loads
 * the model from a file, and `Evaluate` turns rows of feature names into the vectors that the
 * evaluation takes. The values worked out for the rows stay in the model, and a decoder reads them
 * there without being given the rows. The order of calls therefore matters: a decode answers for
 * the rows computed last.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>

#include "chinese/crf.h"
#include "support/folders.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "zuv/chinese.h"

namespace zuv::test {
namespace {

using Rows = std::vector<chinese::CrfModel::Row>;

// Three labels and "O"; "x" leans to A, "y" to B, and B likes to follow A.
voicekit::CrfModelSource SmallModel() {
  // The integer in each pair is an index into `labels`, and 3, one past C, is "O". For a row x
  // followed by a row y the weights favour A then B: 1.5 for A, then 1.0 + 0.75 for B after A.
  return {.features = {{"x", {{0, 1.5f}, {1, 0.25f}}},
                       {"y", {{1, 1.0f}, {2, 0.5f}}},
                       {"@@@edge=A", {{1, 0.75f}, {3, -0.5f}}},
                       {"@@@edge=C", {{2, 0.5f}}},
                       {"@@@edge=O", {{2, 0.25f}}}},
          .labels = {"A", "B", "C"}};
}

class CrfDecoding : public testing::Test {
 protected:
  CrfDecoding() {
    InitCRF(&model_);
    const std::string path = folder_.write("small.pb", voicekit::WriteCrfModel(SmallModel()));
    // ASSERT_EQ returns from its function and cannot stand in a constructor, so a failed load is
    // recorded here and the test body still runs.
    EXPECT_EQ(LoadCRF(nullptr, &model_, path.c_str()), 0);
    VECTOR_Initialize(&path_, sizeof(uint64_t));
    VECTOR_Initialize(&labels_, CRF_LABEL_SLOT);
  }
  ~CrfDecoding() override {
    VECTOR_Finalize(&path_);
    VECTOR_Finalize(&labels_);
    ClearCRF(&model_);
  }

  const chinese::CrfModel& crf() const { return *static_cast<chinese::CrfModel*>(model_.model); }

  // EvalCRF over the rows, as the module's records hold them; its labels into `labels_`.
  float Evaluate(const Rows& rows, const float* factors = nullptr) {
    MyVectorAddr records;
    InitMyVectorAddr(&records);
    for (const auto& row : rows) {
      auto* names = static_cast<MyVector*>(std::malloc(sizeof(MyVector)));
      VECTOR_Initialize(names, CRF_LABEL_SLOT);
      for (const std::string& name : row) {
        char slot[CRF_LABEL_SLOT] = {};
        // At most one byte less than the slot is copied, so the zero fill terminates even a name
        // that is too long.
        std::strncpy(slot, name.c_str(), sizeof slot - 1);
        PushBackMyVector(names, slot);
      }
      PushBackMyVectorAddr(&records, names);
    }
    MyVectorAddr forward;
    InitMyVectorAddr(&forward);
    const float result = factors ? EvalCRFPB(&model_, &records, &forward, &labels_, factors)
                                 : EvalCRF(&model_, &records, &labels_);
    ClearMyVectorAddr(&forward);
    ClearMyVectorAddr(&records);
    return result;
  }

  std::vector<std::string> Labels() const {
    std::vector<std::string> names;
    for (int i = 0; i < labels_.count; ++i)
      names.emplace_back(static_cast<const char*>(GetValueMyVector(&labels_, i)));
    return names;
  }

  std::vector<std::string> PathNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < path_.count; ++i) {
      const auto label = *static_cast<const uint64_t*>(GetValueMyVector(&path_, i));
      names.emplace_back(crf().labelName(label));
    }
    return names;
  }

  TempFolder folder_;
  CRFModel model_;
  MyVector path_, labels_;
};

// Besides the plain case: a name the model lacks (z), a name given twice in a row, a row without
// features, and no rows at all.
const Rows kSentences[] = {
    {{"x"}},
    {{"x"}, {"y"}, {"z"}},
    {{"y", "y"}, {}, {"x", "y"}, {"x"}},
    {},
};

// The steps one by one, then the exported decoder, give what EvalCRF gives.
TEST_F(CrfDecoding, TheStepsAndTheDecoderAgreeWithTheEvaluation) {
  for (const Rows& rows : kSentences) {
    SCOPED_TRACE(rows.size());
    const float probability = Evaluate(rows);
    const std::vector<std::string> labels = Labels();
    ASSERT_EQ(labels.size(), rows.size());

    crf().ComputePotentials(rows);
    crf().Forward();
    const float normaliser = crf().ForwardEnd();
    float score = -1.0f;
    ViterbiCRF(&model_, &score, &path_);
    EXPECT_EQ(PathNames(), labels);
    // The floats are compared exactly, without a tolerance, so both routes must arrive at the same
    // value and not just a close one.
    EXPECT_EQ(score / normaliser, probability);

    // The same once more, straight after the evaluation.
    Evaluate(rows);
    ViterbiCRF(&model_, &score, &path_);
    EXPECT_EQ(PathNames(), labels);
    EXPECT_EQ(score / normaliser, probability);
  }
}

TEST_F(CrfDecoding, ThePhraseBreakFormWeighsPredecessors) {
  const Rows rows = {{"x"}, {"x"}};
  const float plain[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const float avoidA[] = {1e-6f, 1.0f, 1.0f, 1.0f};
  Evaluate(rows);
  EXPECT_THAT(Labels(), testing::ElementsAre("A", "A"));
  for (const float* factors : {plain, avoidA}) {
    const float probability = Evaluate(rows, factors);
    const std::vector<std::string> labels = Labels();
    float score = 0.0f;
    ViterbiCRFPB(&model_, &score, &path_, factors);
    EXPECT_EQ(PathNames(), labels);
    EXPECT_EQ(score / crf().ForwardEnd(), probability);
  }
  // `avoidA` has to be the last turn of the loop, since `labels_` still holds the result of that
  // turn here.
  EXPECT_THAT(Labels(), testing::Each(testing::Ne("A")));
  float score = 0.0f;
  // Without factors x gives A 1.5 against 0.25 for B, so A, A must come back: the factors may not
  // stick to the stored values.
  ViterbiCRF(&model_, &score, &path_);
  EXPECT_THAT(PathNames(), testing::ElementsAre("A", "A"));
}

TEST_F(CrfDecoding, NothingToDecodeGivesAnEmptyPath) {
  float score = -1.0f;
  ViterbiCRF(&model_, &score, &path_);
  EXPECT_EQ(score, 0.0f);
  EXPECT_EQ(path_.count, 0);

  Evaluate({{"x"}});
  MyVector wrongSize;
  // The decoder fills 64-bit label numbers, so a vector whose elements are name slots must be
  // turned down and stay empty.
  VECTOR_Initialize(&wrongSize, CRF_LABEL_SLOT);
  ViterbiCRF(&model_, &score, &wrongSize);
  EXPECT_EQ(wrongSize.count, 0);
  EXPECT_EQ(score, 0.0f);
  ViterbiCRFPB(&model_, &score, &path_, nullptr);
  EXPECT_EQ(score, 0.0f);
  ViterbiCRF(nullptr, &score, &path_);
  ViterbiCRF(&model_, nullptr, &path_);
  EXPECT_EQ(path_.count, 1);
  CRFModel unloaded;
  InitCRF(&unloaded);
  ViterbiCRF(&unloaded, &score, &path_);
  EXPECT_EQ(score, 0.0f);
}

}  // namespace
}  // namespace zuv::test
