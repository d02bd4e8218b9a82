/*
 * Feeds a parametric voice's label queue from a ChineseModule: the front end supplies the current
 * sentence, its options and the queue, and the module analyses the sentence and fills the queue.
 */
#include "chinese/label_source.h"

#include "chinese/module.h"
#include "frontend/pipeline/language.h"

namespace zuv::chinese {
namespace {

class ModuleLabels final : public ILabelSource {
 public:
  explicit ModuleLabels(ILanguage& frontEnd) : frontEnd_(frontEnd) {}
  ~ModuleLabels() override { module_.Finalize(); }

  _eTypeResult Initialize(_TypeModelFiles& files, const CProperty*) override {
    // The module refuses to initialise twice without a Finalize between, even when the first
    // attempt failed, hence this call and the one on failure.
    module_.Finalize();
    const auto result = module_.Initialize(files);
    if (result != kResultOk) module_.Finalize();
    return result;
  }

  _eTypeResult Process() override {
    const ProcessOptions& options = frontEnd_.options();
    const _T_Origin& sentence = frontEnd_.GetSentenceOrigin();
    const std::string_view text(sentence.text ? sentence.text : "", sentence.length);
    const auto result =
        module_.Process(text, frontEnd_.GetLabel(), !options.bAnalysisOnly, options.bPhoneticize);
    module_.Clean();
    return result;
  }

 private:
  ILanguage& frontEnd_;
  ChineseModule module_;
};

}  // namespace

std::unique_ptr<ILabelSource> CreateLabelSource(ILanguage& frontEnd) {
  return std::make_unique<ModuleLabels>(frontEnd);
}

}  // namespace zuv::chinese
