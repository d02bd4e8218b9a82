// The C calls on strings and characters, each given buffers of the sizes that it promises to keep
// to; what one call makes, the next reads. Input: four bytes of counts, then two strings.
#include <cstdlib>
#include <memory>

#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "voicekit/common/byte_writer.h"
#include "zuv/encoding.h"
#include "zuv/strings.h"
#include "zuv/unicode.h"

namespace zuv::fuzz {
namespace {

using Owned = std::unique_ptr<char, decltype(&std::free)>;

// For strings that the caller has to release with std::free. A null pointer may be passed, as
// unique_ptr then calls no deleter.
Owned Own(char* text) { return {text, &std::free}; }

// Copies, duplicates and joins, and checks that the copies read as the strings do.
void CopyAndJoin(const std::string& a, const std::string& b, int count) {
  const uint32_t length = STRLEN(a.c_str());
  Require(length == a.size(), "STRLEN counts to the NUL");
  // Room for both strings and one NUL, with no byte to spare: "abc" and "de" get 6. A copy or join
  // that writes one byte too many leaves the heap block.
  std::vector<char> copy(length + b.size() + 1);
  Require(STRCPY(copy.data(), a.c_str()) == length, "STRCPY copies it all");
  STRCAT(copy.data(), b.c_str());
  Require(STRLEN(copy.data()) == length + b.size(), "STRCAT appends it all");
  std::vector<char> cut(count + 1);
  STRNCPY(cut.data(), a.c_str(), count);
  Require(STRNCMP(cut.data(), a.c_str(), count) == 0, "STRNCPY keeps the first bytes");
  // The buffer may be full up to its NUL by now, so the only length that surely fits is zero. The
  // call still has to find the end of what STRNCPY wrote.
  STRNCAT(cut.data(), b.c_str(), 0);

  const Owned duplicate = Own(STRDUP(a.c_str()));
  Require(duplicate && STRCMP(duplicate.get(), a.c_str()) == 0, "STRDUP copies");
  const Owned part = Own(STRNDUP(a.c_str(), count));
  Require(part && STRNCMP(part.get(), a.c_str(), count) == 0, "STRNDUP copies the first bytes");
  const Owned merged = Own(STRDUP_MERGE(a.c_str(), count, b.c_str(), count));
  Touch({merged.get(), static_cast<size_t>(count)});
  const Owned path = Own(STRFileFullName(a.c_str(), b.c_str(), part.get()));
  // The call may give null, from which no string_view can be made.
  Touch(path ? path.get() : "");
}

void Search(const std::string& a, const std::string& b, int byte, int count) {
  for (const char* found : {STRLCHR(a.c_str(), byte), STRLCHAR(a.c_str(), byte),
                            STRRCHR(a.c_str(), byte), _STRSTR(a.c_str(), b.c_str())}) {
    // The end itself is allowed, since a search for byte 0 may stop at the closing NUL.
    Require(!found || (found >= a.c_str() && found <= a.c_str() + a.size()), "finds inside");
  }
  // The results from here on are dropped: there is no promise to check, and the calls are made for
  // the memory they read.
  STRCMP(a.c_str(), b.c_str());
  NSTRCMP(a.c_str(), a.size(), b.c_str(), b.size());
  MEMCMP(a.data(), a.size(), b.data(), b.size());
  STRICMP(a.c_str(), b.c_str());
  STRNICMP(a.c_str(), b.c_str(), count);
  STRIRSTR(a.c_str(), a.size(), b.c_str(), b.size());
  STRILSTR(a.c_str(), a.size(), b.c_str(), b.size());
}

void Split(const std::string& text, char delimiter) {
  // Each tokenizer gets a writable copy of its own, so what the first does to its text cannot
  // change what the second sees. Both take the text on the first call and null afterwards to go
  // on.
  std::string mine = text, shared = text;
  char* position = nullptr;
  for (char* field = STRTOK_threadsafe(&position, mine.data(), delimiter); field;
       field = STRTOK_threadsafe(&position, nullptr, delimiter)) {
    Touch(field);
  }
  uint32_t length = 0;
  for (char* field = STRTOKEX(shared.data(), &length, delimiter); field;
       field = STRTOKEX(nullptr, &length, delimiter)) {
    // The field comes with its length, so exactly that many bytes are read and no NUL is looked
    // for.
    Touch({field, length});
  }
}

void Numbers(const std::string& text, int count) {
  char digits[12];
  // The buffer of 12 just holds the longest 32-bit decimal, -2147483648, which has 11 characters
  // and a NUL.
  ITOA(ATOI(text.c_str()), digits, 10);
  ITOA(ATOIN(text.c_str(), count), digits, 16);
  uint32_t value = 0;
  SetToUINT_String(&value, text.c_str());
  // The remainder keeps the number within 0 to 11, below the size of the buffer: a count of 255
  // becomes 3.
  SetToString_UINT(digits, count % sizeof digits, value);
  Require(SetDecimal(digits, value) < sizeof digits, "a decimal fits in 11 bytes");
}

// Decodes character by character, and writes each back.
void Characters(const std::string& text) {
  const char* const end = text.c_str() + text.size();
  for (const char* at = text.c_str(); at < end;) {
    uint32_t codePoint = 0;
    const uint32_t size = UTF8_to_UNICODE(&codePoint, at);
    // This has to come before the step at the end of the loop, which relies on it to stay within
    // the text. If two bytes are left of a character cut short, a size of 3 ends the process.
    Require(size <= static_cast<size_t>(end - at), "a character stays inside its text");
    // Six bytes and a NUL fit in each.
    char written[7], copied[7];
    UNICODE_to_UTF8(written, codePoint);
    UTF8_CopyCharacter_Forward(copied, at);
    UNICODE_GetType(&codePoint, kUnicodeNormalize);
    UNICODE_GetLowerCase(codePoint);
    Traditional_to_Simplified(Simplified_to_Traditional(codePoint));
    // A size of zero still moves on by one byte, or the loop would never end.
    at += size > 0 ? size : 1;
  }
  char last[7];
  UTF8_CopyCharacter_Backward(last, end, static_cast<int>(text.size()));
  // A text has no more characters than bytes, so one entry per byte is enough. The extra one keeps
  // the arrays from being empty when the text is.
  std::vector<uint32_t> sizes(text.size() + 1), scratch(text.size() + 1);
  UTF8_GetSizesOfCharacters(sizes.data(), text.c_str(), static_cast<int>(text.size()));
  UTF8_GetNumberOfUnicodes(text.c_str());
  _TypeStringInfo info{};
  if (UTF8_GetStringInfo(&info, scratch.data(), text.c_str(), static_cast<int>(text.size())) ==
      kResultOk) {
    // The strings are read before the arrays that point to them are freed. The arrays are released
    // only after a success, and the single strings are not freed.
    for (uint32_t i = 0; i < info.count; ++i) Touch({info.characters[i], info.sizes[i]});
    std::free(info.characters);
    std::free(info.sizes);
  }
  std::vector<char> gb(text.size() + 1);
  ConvertUtf8ToGb18030(text.c_str(), gb.data());
  Touch(gb.data());
  _TypeUnicodeComponents counts;
  UNICODE_AnalyzeComponents(text.c_str(), &counts);
}

class CStrings final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    const std::vector<std::string> texts = SeedTexts("texts.txt");
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string& other = texts[(i + 1) % texts.size()];
      // Run reads these in the same order: the length for copies and numbers, the byte to search
      // for, the length for the comparison, and the delimiter.
      const Bytes counts = voicekit::ByteWriter().u8(i).u8(' ').u8(7).u8(',').data();
      // The second string is the first third of the next text, 3 bytes out of 10, and may end in
      // the middle of a character. The last text is paired with the first.
      seeds.push_back(JoinParts({AsText(counts), texts[i], other.substr(0, other.size() / 3)}));
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    const std::vector<std::string> parts = SplitParts(input, 3);
    const std::string& counts = parts[0];
    // The four counts are read by index below, so a shorter first part is refused. Missing strings
    // are no reason to refuse: they are empty.
    if (counts.size() < 4) return false;
    // Up to the first NUL, as C reads them.
    const std::string a = parts[1].c_str(), b = parts[2].c_str();
    // The cast keeps the value within 0 to 255. A plain char may be negative, which would spoil
    // the buffer size of count + 1.
    const int count = static_cast<uint8_t>(counts[0]);
    CopyAndJoin(a, b, count);
    Search(a, b, counts[1], static_cast<uint8_t>(counts[2]));
    Split(a, counts[3]);
    Numbers(a, count);
    Characters(a);
    return true;
  }
};

// Its constructor runs during static initialization and enters the class in Targets(), so the
// target is listed before main starts. The name is also what follows the two hyphens on the
// command line.
const Registered<CStrings> registered("c_strings");

}  // namespace
}  // namespace zuv::fuzz
