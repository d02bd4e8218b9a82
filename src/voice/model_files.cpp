#include "voice/model_files.h"

#include <algorithm>
#include <iterator>

namespace zuv {

void _TypeModelFiles::Clear() {
  const bool keptInMemory = inMemory;
  *this = {};
  inMemory = keptInMemory;
}

_TypeModelFiles _TypeModelFiles::Share() const {
  _TypeModelFiles copy;
  copy.inMemory = inMemory;
  copy.rootIsVoiceFolder = rootIsVoiceFolder;
  copy.portRoot = portRoot;
  copy.voiceName = voiceName;
  copy.paths_ = paths_;
  copy.byDescriptors_ = byDescriptors_;
  std::ranges::transform(records_, copy.records_.begin(), &DescriptorRecord::Share);
  std::ranges::transform(extraLanguageData_, std::back_inserter(copy.extraLanguageData_),
                         &DescriptorRecord::Share);
  return copy;
}

bool _TypeModelFiles::SetDescriptors(std::span<const _VoiceDataFdInfo> records) {
  const size_t extraFiles =
      std::ranges::count(records, kVoiceFileExtraLanguageData, &_VoiceDataFdInfo::kind);
  if (extraFiles > kMaxExtraLanguageFiles) return false;

  Clear();
  byDescriptors_ = true;
  for (DescriptorRecord& given : DescriptorRecord::From(records)) {
    if (given.kind() == kVoiceFileExtraLanguageData) {
      extraLanguageData_.push_back(std::move(given));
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
  for (DescriptorRecord& each : records_) each.Take();
  for (DescriptorRecord& each : extraLanguageData_) each.Take();
}

}  // namespace zuv
