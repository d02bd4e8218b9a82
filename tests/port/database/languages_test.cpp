/*
 * Checks the fixed table of language and alphabet ids, and the reader of language files. The file
 * tests build their input with the matching writer, then read entries back through the C-style
 * functions under a temporary root or directly from bytes, whole, cut short and with single bytes
 * damaged.
 */
#include <gtest/gtest.h>

#include "port/database/language_file.h"
#include "port/database/language_table.h"
#include "port/database/root_path.h"
#include "support/folders.h"
#include "voicekit/unit_selection/language_file_writer.h"
#include "zuv/port_languages.h"

namespace zuv::port {
namespace {

Bytes BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(LanguageTable, GivesTheIdsThatVoicesStore) {
  // The canonical tag belongs to the id and not to the tag asked for: "en-nz" gives 7, and 7 reads
  // back as "en-us". Tags without a match, including the unfinished "pt-", give 13, which has no
  // text.
  const struct {
    const char* tag;
    uint8_t id;
    std::optional<std::string_view> canonical;
  } cases[] = {
      {"EN-US", 7, "en-us"}, {"en-nz", 7, "en-us"}, {"en-au", 6, "en-uk"}, {"en-old", 2, "en-old"},
      {"ar", 11, "ar"},      {"ab", 32, "ab"},      {"ba", 47, "ba"},      {"zh-yue", 62, "zh"},
      {"ra", 92, "hi"},      {"zu", 216, "zu"},     {"grc", 13, {}},       {"pt-", 13, {}},
      {"", 13, {}}};
  for (const auto& [tag, id, canonical] : cases) {
    EXPECT_EQ(languageIDFromString(tag), id) << tag;
    EXPECT_EQ(languageIDToString(id), canonical) << tag;
  }
  // Several ids can share one tag: "ar" is stored as 11, yet 38 reads back as "ar" too.
  EXPECT_EQ(languageIDToString(38), "ar");
  EXPECT_EQ(languageIDToString(217), std::nullopt);
  EXPECT_EQ(languageProperties(languageIDFromString("hi")), 3u);
  EXPECT_EQ(languageProperties(languageIDFromString("pt")), kHasRuleBasedG2P);
  EXPECT_EQ(languageProperties(kUnknownLanguage), 0u);
  EXPECT_EQ(alphabetIDFromString("X-IPA"), 4);
  EXPECT_EQ(alphabetIDFromString("custom"), kUnknownAlphabet);
}

TEST(LanguageFile, HandsOutUnmaskedCopies) {
  const test::TempFolder root;
  const Bytes file = voicekit::WriteLanguageFile(
      AsBytes("key"), {{BytesOf("plain")}, {BytesOf("masked"), true}, {}});
  // The empty third entry adds no bytes, so the file ends with the last letter of "masked". That
  // is index 5, and with a key of three letters 5 % 3 = 2 picks 'y'.
  EXPECT_EQ(file.back(), 'd' ^ 'y');
  root.write("data/langs/xx.lang", file);
  SetRootPath(root.path(), false);

  const auto entry = [](const char* tag, uint8_t index) -> std::optional<std::string> {
    uint64_t size = 0;
    // The deleter hands the buffer back through releaseFileData on each way out of the lambda.
    const std::unique_ptr<uint8_t, void (*)(uint8_t*)> data(getLangFileData(tag, index, &size),
                                                            releaseFileData);
    if (!data) return std::nullopt;
    // A zero byte follows the data and is not counted in the size.
    EXPECT_EQ(data.get()[size], 0);
    return std::string(AsText({data.get(), size}));
  };
  EXPECT_EQ(entry("xx", 0), "plain");
  EXPECT_EQ(entry("xx", 1), "masked");
  // An entry that exists but is empty gives a non-null pointer with size 0; only the index past
  // the last entry gives null.
  EXPECT_EQ(entry("xx", 2), "");
  EXPECT_EQ(entry("xx", 3), std::nullopt);
  // "../langs/xx" would reach the existing file if the tag were simply pasted into the path. The
  // cast lets the list deduce a single element type.
  for (const char* tag : {"yy", "../langs/xx", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(entry(tag, 0), std::nullopt);
  }
}

TEST(LanguageFile, RefusesDamagedEntries) {
  EXPECT_FALSE(ReadLanguageFileEntry(voicekit::WriteLanguageFile({}, {{BytesOf("a"), true}}), 0));
  const Bytes file = voicekit::WriteLanguageFile(AsBytes("key"), {{BytesOf("data")}});
  // The loop stops one byte short of the full size, so it tries every proper prefix, the empty one
  // included.
  for (size_t size = 0; size < file.size(); ++size) {
    EXPECT_FALSE(ReadLanguageFileEntry(ByteSpan(file).first(size), 0)) << size;
  }
  // The top bytes of the header's length, the entry's offset and its size.
  for (const size_t at : {3, 18, 26}) {
    // A fresh copy each time keeps the damage to one field, whose value then points far beyond the
    // file.
    Bytes damaged = file;
    damaged[at] = 0xFF;
    EXPECT_FALSE(ReadLanguageFileEntry(damaged, 0)) << at;
  }
}

}  // namespace
}  // namespace zuv::port
