// Context rules over the letters of an alphabet, grouped into named sets by the shape of the
// context they look at. Korean reads its jamo with them: the set "CC" rewrites the final ㄱ and the
// initial ㄴ of 국물 as the nasal pair of [궁물].
//
// The image: a u32 count of sets, then from byte 4 a directory of 12-byte entries {name offset,
// first pattern, pattern count} sorted by name; patterns {key offset in code units, first
// candidate, u8 key length, u8 candidate count} sorted by key; candidates {tag-condition offset,
// output offset in code units, u16 action, u8 condition count, u8 output length}. Offsets and
// indexes count from byte 4, indexes in 12-byte units.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "frontend/data/resource.h"

namespace zuv {

class CG2PRules : public CLanguageData_base {
 public:
  // A key's tag, or a condition, that matches any tag.
  static constexpr uint8_t kAnyTag = 1;
  // The action of a rule that holds whatever a longer context says.
  static constexpr uint16_t kApply = 10000;

  struct Rule {
    uint16_t action;  // 0: keep the input; kApply; any other: apply unless a longer context does
    Table<uint16_t> output;
  };

  class Set {
   public:
    // The first candidate of the pattern `key` whose conditions fit `tags`, one for each code.
    // Nothing when there is none, or it lies outside the image.
    std::optional<Rule> Find(std::span<const uint16_t> key, std::span<const uint8_t> tags) const;

   private:
    friend class CG2PRules;
    Set(const CG2PRules& rules, size_t first, size_t count)
        : rules_(&rules), first_(first), count_(count) {}

    const CG2PRules* rules_;
    size_t first_, count_;
  };

  // Nothing when the table has no set of that name.
  std::optional<Set> FindSet(std::string_view name) const;

 private:
  struct Unit {
    uint32_t a, b, c;
  };

  void Index(ByteReader& in) override;
  std::optional<Rule> Candidate(size_t index, std::span<const uint8_t> tags) const;
  Table<uint16_t> Codes(uint64_t offset, size_t count) const;

  Table<Unit> directory_;
  Table<Unit> units_;
  Pool pool_;
};

}  // namespace zuv
