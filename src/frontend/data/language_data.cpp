/*
 * Fills a locale's resources from tagged sections, by two routes. A whole file is loaded in place
 * after everything is unloaded, and a failure empties the data again. Partial files are first read
 * into Parts; Prepare then builds replacements beside the data, and Exchange swaps them in. Both
 * routes find a section's place through CartSectionOf and ForEachResource, and both run Summarize
 * afterwards, since g2pInfo_ depends on which lexicons are loaded.
 */
#include "frontend/data/language_data.h"

#include <algorithm>
#include <type_traits>

#include "utilities/ascii.h"
#include "utilities/memory_results.h"

namespace zuv {
namespace {

using Tag = _eTypeLanguageData;

// A size that is negative when read as signed counts as empty, just as 0 does.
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
  // Keeps a reference, so the file must outlive the reader. If the file is small, is to be copied
  // or cannot be mapped, mapping_ stays empty, which tells the other methods to read from the file
  // instead.
  SectionReader(const VoiceFile& file, Placement placement) : file_(file) {
    if (placement == Placement::Mapped && file.size() >= kSmallestMappedFile) {
      mapping_ = file.Map().value_or(SharedBytes());
    }
  }

  std::optional<uint32_t> u32() {
    std::array<uint8_t, sizeof(uint32_t)> bytes;
    // The position moves on even when the read fails, so a caller has to stop at the first
    // failure.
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

  // The end of the file is not checked here. A length that leads past it shows up when the next
  // tag cannot be read.
  void skip(uint32_t length) { position_ += length; }

  // Once every section is checked, the look-ups read only the few pages that they need.
  void ReleasePages() const { mapping_.ReleasePages(); }

 private:
  bool Inside(uint64_t at, uint64_t length) const {
    // The first test keeps the subtraction from wrapping, and no sum is formed that could
    // overflow. With 100 bytes mapped, 8 bytes at 96 fail because only 4 are left.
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

// The one list that ties tags to resources. A resource left out of it would have its sections
// skipped and would not be emptied by Unload. Member i of a family has the tag `first` + i, so a
// family's tags must be consecutive. The visitor gets each resource with its own type, and Data
// may be const.
template <typename Data, typename Visit>
void CLanguageData::ForEachResource(Data& data, Visit visit) {
  const auto visitAll = [&visit](Tag first, auto& family) {
    for (size_t i = 0; i < family.size(); ++i) visit(first + i, family[i]);
  };
  visit(Tag::PhonemeSet, data.phonemeSet_);
  visit(Tag::LabelSet, data.labelSet_);
  visit(Tag::PoSTagSet, data.posTagSet_);
  visit(Tag::IPASet, data.ipaSet_);
  visit(Tag::XSAMPASet, data.xsampaSet_);
  visit(Tag::PropertySet, data.propertySet_);
  visit(Tag::SentenceRewriter, data.sentenceRewriter_);
  visitAll(Tag::Automata, data.automata_);
  visit(Tag::TokenAutomaton, data.tokenAutomaton_);
  visit(Tag::WordLexicon, data.wordLexicon_);
  visit(Tag::TokenPatterns, data.tokenPatterns_);
  visit(Tag::CompressedTrie, data.compressedTrie_);
  visitAll(Tag::PoSDictionaries, data.posDictionaries_);
  visit(Tag::G2PRules, data.g2pRules_);
  visit(Tag::CharacterReading, data.characterReading_);
  visit(Tag::Pronounceability, data.pronounceability_);
  visitAll(Tag::OriginLexicons, data.plain_.list1);
  visitAll(Tag::WordLexicons, data.plain_.list2);
  visit(Tag::Lexicon3, data.plain_.lexicon3);
  visitAll(Tag::CompactOriginLexicons, data.compact_.list1);
  visitAll(Tag::CompactWordLexicons, data.compact_.list2);
  visit(Tag::CompactLexicon3, data.compact_.lexicon3);
  visit(Tag::PhraseBreakCrf, data.phraseBreakCrf_);
  visitAll(Tag::DecisionTrees, data.decisionTrees_);
  visitAll(Tag::CharacterTrees, data.characterTrees_);
  visitAll(Tag::Utf16Trees, data.utf16Trees_);
  visitAll(Tag::NotationTrees, data.notationTrees_);
  visit(Tag::SecondNotationTree, data.secondNotationTree_);
  visitAll(Tag::NotationLevelTrees, data.notationLevelTrees_);
  visitAll(Tag::TokenRewriteTrees, data.tokenRewriteTrees_);
  visitAll(Tag::WordNotationTrees, data.wordNotationTrees_);
  visit(Tag::AdditionalBinary, data.additionalBinary_);
}

bool CLanguageData::Holds(Tag tag) {
  if (CartSectionOf(tag)) return true;
  bool holds = false;
  // An empty instance, built once, because this static method has no data of its own to walk
  // through and needs just the tags.
  static const CLanguageData kTags;
  ForEachResource(kTags, [&](Tag own, const CLanguageData_base&) { holds = holds || own == tag; });
  return holds;
}

namespace {

// Checks a section's length and loads its payload into `resource`.
template <typename Payload>
_eTypeResult LoadPayload(CLanguageData_base& resource, std::optional<CartSection> cart,
                         uint32_t length, Payload payload) {
  // The length is judged before the payload is fetched, so a bad length costs no read or
  // allocation.
  if (length == 0) return kResultSectionEmpty;
  // For a CART of any kind but FG2P the length must be a multiple of 4, so 10 bytes are refused;
  // such a section also has its own result codes for the failures below.
  const bool classifier = cart && cart->kind != CCART::Kind::FG2P;
  if (classifier && length % sizeof(uint32_t) != 0) return kResultCartLengthUneven;
  try {
    // The payload is fetched by a call inside the try, so that running out of memory while reading
    // it is reported like running out while loading it.
    if (resource.Load(payload())) return kResultOk;
  } catch (const std::bad_alloc&) {
    return classifier ? kResultNoMemoryForCart : kResultNoMemoryForImage;
  }
  return classifier ? kResultCartUnreadable : kResultImageUnreadable;
}

}  // namespace

_eTypeResult CLanguageData::LoadSection(SectionReader& in, Tag tag) {
  CLanguageData_base* resource = nullptr;
  const auto cart = CartSectionOf(tag);
  if (cart) {
    // The question goes to the slot rather than to one of its models, since several tags lead to
    // the same slot.
    if (carts_[cart->slot].IsValid()) return kResultSectionRepeated;
    resource = &carts_[cart->slot].model(cart->kind);
  } else {
    ForEachResource(*this, [&](Tag own, CLanguageData_base& each) {
      if (own == tag) resource = &each;
    });
    if (resource && resource->loaded()) return kResultSectionRepeated;
  }

  const auto length = in.u32();
  if (!length) return kResultSectionLengthUnreadable;
  // A tag that no resource claims is not an error: its payload is stepped over, and the next
  // section follows.
  if (!resource) {
    in.skip(*length);
    return kResultOk;
  }
  return LoadPayload(*resource, cart, *length, [&] { return in.payload(*length); });
}

_eTypeResult CLanguageData::_Load(const std::optional<VoiceFile>& file, Placement placement) {
  if (!file) return kResultLanguageFileNotOpened;
  _eTypeResult result = file->size() > 0 ? kResultOk : kResultLanguageFileEmpty;
  SectionReader in(*file, placement);
  while (result == kResultOk) {
    const auto tag = in.u32();
    // Only the End tag finishes a file properly. One that just stops after its last section fails
    // with kResultSectionTagUnreadable.
    if (tag && Tag{*tag} == Tag::End) break;
    result = tag ? LoadSection(in, Tag{*tag}) : kResultSectionTagUnreadable;
  }
  if (result == kResultOk) in.ReleasePages();
  if (result != kResultOk) Unload();
  // Runs after a failure too; Unload has emptied the lexicons by then, so every pointer becomes
  // null.
  Summarize();
  return result;
}

// A partial file is read for its first section.
bool CLanguageData::Parts::Read(const std::optional<VoiceFile>& file, bool empty,
                                Placement placement) {
  if (!file) return Stop(kResultLanguageFileNotOpened);
  if (empty || file->size() == 0) return Stop(kResultLanguageFileEmpty);
  SectionReader in(*file, placement);
  const auto tag = in.u32();
  if (!tag) return Stop(kResultSectionTagUnreadable);
  if (Tag{*tag} == Tag::End) return true;
  const auto length = in.u32();
  if (!length) return Stop(kResultSectionLengthUnreadable);
  // The file still counts as read, but its payload is not fetched and no section is recorded.
  if (!Holds(Tag{*tag})) return true;
  // A section of length 0 is recorded all the same, so that LoadPayload later reports it as
  // kResultSectionEmpty.
  sections_.push_back({Tag{*tag}, *length, *length > 0 ? in.payload(*length) : SharedBytes()});
  return true;
}

void CLanguageData::Summarize() noexcept {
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
  // One loaded plain lexicon is enough to leave out all compact ones. Otherwise the second pass
  // overwrites the nulls of the first, and leaves nulls again if no compact one is loaded either.
  if (!summarize(plain_)) summarize(compact_);
}

_eTypeResult CLanguageData::CheckRequiredSets() {
  // When several sets are missing, the first in this order names the result.
  const _eTypeResult result = !phonemeSet_.loaded()  ? kResultNoPhonemeSet
                              : !labelSet_.loaded()  ? kResultNoLabelSet
                              : !posTagSet_.loaded() ? kResultNoPoSTagSet
                                                     : kResultOk;
  if (result != kResultOk) Unload();
  return result;
}

_eTypeResult CLanguageData::Load(const std::string& path) {
  Unload();
  if (const auto result = _Load(VoiceFile::Open(path), Placement::Mapped)) return result;
  return CheckRequiredSets();
}

_eTypeResult CLanguageData::Load(_TypeModelFiles& files) {
  Unload();
  DescriptorRecord& main = files.record(kVoiceFileLanguageData);
  if (HasData(main)) {
    if (const auto result = _Load(TakeSections(main), Placement::Copied)) return result;
  } else if (files.extraLanguageData().empty()) {
    return kResultLanguageFileEmpty;
  }
  // Needed even with no extra records, because Prepare is what checks the required sets on this
  // route. The check comes after the extra records, so one of them may supply a set that the main
  // record lacks.
  return Load(ReadRecords(files.extraLanguageData()));
}

template <typename Read>
CLanguageData::Parts CLanguageData::ReadEach(Read read) {
  Parts parts;
  try {
    read(parts);
  } catch (const std::bad_alloc&) {
    // Replaces the whole object, so sections read before the shortage are dropped as well.
    parts = Parts::OutOfMemory();
  }
  return parts;
}

CLanguageData::Parts CLanguageData::ReadParts(std::span<const char* const> paths) {
  return ReadEach([paths](Parts& parts) {
    for (const char* path : paths) {
      if (!parts.Read(VoiceFile::Open(std::string(ViewOf(path))), false, Placement::Mapped)) break;
    }
  });
}

CLanguageData::Parts CLanguageData::ReadRecords(std::span<DescriptorRecord> records) {
  return ReadEach([records](Parts& parts) {
    for (DescriptorRecord& record : records) {
      const auto file = TakeSections(record);
      if (!parts.Read(file, file && !HasData(record), Placement::Copied)) break;
    }
  });
}

CLanguageData::Parts CLanguageData::ReadParts(std::span<const _VoiceDataFdInfo> records) {
  return ReadEach([records](Parts& parts) {
    std::vector<DescriptorRecord> taken = DescriptorRecord::From(records);
    // ReadRecords handles its own memory shortage; the outer ReadEach is there for the list of
    // records made above.
    parts = ReadRecords(taken);
  });
}

CLanguageData::Parts CLanguageData::ReadManifest(std::string_view folder) {
  return ReadEach([folder](Parts& parts) {
    std::string prefix(folder);
    if (!folder.ends_with('/') && !folder.ends_with('\\')) prefix += '/';
    const auto file = VoiceFile::Open(prefix + "manifest.txt");
    // A list of file names.
    constexpr uint64_t kMostManifestBytes = 1 << 20;
    const auto manifest = file ? file->ReadAll(kMostManifestBytes) : std::nullopt;
    if (!manifest) {
      // The same result as for a partial file that does not open, so Prepare keeps what is loaded
      // and makes ready a change without replacements.
      parts.Stop(kResultLanguageFileNotOpened);
      return;
    }
    for (const std::string_view name : SplitWords(AsText(*manifest), "\r\n")) {
      // Trim serves only to spot blank lines; the name is used as it stands.
      if (Trim(name).empty()) continue;
      if (!parts.Read(VoiceFile::Open(prefix + std::string(name)), false, Placement::Mapped)) break;
    }
  });
}

// A resource of the data, and the one made ready to take its place.
template <typename Resource>
class CLanguageData::Change::ReplacementOf final : public Replacement {
 public:
  // Refers to the resource inside the data, so the data must stay where it is for as long as the
  // change may be exchanged.
  explicit ReplacementOf(Resource& resource) : resource_(resource) {}
  Resource& ready() { return ready_; }
  void Exchange() noexcept override {
    // Exchange has no way to report a failure, and one that stopped halfway would leave old and
    // new resources mixed.
    static_assert(std::is_nothrow_swappable_v<Resource>);
    std::swap(resource_, ready_);
  }

 private:
  Resource& resource_;
  Resource ready_;
};

// Each section is loaded into a resource of its own, which takes the place of the data's once all
// are ready; a later one for the same place comes later.
_eTypeResult CLanguageData::PrepareSections(const Parts& parts, Change& change) {
  for (const Parts::Section& section : parts.sections_) {
    _eTypeResult result = kResultOk;
    const auto prepare = [&](auto& resource, std::optional<CartSection> cart, auto& model) {
      using Resource = std::remove_cvref_t<decltype(resource)>;
      // A CART section replaces its whole slot with a fresh CCART that holds just the new model,
      // so the slot's former models go out with it. `model` picks the part of the fresh resource
      // that takes the payload.
      auto replacement = std::make_unique<Change::ReplacementOf<Resource>>(resource);
      result = LoadPayload(model(replacement->ready()), cart, section.length,
                           [&] { return section.payload; });
      if (result == kResultOk) change.replacements_.push_back(std::move(replacement));
    };
    if (const auto cart = CartSectionOf(section.tag)) {
      const auto kind = [&](CCART& ready) -> CLanguageData_base& {
        return ready.model(cart->kind);
      };
      prepare(carts_[cart->slot], cart, kind);
    } else {
      ForEachResource(*this, [&](Tag own, auto& each) {
        const auto whole = [](auto& ready) -> CLanguageData_base& { return ready; };
        if (own == section.tag) prepare(each, std::nullopt, whole);
      });
    }
    if (result != kResultOk) return result;
    section.payload.ReleasePages();
  }
  return kResultOk;
}

// The data would lack one of the sets that every language needs.
_eTypeResult CLanguageData::RequiredSetsAfter(const Parts& parts) const {
  const auto present = [&](const CLanguageData_base& set, Tag tag) {
    // Counting tags is enough, because Prepare asks this only after each section has loaded
    // successfully.
    return set.loaded() || std::ranges::count(parts.sections_, tag, &Parts::Section::tag) > 0;
  };
  return !present(phonemeSet_, Tag::PhonemeSet) ? kResultNoPhonemeSet
         : !present(labelSet_, Tag::LabelSet)   ? kResultNoLabelSet
         : !present(posTagSet_, Tag::PoSTagSet) ? kResultNoPoSTagSet
                                                : kResultOk;
}

_eTypeResult CLanguageData::Prepare(const Parts& parts, Change& change) {
  // Returns before anything is touched, so the loaded data survives.
  if (NamesMemory(parts.end_)) return parts.end_;
  // The result that stands if the try block is left by an exception, as the handler sets none.
  _eTypeResult result = kResultOutOfMemory;
  try {
    result = PrepareSections(parts, change);
    // Exchange swaps the models too, so the change starts with the current one; otherwise the data
    // would lose its model at the swap.
    if (result == kResultOk) change.model_ = model_;
  } catch (const std::bad_alloc&) {
  }
  // Take three files of which the second does not open: the first one's section is made ready, the
  // required sets are not checked, and kResultLanguageFileNotOpened is returned. Had the second
  // been empty instead, the first would be dropped and everything unloaded.
  if (result == kResultOk && parts.end_ != kResultLanguageFileNotOpened) {
    result = parts.end_ != kResultOk ? parts.end_ : RequiredSetsAfter(parts);
  }
  if (result != kResultOk) {
    change.replacements_.clear();
    if (!NamesMemory(result)) Unload();
    return result;
  }
  change.ready_ = true;
  return parts.end_;
}

// Undone, the replacements go back in the opposite order, so that of two for one place the first
// brings back what was there.
void CLanguageData::Exchange(Change& change) noexcept {
  if (!change.exchanged_) {
    for (const auto& replacement : change.replacements_) replacement->Exchange();
  } else {
    // Say a place holds O, and the parts bring A and then B. Exchanging leaves B in place, with O
    // in the first replacement and A in the second. Going backwards puts A and then O in place;
    // going forwards would end with A.
    for (auto each = change.replacements_.rbegin(); each != change.replacements_.rend(); ++each) {
      (*each)->Exchange();
    }
  }
  change.exchanged_ = !change.exchanged_;
  model_.swap(change.model_);
  Summarize();
}

_eTypeResult CLanguageData::Load(std::span<const char* const> paths) {
  return Load(ReadParts(paths));
}

_eTypeResult CLanguageData::Load(std::span<const _VoiceDataFdInfo> records) {
  return Load(ReadParts(records));
}

_eTypeResult CLanguageData::Load_Manifest(std::string_view folder) {
  return Load(ReadManifest(folder));
}

_eTypeResult CLanguageData::Load(const Parts& parts) {
  Change change;
  const _eTypeResult result = Prepare(parts, change);
  // Asks the change, not the result: after a file that does not open, the result is a failure, yet
  // the sections before it still go in. The replaced resources are released with `change` on
  // return.
  if (change.ready()) Exchange(change);
  return result;
}

void CLanguageData::Unload() {
  model_.reset();
  ForEachResource(*this, [](Tag, CLanguageData_base& resource) { resource.Unload(); });
  // ForEachResource leaves out the CART slots, so they are emptied separately.
  for (CCART& cart : carts_) cart.Unload();
  // Cleared so that no pointer leads to a lexicon that has just been unloaded.
  g2pInfo_ = {};
}

}  // namespace zuv
