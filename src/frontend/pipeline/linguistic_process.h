// The driver of the analysis: runs the steps over one sentence, offering each to the language class
// before the front end's default.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frontend/pipeline/language.h"

namespace zuv {

class ILinguisticProcess {
 public:
  struct Step {
    _eTypeResult (ILanguageDependent::*own)();
    _eTypeResult (ILanguage::*fallback)() = nullptr;  // null: there is nothing to do
  };

  ILinguisticProcess(ILanguage& frontEnd, ILanguageDependent& language)
      : frontEnd_(frontEnd), language_(language) {}

  // The result of the first step that fails.
  _eTypeResult Process();

 private:
  _eTypeResult Run(std::span<const Step> steps);
  _eTypeResult WriteOutput();
  _eTypeResult WriteFormattedLabels();

  ILanguage& frontEnd_;
  ILanguageDependent& language_;
};

// `text` with each digit as its English name and a space: "A1" gives "Aone ".
std::string SpellDigits(std::string_view text);

}  // namespace zuv
