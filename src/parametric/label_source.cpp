#include "parametric/label_source.h"

#include "frontend/pipeline/language.h"

namespace zuv {
namespace {

class FrontEndLabels final : public ILabelSource {
 public:
  FrontEndLabels(_eTypeLanguage language, ILanguage& frontEnd)
      : language_(language), frontEnd_(frontEnd) {}

  _eTypeResult Initialize(_TypeModelFiles& files, const CProperty* properties) override {
    return frontEnd_.Initialize(language_, files, properties);
  }

  _eTypeResult Process() override { return frontEnd_.Process(); }

 private:
  _eTypeLanguage language_;
  ILanguage& frontEnd_;
};

}  // namespace

std::unique_ptr<ILabelSource> CreateLabelSource(_eTypeLanguage language, ILanguage& frontEnd) {
  // Mandarin voices are trained on labels that the general front end does not write.
  if (language == kLanguageZhCn) return nullptr;
  return std::make_unique<FrontEndLabels>(language, frontEnd);
}

}  // namespace zuv
