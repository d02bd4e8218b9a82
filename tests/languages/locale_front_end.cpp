/*
 * Builds the front end of a locale by loading the sources in its data folder, laying the caller's
 * changes over them and compiling the result anew on each call. A second helper prints a sentence
 * that has extra words put in by hand.
 */
#include "languages/locale_front_end.h"

#include "languages/registry.h"
#include "support/folders.h"
#include "utilities/locales.h"

namespace zuv::test {

FrontEnd Locale(std::string_view locale, const voicekit::Properties& properties,
                const voicekit::LanguageSources& changes) {
  const std::string folder = SourcePath("data/" + std::string(locale));
  voicekit::LanguageSources sources = voicekit::LoadLanguageSources(folder);
  for (const auto& [name, text] : changes) sources[name] = text;
  // This has to follow the overlay: an empty text first replaces the file of that name, and
  // dropping it here makes the compiler see no such file.
  std::erase_if(sources, [](const auto& file) { return file.second.empty(); });
  // Belgian Dutch has a class, but is not among the supported locales; the Mandarin class is
  // reached by the value that voices store in their configuration.
  const _eTypeLanguage language = locale == "nl_BE"   ? kLanguageNlBe
                                  : locale == "zh_CN" ? kLanguageZhCnClass
                                                      : LanguageOfLocale(locale);
  return FrontEnd(FindLanguageFactory, language, voicekit::CompileLanguage(sources, folder),
                  properties);
}

std::string PrintHandBuilt(FrontEnd& frontEnd, Stage stage,
                           std::initializer_list<std::string_view> words, std::string_view text) {
  ILanguage& language = frontEnd.language();
  language.InputText(text);
  language.SentenceBreak();
  // The words go in between SentenceBreak() and Process(), which places them ahead of the words of
  // `text` and has them analysed together.
  for (const std::string_view word : words) language.GetUtterance().AddWord(word);
  const _eTypeResult result = language.Process();
  std::string printed =
      result == kResultOk ? PrintStage(language, stage) : "error " + std::to_string(result);
  // The stage is already held in `printed`, so the labels and the text can be cleared on success
  // and failure alike.
  frontEnd.labels().Finalize();
  language.CleanText();
  return printed;
}

}  // namespace zuv::test
