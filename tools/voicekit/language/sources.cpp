/*
 * Reads a language's plain text tables into the maps and entries that the section writers take.
 * The Symbols constructor fills its three maps first; later calls only look names up in them, with
 * ReadLexicon() and ReadSounds() turning each line's names into ids through Ids(). The lines come
 * from SourceLines(), and what is rejected ends in Fail(), which throws.
 */
#include "voicekit/language/sources.h"

#include <stdexcept>

#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::voicekit {
namespace {

constexpr uint32_t kPhonemeSetTag = 1;
constexpr uint32_t kLabelSetTag = 2;
constexpr uint32_t kTagSetTag = 3;
// 1 is the tag that fits any, so names without a number start after it.
constexpr int64_t kFirstFreeTag = 2;

// The first word of a line, and the rest.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view line) {
  const std::string_view head = line.substr(0, line.find_first_of(kAsciiSpaces));
  return {head, TrimLeft(line.substr(head.size()))};
}

}  // namespace

void Fail(std::string_view what, std::string_view where) {
  throw std::runtime_error(std::string(what) + ": " + std::string(where));
}

// The lines are views into `text`, which must outlive them. A '#' with no blank after it is data:
// "#1 x" is an entry.
std::vector<std::string_view> SourceLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::string_view line : Split(text, '\n')) {
    line = Trim(line);
    if (!line.empty() && line != "#" && !line.starts_with("# ")) lines.push_back(line);
  }
  return lines;
}

Symbols::Symbols(std::string_view phones, std::string_view tags) {
  for (const std::string_view line : SourceLines(phones)) AddPhone(line);
  ids_.emplace(".", kSyllableBoundaryId);
  for (const PhonemeId id : {kShortPauseId, kLongPauseId, kEdgePauseId, kModelPauseId}) {
    labels_.emplace(id, "pau");
  }

  int64_t tag = kFirstFreeTag;
  for (const std::string_view line : SourceLines(tags)) {
    for (const std::string_view name : SplitWords(line)) {
      // A number sets the tag of the next name, and each name moves it on by one: "16 CC CD" gives
      // CC 16 and CD 17. The count runs on across lines, and a name whose number is taken or above
      // 255 fails.
      if (IsAllDigits(name)) {
        tag = LeadingInt(name).value;
      } else if (tag > UINT8_MAX || !tags_.emplace(tag++, name).second) {
        Fail("no free number for the tag", name);
      }
    }
  }
}

void Symbols::AddPhone(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line);
  const auto id =
      words[0].starts_with("0x") ? ParseInteger(words[0].substr(2), 16) : ParseInteger(words[0]);
  if (!id || *id < 0 || *id > UINT16_MAX || words.size() < 2) Fail("not an id and a name", line);
  if (!labels_.emplace(*id, words[1]).second) Fail("the id is taken", line);
  // emplace() keeps the first id of a repeated name: after "0x8003 iy iy0" and "0x8103 iy iy1", iy
  // is 0x8003 and iy1 is 0x8103.
  for (const std::string_view name : std::span(words).subspan(1)) ids_.emplace(name, *id);
}

Sections Symbols::sections() const {
  return {{kPhonemeSetTag, WritePhonemeSet(ids_)},
          {kLabelSetTag, WriteLabelSet(labels_)},
          {kTagSetTag, WriteTagSet(tags_)}};
}

PhonemeIds Symbols::Ids(std::string_view names) const {
  PhonemeIds ids;
  for (const std::string_view name : SplitWords(names)) {
    const auto found = ids_.find(std::string(name));
    // Known names win, and only then is hexadecimal tried. A decimal number fails unless it is a
    // name.
    const auto id = found != ids_.end()      ? found->second
                    : name.starts_with("0x") ? ParseInteger(name.substr(2), 16)
                                             : std::nullopt;
    if (!id || *id < 0 || *id > UINT16_MAX) Fail("no such phoneme", name);
    ids.push_back(static_cast<PhonemeId>(*id));
  }
  return ids;
}

uint8_t Symbols::Tag(std::string_view name) const {
  for (const auto& [tag, known] : tags_) {
    if (known == name) return tag;
  }
  Fail("no such tag", name);
}

std::vector<LexiconEntry> Symbols::ReadLexicon(std::string_view text) const {
  std::vector<LexiconEntry> entries;
  for (const std::string_view line : SourceLines(text)) {
    const auto [head, names] = SplitHead(line);
    // Searching from the second character lets a word start with a slash: "//SYM" is the word "/"
    // with the tag SYM.
    const size_t slash = head.find('/', 1);
    entries.push_back({std::string(head.substr(0, slash)), Ids(names)});
    if (slash != std::string_view::npos) entries.back().tag = Tag(head.substr(slash + 1));
  }
  return entries;
}

std::map<std::string, PhonemeIds> Symbols::ReadSounds(std::string_view text) const {
  std::map<std::string, PhonemeIds> sounds;
  for (const auto& [symbol, names] : ReadWordValues(text).values) sounds[symbol] = Ids(names);
  return sounds;
}

WordValues ReadWordValues(std::string_view text, bool caseSensitive) {
  WordValues list{.caseSensitive = caseSensitive};
  for (const std::string_view line : SourceLines(text)) {
    const auto [word, value] = SplitHead(line);
    if (!list.values.emplace(word, value).second) Fail("listed twice", word);
  }
  return list;
}

}  // namespace zuv::voicekit
