/*
 * Writes language files into a temporary folder, loads them into a CLanguageData and checks the
 * result code and what the language then answers. Tests start either from the three required sets
 * alone or from the compiled sample, and many then lay partial files over it. A lexicon that gives
 * "ab" a single numbered sound serves as a marker: the number that comes back tells which file
 * supplied the section. Padding makes a file large enough to be mapped, so that both ways of
 * loading are covered.
 */
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/data/images.h"
#include "support/folders.h"
#include "voicekit/language/compact_lexicon.h"

namespace zuv::test {
namespace {

using namespace voicekit;

// The three required sets, without entries.
const std::string kPhonemes = " 01000000 02000000 0000 ";
// A section is a little-endian u32 tag, a u32 length and that many bytes: here tag 2, length 2 and
// a count of 0.
const std::string kLabels = " 02000000 02000000 0000 ";
const std::string kSets = kPhonemes + kLabels + " 03000000 04000000 00000000 ";
// The end tag 0x12345678 stands alone, without a length, and bytes after it are ignored.
const std::string kEnd = " 78563412 ";

constexpr uint32_t kLexiconTag = 0xab000400, kCompactLexiconTag = 0xab100400;
// What AskEverything gives for SampleSources, in the order of its questions. The fourth and fifth
// fields are the two sounds of the spelled "b", the sixth is the reading of "ab" as V.
constexpr char kSampleAnswers[] = "b|V|a|b|a|b|kilometer|ablast|1|0|a b a|b a|0 1|leaf|1/e|1";

// Enough bytes for a file to be mapped, not read.
constexpr size_t kPadding = 0x10000;

// `file` behind a section that no resource reads.
Bytes Padded(const Bytes& file) {
  // Tag 0xab00020a with a length of 0x10000. The length must equal kPadding, or the reader would
  // look for the next tag in the wrong place.
  Bytes padded = Image("0a0200ab 00000100");
  padded.resize(padded.size() + kPadding);
  std::ranges::copy(file, std::back_inserter(padded));
  return padded;
}

// Looks through the memory map that Linux lists for this process, where the path ends the line.
// The blank before it keeps a longer path with the same ending from matching. The kernel appends "
// (deleted)" once the file was removed or another was renamed over it, although the mapping lives
// on.
bool IsMapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with(' ' + path) || line.ends_with(' ' + path + " (deleted)")) return true;
  }
  return false;
}

// The folder is declared before the data, so the data is destroyed first, while its files still
// exist.
class LanguageData : public testing::Test {
 protected:
  _eTypeResult Load(const Bytes& file) { return data_.Load(folder_.write("lng", file)); }
  _eTypeResult LoadPartial(const Bytes& file) {
    return data_.Load(std::array{folder_.write("partial", file).c_str()});
  }
  static Bytes LexiconFile(PhonemeId id) {
    return WriteLanguageFile({{kLexiconTag, WriteLexicon({{"ab", {id}}})}});
  }
  // Needs a loaded lexicon that has "ab": the pointer is not checked, and value() throws if the
  // word is missing.
  PhonemeId Sound() const { return data_.g2pInfo().lexicon3->Lookup("ab", 1).value().front(); }

  TempFolder folder_;
  CLanguageData data_;
};

TEST_F(LanguageData, EachFaultHasItsCodeAndLeavesNothing) {
  // A length past the end gives 15003 under a tag that is skipped, as if the end tag never came,
  // but 15008 under a tag that is read. The required sets are reported in the order phonemes,
  // labels, tags.
  const struct {
    std::string why, file;
    uint32_t result;
  } kCases[] = {
      {"the least", kSets + kEnd, 0},
      {"an unknown tag is skipped", "0a0200ab 03000000 'abc'" + kSets + kEnd + "'rest'", 0},
      {"an empty file", "", 15002},
      {"no end tag", kSets, 15003},
      {"a skip past the end", kSets + "00000000 ffffffff" + kEnd, 15003},
      {"a section twice", kSets + kLabels + kEnd, 15004},
      {"half a length", kSets + "04000000 0100", 15005},
      {"a length of 0", kSets + "04000000 00000000" + kEnd, 15006},
      {"a length past the end", kSets + "010000e0 ffffffff" + kEnd, 15008},
      {"a count past the end", kSets + "000400ab 08000000 01000000 00000000" + kEnd, 15008},
      {"damaged token patterns", kSets + "03000003 02000000 0000" + kEnd, 15008},
      {"a damaged window model", kSets + "020400ab 04000000 03000000" + kEnd, 15008},
      {"no phonemes", kEnd, 15011},
      {"no labels", kPhonemes + kEnd, 15012},
      {"no tags", kPhonemes + kLabels + kEnd, 15013},
      {"a letter model of uneven length", kSets + "010400ab 06000000 000000000000" + kEnd, 15045},
      {"a damaged letter model", kSets + "050400ab 04000000 00000000" + kEnd, 15047},
  };
  for (const auto& c : kCases) {
    // One object takes all cases in turn, so a failure after a good load also shows that the
    // earlier language is gone.
    EXPECT_EQ(Load(Image(c.file)), c.result) << c.why;
    EXPECT_EQ(data_.loaded(), c.result == 0) << c.why;
    // Padding would turn the empty file into one with a section, which is another case.
    if (c.file.empty()) continue;
    EXPECT_EQ(Load(Padded(Image(c.file))), c.result) << c.why << ", mapped";
    EXPECT_EQ(data_.loaded(), c.result == 0) << c.why << ", mapped";
  }
  EXPECT_EQ(data_.Load(folder_.path("missing")), kResultLanguageFileNotOpened);
  // The writer adds the length and the end tag by itself.
  EXPECT_EQ(WriteLanguageFile({{1, {0, 0}}}), Image(kPhonemes + kEnd));
}

// The low byte of the tag picks slot and kind. From 0x07 on it runs in step with the slots: 0x07
// is slot 2, and 0x0e, seven further, is slot 9. Slots 0 and 1 lie outside these rows and are
// listed in full. 0x1f is past the last model.
TEST_F(LanguageData, LetterModelsShareTenSlots) {
  using enum CCART::Kind;
  const std::pair<uint32_t, CartSection> kCases[] = {
      {0x01, {0, G2P}},   {0x02, {0, FG2P}},  {0x03, {1, G2P}}, {0x04, {1, FG2P}},
      {0x05, {0, G2P_A}}, {0x06, {1, G2P_A}}, {0x07, {2, G2P}}, {0x0e, {9, G2P}},
      {0x0f, {2, G2P_A}}, {0x17, {2, FG2P}},  {0x1e, {9, FG2P}}};
  for (const auto& [low, section] : kCases) {
    EXPECT_EQ(CartSectionOf(_eTypeLanguageData{0xab000400 + low}), section) << low;
  }
  EXPECT_EQ(CartSectionOf(_eTypeLanguageData{0xab00041f}), std::nullopt);

  LanguageSources sources = SampleSources();
  // Rules without a number go to slot 0, which letters.txt of the sample already fills.
  sources["letter_rules.txt"] = "a -> b";
  EXPECT_EQ(Load(CompileLanguage(sources)), kResultSectionRepeated);
}

TEST_F(LanguageData, EverySourceReachesItsResource) {
  ASSERT_EQ(Load(CompileLanguage(SampleSources())), kResultOk);
  EXPECT_EQ(AskEverything(data_), kSampleAnswers);
}

TEST_F(LanguageData, APlainLexiconHidesTheCompactOnes) {
  ASSERT_EQ(Load(Image(kSets + kEnd)), kResultOk);
  EXPECT_EQ(data_.g2pInfo().lexicon3, nullptr);
  LoadPartial(WriteLanguageFile({{kCompactLexiconTag, WriteCompactLexicon({{"ab", {7}}})}}));
  EXPECT_EQ(Sound(), 7);
  // An empty plain lexicon for list1[9] is enough: lexicon3 turns null, although this file brings
  // nothing under the compact lexicon's tag.
  LoadPartial(WriteLanguageFile({{0xab000229, WriteLexicon({})}}));
  EXPECT_EQ(data_.g2pInfo().lexicon3, nullptr);
  EXPECT_NE(data_.g2pInfo().list1[9], nullptr);
}

TEST_F(LanguageData, PartialFilesReplaceOneSection) {
  ASSERT_EQ(Load(CompileLanguage(SampleSources())), kResultOk);
  EXPECT_EQ(LoadPartial(LexiconFile(7)), kResultOk);
  EXPECT_EQ(Sound(), 7);
  // A partial file needs neither the required sets nor an end tag. Reading stops after its first
  // section, or the text behind it would be taken for a tag.
  EXPECT_EQ(LoadPartial(Image("010000e0 01000000 'x' 'not-read'")), kResultOk);
  EXPECT_EQ(data_.Load(std::array{"/missing"}), kResultLanguageFileNotOpened);
  EXPECT_EQ(Sound(), 7);
  // Unlike a missing file, which leaves the lexicon in use, an empty one unloads the whole
  // language.
  EXPECT_EQ(LoadPartial({}), kResultLanguageFileEmpty);
  EXPECT_FALSE(data_.loaded());
}

// Two parts for one section: the later holds, and the change undone brings back what was there.
TEST_F(LanguageData, AChangeOfPartsIsUndoneWhole) {
  ASSERT_EQ(Load(CompileLanguage(SampleSources())), kResultOk);
  ASSERT_EQ(LoadPartial(LexiconFile(7)), kResultOk);
  const std::string answers = AskEverything(data_);
  const std::string first = folder_.write("8.lng", LexiconFile(8));
  const std::string second = folder_.write("9.lng", LexiconFile(9));
  const CLanguageData::Parts parts =
      CLanguageData::ReadParts(std::array{first.c_str(), second.c_str(), "/missing"});
  CLanguageData::Change change;
  // The missing file is reported here, not by ReadParts, and the two good parts are still ready to
  // go in.
  EXPECT_EQ(data_.Prepare(parts, change), kResultLanguageFileNotOpened);
  ASSERT_TRUE(change.ready());
  EXPECT_EQ(Sound(), 7) << "nothing changes before the exchange";
  data_.Exchange(change);
  EXPECT_EQ(Sound(), 9);
  // Exchange swaps, so after the first call the change holds the former sections and a second call
  // puts them back.
  data_.Exchange(change);
  EXPECT_EQ(Sound(), 7);
  EXPECT_EQ(AskEverything(data_), answers);
}

TEST_F(LanguageData, AMappedFileStaysUntilTheLastOfItsSectionsGoes) {
  const std::string main = folder_.write("main.lng", Padded(CompileLanguage(SampleSources())));
  ASSERT_EQ(data_.Load(main), kResultOk);
  EXPECT_TRUE(IsMapped(main));
  // Renaming another file over it leaves what was loaded as it was.
  std::filesystem::rename(folder_.write("other.lng", Padded(Image(kSets + kEnd))), main);
  EXPECT_EQ(AskEverything(data_), kSampleAnswers);

  Bytes bigLexicon = LexiconFile(7);
  bigLexicon.resize(bigLexicon.size() + kPadding);  // a partial file is read for one section
  const std::string partial = folder_.write("big.lng", bigLexicon);
  EXPECT_EQ(data_.Load(std::array{partial.c_str()}), kResultOk);
  EXPECT_TRUE(IsMapped(partial));
  EXPECT_EQ(Sound(), 7);
  // A small file is read, and takes the place of the only section of the big one.
  EXPECT_EQ(LoadPartial(LexiconFile(8)), kResultOk);
  EXPECT_FALSE(IsMapped(folder_.path("partial")));
  // The lexicon was all that the big file supplied, so replacing it ends that mapping. The main
  // file stays mapped for its other sections, listed as deleted since the rename.
  EXPECT_FALSE(IsMapped(partial));
  EXPECT_EQ(Sound(), 8);
  EXPECT_TRUE(IsMapped(main));
  data_.Unload();
  EXPECT_FALSE(IsMapped(main));
}

TEST_F(LanguageData, AManifestHasAnyNumberOfLines) {
  ASSERT_EQ(Load(Image(kSets + kEnd)), kResultOk);
  EXPECT_EQ(data_.Load_Manifest(folder_.path()), kResultLanguageFileNotOpened);
  // 401 characters, split by a slash because Linux allows at most 255 in one file name.
  const std::string longName = std::string(200, 'x') + '/' + std::string(200, 'y');
  folder_.write("first", LexiconFile(7));
  folder_.write(longName, LexiconFile(8));
  std::string manifest;
  // Carriage returns and blank lines must be passed over. The long name comes last, without a line
  // end, so a sound of 8 shows that the manifest was read to its end.
  for (int line = 0; line < 150; ++line) manifest += "first\r\n\n";
  folder_.write("manifest.txt", manifest + longName);
  EXPECT_EQ(data_.Load_Manifest(folder_.path() + '/'), kResultOk);
  EXPECT_EQ(Sound(), 8);
}

TEST_F(LanguageData, ConsumesADescriptorThatRecordsShare) {
  Bytes bundle = Image("'head'" + kSets + kEnd);
  const size_t extraAt = bundle.size();
  std::ranges::copy(LexiconFile(7), std::back_inserter(bundle));
  const int descriptor = open(folder_.write("bundle", bundle).c_str(), O_RDONLY);
  // A record's size only tells that it is not empty.
  const _VoiceDataFdInfo records[] = {{0, kVoiceFileLanguageData, descriptor, 4, 1},
                                      {0, kVoiceFileExtraLanguageData, descriptor, extraAt, 1}};
  _TypeModelFiles files;
  ASSERT_TRUE(files.SetDescriptors(records));
  ASSERT_EQ(data_.Load(files), kResultOk);
  EXPECT_EQ(Sound(), 7);
  EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
}

TEST_F(LanguageData, TheModelSlotKnowsItsType) {
  data_.setModel(std::make_unique<int>(7));
  EXPECT_EQ(*data_.model<int>(), 7);
  // Asking for another type than the one stored gives null, not a wrongly cast pointer.
  EXPECT_EQ(data_.model<TPhrasingModel>(), nullptr);
}

// The sanitizers judge this one.
TEST_F(LanguageData, DamageIsRefusedOrHarmless) {
  LanguageSources sources = SampleSources();
  const Bytes plain = CompileLanguage(sources);
  // The same entries now go into a compact lexicon, and the other optional sources are dropped.
  // The plain language must be compiled before this, since extract takes its lexicon away.
  sources["compact_lexicon.txt"] = sources.extract("lexicon.txt").mapped();
  std::erase_if(sources, [](const auto& source) {
    return !std::set<std::string>{"phones.txt", "tags.txt", "compact_lexicon.txt"}.contains(
        source.first);
  });
  for (const Bytes& sound : {plain, CompileLanguage(sources)}) {
    const std::string path = folder_.write("damaged", sound);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    for (size_t at = 0; at < sound.size(); ++at) {
      // One byte at a time is wrong: every third is raised by one, the others have all bits
      // flipped. The flush is needed because Load opens the file by its path and would not see a
      // byte still in the stream's buffer.
      file.seekp(at).put(at % 3 == 0 ? sound[at] + 1 : ~sound[at]).flush();
      if (data_.Load(path) == kResultOk) AskEverything(data_);
      file.seekp(at).put(sound[at]);
    }
  }
}

}  // namespace
}  // namespace zuv::test
