/*
 * Tests the break scoring calls that a host makes directly, using small language files compiled on
 * the spot. Each call asks a number of decision trees twice, once without and once with a break,
 * adds up the scores and reports through a done flag. The fixture prepares one data object with
 * trees and one without, and the tests check results, flags and the sums left in globals and in
 * the Cantonese object. The log heading is tested separately and needs no language data.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "frontend/data/language_data.h"
#include "support/folders.h"
#include "voicekit/language/sections.h"
#include "voicekit/language/tree_writer.h"
#include "zuv/break_scores.h"
#include "zuv/language_globals.h"

namespace zuv::test {
namespace {

constexpr uint32_t kBreakTrees = 0xd0000002;
// These are indexes into the slots of a record, and the rules below use the same numbers: 4 for
// the word and 31 for the hypothesis.
constexpr size_t kTreeSlot = 1, kWordSlot = 4, kHypothesisSlot = 31;

// A no scores 0.5 and a yes 1.25 for each ask; "BAD" answers one byte.
constexpr std::string_view kRules =
    "0=SPB 4=a 31=0 -> 0.5\n0=SPB 4=a 31=1 -> 1.25\n0=SPB 4=BAD -> 1\n";

class HostBreakScores : public testing::Test {
 protected:
  // Both files have the same phonemes, labels and tags and differ only in the tree section, so a
  // different result can come only from the trees.
  HostBreakScores() {
    Load(data_, {{kBreakTrees, voicekit::CompileDecisionTree(kRules)}});
    Load(noTrees_, {});
  }

  void Load(CLanguageData& data, voicekit::Sections sections) {
    sections[1] = voicekit::WritePhonemeSet({{"a", 1}});
    sections[2] = voicekit::WriteLabelSet({{1, "a"}});
    sections[3] = voicekit::WriteTagSet({{16, "N"}});
    // The counter gives each file its own name, lng1 and then lng2, so the second load does not
    // write over the file of the first.
    const std::string path =
        folder_.write("lng" + std::to_string(++files_), voicekit::WriteLanguageFile(sections));
    ASSERT_EQ(data.Load(path), kResultOk);
  }

  // The record of a word; the hypothesis slot is the done flag of every call.
  static _feature Record(const char* word) {
    // Slots hold text as pointers stored in integers, so the text must outlive the record, as
    // string literals do. The tree slot starts at 7, a value that no test expects afterwards,
    // which shows whether a call has written it.
    _feature record{};
    record.slots[0] = reinterpret_cast<uintptr_t>("SPB");
    record.slots[kWordSlot] = reinterpret_cast<uintptr_t>(word);
    record.slots[kTreeSlot] = 7;
    return record;
  }
  static long& Done(_feature& record) {
    // The flag and the hypothesis share this storage, so a call that writes the hypothesis into
    // the record also changes the flag. It must therefore set the flag after its last ask.
    return reinterpret_cast<long&>(record.slots[kHypothesisSlot]);
  }

  // Members are destroyed in reverse order, so the two data objects go before the folder their
  // files were loaded from.
  TempFolder folder_;
  int files_ = 0;
  CLanguageData data_, noTrees_;
};

using Ask = std::function<_eTypeResult(long&, unsigned, CLanguageData&, _feature*)>;

TEST_F(HostBreakScores, EachCallAsksBothHypotheses) {
  CIndonesian indonesian;
  CIndonesian& face = indonesian;  // a virtual call, as a host makes it
  CHKCantonese cantonese;
  // The lambdas bring four different signatures into one form, so that each case can run against
  // each call. Two of them hold references to the local objects above and must not outlive this
  // test.
  const struct {
    const char* name;
    Ask ask;
  } kCalls[] = {
      {"Get_Break",
       [](long& done, unsigned n, CLanguageData& data, _feature* record) {
         return Get_Break(done, n, data, nullptr, 0, 1.0f, 2.0f, record);
       }},
      {"Get_Break_TW",
       [](long& done, unsigned n, CLanguageData& data, _feature* record) {
         return Get_Break_TW('x', done, n, data, nullptr, 0, 1.0f, 2.0f, record);
       }},
      {"Get_Break_Ind",
       [&](long& done, unsigned n, CLanguageData& data, _feature* record) {
         return face.Get_Break_Ind(
             done, 5, n, data, nullptr, 0, 1.0f, 2.0f,
             reinterpret_cast<CIndonesian::_T_Features_DecisionTree*>(record));
       }},
      {"Get_Break_Mo",
       [&](long& done, unsigned n, CLanguageData& data, _feature* record) {
         return cantonese.Get_Break_Mo(done, n, data, nullptr, 0,
                                       reinterpret_cast<CHKCantonese::_feature*>(record));
       }},
  };
  const struct {
    const char* why;
    const char* word;
    unsigned trees;
    bool withTrees;
    _eTypeResult result;
    long done;
  } kCases[] = {
      {"both rounds answer", "a", 3, true, kResultOk, 1},
      {"no answer adds nothing", "b", 3, true, kResultOk, 1},
      {"no asks at all", "BAD", 0, true, kResultOk, 1},
      {"a leaf that is no score stops the first round", "BAD", 1, true, kResultBadBreakLeaf, 0},
      {"without the trees", "a", 1, false, kResultTreeNodeWithoutAnswers, 0},
  };
  for (const auto& call : kCalls) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(call.name) + ": " + c.why);
      // Each case needs a new record because the calls write to its slots. The 9 is neither of the
      // expected flags, so a call that leaves the flag alone is noticed.
      _feature record = Record(c.word);
      Done(record) = 9;
      EXPECT_EQ(call.ask(Done(record), c.trees, c.withTrees ? data_ : noTrees_, &record), c.result);
      EXPECT_EQ(Done(record), c.done);
    }
    long done = 9;
    // A missing record is an error only when there are trees to ask. With a count of 0 the record
    // is not needed, and the call succeeds and sets the flag to 1.
    EXPECT_EQ(call.ask(done, 2, data_, nullptr), kResultBadRequest) << call.name;
    EXPECT_EQ(call.ask(done, 0, data_, nullptr), kResultOk) << call.name;
    EXPECT_EQ(done, 1);
  }
}

TEST_F(HostBreakScores, TheCantoneseCallKeepsItsSums) {
  CHKCantonese cantonese;
  CHKCantonese::_feature record{};
  const _feature word = Record("a");
  // The Cantonese class has a record type of its own, so the slots are copied one by one from the
  // common record.
  std::copy(std::begin(word.slots), std::end(word.slots), record.slots);
  long& done = reinterpret_cast<long&>(record.slots[kHypothesisSlot]);
  ASSERT_EQ(cantonese.Get_Break_Mo(done, 3, data_, nullptr, 0, &record), kResultOk);
  // Three asks give 3 x 0.5 = 1.5 without a break and 3 x 1.25 = 3.75 with one. Binary floats hold
  // these values exactly, so they can be compared for equality.
  EXPECT_EQ(v_SPBFalse, 1.5f);
  EXPECT_EQ(v_SPBTrue, 3.75f);
  EXPECT_EQ(cantonese.noBreak, 1.5f);
  EXPECT_EQ(cantonese.withBreak, 3.75f);
  EXPECT_EQ(record.slots[kTreeSlot], 3u);

  // A failure leaves the object's sums as they were.
  record.slots[kWordSlot] = reinterpret_cast<uintptr_t>("BAD");
  EXPECT_EQ(cantonese.Get_Break_Mo(done, 2, data_, nullptr, 0, &record), kResultBadBreakLeaf);
  EXPECT_EQ(cantonese.noBreak, 1.5f);
  // The tree slot still holds the 3 of the successful call, although this one asked for 2 trees.
  EXPECT_EQ(record.slots[kTreeSlot], 3u);

  // Zero trees count as a success, so unlike the failure before it this call replaces the old
  // sums, with zeros.
  ASSERT_EQ(cantonese.Get_Break_Mo(done, 0, data_, nullptr, 0, &record), kResultOk);
  EXPECT_EQ(v_SPBFalse, 0.0f);
  EXPECT_EQ(v_SPBTrue, 0.0f);
  EXPECT_EQ(cantonese.noBreak, 0.0f);
  EXPECT_EQ(cantonese.withBreak, 0.0f);
  EXPECT_EQ(record.slots[kTreeSlot], 0u);
}

TEST(HostBreakLog, PrintsItsHeadingUnlessTold) {
  for (const auto print :
       {Break_printf_bDoNotPrintLinguisticLog, Break_printf_bDoNotPrintLinguisticLog_IN}) {
    for (const int doNotPrint : {0, 1}) {
      char* text = nullptr;
      size_t size = 0;
      FILE* out = open_memstream(&text, &size);
      ASSERT_NE(out, nullptr);
      print(out, doNotPrint);
      // The stream must be closed before text and size are read, because only a flush or close
      // makes them valid. The buffer then belongs to the caller, who frees it.
      std::fclose(out);
      EXPECT_EQ(std::string(text, size),
                doNotPrint ? "" : "\nILanguage::PhraseBreak()\n- PhraseBreak result -\n");
      std::free(text);
    }
    // With no stream and printing switched on, the call only has to return.
    print(nullptr, 0);
  }
}

}  // namespace
}  // namespace zuv::test
