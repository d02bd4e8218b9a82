/*
 * Spells single phones and picks the marks for pauses and sentence ends. The two factories read
 * the voice's marks into a PhoneSpelling, whose fields a caller may still change before Append
 * uses them. Append works in a fixed order: name, stress marks, locale.
 */
#include "frontend/output/phone_spelling.h"

#include "utilities/ascii.h"

namespace zuv {
namespace {

// AsPrimary raises any stored stress to primary; AsItIs hands the byte on unchanged.
uint8_t StoredStressOf(const CPhoneme& phoneme, StoredStress counts) {
  if (counts == StoredStress::Ignored || phoneme.stress == kUnstressed) return kUnstressed;
  return counts == StoredStress::AsPrimary ? kPrimaryStress : phoneme.stress;
}

}  // namespace

PhoneSpelling PhoneSpelling::ByClasses(const OutputSource& source) {
  return {.classes = source.classes,
          .primaryMark = source.Property("_XML_Symbol_PrimaryStress").value_or("1"),
          .secondaryMark = source.Property("_XML_Symbol_SecondaryStress").value_or("2")};
}

PhoneSpelling PhoneSpelling::ByDefaultBits(const OutputSource& source) {
  PhoneSpelling spelling = ByClasses(source);
  spelling.classes = kDefaultPhonemeClasses;
  spelling.dropsUnderscore = true;
  // Only the exact value "false" hides it; a missing property does not. This must follow
  // ByClasses, since hiding copies the primary mark over the secondary one.
  if (source.Property("_XML_Show_SecondaryStress") == "false") spelling.HideSecondaryStress();
  return spelling;
}

void PhoneSpelling::Append(std::string& out, const OutputSource& source,
                           const CPhoneme& phoneme) const {
  const std::string_view name = source.PhoneName(phoneme.id);
  const bool plain = dropsUnderscore && name.starts_with('_');
  out += name.substr(plain ? 1 : 0);

  // The test for an empty name guards back(), which an unnamed phoneme would otherwise call on an
  // empty view.
  const bool marked = !name.empty() && Contains(stressDigits, name.back());
  if (!plain && !marked && classes.bVowel(phoneme.id)) {
    uint8_t stress = classes.GetVowel_Stress(phoneme.id);
    // The stress in the id wins; the stored byte counts only if the id shows none.
    if (stress == kUnstressed) stress = StoredStressOf(phoneme, storedStress);
    if (stress == kPrimaryStress) out += primaryMark;
    // With marksBothStresses, an id that has both gets the marks in turn: "a" becomes "a12" with
    // the default marks.
    if (stress == kSecondaryStress || (marksBothStresses && classes.bVowelStress2(phoneme.id))) {
      out += secondaryMark;
    }
  }
  if (locale) out.append("_").append(*locale);
}

std::string_view PauseMarks::For(PhonemeId id) const {
  // The model pause is tested first so that it gets its own mark even if IsPauseId holds for it.
  return id == kModelPauseId ? predicted : IsPauseId(id) ? ordinary : "";
}

char SentenceMark(_eTypeSentence type) {
  return type == _eTypeSentence::Question ? '?' : type == _eTypeSentence::Exclamation ? '!' : '.';
}

}  // namespace zuv
