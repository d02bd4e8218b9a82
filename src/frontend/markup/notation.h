// Phonological notation: written words annotated with their tag, phonemes and phrasing, as in
//
//     read/VBD[r eh1 d]{SP} it's/"it"/PRP +"'s"/VBZ (it is)<1,2>;
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zuv/result.h"

namespace zuv {

// The annotations of one token or word. An absent one differs from an empty one.
struct CNotation {
  static constexpr int kNoMark = -1;

  std::optional<std::string> word;
  std::optional<std::string> partOfSpeech;
  std::optional<std::string> compound;  // the quoted form, quotes and tags included
  std::optional<std::string> phonemes;
  std::optional<std::string> parenthesized;
  std::optional<std::string> phrasing;
  int firstMark = kNoMark;
  int secondMark = kNoMark;

  // Takes all six strings of `other`, and its second mark, if it has one, for both marks.
  void Adopt(const CNotation& other);

  bool operator==(const CNotation&) const = default;
};

class CPhonologicalNotation {
 public:
  // Reads up to the end of `text`, a NUL or a ';'. After an error the units read so far remain.
  _eTypeResult Parse(std::string_view text);

  const std::vector<CNotation>& units() const { return units_; }

 private:
  std::vector<CNotation> units_;
};

}  // namespace zuv
