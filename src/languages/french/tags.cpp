/*
 * Turns the tagger's tags into the tags that the French rules read, by binary search in a table
 * sorted on first use, and reads gender and number out of the result. The place of these letters
 * depends on the class letter in front, so the agreement tests first find the place and then
 * compare one letter. A "0", or a class without the attribute, gives Unmarked rather than No, so
 * that a missing mark can be told from a clash. The tags returned are views of string literals and
 * stay valid for the whole run.
 */
#include "languages/french/tags.h"

#include <algorithm>
#include <array>
#include <string>

namespace zuv::french {
namespace {

struct TagRow {
  std::string_view tagger;
  std::string_view tag;
};

// clang-format off
constexpr TagRow kTagRows[] = {
    {"acro", "NP000000"},               {"adj", "A0000000"},
    {"adj:sg:f", "A00FS000"},           {"adj:sg:m", "A00MS000"},
    {"adj:pl:f", "A00FP000"},           {"adj:pl:m", "A00MP000"},
    {"adj:com:sg:f", "AQ0FS000"},       {"adj:com:sg:m", "AQ0MS000"},
    {"adj:com:pl:f", "AQ0FP000"},       {"adj:com:pl:m", "AQ0MP000"},
    {"adj:rog:sg:f", "DT0FS000"},       {"adj:rog:sg:m", "DT0MS000"},
    {"adj:rog:pl:f", "DT0FP000"},       {"adj:rog:pl:m", "DT0MP000"},
    {"adj:excl:sg:f", "DE0FS000"},      {"adj:excl:sg:m", "DE0MS000"},
    {"adj:excl:pl:f", "DE0FP000"},      {"adj:excl:pl:m", "DE0MP000"},
    {"adv", "R0000000"},                {"adv:intens", "RG000000"},
    {"adv:comp", "R0000000"},           {"adv:rog", "R0000000"},
    {"adv:neg", "RN000000"},            {"conj", "C0000000"},
    {"conj:sub", "CS000000"},           {"conj:coord", "CC000000"},
    {"curr", "N0000000"},               {"det", "D0000000"},
    {"det:indef:sg", "DI00S000"},       {"det:indef:pl", "DI00P000"},
    {"det:def:sg", "DA00S000"},         {"det:def:sg:f", "DA0FS000"},
    {"det:def:sg:m", "DA0MS000"},       {"det:def:pl", "DA00P000"},
    {"det:dem:sg", "DD00S000"},         {"det:dem:pl", "DD00P000"},
    {"det:poss:sg", "DP00S000"},        {"det:poss:pl", "DP00P000"},
    {"excl", "I0000000"},               {"fix", "N0000000"},
    {"foreign", "N0000000"},            {"interp", "F0000000"},
    {"num", "Z0000000"},                {"part", "R0000000"},
    {"prep", "SP000000"},               {"prep:det:sg", "dA00S000"},
    {"prep:det:pl", "dA00P000"},        {"pron", "P0000000"},
    {"pron:adv", "PP3CN00"},            {"pron:indef", "PI000000"},
    {"pron:sg", "PP00S000"},            {"pron:pl", "PP00P000"},
    {"pron:ton:sg", "PP00S000"},        {"pron:ton:pl", "PP00P000"},
    {"pron:dem:sg", "PD00S000"},        {"pron:dem:pl", "PD00P000"},
    {"pron:poss:sg", "PX00S000"},       {"pron:poss:pl", "PX00P000"},
    {"pron:rel", "PR000000"},           {"pron:rel:adj:sg", "PR00S000"},
    {"pron:rel:adj:pl", "PR00P000"},    {"pron:rog", "PT000000"},
    {"pron:rog:adj:sg", "PT00S000"},    {"pron:rog:adj:pl", "PT00P000"},
    {"prep:pron:rel:adj:sg", "pR00S000"}, {"prep:pron:rel:adj:pl", "pR00P000"},
    {"prep:pron:rog:adj:sg", "pR00S000"}, {"prep:pron:rog:adj:pl", "pR00P000"},
    {"subst", "NC000000"},              {"subst:sg:f", "NCFS0000"},
    {"subst:sg:m", "NCMS0000"},         {"subst:pl:f", "NCFP0000"},
    {"subst:pl:m", "NCMP0000"},         {"subst:prn:sg", "NP0S0000"},
    {"subst:prn:pl", "NP0P0000"},       {"subst:prn:sg:f", "NPFS0000"},
    {"subst:prn:sg:m", "NPMS0000"},     {"subst:prn:pl:f", "NPFP0000"},
    {"subst:prn:pl:m", "NPMP0000"},     {"unit:sg", "00000000"},
    {"unit:pl", "00000000"},            {"verb", "V0000000"},
    {"verb:inf", "V0N00000"},           {"verb:grn", "V0G00000"},
    {"verb:ppas:sg", "V0PS0S00"},       {"verb:ppas:pl", "V0PS0P00"},
    {"verb:fin:sg", "V0IP0S00"},        {"verb:fin:pl", "V0IP0P00"},
    {"verb:praet:perf:sg", "V0IS0S00"}, {"verb:praet:perf:pl", "V0IS0P00"},
    {"verb:conj:imperf:sg", "V0II0S00"}, {"verb:conj:imperf:pl", "V0II0P00"},
    {"verb:praet:imperf:sg", "V0II0S00"}, {"verb:praet:imperf:pl", "V0II0P00"},
    {"verb:fin:cond:sg", "V0IC0S00"},   {"verb:fin:cond:pl", "V0IC0P00"},
    {"verb:fin:conj:sg", "V0SP0S00"},   {"verb:fin:conj:pl", "V0SP0P00"},
    {"verb:fut:sg", "V0IF0S00"},        {"verb:fut:pl", "V0IF0P00"},
    {"verb:imp:sg", "V0M00S00"},        {"verb:imp:pl", "V0M00P00"},
};
// clang-format on
static_assert(std::size(kTagRows) == 102);

// The rows in the order of their tagger tags, made once.
const std::array<TagRow, std::size(kTagRows)>& SortedRows() {
  // A static local is made once, even when several threads ask at the same time. The table may
  // list its rows in any order, but a tagger tag should stand there only once: the sort is not
  // stable, so it would be open which of two equal rows is found.
  static const auto rows = [] {
    std::array<TagRow, std::size(kTagRows)> sorted;
    std::ranges::copy(kTagRows, sorted.begin());
    std::ranges::sort(sorted, {}, &TagRow::tagger);
    return sorted;
  }();
  return rows;
}

// Where a class keeps its gender and its number; -1 where it has none.
struct AttributePlaces {
  int gender;
  int number;
};

// Places count from 0: "A00FS000" has its gender at 3 and its number at 4, "NCFS0000" has them at
// 2 and 3, and "V0PS0S00" has its number at 5, before the place of the gender at 6.
AttributePlaces PlacesOf(char tagClass) {
  switch (tagClass) {
    case 'A':
    case 'D':
    case 'd':
    case 'P':
    case 'p':
      return {3, 4};
    case 'N':
      return {2, 3};
    case 'V':
      return {6, 5};
    default:
      return {-1, -1};
  }
}

Agreement Agrees(std::string_view tag, int place, char wanted) {
  // The place is checked before the letter is read, because -1 or a short tag would lead outside
  // the string.
  if (place < 0 || static_cast<size_t>(place) >= tag.size() || tag[place] == '0') {
    return Agreement::Unmarked;
  }
  return tag[place] == wanted ? Agreement::Yes : Agreement::No;
}

}  // namespace

std::string_view EightLetterTag(std::string_view taggerTag) {
  const auto& rows = SortedRows();
  // The search gives the first row that is not smaller, which need not be equal: "adj:sg" lands on
  // "adj:sg:f". Without the second comparison, an unknown tag would get its neighbour's row.
  // "unit:sg" is known but also gives "00000000", so the result does not tell the two cases apart.
  const auto found = std::ranges::lower_bound(rows, taggerTag, {}, &TagRow::tagger);
  return found != rows.end() && found->tagger == taggerTag ? found->tag : kUndefinedTag;
}

bool IsPrepDet(std::string_view tag) {
  return tag == EightLetterTag("prep:det:sg") || tag == EightLetterTag("prep:det:pl");
}

Agreement IsGender(std::string_view tag, char gender) {
  return Agrees(tag, PlacesOf(ClassOf(tag)).gender, gender);
}

Agreement IsGramNumber(std::string_view tag, char number) {
  return Agrees(tag, PlacesOf(ClassOf(tag)).number, number);
}

// The "0" is a wildcard in the pattern only: pattern "NC000000" matches the tag "NCMS0000", but
// pattern "NCMS0000" does not match the tag "NC000000". A pattern cannot ask for an unmarked
// place, and an empty one matches every tag.
bool IsMatch(std::string_view tag, std::string_view pattern) {
  constexpr size_t kTagLength = 8;
  pattern = pattern.substr(0, kTagLength);
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '*' || pattern[at] == '0') continue;
    if (at >= tag.size() || tag[at] != pattern[at]) return false;
  }
  return true;
}

}  // namespace zuv::french
