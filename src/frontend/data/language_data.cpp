#include "frontend/data/language_data.h"

#include <algorithm>

#include "utilities/ascii.h"

namespace zuv {
namespace {

using Tag = _eTypeLanguageData;

bool HasData(const DescriptorRecord& record) { return static_cast<int64_t>(record.size()) > 0; }

// A record's size only tells whether it is empty: its sections say where they end.
std::optional<VoiceFile> TakeSections(DescriptorRecord& record) {
  const auto file = record.Take();
  return file ? file->ToEndOfFile() : std::nullopt;
}

}  // namespace

// Hands out each payload as a part of the file's mapping, or else reads it into a block of its own.
class CLanguageData::SectionReader {
 public:
  SectionReader(const VoiceFile& file, Placement placement) : file_(file) {
    if (placement == Placement::Mapped && file.size() >= kSmallestMappedFile) {
      mapping_ = file.Map().value_or(SharedBytes());
    }
  }

  std::optional<uint32_t> u32() {
    std::array<uint8_t, sizeof(uint32_t)> bytes;
    const uint64_t at = std::exchange(position_, position_ + bytes.size());
    if (mapping_.empty() ? !file_.Read(at, bytes) : !CopyMapped(at, bytes)) return std::nullopt;
    return ByteReader(bytes).u32();
  }

  // Empty if the file does not hold that much.
  SharedBytes payload(uint32_t length) {
    const uint64_t at = std::exchange(position_, position_ + length);
    if (mapping_.empty()) return SharedBytes(file_.ReadBlock(at, length).value_or(Bytes()));
    return Inside(at, length) ? mapping_.part(at, length) : SharedBytes();
  }

  void skip(uint32_t length) { position_ += length; }

  // Once every section is checked, the look-ups read only the few pages that they need.
  void ReleasePages() const { mapping_.ReleasePages(); }

 private:
  bool Inside(uint64_t at, uint64_t length) const {
    return at <= mapping_.size() && length <= mapping_.size() - at;
  }

  bool CopyMapped(uint64_t at, std::span<uint8_t> out) const {
    if (!Inside(at, out.size())) return false;
    std::ranges::copy(mapping_.part(at, out.size()).span(), out.begin());
    return true;
  }

  const VoiceFile& file_;
  SharedBytes mapping_;
  uint64_t position_ = 0;
};

void CLanguageData::TokenPatterns::Index(ByteReader& in) {
  view_ = TokenPatternImage::Parse(image());
  in.require(view_.has_value());
}

// Calls visit(tag, resource) for all but the CART slots, which have several tags each.
template <typename Visit>
void CLanguageData::ForEachResource(Visit visit) {
  const auto visitAll = [&visit](Tag first, auto& family) {
    for (size_t i = 0; i < family.size(); ++i) visit(first + i, family[i]);
  };
  visit(Tag::PhonemeSet, phonemeSet_);
  visit(Tag::LabelSet, labelSet_);
  visit(Tag::PoSTagSet, posTagSet_);
  visit(Tag::IPASet, ipaSet_);
  visit(Tag::XSAMPASet, xsampaSet_);
  visit(Tag::PropertySet, propertySet_);
  visit(Tag::SentenceRewriter, sentenceRewriter_);
  visitAll(Tag::Automata, automata_);
  visit(Tag::TokenAutomaton, tokenAutomaton_);
  visit(Tag::WordLexicon, wordLexicon_);
  visit(Tag::TokenPatterns, tokenPatterns_);
  visit(Tag::CompressedTrie, compressedTrie_);
  visitAll(Tag::PoSDictionaries, posDictionaries_);
  visit(Tag::G2PRules, g2pRules_);
  visit(Tag::CharacterReading, characterReading_);
  visit(Tag::Pronounceability, pronounceability_);
  visitAll(Tag::OriginLexicons, plain_.list1);
  visitAll(Tag::WordLexicons, plain_.list2);
  visit(Tag::Lexicon3, plain_.lexicon3);
  visitAll(Tag::CompactOriginLexicons, compact_.list1);
  visitAll(Tag::CompactWordLexicons, compact_.list2);
  visit(Tag::CompactLexicon3, compact_.lexicon3);
  visit(Tag::PhraseBreakCrf, phraseBreakCrf_);
  visitAll(Tag::DecisionTrees, decisionTrees_);
  visitAll(Tag::CharacterTrees, characterTrees_);
  visitAll(Tag::Utf16Trees, utf16Trees_);
  visitAll(Tag::NotationTrees, notationTrees_);
  visit(Tag::SecondNotationTree, secondNotationTree_);
  visitAll(Tag::NotationLevelTrees, notationLevelTrees_);
  visitAll(Tag::TokenRewriteTrees, tokenRewriteTrees_);
  visitAll(Tag::WordNotationTrees, wordNotationTrees_);
  visit(Tag::AdditionalBinary, additionalBinary_);
}

_eTypeResult CLanguageData::LoadSection(SectionReader& in, Tag tag, bool replace) {
  CLanguageData_base* resource = nullptr;
  const auto cart = CartSectionOf(tag);
  if (cart) {
    if (!replace && carts_[cart->slot].IsValid()) return kResultSectionRepeated;
    carts_[cart->slot].Unload();
    resource = &carts_[cart->slot].model(cart->kind);
  } else {
    ForEachResource([&](Tag own, CLanguageData_base& each) {
      if (own == tag) resource = &each;
    });
    if (!replace && resource && resource->loaded()) return kResultSectionRepeated;
  }

  const auto length = in.u32();
  if (!length) return kResultSectionLengthUnreadable;
  if (!resource) {
    in.skip(*length);
    return kResultOk;
  }
  if (*length == 0) return kResultSectionEmpty;
  const bool classifier = cart && cart->kind != CCART::Kind::FG2P;
  if (classifier && *length % sizeof(uint32_t) != 0) return kResultCartLengthUneven;
  try {
    if (resource->Load(in.payload(*length))) return kResultOk;
  } catch (const std::bad_alloc&) {
    return classifier ? kResultNoMemoryForCart : kResultNoMemoryForImage;
  }
  return classifier ? kResultCartUnreadable : kResultImageUnreadable;
}

// A partial file is read for one section, which replaces what was there.
_eTypeResult CLanguageData::_Load(const std::optional<VoiceFile>& file, bool partial,
                                  Placement placement) {
  if (!file) return kResultLanguageFileNotOpened;
  _eTypeResult result = file->size() > 0 ? kResultOk : kResultLanguageFileEmpty;
  SectionReader in(*file, placement);
  while (result == kResultOk) {
    const auto tag = in.u32();
    if (tag && Tag{*tag} == Tag::End) break;
    result = tag ? LoadSection(in, Tag{*tag}, partial) : kResultSectionTagUnreadable;
    if (partial) break;
  }
  if (result == kResultOk) in.ReleasePages();
  if (result != kResultOk) Unload();
  Summarize();
  return result;
}

void CLanguageData::Summarize() {
  const auto summarize = [this](const auto& lexicons) {
    bool any = false;
    const auto ifLoaded = [&any](const IG2PLexicon& lexicon) {
      any |= lexicon.loaded();
      return lexicon.loaded() ? &lexicon : nullptr;
    };
    std::ranges::transform(lexicons.list1, g2pInfo_.list1.begin(), ifLoaded);
    std::ranges::transform(lexicons.list2, g2pInfo_.list2.begin(), ifLoaded);
    g2pInfo_.lexicon3 = ifLoaded(lexicons.lexicon3);
    return any;
  };
  if (!summarize(plain_)) summarize(compact_);
}

_eTypeResult CLanguageData::CheckRequiredSets() {
  const _eTypeResult result = !phonemeSet_.loaded()  ? kResultNoPhonemeSet
                              : !labelSet_.loaded()  ? kResultNoLabelSet
                              : !posTagSet_.loaded() ? kResultNoPoSTagSet
                                                     : kResultOk;
  if (result != kResultOk) Unload();
  return result;
}

_eTypeResult CLanguageData::LoadRecords(std::span<DescriptorRecord> records) {
  for (DescriptorRecord& record : records) {
    const auto file = TakeSections(record);
    if (file && !HasData(record)) {
      Unload();
      return kResultLanguageFileEmpty;
    }
    if (const auto result = _Load(file, true, Placement::Copied)) return result;
  }
  return CheckRequiredSets();
}

_eTypeResult CLanguageData::Load(const std::string& path) {
  Unload();
  if (const auto result = _Load(VoiceFile::Open(path), false, Placement::Mapped)) return result;
  return CheckRequiredSets();
}

_eTypeResult CLanguageData::Load(_TypeModelFiles& files) {
  Unload();
  DescriptorRecord& main = files.record(kVoiceFileLanguageData);
  if (HasData(main)) {
    if (const auto result = _Load(TakeSections(main), false, Placement::Copied)) return result;
  } else if (files.extraLanguageData().empty()) {
    return kResultLanguageFileEmpty;
  }
  return LoadRecords(files.extraLanguageData());
}

_eTypeResult CLanguageData::Load(std::span<const char* const> paths) {
  for (const char* path : paths) {
    if (const auto result =
            _Load(VoiceFile::Open(std::string(ViewOf(path))), true, Placement::Mapped))
      return result;
  }
  return CheckRequiredSets();
}

_eTypeResult CLanguageData::Load(std::span<const _VoiceDataFdInfo> records) {
  std::vector<DescriptorRecord> taken = DescriptorRecord::From(records);
  return LoadRecords(taken);
}

_eTypeResult CLanguageData::Load_Manifest(std::string_view folder) {
  std::string prefix(folder);
  if (!folder.ends_with('/') && !folder.ends_with('\\')) prefix += '/';
  const auto file = VoiceFile::Open(prefix + "manifest.txt");
  // A list of file names.
  constexpr uint64_t kMostManifestBytes = 1 << 20;
  const auto manifest = file ? file->ReadAll(kMostManifestBytes) : std::nullopt;
  if (!manifest) return kResultLanguageFileNotOpened;
  for (const std::string_view name : SplitWords(AsText(*manifest), "\r\n")) {
    if (Trim(name).empty()) continue;
    if (const auto result =
            _Load(VoiceFile::Open(prefix + std::string(name)), true, Placement::Mapped))
      return result;
  }
  return CheckRequiredSets();
}

void CLanguageData::Unload() {
  model_.reset();
  ForEachResource([](Tag, CLanguageData_base& resource) { resource.Unload(); });
  for (CCART& cart : carts_) cart.Unload();
  g2pInfo_ = {};
}

}  // namespace zuv
