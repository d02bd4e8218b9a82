/*
 * Checks how the trees, questions and pdfs of a voice are read back, from label patterns and
 * packed floats up to the whole model. The loader tests write a small model with WriteModel, and
 * ModelOnDisk puts it in a temporary folder and points a CModel at it. Loads run from memory or
 * from disk and in one of two pdf forms, and are compared with the source model or with an
 * expected code. The two piece finders are compared with a plain string search on random text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>
#include <random>

#include "parametric/loaded_model.h"
#include "parametric/model/flanked_pieces.h"
#include "parametric/model/packed_floats.h"
#include "parametric/model/substring_scanner.h"
#include "parametric/model/vocal_sound.h"

namespace zuv::test {
namespace {

using voicekit::ModelImages;
using voicekit::WriteModel;
using enum PdfForm;

// Pins down the matching at both ends. A '?' takes exactly one character, so "*-?" fails on "a-",
// and a pattern without a final '*' must reach the end of the label. With no '*' at all, "b?" fits
// the last two letters of "abc", while "ab" does not fit.
TEST(LabelPattern, MatchesByItsShape) {
  const struct {
    const char* pattern;
    const char* label;
    bool matches;
  } kRows[] = {
      {"*", "", true},
      {"**", "ab", true},
      {"*-a+*", "x-a+b", true},
      {"*-a+*", "x-ab+c", false},
      {"*-?+*", "-ab-c+", true},
      {"*-?", "a-", false},
      {"*a?*", "ba", false},
      {"*/J:3", "a/J:3", true},
      {"*/J:3", "a/J:3+1", false},
      {"x^*", "x^a", true},
      {"x^*", "ax^", false},
      {"b?", "abc", true},
      {"ab", "abc", false},
      {"*?a*", "ba", false},
      {"*?a*", "b?ac", true},
      {"*?a*c*", "bac", true},
      {"a*c", "abc", true},
      {"a*c", "xabc", false},
      {"*a*c", "ac", false},
      {"*a*c", "xabbc", true},
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(HTS_pattern_match(row.label, row.pattern), row.matches)
        << row.pattern << " on " << row.label;
  }
}

// A phone counts only in its exact spelling, so "aa1" is not taken as a vowel in US English. Text
// without separators still gets an answer: unvoiced for US English, voiced for Spanish.
TEST(VocalSound, DependsOnLanguageAndPhone) {
  using enum _etypeVOICE;
  EXPECT_EQ(GetVocalSound(kLanguageEnUs, "a-axr+b-s+"), Vowel);
  EXPECT_EQ(GetVocalSound(kLanguageEnUsDict, "a-z+b"), Vowel);
  EXPECT_EQ(GetVocalSound(kLanguageEnUs, "a-ng+b"), Voiced);
  EXPECT_EQ(GetVocalSound(kLanguageEnUs, "a-aa1+b"), Unvoiced);
  EXPECT_EQ(GetVocalSound(kLanguageEnUs, "aa"), Unvoiced);
  EXPECT_EQ(GetVocalSound(kLanguageEnGb, "a-s+b"), Voiced);
  EXPECT_EQ(GetVocalSound(kLanguageKoKr, "a-jh@1"), Vowel);
  EXPECT_EQ(GetVocalSound(kLanguageKoKr, "a-z:1"), Voiced);
  EXPECT_EQ(GetVocalSound_SPANISH("a-ch+b"), Unvoiced);
  EXPECT_EQ(GetVocalSound_SPANISH("a"), Voiced);
}

// Every value differs, so that any mix-up of places shows.
voicekit::AcousticModel NumberedModel() {
  auto model = TinyModel();
  float next = 1;
  for (auto& trees : model.streams) {
    for (auto& tree : trees) {
      for (auto& pdf : tree.pdfs) {
        // The sines keep the values in range: means within about 9 of zero, variances from 1 to 3
        // so that their reciprocals stay finite, and voicing weights from 0.1 to 0.9.
        for (float& mean : pdf.means) mean = 9 * std::sin(next++) + 0.05f;
        for (float& variance : pdf.variances) variance = 2 + std::sin(next++);
        pdf.voicingWeight = 0.5f + 0.4f * std::sin(next++);
      }
    }
  }
  // Spectrum, log F0 and aperiodicity in turn, with 25, 1 and 5 values.
  model.globalVariances = {std::vector(25, 0.5f), {0.01f}, {1, 2, 3, 4, 5}};
  return model;
}

// Durations are read back as variances, the other streams as reciprocals of the variances. The
// tolerances allow for the rounding of the packed forms. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void ExpectPdf(const Pdf& read, const voicekit::Gaussian& written, _etypeMODEL stream) {
  for (size_t d = 0; d < written.means.size(); ++d) {
    const float second =
        stream == kDurationStream ? written.variances[d] : 1 / written.variances[d];
    ASSERT_NEAR(read.mean[d], written.means[d], 0.01) << d;
    ASSERT_NEAR(read.second[d], second, 0.003) << d;
  }
  if (stream == kLogF0Stream) {
    EXPECT_NEAR(read.voicingWeight, written.voicingWeight, 0.003);
  }
}

TEST(Model, ReadsWhatWasWrittenInAllFourForms) {
  const auto source = NumberedModel();
  for (const PdfForm form : {Compact1, Quantize1}) {
    for (const bool inMemory : {true, false}) {
      ModelOnDisk voice(WriteModel(source, form), TinyConfig(), inMemory);
      ASSERT_EQ(voice.model.Load(), kResultOk);
      // A loaded model refuses a second load and keeps what it has, as the checks below still read
      // from it.
      EXPECT_EQ(voice.model.Load(), 223u);
      for (const auto& [phone, sound] :
           {std::pair("pau", kTinyPause), {"ow", kTinyVowel}, {"s", kTinyHiss}}) {
        const std::string label = LabelOf(phone);
        LabelQuery query(voice.model.tokens(), label);
        for (const auto which : {kDurationStream, kSpectrumStream, kLogF0Stream}) {
          const auto& stream = voice.model.stream(which);
          for (size_t tree = 0; tree < source.streams[which].size(); ++tree) {
            // TinySound counts from one, the vector of written pdfs from zero.
            ExpectPdf(stream.pdfs.Decode(stream.GetPdf(query, kFirstState + tree)),
                      source.streams[which][tree].pdfs[sound - 1], which);
          }
        }
        EXPECT_EQ(voice.model.stream(kSpectrumStream).GetPdf(query, 9), 0u) << "no such state";
        EXPECT_EQ(voice.model.stream(kAperiodicityStream).GetPdf(query, 4), 0u) << "no trees";
      }
      EXPECT_NEAR(voice.model.stream(kAperiodicityVarianceStream).pdfs.Decode(0).mean[3], 4, 0.01);
    }
  }
}

// The stored exponents are 0, 127 and 129. Word 0x5000 has index 1, sign 0 and the top mantissa
// bit set, which gives 1.5 times 2^0, or 1.5. Word 0xA800 has index 2, sign 1 and the second
// mantissa bit set, which gives -1.25 times 2^2, or -5.
TEST(Model, DecodesHandWrittenWords) {
  // Three exponents take two index bits; then come the sign and 13 mantissa bits.
  const Bytes chunk = {0x89, 0xAB, 0xCD, 0xEF, 0, 16, 0,   0,   0,    1,    0,    0,   0,
                       1,    0,    0,    0,    3, 0,  127, 129, 0x00, 0x50, 0x00, 0xA8};
  Bytes large = chunk;
  large.resize(kSmallestMappedFile);  // what follows the chunk is never read
  using enum ChunkFile::Placement;
  TempFolder folder;
  for (const auto& [image, placement] : {std::pair(chunk, Copied), {large, Mapped}}) {
    PdfTable table;
    {
      // The file object ends with this block, so the table must decode without it in both
      // placements.
      ChunkFile file(*VoiceFile::Open(folder.write("am", image)), placement);
      AnnouncedForms forms;
      ASSERT_EQ(table.Load(file, forms, kLogF0VarianceStream, 1, true), kResultOk);
    }
    EXPECT_EQ(table.Decode(0).mean[0], 1.5f);
    EXPECT_EQ(table.Decode(0).second[0], -5.0f);
  }
}

// Every word, with every width of the exponent index, unpacks in vectors as it does alone.
TEST(PackedFloats, UnpackInVectorsAsOneByOne) {
  std::vector<uint16_t> words(1 << 16);
  std::iota(words.begin(), words.end(), 0);
  std::vector<float> plain(words.size());
  std::vector<float> vectorised(words.size());
  // Includes no exponent, a single one, and 255, the most that the 8-bit count can hold.
  for (const int count : {0, 1, 3, 4, 100, 255}) {
    _TypeWordToFloatInfo info{};
    info.storedExponentCount = static_cast<uint8_t>(count);
    // The remainder stays below 255, which is the exponent of infinities and NaNs.
    for (size_t i = 0; i < std::size(info.exponents); ++i) info.exponents[i] = (i * 37 + 11) % 255;
    Set_WordToFloatInfo(&info);
    PackedFloats(info, Simd::Plain).Unpack(words, plain.data());
    // An odd length leaves a tail to the plain loop.
    PackedFloats(info, BestSimd())
        .Unpack(std::span(words).first(words.size() - 3), vectorised.data());
    PackedFloats(info, BestSimd()).Unpack(std::span(words).last(3), &vectorised[words.size() - 3]);
    for (size_t w = 0; w < words.size(); ++w) {
      // Compared as bits, since == would take 0 and -0 as equal.
      ASSERT_EQ(std::bit_cast<uint32_t>(vectorised[w]), std::bit_cast<uint32_t>(plain[w]))
          << count << " exponents, word " << w;
    }
  }
}

TEST(Model, TakesLargerVectorsOnlyInTheirOwnForm) {
  const auto load = [](_etypeMODEL stream, size_t size, PdfForm form, bool inMemory) {
    // The stream is replaced by one tree without nodes, which holds a single pdf of the given
    // size.
    auto model = TinyModel();
    model.streams[stream] = {{{}, {{std::vector(size, 1.f), std::vector(size, 1.f)}}}};
    return uint32_t{ModelOnDisk(WriteModel(model, form), TinyConfig(), inMemory).model.Load()};
  };
  // What is accepted depends on the form and on the road: 120 spectrum values pass as Compact1
  // from memory but not from disk, and 18 aperiodicity values the other way round. The hundreds of
  // a code tell which reader refused: 4 and 5 are Compact1 from memory and from disk, 6 and 7 are
  // Quantize1 likewise.
  EXPECT_EQ(load(kSpectrumStream, 120, Compact1, true), 0u);
  EXPECT_EQ(load(kSpectrumStream, 120, Compact1, false), 502u);
  EXPECT_EQ(load(kSpectrumStream, 120, Quantize1, true), 602u);
  EXPECT_EQ(load(kAperiodicityStream, 18, Compact1, false), 0u);
  EXPECT_EQ(load(kAperiodicityStream, 18, Compact1, true), 402u);
}

using Damage = std::function<void(ModelImages&)>;
constexpr auto kDt = &ModelImages::trees;
constexpr auto kQs = &ModelImages::tokens;
constexpr auto kAm = &ModelImages::pdfs;

// Shortens one image to its first bytes. The lambda copies its arguments because it runs after
// this call has returned. The size must not exceed the image, or resize would append zeros.
Damage Cut(Bytes ModelImages::*file, size_t size) {
  return [=](ModelImages& images) { (images.*file).resize(size); };
}

// Overwrites bytes in place and keeps the length. The bytes must fit between the offset and the
// end of the image, which nothing checks here.
Damage Put(Bytes ModelImages::*file, size_t at, Bytes bytes) {
  return [=](ModelImages& images) { std::ranges::copy(bytes, (images.*file).begin() + at); };
}

TEST(Model, DamagedFilesGiveTheirCodes) {
  // The duration chunk: 9 bytes of header, the questions section, and a tree section of two nodes.
  constexpr size_t kQuestions = 21;
  // The 2 and the 18 count TinyModel's questions and their patterns, three for pauses and fifteen
  // for vowels. The sum is 89, which puts kRoot at 96. A change to those questions moves these
  // offsets, and with them the rows that use them.
  constexpr size_t kTree = kQuestions + 8 + 2 * 4 + 18 * 2 + 4 + 12;
  constexpr size_t kRoot = kTree + 7;
  // Gives both files the same tag, so the load must fail even though they agree with each other.
  const Damage neutralTags = [](ModelImages& images) {
    Put(kDt, 0, {0, 0, 0, 0xEF})(images);
    Put(kAm, 0, {0, 0, 0, 0xEF})(images);
  };
  const struct {
    uint32_t code;
    Damage damage;
    PdfForm form = Compact1;
    bool inMemory = true;
  } kRows[] = {
      {230, Cut(kQs, 3)},
      {230, Cut(kQs, 60)},
      {231, Cut(kDt, 2)},
      {232, Put(kDt, 3, {1})},
      {232, neutralTags},
      {233, Cut(kAm, 4)},
      {234, Cut(kAm, 8)},
      {244, Put(kDt, 8, {0x70})},
      {246, Put(kDt, 12, {0})},
      {246, Put(kDt, 14, {0x10})},
      {247, Put(kDt, 20, {0})},
      {248, Put(kDt, kQuestions + 3, {0})},
      {249, Put(kDt, kTree - 13, {0})},
      {249, Put(kDt, kQuestions + 8, {2})},
      {249, Put(kDt, kQuestions + 10, {200})},
      {249, Put(kDt, kQuestions + 13, {0x40})},
      {251, Put(kDt, kTree + 3, {0})},
      {252, Put(kDt, kRoot + 21, {0})},
      {252, Put(kDt, kRoot, {0xFE, 0xFF})},                // a node that nobody named
      {252, Put(kDt, kRoot + 2, {7})},                     // no such question
      {252, Put(kDt, kRoot + 4, {0, 0})},                  // the root as its own child
      {252, Put(kDt, kRoot + 6, {4})},                     // no such pdf
      {252, Put(kDt, kRoot + 13, {0xFE, 0xFF, 2, 0, 1})},  // a child without a record
      {301, Put(kAm, 5, {0, 0, 0, 0x80})},
      {303, Put(kAm, 5, {129})},
      {400, Cut(kAm, 10)},
      {401, Put(kAm, 9, {0})},
      {403, Cut(kAm, 15)},
      {404, Put(kAm, 13, {0})},
      {405, Cut(kAm, 17)},
      {406, Cut(kAm, 18)},
      {407, Cut(kAm, 40)},
      {408, Put(kAm, 16, {0x7F})},
      {508, Put(kAm, 16, {0x7F}), Compact1, false},
      {605, Cut(kAm, 19), Quantize1},
      {606, Cut(kAm, 21), Quantize1},
      {607, Put(kAm, 17, {1}), Quantize1},
      {608, Put(kAm, 21, {0}), Quantize1},
      {615, Cut(kAm, 100), Quantize1},
      {616, Put(kAm, 13, {4}), Quantize1},
      {715, Cut(kAm, 100), Quantize1, false},
      {716, Put(kAm, 13, {4}), Quantize1, false},
  };
  for (const auto& row : kRows) {
    // Fresh images for each row, so that damage does not add up from row to row.
    ModelImages images = WriteModel(TinyModel(), row.form);
    row.damage(images);
    ModelOnDisk voice(images, TinyConfig(), row.inMemory);
    EXPECT_EQ(voice.model.Load(), row.code) << "row " << &row - kRows;
    EXPECT_FALSE(voice.model.loaded());
  }
  for (const auto& [suffix, code] :
       {std::pair(".dt", 200u), {".qs", 201u}, {".am", 202u}, {".cfg", 225u}}) {
    ModelOnDisk voice;
    std::filesystem::remove(voice.stem + suffix);
    EXPECT_EQ(voice.model.Load(), code);
  }
}

TEST(Model, DamagedGlobalVarianceIsLeftOut) {
  ModelImages images = WriteModel(NumberedModel());
  // The last byte belongs to the last global variance, that of the aperiodicity. Unlike the damage
  // above, this does not fail the load: that table stays empty and the spectrum's is kept.
  images.pdfs.pop_back();
  ModelOnDisk voice(images);
  ASSERT_EQ(voice.model.Load(), kResultOk);
  EXPECT_EQ(voice.model.stream(kSpectrumVarianceStream).pdfs.vectorSize(), 25u);
  EXPECT_EQ(voice.model.stream(kAperiodicityVarianceStream).pdfs.vectorSize(), 0u);
}

// The oracle is a plain search for each piece; the small alphabet makes pieces overlap and nest.
TEST(SubstringScanner, FindsWhatASearchForEachPieceFinds) {
  std::mt19937 random(7);
  const auto draw = [&](size_t most) {
    // The length may be 0. An empty piece occurs in every label, even an empty one, so the scanner
    // has to report it.
    std::string text(std::uniform_int_distribution<size_t>(0, most)(random), ' ');
    for (char& c : text) c = "ab-+"[random() % 4];
    return text;
  };
  for (int round = 0; round < 50; ++round) {
    std::vector<std::string> texts(40);
    for (std::string& text : texts) text = draw(5);
    std::vector<std::pair<std::string_view, uint32_t>> pieces;
    // The pieces are views of texts, which must stay unchanged while they are in use. Short random
    // texts can repeat, and each copy must be reported under its own id.
    for (uint32_t i = 0; i < texts.size(); ++i) pieces.emplace_back(texts[i], i);
    SubstringScanner scanner;
    scanner.Build(pieces);

    const std::string label = draw(60);
    std::vector<bool> found(texts.size());
    // Marks instead of counting, so a piece may be reported more than once.
    scanner.Scan(label, [&](uint32_t id) { found[id] = true; });
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(found[i], label.find(texts[i]) != std::string::npos) << texts[i] << " in " << label;
    }
  }
}

// As above, with values and separators of several bytes, and a zero byte among the separators.
TEST(FlankedPieces, FindsWhatASearchForEachPieceFinds) {
  std::mt19937 random(11);
  // The length is given because the text would otherwise end before its zero byte.
  const std::string_view alphabet("ab1-+/:\0", 8);
  const auto draw = [&](size_t most) {
    std::string text(std::uniform_int_distribution<size_t>(0, most)(random), ' ');
    for (char& c : text) c = alphabet[random() % alphabet.size()];
    return text;
  };
  size_t taken = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::string> texts(40);
    for (std::string& text : texts) text = draw(7);
    FlankedPieces pieces;
    std::vector<bool> added(texts.size());
    for (uint32_t i = 0; i < texts.size(); ++i) {
      // A piece is text without zero bytes.
      std::erase(texts[i], '\0');
      // Add may refuse a piece, and a refused one must not be reported even if the label contains
      // it.
      added[i] = pieces.Add(texts[i], i);
      taken += added[i];
    }
    pieces.Build();

    const std::string label = draw(80);
    std::vector<bool> found(texts.size());
    pieces.Scan(label, [&](uint32_t id) { found[id] = true; });
    for (size_t i = 0; i < texts.size(); ++i) {
      const bool occurs = added[i] && label.find(texts[i]) != std::string::npos;
      EXPECT_EQ(found[i], occurs) << texts[i] << " in " << label;
    }
  }
  // Keeps the test from passing with nothing tested: of the 8000 pieces, more than 1000 must have
  // been accepted.
  EXPECT_GT(taken, 1000u);
}

}  // namespace
}  // namespace zuv::test
