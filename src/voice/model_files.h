// Where the files of the selected voice are: a path or a host's descriptor record for each.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "voice/voice_file.h"
#include "zuv/result.h"
#include "zuv/voice.h"

namespace zuv {

class _TypeModelFiles {
 public:
  _TypeModelFiles() = default;
  _TypeModelFiles(_TypeModelFiles&&) noexcept = default;
  _TypeModelFiles& operator=(_TypeModelFiles&&) noexcept = default;

  static constexpr size_t kMaxExtraLanguageFiles = 100;

  // Cleared, a parametric model keeps its pdf file open and reads from it on demand.
  bool inMemory = true;
  // Set, port-engine databases lie in the port's root itself and not in its "data/voices/".
  bool rootIsVoiceFolder = false;
  // Of a port-engine voice selected by path: the folder that is the port's root.
  std::string portRoot;
  // Such as "voice_f00": the property that holds this speaker's index in a multi-speaker voice.
  std::string voiceName;

  // Forgets the selection; `inMemory` stays.
  void Clear();
  // The same selection, whose records share the host's descriptors with these: a load that reads
  // the copy leaves this one to be read again.
  _TypeModelFiles Share() const { return *this; }

  // Empty when the voice has no such file or comes by descriptors.
  const std::string& path(_eTypeVoiceFile kind) const { return paths_.at(kind); }
  void setPath(_eTypeVoiceFile kind, std::string path) { paths_.at(kind) = std::move(path); }

  // Replaces the selection by the host's records; of two records of one kind the later holds.
  // False, with nothing changed, when there are too many extra language files.
  bool SetDescriptors(std::span<const _VoiceDataFdInfo> records);
  // The same with the records of `kinds` only, whose descriptors are taken over at once: they are
  // closed when no record needs them any more, also when the start that reads them fails, and at
  // once if memory runs out here (kResultOutOfMemory). kResultBadRequest, with nothing changed or
  // taken, when there are too many extra language files.
  _eTypeResult TakeDescriptors(std::span<const _VoiceDataFdInfo> records,
                               std::span<const _eTypeVoiceFile> kinds);
  bool byDescriptors() const { return byDescriptors_; }
  DescriptorRecord& record(_eTypeVoiceFile kind) { return records_.byKind.at(kind); }
  std::span<DescriptorRecord> extraLanguageData() { return records_.extraLanguageData; }

  // Opens the file by its path, or spends its record.
  std::optional<VoiceFile> Open(_eTypeVoiceFile kind);

  // Spends every record, which closes the descriptors that no open file still needs.
  void CloseDescriptors();

 private:
  friend class CConfig;  // whose copy for a trial shares the records too
  static constexpr size_t kKindLimit = kVoiceFileParameters + 1;

  // The host's records, whose copy shares them.
  struct Records {
    Records() = default;
    Records(const Records& other);
    Records(Records&&) noexcept = default;
    Records& operator=(Records&&) noexcept = default;

    std::array<DescriptorRecord, kKindLimit> byKind;
    std::vector<DescriptorRecord> extraLanguageData;
  };

  // Copies are made only by Share: every field as it is, and the records shared.
  _TypeModelFiles(const _TypeModelFiles&) = default;

  std::array<std::string, kKindLimit> paths_;
  bool byDescriptors_ = false;
  Records records_;
};

}  // namespace zuv
