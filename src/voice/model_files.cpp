#include "voice/model_files.h"

#include <algorithm>
#include <iterator>

namespace zuv {

void _TypeModelFiles::Clear() {
  const bool keptInMemory = inMemory;
  *this = {};
  inMemory = keptInMemory;
}

_TypeModelFiles::Records::Records(const Records& other) {
  std::ranges::transform(other.byKind, byKind.begin(), &DescriptorRecord::Share);
  std::ranges::transform(other.extraLanguageData, std::back_inserter(extraLanguageData),
                         &DescriptorRecord::Share);
}

bool _TypeModelFiles::SetDescriptors(std::span<const _VoiceDataFdInfo> records) {
  const size_t extraFiles =
      std::ranges::count(records, kVoiceFileExtraLanguageData, &_VoiceDataFdInfo::kind);
  if (extraFiles > kMaxExtraLanguageFiles) return false;

  Clear();
  byDescriptors_ = true;
  for (DescriptorRecord& given : DescriptorRecord::From(records)) {
    if (given.kind() == kVoiceFileExtraLanguageData) {
      records_.extraLanguageData.push_back(std::move(given));
    } else if (given.kind() >= kVoiceFileTrees && given.kind() < kKindLimit) {
      record(given.kind()) = std::move(given);
    }
  }
  return true;
}

std::optional<VoiceFile> _TypeModelFiles::Open(_eTypeVoiceFile kind) {
  return byDescriptors_ ? record(kind).Take() : VoiceFile::Open(path(kind));
}

void _TypeModelFiles::CloseDescriptors() {
  for (DescriptorRecord& each : records_.byKind) each.Take();
  for (DescriptorRecord& each : records_.extraLanguageData) each.Take();
}

}  // namespace zuv
