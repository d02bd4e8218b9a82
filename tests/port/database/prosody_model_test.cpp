/*
 * Checks that the decision trees of a prosody model pick the same distributions as the HTS engine
 * library, and that a loaded model fills in phone durations and pitch. The comparison feeds the
 * same random labels to both and goes through them state by state. The other tests build tiny
 * models by hand, first to see damaged ones refused, then to follow known numbers through a packed
 * voice.
 */
#include "port/database/prosody_model.h"

#include <HTS_engine.h>
#include <gtest/gtest.h>

#include <random>

#include "port/database/packed_diphone_db.h"
#include "port/database/tiny_unit_voice.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/common/files.h"

namespace zuv::test {
namespace {

using namespace port;

// The section that a line such as "DURATION_PDF:0-41163" of an .htsvoice file points to.
std::string_view Section(std::string_view voice, const std::string& name) {
  // The name must occur in the header; its first occurrence is taken. Both ends of the range are
  // inclusive, so "0-41163" is 41164 bytes, counted from just behind the "[DATA]" line.
  const std::string_view range = voice.substr(voice.find(name + ":") + name.size() + 1);
  const auto first = LeadingInt(range);
  const int last = LeadingInt(range.substr(first.size + 1)).value;
  return voice.substr(voice.find("[DATA]\n") + 7 + first.value, last + 1 - first.value);
}

// In the layout that the voice's questions expect, with any phones and small numbers.
std::string RandomLabel(std::minstd_rand& random) {
  static const auto kPhones = SplitWords("pau aa ax iy ow er ay b t k s z m ng l r w dh ch hh");
  std::string label;
  // Each 'p' becomes a random phone and each 'n' a digit from 0 to 4, unless a letter stands
  // before it: "in_n" turns into "in_3", say, keeping the 'n' of "in".
  for (const char c : std::string_view("p^p-p+p=p@n_n/A:n_n_n/B:n-n-n@n-n&n-n#n-n$n-n!n-n;n-n|p"
                                       "/C:n+n+n/D:in_n/E:cc+n@n+n&n+n#n+n/F:to_n/G:n_n"
                                       "/H:n=n@n=n|L-L%/I:n=n/J:n+n-n")) {
    const bool inWord = !label.empty() && IsAsciiLetter(label.back());
    if (c == 'p') {
      label += kPhones[random() % kPhones.size()];
    } else {
      label += c == 'n' && !inWord ? static_cast<char>('0' + random() % 5) : c;
    }
  }
  return label;
}

TEST(TreeModel, ChoosesThePdfsThatHtsEngineChooses) {
  std::string path = ZUV_HTS_VOICE;
  const std::string voice = voicekit::LoadText(path);
  // The number is how many means a distribution has: one for each of five states here, and three
  // for each state of the pitch stream below.
  const auto duration = TreeModel::Load(AsBytes(Section(voice, "DURATION_PDF")),
                                        Section(voice, "DURATION_TREE"), {5, false});
  const auto logF0 = TreeModel::Load(AsBytes(Section(voice, "STREAM_PDF[LF0]")),
                                     Section(voice, "STREAM_TREE[LF0]"), {3, true});
  ASSERT_TRUE(duration && logF0);

  // The fixed seed gives the same labels in every run.
  std::minstd_rand random(1);
  std::vector<std::string> labels(200);
  std::vector<char*> lines;
  // The engine takes raw pointers into these strings, so the vector must not grow or change until
  // the engine is done.
  for (std::string& label : labels) lines.push_back((label = RandomLabel(random)).data());
  HTS_Engine engine;
  HTS_Engine_initialize(&engine);
  char* paths[] = {path.data()};
  ASSERT_TRUE(HTS_Engine_load(&engine, paths, 1));
  ASSERT_TRUE(HTS_Engine_generate_state_sequence_from_strings(&engine, lines.data(), lines.size()));

  // The engine numbers states through all labels: state 7 is the third state of the second label.
  for (size_t state = 0; state < 5 * labels.size(); ++state) {
    const std::string& label = labels[state / 5];
    // Adding 0.5 and cutting off the fraction rounds to whole frames, and no state is shorter than
    // one: 2.6 gives 3 and 0.2 gives 1.
    const size_t frames = std::max(duration->find(2, label).mean[state % 5] + 0.5, 1.0);
    EXPECT_EQ(frames, HTS_Engine_get_state_duration(&engine, state)) << label;
    // Trees number the five states from 2 to 6, while duration has a single tree under 2. Stream 1
    // of the engine is the pitch.
    const TreeModel::Pdf pdf = logF0->find(2 + state % 5, label);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(pdf.mean[i], HTS_Engine_get_state_mean(&engine, 1, state, i)) << label;
    }
  }
  HTS_Engine_refresh(&engine);
  HTS_Engine_clear(&engine);
}

std::string Pdfs(std::vector<uint32_t> counts, std::vector<float> values) {
  return std::string(AsText(voicekit::ByteWriter().table(counts).table(values).data()));
}

TEST(TreeModel, RefusesDamagedFiles) {
  // Two distributions, each with one mean and one variance, so only the leaves s_1 and s_2 exist.
  const std::string pdfs = Pdfs({2}, {1, 1, 2, 2});
  const auto loads = [](std::string_view pdfs, std::string_view tree) {
    return TreeModel::Load(AsBytes(pdfs), "QS q { a,\"b\" } {*}[2] " + std::string(tree),
                           {1, false})
        .has_value();
  };
  EXPECT_TRUE(loads(pdfs, "{ 0 q s_1 -1  -1 q s_1 s_2 }"));
  // These fail on leaves outside 1 to 2, an undeclared question, a child node that is never
  // defined, a node that leads back to itself, a root that is not 0, and a missing brace.
  for (const char* tree : {"", "s_0", "s_3", "{ }", "{ 0 r s_1 s_2 }", "{ 0 q s_1 -1 }",
                           "{ 0 q s_1 0 }", "{ 0 q -1 -1 }", "{ 5 q s_1 s_2 }", "{ 0 q s_1 s_2"}) {
    EXPECT_FALSE(loads(pdfs, tree)) << tree;
  }
  EXPECT_FALSE(loads(Pdfs({0}, {}), "s_1"));
  // This count would need 8 bytes for each of some four billion distributions, but only 8 bytes
  // follow.
  EXPECT_FALSE(loads(Pdfs({0xFFFFFFFF}, {1, 1}), "s_1"));
}

TEST(ProsodyModel, PredictsOnlyOnceItIsLoaded) {
  voicekit::UnitVoice voice = TinyUnitVoice(1);
  voice.files["dur-tree"] = "{*}[2] \"dur_1\"";
  // Five means, then five variances, which add up to the 90 and 15 expected below.
  voice.files["dur-pdf"] = Pdfs({1}, {10, 40, 10, 20, 10, 1, 2, 3, 4, 5});
  std::vector<float> lf0;
  for (int state = 2; state <= 6; ++state) {
    voice.files["lf0-tree"] += "{(\"*-a+*\",\"*-m+*\")}[" + std::to_string(state) + "]\n lf0_1\n";
    // Three means, three variances and one more value. The first mean equals the state number,
    // which shows in the result which state was used.
    lf0.insert(lf0.end(), {1.0f * state, 0, 0, 0.5f, 0, 0, 1});
  }
  voice.files["lf0-pdf"] = Pdfs({1, 1, 1, 1, 1}, lf0);
  const Bytes file = voicekit::WriteKvx(voice, {.maskKey = "key"});
  TPackBinDiphoneDB db(KvxFile::Parse(file).value());

  std::vector<TProsodyData> phones(1);
  phones[0].name = "m";
  db.predictProsody(phones);
  EXPECT_EQ(phones[0].duration.mean, 0);
  db.loadHTSModel("");
  db.predictProsody(phones);
  const TProsodyData& m = phones[0];
  // The start takes state 2 and the end state 6. Half of the 90 is 45, which falls in the second
  // state (10 to 50), so the middle is 3.
  EXPECT_EQ((std::vector{m.duration.mean, m.duration.variance, m.lf0Start.mean, m.lf0Mid.mean,
                         m.lf0End.mean, m.lf0End.variance}),
            (std::vector{90.0f, 15.0f, 2.0f, 3.0f, 6.0f, 0.5f}));
}

}  // namespace
}  // namespace zuv::test
