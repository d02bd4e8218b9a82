// The tree road of the pronunciation. Tree 8 rewrites the starts of morphemes after a particle or
// ending, tree 7 every position that is still open; a position that no tree answers keeps its
// letter.
#include <array>

#include "languages/korean/jaso.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::korean {
namespace {

constexpr size_t kCodesBefore = 15;
constexpr size_t kCodesAfter = 23;
constexpr size_t kWindow = kCodesBefore + 1 + kCodesAfter;
constexpr size_t kFeatureCount = 2 * kWindow + 1;
constexpr size_t kExceptionTree = 7;  // tree 8
constexpr size_t kMainTree = 6;       // tree 7
constexpr uint8_t kDigraphTag = 17, kCompoundTag = 31;

// The tags after which a morpheme start is asked about exceptions.
constexpr bool EndsParticle(uint8_t tag) { return tag >= 'p' && tag <= 's'; }

class TreeReader {
 public:
  TreeReader(const CLanguageData& data, JasoString& jaso)
      : data_(data), jaso_(jaso), output_(jaso.codes.size() + 1, 0) {}

  _eTypeResult Read(std::u16string& phonemes);

 private:
  std::optional<std::string_view> Ask(size_t tree, size_t p, std::string_view context) const;
  // The next position, or an error.
  _eTypeResult Apply(std::string_view leaf, size_t p, bool exception, size_t& next);
  std::optional<std::string_view> MainAnswer(size_t p) const;
  void Delete(size_t at, size_t count);
  uint8_t TagAt(size_t p) const { return p < size() ? static_cast<uint8_t>(jaso_.tags[p]) : 0; }
  char16_t CodeAt(size_t p) const { return p < size() ? jaso_.codes[p] : 0; }
  bool StartAt(size_t p) const { return p < size() && jaso_.morphemeStarts[p]; }
  size_t size() const { return jaso_.codes.size(); }

  const CLanguageData& data_;
  JasoString& jaso_;
  std::u16string output_;
};

std::optional<std::string_view> TreeReader::Ask(size_t tree, size_t p,
                                                std::string_view context) const {
  std::array<TreeFeature, kFeatureCount> features;
  for (size_t i = 0; i < kWindow; ++i) {
    const size_t at = p + i - kCodesBefore;  // wraps below 0, and so lies outside
    features[i] = TreeFeature(static_cast<uint32_t>(CodeAt(at)));
    features[kWindow + i] = TreeFeature(static_cast<uint32_t>(TagAt(at)));
  }
  features[kFeatureCount - 1] = TreeFeature(context);
  std::string_view leaf;
  if (data_.decisionTree(tree).Do(features, leaf) != kResultOk) return std::nullopt;
  return leaf;
}

std::optional<std::string_view> TreeReader::MainAnswer(size_t p) const {
  const auto same = [this](size_t a, size_t b) {
    return (TagAt(a) == kDigraphTag && TagAt(b) == kDigraphTag) ||
           (TagAt(a) == kCompoundTag && TagAt(b) == kCompoundTag);
  };
  const bool last = p + 1 == size();
  const struct {
    bool asked;
    std::string_view context;
  } contexts[] = {
      {p == 0, "sCV"},
      {StartAt(p + 1) && same(p, p + 1), "JongSung"},
      {StartAt(p) && p > 0 && same(p - 1, p), "CV"},
      {last && p >= 2 && IsConsonantCode(CodeAt(p)) && IsVowelCode(CodeAt(p - 1)) &&
           IsConsonantCode(CodeAt(p - 2)),
       "JongSung"},
      {true, ""},
      {IsConsonantCode(CodeAt(p)) && IsSeparatorCode(CodeAt(p + 1)), "JongSung"},
  };
  for (const auto& context : contexts) {
    if (!context.asked) continue;
    if (auto leaf = Ask(kMainTree, p, context.context)) return leaf;
  }
  return std::nullopt;
}

void TreeReader::Delete(size_t at, size_t count) {
  const auto first = static_cast<ptrdiff_t>(at);
  const auto last = static_cast<ptrdiff_t>(at + count);
  jaso_.codes.erase(at, count);
  jaso_.tags.erase(at, count);
  jaso_.morphemeStarts.erase(jaso_.morphemeStarts.begin() + first,
                             jaso_.morphemeStarts.begin() + last);
  output_.erase(at, count);
}

// A leaf is phoneme names between blanks, '#', a part that is not read, '#', and how many letters
// after the written ones to delete: "g a##1".
_eTypeResult TreeReader::Apply(std::string_view leaf, size_t p, bool exception, size_t& next) {
  if (leaf.empty()) return kResultEmptyReadingLeaf;
  std::string_view rest = leaf;
  const std::string_view names = TakeField(rest, '#');
  TakeField(rest, '#');
  const uint32_t deleted = LeadingDigits(rest).value;
  std::u16string codes;
  for (const std::string_view name : SplitWords(names)) {
    if (const auto id = data_.phonemeSet().IdOf(name)) codes += static_cast<char16_t>(*id);
  }
  if (exception && !codes.empty() && (IsConsonantCode(codes.back()) || codes.back() == kNoFinal)) {
    const size_t at = p + codes.size() - 1;
    if (at < size()) jaso_.codes[at] = codes.back();
    codes.pop_back();
  }
  size_t at = p;
  for (const char16_t code : codes) {
    if (at < size()) output_[at] = code;  // what lies past the letters is dropped
    ++at;
  }
  next = p + codes.size();
  if (deleted && next + deleted <= size()) Delete(next, deleted);
  // A leaf that writes and deletes nothing would be met again at the same place.
  if (next == p && !deleted) next = p + 1;
  return kResultOk;
}

_eTypeResult TreeReader::Read(std::u16string& phonemes) {
  for (size_t p = 0; p < size(); ++p) {
    if (p != 0 && !EndsParticle(TagAt(p - 1))) continue;
    if (const auto leaf = Ask(kExceptionTree, p, "E")) {
      size_t next = p;
      if (const _eTypeResult result = Apply(*leaf, p, true, next)) return result;
    }
  }
  for (size_t p = 0; p < size();) {
    if (output_[p] != 0) {
      ++p;
      continue;
    }
    const auto leaf = MainAnswer(p);
    if (!leaf) {
      ++p;
      continue;
    }
    size_t next = p;
    if (const _eTypeResult result = Apply(*leaf, p, false, next)) return result;
    p = next;
  }
  for (size_t p = 0; p < size(); ++p) phonemes += output_[p] ? output_[p] : jaso_.codes[p];
  return kResultOk;
}

}  // namespace

_eTypeResult ReadByTrees(const CLanguageData& data, JasoString& jaso, std::u16string& phonemes) {
  return TreeReader(data, jaso).Read(phonemes);
}

}  // namespace zuv::korean
