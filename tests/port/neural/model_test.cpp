// Loading a model, and the texts that come with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "port/neural/driver/text_front.h"
#include "port/neural/recording.h"
#include "support/folders.h"

namespace zuv::test {
namespace {

using namespace neural;
namespace nn = voicekit::nn;
using testing::ElementsAre;

TEST(NeuralModel, LoadsTheSameFromLooseFilesAsFromAStream) {
  nn::NeuralVoice voice = nn::SeededVoice();
  voice.texts["config.txt"] = "seed = 7";
  // A missing text is reported on stderr, but the model must still load and speak.
  voice.texts.erase("spk_to_lang.txt");
  const TempFolder folder;
  for (const auto& [name, bytes] : nn::WriteModelFiles(voice)) folder.write(name, bytes);
  Tacotron model;
  // The messages are compared in full, down to the spelling `decocer`, so a change to any of them
  // breaks this test.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  model.initializeFromFolder(folder.path() + "/");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Cannot open " + folder.path("spk_to_lang.txt") + "\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "loading encoder...\ndone.\nloading decocer...\ndone.\nloading postnet...\ndone.\n"
            "loading symbol...\ndone.\n");
  ASSERT_TRUE(model.canSpeak());
  EXPECT_EQ(Recording(model, "{h i}.").samples, Recording(*LoadVoice(voice), "{h i}.").samples);
}

TEST(NeuralModel, SkipsUnknownRecordsAndPadsAShortLastOne) {
  voicekit::ByteWriter stream;
  // The record of type 77 is unknown and empty. The one of type 8 is a config text of 3 bytes.
  stream.u32(9).u32(4).u32(1).u8(0).u32(77).u32(0).u32(8).u32(3).text("a=1");
  // This length runs far past the end of the stream, so the record must end where the data ends.
  // It adds to the first config text and does not replace it.
  stream.u32(8).u32(0xFFFFFFFF).text("b=2\n");
  Tacotron model;
  model.initialize(stream.data());
  EXPECT_FALSE(model.canSpeak());
  EXPECT_EQ(model.config.get("a"), "1");
  EXPECT_EQ(model.config.get("b"), "2");
}

TEST(NeuralModel, IsRefusedWhenItsPartsDoNotFit) {
  using Voice = nn::NeuralVoice;
  // Each entry breaks one thing in a voice that is otherwise whole, so a refusal can only come
  // from that damage.
  const std::pair<const char*, void (*)(Voice&)> kDamages[] = {
      {"element size", [](Voice& v) { v.postnet.elementSize = 8; }},
      {"no frames per step", [](Voice& v) { v.encoder.timing->framesPerStep = 0; }},
      {"odd positions", [](Voice& v) { v.encoder.timing->positionWidth = 3; }},
      {"memory width", [](Voice& v) { v.encoder.timing->positionWidth = 6; }},
      {"pool window", [](Voice& v) { v.encoder.cbhg.poolSize = 3; }},
      {"bank", [](Voice& v) { v.encoder.cbhg.bank.pop_back(); }},
      {"rate input", [](Voice& v) { v.encoder.speakingRate = 1; }},
      {"cells", [](Voice& v) { v.decoder.cells[1] = v.decoder.cells[0]; }},
      {"huge layer",
       [](Voice& v) { v.encoder.symbols.rows = v.encoder.symbols.columns = 1 << 29; }},
      {"attention", [](Voice& v) { v.decoder = nn::SeededVoice({.attentive = true}).decoder; }},
      {"features", [](Voice& v) { v.vocoder = nn::SeededVocoder({.sampleRate = 16000}); }},
      {"symbol id", [](Voice& v) { v.texts["symbols.txt"] += "\"x\" 2000000000"; }},
      {"negative id", [](Voice& v) { v.texts["symbols.txt"] += "\"x\" -1"; }},
      {"open quote", [](Voice& v) { v.texts["symbols.txt"] += "\"x 1"; }},
  };
  for (const auto& [name, damage] : kDamages) {
    Voice voice = nn::SeededVoice();
    damage(voice);
    EXPECT_THROW(LoadVoice(voice), ModelError) << name;
  }
  for (const char* block : {"encoder.bin", "decoder.bin", "postnet.bin"}) {
    nn::ModelFiles files = nn::WriteModelFiles(nn::SeededVoice());
    // With its last byte gone, a block must be refused and not be read past its end.
    files[block].pop_back();
    EXPECT_THROW(Tacotron().initialize(nn::WriteModelStream(files)), ModelError) << block;
  }
  // The index holds one block, at column 4, but a matrix of four columns ends at column 3.
  const Bytes index = voicekit::ByteWriter().i32(1).i32(4).take(), weights(4);
  EXPECT_THROW(SparseMatrix(Table<int32_t>(index), {weights, 4}, 1, 4, 1), ModelError);
}

TEST(NeuralTexts, GiveSymbolsTheirIdsBudgetsAndAliases) {
  // A row is a quoted symbol, an id and perhaps a budget. The blank line and `note` are passed
  // over, and the quote mark itself can be a symbol.
  const SymbolTable table("\"\"\" 0\n\nnote\n\" \" 1 3\n\"!\" 5 \n\".\" 6\r\n");
  EXPECT_EQ(table.find("\""), 0);
  EXPECT_EQ(table.find("SPACE"), 1);
  // An exclamation mark is looked up as the full stop, id 6, while its own id 5 is kept apart in
  // `exclamation`.
  EXPECT_EQ(table.find("!"), 6);
  EXPECT_EQ(table.exclamation, 5);
  // Ids that no row names are filled with a placeholder, so that the table can be indexed by id.
  EXPECT_EQ(table[2].text, "!NULL!");
  // Without a budget a symbol gets 100. The space after the 5 opens an empty budget field, which
  // reads as 0.
  EXPECT_THAT((std::array{table[0].budget, table[1].budget, table[5].budget}),
              ElementsAre(100, 3, 0));
}

TEST(NeuralTexts, SetTheDriversOptions) {
  Config config;
  // Quotes, spaces and anything after a second equals sign are dropped. Of two lines with one key
  // the later wins.
  config.initialize(
      " \"max_sequnce_length\" = \"500\" = 3\nseed\npost_steps=0\nwindow_size=-1\ndrop1_p=nan\n"
      "control.rate=12.5ms\nbreak_margin=1\nbreak_margin=99999999999");
  const DriverOptions options(config);
  // The cut position is the maximum length less 30. Zero steps and a negative window fall back to
  // 50 and 20, nan becomes 0, a number is read up to its unit, and one too large stops at the
  // limit.
  EXPECT_THAT((std::array<double, 7>{double(options.maxCutPosition), double(options.seed),
                                     double(options.postSteps), double(options.windowSize),
                                     options.firstDropout, options.controls.rate,
                                     double(options.breakMargin)}),
              ElementsAre(470, -1, 50, 20, 0, 12.5, INT32_MAX));
}

TEST(NeuralTexts, FindTheCacheEntryThatFitsBest) {
  // The last two columns are conditions on speaker and emotion; a row that leaves them empty fits
  // any. Quotes and outer spaces do not count in the text.
  ParameterCache cache;
  cache.initialize("\" hi \"\tany\r\nhi\tann\t7\t0.5\tsad\tann\nhi\tsad\t\t\t\t\tsad\n",
                   {{"ann", 3}}, {{"sad", 2}});
  EXPECT_EQ(cache.find("hi", 0, 0)->text, "any");
  EXPECT_EQ(cache.find("hi", 0, 2)->text, "sad");
  // The second row fits by speaker and the third by emotion. The speaker weighs more, so `ann`
  // wins.
  EXPECT_THAT(*cache.find(" hi", 3, 2), testing::FieldsAre("ann", 7, 0.5f, 2));
  EXPECT_THAT(*cache.find("hi", -1, -1), testing::FieldsAre("any", -1, 1, -1));
  EXPECT_EQ(cache.find("ho", 3, 2), nullptr);
}

TEST(NeuralModel, KeepsASelectionButNotAPortsOwn) {
  nn::NeuralVoice voice = nn::SeededVoice({.speakers = 3, .emotions = 2});
  // The pairs may run over line ends, so `en` gets 5. Reading ends at `broken x`, and `fr` stays
  // unknown.
  voice.texts["lang_to_id.txt"] = "de 4 en\n5 broken x fr 6";
  voice.texts["spk_to_lang.txt"] = "s1 en s2 de";
  voice.texts["config.txt"] = "speaker=s1 please\nemotion=1";
  const auto model = LoadVoice(voice);
  const auto select = [&](SelectionChange change, OwnSelection own = {}) {
    const Selection s = model->select(change, own);
    return std::to_string(s.speaker) + s.language + std::to_string(s.emotion);
  };
  EXPECT_EQ(select({}), "1en1");
  EXPECT_EQ(select({}, {.speaker = 2, .emotion = 0}), "2de0");
  // A port's own speaker 2 brings `de`. The change to s0, which has no language listed, leaves
  // that in place, and nothing of it is kept, as the next line shows.
  EXPECT_EQ(select({.speaker = "s0"}, {.speaker = 2}), "0de1");
  EXPECT_EQ(select({}), "1en1");
  // A number is taken as a speaker index as it stands. The unknown language becomes empty and the
  // unknown emotion 0. Without an own selection the change stays, so emotion 0 is still there at
  // the end.
  EXPECT_EQ(select({.speaker = "7", .language = "fr", .emotion = "unknown"}), "70");
  model->set_speaker(2);
  EXPECT_EQ(select({}), "2de0");
}

class Front : public testing::Test {
 protected:
  Front() { model.symbols = SymbolTable(symbols); }

  Symbols Read(std::string_view text) { return TextFront(model, "en").text_to_sequence(text, {}); }
  // Reads the text and splits it, and closes each piece with a bar so that the cuts show.
  std::string Cut(std::string_view text, int maxLength, int maxCut) {
    std::string pieces;
    for (const Symbols& piece :
         TextFront(model, {}).split_sequences(Read(text), maxLength, maxCut)) {
      pieces += Spell(model, piece) + '|';
    }
    return pieces;
  }

  // Two symbols with a language suffix, to show when they are preferred to the plain ones.
  std::string symbols = nn::SeededVoice().texts["symbols.txt"] + "\"o_en\" 40\n\"1_en\" 41\n";
  Tacotron model;
};

TEST_F(Front, ReadsWordsMarksAndControls) {
  EXPECT_EQ(Spell(model, Read("{a b} {c}, {d} ?? {e}!")), "ab-c,d??e.");
  // `o` and `o1` have forms for the language, `o1` as two symbols. For `o2` and `a1` the table
  // lacks one, so the plain symbols serve. The unknown `abc` is dropped.
  EXPECT_EQ(Spell(model, Read("{o o1 o2 a1 abc}")), "o_eno_en1_eno2a1");
  // A break belongs to the symbol before it, here as 300 ms on `a`. The first break has no such
  // symbol, and its length is lost.
  EXPECT_EQ(Spell(model, Read("break_time=1 {a} break_time=0.3 {b}")), "-a(300)-b");

  const Symbols read = Read("a rate=150 expletive=1 b rate= pitch=x volume=5 expletive= c");
  EXPECT_THAT(read[1].controls, testing::FieldsAre(150, 100, 100, true, false, -1));
  // An empty value restores the default, and one that is no number becomes 0.
  EXPECT_THAT(read[2].controls, testing::FieldsAre(100, 0, 5, false, false, -1));

  // This table has neither a word boundary nor a full stop, so the boundary and the exclamation
  // mark, which is looked up as a full stop, are left out.
  model.symbols = SymbolTable("\"a\" 0\n\"!\" 1");
  EXPECT_EQ(Spell(model, Read("{a} {a}!")), "aa");
}

TEST_F(Front, CutsAtSentenceEndsThenCommasThenSpaces) {
  EXPECT_EQ(Cut("a b . c d ? e .", 100, 70), "ab.|cd?|e.|");
  // Nine symbols exceed 6, so the text is cut at the comma in position 3, counted from 0. The five
  // that remain fit.
  EXPECT_EQ(Cut("a , b , c , d e .", 6, 3), "a,b,|c,de.|");
  EXPECT_EQ(Cut("a b c d e , f g", 3, 1), "abcde,|fg|");
  // Without leave to break on spaces a piece stays too long rather than being cut inside.
  EXPECT_EQ(Cut("a b - c d e f", 3, 1), "ab-cdef|");
  model.allowBreakOnSpace = true;
  // The comma takes the place of the first boundary, and the second is dropped. `cdefg` has no
  // boundary left, so it is cut after its third symbol and also closed with a comma.
  EXPECT_EQ(Cut("a b - - c d e f g", 4, 2), "ab,|cde,|fg|");
  // A negative cut position, as a maximum length below 30 gives, cuts nothing. Neither does a cut
  // after the last symbol, since nothing would follow it.
  EXPECT_EQ(Cut("a b c", 1, -29), "abc|");
  EXPECT_EQ(Cut("a b c", 1, 2), "abc|");
}

}  // namespace
}  // namespace zuv::test
