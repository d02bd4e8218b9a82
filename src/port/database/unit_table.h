// The recorded units of a voice: their records, their pitch marks, and which of them to avoid.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/database/diphone_db.h"
#include "port/database/kvx_file.h"

namespace zuv::port {

class UnitTable {
 public:
  // `file` must outlive the table. `baseNames` lists the names of the recordings in order.
  UnitTable(const KvxFile& file, std::string_view baseNames);

  // Lines of "<id2 + 1> <left> <right>". A flag forbids cutting the unit from its neighbour in the
  // recording on that side; with neither flag the unit is bad.
  void loadBadUnits(std::string_view skips);
  // The base names of recordings whose units are all bad.
  void loadBaseNameSkips(std::string_view names);

  uint32_t size() const { return file_.header.unitsCount; }
  std::optional<TInstanceData> at(uint32_t position) const;
  std::string debugInfo(const TInstanceData& unit) const;
  // At most `limit` of the unit's marks.
  std::vector<PitchMark> pitchMarks(const TInstanceData& unit, uint32_t limit) const;

 private:
  struct Restrictions {
    bool bad = false;
    bool noBreakLeft = false;
    bool noBreakRight = false;
  };

  struct Recording {
    std::string baseName;
    bool skipped = false;
  };

  TInstanceData DecodePlain(uint32_t position) const;
  TInstanceData DecodePacked(uint32_t position) const;
  const Recording* RecordingOf(const TInstanceData& unit) const;

  const KvxFile& file_;
  std::vector<Recording> recordings_;
  std::vector<Restrictions> restrictions_;  // by id2
};

}  // namespace zuv::port
