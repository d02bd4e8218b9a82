/*
 * Works out the ending of a German ordinal from the words on either side. GovernmentOf reads the
 * preceding word for the type of declension and, after some prepositions, the case; otherwise
 * CasesOf reads the cases from the noun's tag. The two select a row of endings, and the noun's
 * gender and number select the column in it. The rows hold views of literals, so an ending
 * outlives the row it came from.
 */
#include "languages/german/ordinals.h"

#include <algorithm>
#include <array>

#include "frontend/pipeline/bases/tag_strings.h"
#include "frontend/pipeline/bases/word_lists.h"
#include "utilities/folding.h"

namespace zuv::german {
namespace {

// A tag may leave several cases open.
using Cases = unsigned;
// Bits, so that they combine: a noun open between nominative and accusative has 1 | 8 = 9.
enum : Cases { kNom = 1, kGen = 2, kDat = 4, kAcc = 8 };

enum class Declension { None, Weak, Mixed, Strong };

// What the word before the ordinal settles.
struct Government {
  Declension declension = Declension::None;
  Cases cases = 0;  // 0: those of the noun
};

constexpr std::string_view kDativeContractions[] = {"zum",  "zur", "im",   "am",
                                                    "beim", "vom", "überm"};
constexpr std::string_view kAccusativeContractions[] = {"ins", "ans", "aufs", "übers"};
constexpr std::string_view kDefiniteArticles[] = {"der", "die", "das", "des", "den", "dem"};

// In the order of the columns of Endings, as the position found here becomes the column.
constexpr std::string_view kGenders[] = {"m", "f", "n"};
// In the singular of each gender, and in the plural.
using Endings = std::array<std::string_view, 4>;
constexpr size_t kPlural = 3;

Government GovernmentOf(const TaggedWord& word) {
  const auto startsWithAny = [&](WordList starts) {
    return std::ranges::any_of(starts, [&](auto one) { return StartsWithFolded(word.text, one); });
  };
  const auto has = [&](std::string_view name) { return isAttrInPoSTagString(word.tag, name); };
  if (IsMainPoSTag(word.tag, "prep")) {
    // Contractions carry an article, hence the weak endings and a fixed case: "im ersten Jahr".
    if (startsWithAny(kDativeContractions)) return {Declension::Weak, kDat};
    if (startsWithAny(kAccusativeContractions)) return {Declension::Weak, kAcc};
    if (StartsWithFolded(word.text, "trotz")) return {Declension::Strong, kGen};
    if (StartsWithFolded(word.text, "mit")) return {Declension::Strong, kDat};
    return {Declension::Strong};
  }
  if (IsMainPoSTag(word.tag, "det")) {
    // Articles are matched by their beginnings, so "dieser" counts through "die"; "ein" matches
    // none and is mixed.
    return {startsWithAny(kDefiniteArticles) ? Declension::Weak : Declension::Mixed};
  }
  if (!IsMainPoSTag(word.tag, "pron")) return {};
  if (has("dem")) return {Declension::Weak};
  return {has("poss") || has("indef") || has("neg") ? Declension::Mixed : Declension::None};
}

Cases CasesOf(std::string_view tag) {
  const auto bit = [&](std::string_view name, Cases value) {
    return isAttrInPoSTagString(tag, name) ? value : 0;
  };
  return bit("nom", kNom) | bit("gen", kGen) | bit("dat", kDat) | bit("acc", kAcc);
}

Endings WeakEndings(Cases cases) {
  // With several cases open the nominative wins, then the accusative: 9 gives "e" for a masculine.
  if (cases & kNom) return {"e", "e", "e", "en"};
  if (cases & kAcc) return {"en", "e", "e", "en"};
  // Without a case just the plural is settled, as its weak ending is "en" throughout.
  return cases ? Endings{"en", "en", "en", "en"} : Endings{"", "", "", "en"};
}

Endings MixedEndings(Cases cases) {
  if (cases & kNom) return {"er", "e", "es", "en"};
  return cases & kAcc ? Endings{"en", "e", "es", "en"} : WeakEndings(cases);
}

Endings StrongEndings(Cases cases) {
  switch (cases) {
    case 0:
      return {};
    case kNom:
    case kNom | kDat:
      return {"er", "e", "es", "e"};
    case kGen:
      return {"en", "er", "en", "er"};
    case kDat:
      return {"em", "er", "em", "en"};
    case kGen | kDat:
      return {"en", "er", "en", "en"};
    default:
      // Reached by the accusative alone and by the remaining combinations; an open genitive turns
      // the neuter "es" into "en".
      return {"en", "e", cases & kGen ? "en" : "es", "e"};
  }
}

}  // namespace

std::string_view OrdinalEnding(const std::optional<TaggedWord>& previous,
                               std::string_view nextTag) {
  if (!IsMainPoSTag(nextTag, "subst")) return {};
  const auto has = [&](std::string_view name) { return isAttrInPoSTagString(nextTag, name); };
  const auto gender = std::ranges::find_if(kGenders, has);
  const bool hasGender = gender != std::end(kGenders);
  // The singular needs a gender to pick its column; a tag with both numbers and a gender counts as
  // singular.
  const bool singular = has("sg") && hasGender;
  if (!singular && !has("pl")) return {};
  const size_t column = singular ? static_cast<size_t>(gender - kGenders) : kPlural;

  // An ordinal that opens the text has no article before it and declines strongly: "Erster Preis".
  const Government government = previous ? GovernmentOf(*previous) : Government{Declension::Strong};
  // After "am" the dative holds whatever the noun's tag says: with "sg" and "m", column 0 of the
  // weak endings gives "en".
  const Cases cases = government.cases ? government.cases : CasesOf(nextTag);
  switch (government.declension) {
    case Declension::Weak:
      return WeakEndings(cases)[column];
    case Declension::Mixed:
      return MixedEndings(cases)[column];
    case Declension::Strong:
      return hasGender ? StrongEndings(cases)[column] : "";
    default:
      return {};
  }
}

}  // namespace zuv::german
