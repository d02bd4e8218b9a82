/*
 * Keeps the selected voice's files as paths or as descriptor records, and opens them from either.
 * Setting descriptors replaces the whole selection, and taking them over is a separate last step,
 * so that ownership changes hands only once nothing can fail any more.
 */
#include "voice/model_files.h"

#include <unistd.h>

#include <algorithm>
#include <iterator>

namespace zuv {

void _TypeModelFiles::Clear() {
  // The assignment resets each field to its initializer, which would turn a cleared `inMemory`
  // back to true.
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
  // Tested before Clear, so a refused call leaves the old selection as it was.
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

namespace {

// Closes each descriptor of the host's `records` of `kinds` once, with no memory to spare.
void CloseEach(std::span<const _VoiceDataFdInfo> records, std::span<const _eTypeVoiceFile> kinds) {
  for (size_t i = 0; i < records.size(); ++i) {
    const int number = records[i].descriptor;
    const auto named = [&](const _VoiceDataFdInfo& record) {
      return record.descriptor == number && std::ranges::count(kinds, record.kind) > 0;
    };
    // If descriptor 7 stands in two wanted records, only the first closes it. A second close could
    // hit an unrelated file that has since been given the number 7.
    if (number > 0 && named(records[i]) && std::ranges::none_of(records.first(i), named)) {
      close(number);
    }
  }
}

}  // namespace

_eTypeResult _TypeModelFiles::TakeDescriptors(std::span<const _VoiceDataFdInfo> records,
                                              std::span<const _eTypeVoiceFile> kinds) {
  const auto wanted = [&](const _VoiceDataFdInfo& record) {
    return std::ranges::count(kinds, record.kind) > 0;
  };
  const auto extraFiles = std::ranges::count_if(records, [&](const _VoiceDataFdInfo& record) {
    return record.kind == kVoiceFileExtraLanguageData && wanted(record);
  });
  if (static_cast<size_t>(extraFiles) > kMaxExtraLanguageFiles) return kResultBadRequest;
  std::vector<_VoiceDataFdInfo> chosen;
  try {
    std::ranges::copy_if(records, std::back_inserter(chosen), wanted);
    if (!SetDescriptors(chosen)) return kResultBadRequest;
  } catch (const std::bad_alloc&) {
    Clear();
    // TakeOver has not run yet, so the descriptors are closed by number. The host's `records` are
    // used because `chosen` may be incomplete.
    CloseEach(records, kinds);
    return kResultOutOfMemory;
  }
  for (DescriptorRecord& each : records_.byKind) each.TakeOver();
  for (DescriptorRecord& each : records_.extraLanguageData) each.TakeOver();
  return kResultOk;
}

std::optional<VoiceFile> _TypeModelFiles::Open(_eTypeVoiceFile kind) {
  return byDescriptors_ ? record(kind).Take() : VoiceFile::Open(path(kind));
}

void _TypeModelFiles::CloseDescriptors() {
  // The file that Take returns is dropped at once.
  for (DescriptorRecord& each : records_.byKind) each.Take();
  for (DescriptorRecord& each : records_.extraLanguageData) each.Take();
}

}  // namespace zuv
