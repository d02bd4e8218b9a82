#include "frontend/pipeline/language_dependent.h"

#include "frontend/output/output_source.h"
#include "frontend/pipeline/language.h"

namespace zuv {

const ProcessOptions& CLanguageDependent::options() const { return owner().options(); }

std::optional<std::string_view> CLanguageDependent::GetProperty(std::string_view key) const {
  return owner().GetProperty(key);
}

CLabel& CLanguageDependent::labels() const { return owner().GetLabel(); }

OutputSource CLanguageDependent::outputSource() const { return owner().outputSource(); }

}  // namespace zuv
