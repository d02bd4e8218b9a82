/*
 * Turns a voice request or a folder into the set of files to load. A request is resolved into a
 * Search, whose synthesis type picks the finder that fills in paths and probes the files. The work
 * is done on local objects, and Select copies the outcome into the caller's config only after
 * success, so a failed call keeps the earlier selection. LoadProperty goes another way: it reads
 * one property straight from a cfg and selects nothing.
 */
#include "voice/selection.h"

#include <fmt/format.h>

#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/locales.h"

namespace zuv {
namespace {

// A request on its way to its files. A fallback changes locale and name but not the language.
struct Search {
  _eTypeTTSMode mode;
  // A view, so the caller's string must outlive the search.
  std::string_view root;
  std::string locale;  // "en_US", or "en_US_dict"
  std::string name;    // "f00"
  _eTypeLanguage language;
  SynthesisType type;
  _TypeModelFiles files{};

  std::string stem() const { return fmt::format("{}/zuv_{}_{}", root, locale, name); }
  // Really opens the file and closes it again, so a file that exists but cannot be read counts as
  // missing.
  bool Opens(_eTypeVoiceFile kind) const { return VoiceFile::Open(files.path(kind)).has_value(); }
};

// The folder of a port-engine voice is the root, then prefix, locale, '_', name and suffix.
struct FolderLayout {
  std::string_view prefix;
  std::string_view suffix;
};
// Tried in this order. For root "/v", locale "en_US" and name "f00" they give "/v/UC_en_US_f00/",
// "/v/zuv_en_US_f00.am/" and "/v/en_US_f00/".
constexpr FolderLayout kFolderLayouts[] = {{"/UC_", "/"}, {"/zuv_", ".am/"}, {"/", "/"}};

constexpr char kSpeakerPrefix[] = "voice_";

std::string VoiceName(std::string_view voice, unsigned speaker) {
  // At least two digits: speaker 0 of "f" is "f00", and speaker 12 is "f12".
  return fmt::format("{}{:02}", voice, static_cast<int>(speaker));
}

Search Resolve(const _sTypeTTSVoice& request, std::string_view root) {
  std::string locale = MakeLocale(request.language, request.country).value_or("");
  if (request.mode == kModeDictionary) locale += "_dict";
  return {request.mode,
          root,
          locale,
          VoiceName(request.voice, request.speaker),
          LanguageOfLocale(locale),
          _GetSpeechSynthesisType(request.mode, request.voice)};
}

std::optional<std::string> PropertyInFile(const std::string& configPath, std::string_view key) {
  std::optional<std::string> value;
  // The result code is dropped, so a cfg that cannot be read looks the same as one without the
  // key.
  _LoadProperty(value, key, configPath);
  return value;
}

bool FindParametricVoice(Search& search) {
  _TypeModelFiles& files = search.files;
  const std::string stem = search.stem();
  const std::string localeStem = fmt::format("{}/zuv_{}", search.root, search.locale);
  files.setPath(kVoiceFileTrees, stem + ".dt");
  files.setPath(kVoiceFileQuestions, stem + ".qs");
  files.setPath(kVoiceFileModel, stem + ".am");
  files.setPath(kVoiceFileConfig, stem + ".cfg");
  files.setPath(kVoiceFileParameters, stem + ".pam");
  files.setPath(kVoiceFileLanguageData, localeStem + ".lng");
  if (search.language == kLanguageZhCn) {
    files.setPath(kVoiceFilePhraseBreak, localeStem + ".pb");
    files.setPath(kVoiceFileCart, localeStem + ".cart");
  }
  // The cfg may name another language file in the root. This replaces the default path set above,
  // so it has to come after it.
  if (const auto name = PropertyInFile(stem + ".cfg", "language-data")) {
    files.setPath(kVoiceFileLanguageData, fmt::format("{}/{}", search.root, *name));
  }
  // The ".pam", ".pb" and ".cart" files are not probed, so a voice without them still counts as
  // found.
  return search.Opens(kVoiceFileTrees) && search.Opens(kVoiceFileQuestions) &&
         search.Opens(kVoiceFileModel) && search.Opens(kVoiceFileConfig) &&
         search.Opens(kVoiceFileLanguageData);
}

bool FindUnitDatabaseVoice(Search& search) {
  const std::string folder = search.stem() + ".am";
  // For this type the model path is a folder, and one file inside it is probed to see that the
  // database is there.
  search.files.setPath(kVoiceFileModel, folder);
  return VoiceFile::Open(folder + "/TTSDBKW.dat").has_value();
}

bool __CheckVoiceFilesExist(const Search& search) {
  // The database is not part of the test, so a port-engine voice is found here even when its
  // database is absent.
  return search.Opens(kVoiceFileConfig) && search.Opens(kVoiceFileLanguageData);
}

// "cfg" and "lng" lie in `portRoot`, and the database there too or in its "data/voices/".
void __SetVoiceFileNames(_TypeModelFiles& files, const std::string& portRoot,
                         bool rootIsVoiceFolder) {
  files.portRoot = portRoot;
  files.rootIsVoiceFolder = rootIsVoiceFolder;
  files.setPath(kVoiceFileConfig, JoinPath(portRoot, "cfg"));
  files.setPath(kVoiceFileLanguageData, JoinPath(portRoot, "lng"));
  // Reads the cfg, so its path must be set first. With "_DB_name" equal to "abc" the database is
  // "abc.kvx" in the chosen folder; without the property its path is empty.
  const auto database = PropertyInFile(files.path(kVoiceFileConfig), "_DB_name");
  const std::string folder = rootIsVoiceFolder ? portRoot : JoinPath(portRoot, "data/voices");
  files.setPath(kVoiceFileDatabase, database ? JoinPath(folder, *database + ".kvx") : "");
}

// The one layout whose files are named after the voice. Its root must end in a separator.
bool FindNamedPortFiles(Search& search) {
  const std::string name = search.locale + '_' + search.name;
  _TypeModelFiles& files = search.files;
  // No separator is added, so the root "/v/" leads to "/v/vdata_en_US_f00/en_US_f00.cfg".
  files.portRoot = fmt::format("{}vdata_{}/", search.root, name);
  files.rootIsVoiceFolder = true;
  files.setPath(kVoiceFileConfig, files.portRoot + name + ".cfg");
  files.setPath(kVoiceFileLanguageData, files.portRoot + name + ".lng");
  files.setPath(kVoiceFileDatabase, files.portRoot + name + ".kvx");
  return __CheckVoiceFilesExist(search);
}

bool FindPortVoice(Search& search) {
  // Each try overwrites what the one before it set, so on success `files` describes the place that
  // matched.
  const auto liesIn = [&search](const std::string& portRoot, bool rootIsVoiceFolder) {
    __SetVoiceFileNames(search.files, portRoot, rootIsVoiceFolder);
    return __CheckVoiceFilesExist(search);
  };
  // These two modes look in one fixed folder, such as "/v/en_US_r00/", and ignore the requested
  // voice name.
  if (search.mode == kModeFolderR00 || search.mode == kModeFolderT00) {
    const char* name = search.mode == kModeFolderR00 ? "r00" : "t00";
    return liesIn(fmt::format("{}/{}_{}/", search.root, search.locale, name), true);
  }
  if (FindNamedPortFiles(search)) return true;
  for (const auto& [prefix, suffix] : kFolderLayouts) {
    const std::string folder =
        fmt::format("{}{}{}_{}{}", search.root, prefix, search.locale, search.name, suffix);
    // The "belib/" folder inside a layout goes before the layout's folder itself. Only in "belib/"
    // is the database expected under "data/voices/".
    if (liesIn(folder + "belib/", false) || liesIn(folder, true)) return true;
  }
  return false;
}

_eTypeResult Find(Search& search) {
  if (search.type == SynthesisType::None) return kResultBadRequest;
  // The same Search is used again for each fallback locale, perhaps with another type, so paths of
  // the last try must go.
  search.files.Clear();
  const bool found = search.type == SynthesisType::Parametric ? FindParametricVoice(search)
                     : search.type == SynthesisType::Port     ? FindPortVoice(search)
                                                              : FindUnitDatabaseVoice(search);
  return found ? kResultOk : kResultFileNotOpened;
}

// Whatever kept the voice of the request from being found, even its code ("q" or "fm"), the f00
// of a related locale may stand in. Without a related locale, `failure` stays.
_eTypeResult FindFallback(Search& search, _eTypeResult failure) {
  // Looked up before the loop overwrites `search.locale`. An empty list skips the loop and returns
  // the original failure.
  const auto fallbacks = FallbackLocales(search.locale).value_or(std::span<const char* const>());
  search.name = VoiceName("f", 0);
  search.type = _GetSpeechSynthesisType(search.mode, "f");
  for (const char* locale : fallbacks) {
    search.locale = locale;
    failure = Find(search);
    if (failure == kResultOk) break;
  }
  return failure;
}

_eTypeResult FindInFolder(CConfig& found, const CProperty& properties, const std::string& folder) {
  _TypeModelFiles& files = found.GetModelFiles();
  __SetVoiceFileNames(files, folder.empty() ? "/" : folder, true);
  // Has to come before SynthesisTypeOf, which judges by the properties of this cfg. The caller
  // must therefore have built `found` over the same `properties`.
  if (const auto result = found.Load(files.path(kVoiceFileConfig))) return result;
  if (!PathExists(files.path(kVoiceFileLanguageData))) return kResultLanguageDataMissing;
  const bool needsDatabase = SynthesisTypeOf(properties) == SynthesisType::Port;
  if (needsDatabase && !PathExists(files.path(kVoiceFileDatabase))) return kResultDatabaseMissing;
  return kResultOk;
}

void Select(CConfig& config, _eTypeLanguage language, SynthesisType type, _TypeModelFiles files) {
  // This is a setting of the config and not part of the selection, so it is carried over before
  // the files are replaced.
  files.inMemory = config.GetModelFiles().inMemory;
  config.language = language;
  config.synthesisType = type;
  config.GetModelFiles() = std::move(files);
}

void Select(CConfig& config, Search& search) {
  search.files.voiceName = kSpeakerPrefix + search.name;
  Select(config, search.language, search.type, std::move(search.files));
}

}  // namespace

SynthesisType _GetSpeechSynthesisType(_eTypeTTSMode mode, std::string_view voice) {
  // Codes are a single character, so "fm" or an empty voice has no type.
  if (voice.size() != 1) return SynthesisType::None;
  if (Contains("FMcghlps", voice)) return SynthesisType::Port;
  if (Contains("xy", voice)) return SynthesisType::UnitDatabase;
  if (!Contains("fm", voice)) return SynthesisType::None;
  // Only "f" and "m" depend on the mode: they mean the port engine in these two modes and a
  // parametric voice in the others.
  const bool wantsPort = mode == kModePort || mode == kModeFolderT00;
  return wantsPort ? SynthesisType::Port : SynthesisType::Parametric;
}

std::string SpeakerProperty(std::string_view voice, unsigned speaker) {
  return kSpeakerPrefix + VoiceName(voice, speaker);
}

_eTypeResult _CheckVoice(const _sTypeTTSVoice& request, std::string_view root) {
  Search search = Resolve(request, root);
  // No fallback is tried, so this can fail for a request that _SetVoice would still satisfy.
  return Find(search);
}

_eTypeResult _CheckVoice(const std::string& folder) {
  CProperty properties;
  CConfig found(&properties);
  return FindInFolder(found, properties, folder);
}

_eTypeResult _SetVoice(CConfig& config, const _sTypeTTSVoice& request, std::string_view root) {
  Search search = Resolve(request, root);
  _eTypeResult result = Find(search);
  if (result != kResultOk) result = FindFallback(search, result);
  if (result == kResultOk) Select(config, search);
  return result;
}

_eTypeResult _SetVoiceWithFD(CConfig& config, const _sTypeTTSVoice& request,
                             std::span<const _VoiceDataFdInfo> records) {
  // The files come from the host, so no finder runs and the root stays empty. Whether the needed
  // kinds are among the records is not checked here.
  Search search = Resolve(request, "");
  if (search.type == SynthesisType::None || !search.files.SetDescriptors(records)) {
    return kResultBadRequest;
  }
  Select(config, search);
  return kResultOk;
}

_eTypeResult _SetVoice(CConfig& config, const std::string& folder) {
  CProperty properties;
  CConfig found(&properties);
  if (const auto result = FindInFolder(found, properties, folder)) return result;
  // The cfg was loaded into local objects just to check the folder. Language, type and files are
  // passed on, while the properties read here are discarded.
  Select(config, found.language, found.synthesisType, std::move(found.GetModelFiles()));
  return kResultOk;
}

_eTypeResult LoadProperty(std::optional<std::string>& value, std::string_view key,
                          const _sTypeTTSVoice& request, std::string_view root) {
  Search search = Resolve(request, root);
  if (search.locale.empty()) return kResultPropertyLocaleUnknown;
  // An empty root is a success that leaves `value` as it was, but an unknown locale is reported
  // first.
  if (root.empty()) return kResultOk;

  const char code = request.voice.empty() ? '\0' : request.voice.front();
  if (Contains("FM", code)) return _LoadProperty(value, key, search.stem() + ".am/belib/cfg");
  if (!Contains("dfmpxy", code)) return kResultPropertyVoiceCodeUnknown;
  // Speaker 0 then reads "zuv_en_US_dict_f00.cfg" for the locale "en_US".
  if (code == 'd') search.name = VoiceName("dict_f", request.speaker);
  return _LoadProperty(value, key, search.stem() + ".cfg");
}

_eTypeResult _LoadProperty(std::optional<std::string>& value, std::string_view key,
                           const std::string& configPath) {
  const auto file = VoiceFile::Open(configPath);
  if (!file) return kResultPropertyConfigNotOpened;
  const auto read = file->ReadAll(kMostConfigBytes);
  if (!read) return kResultPropertyConfigNotOpened;
  const Bytes& image = *read;
  ByteReader in(image);
  // Must run before the properties are loaded, because it moves `in` to where they start.
  const auto head = LoadCtrlParam_1(in);
  // A damaged head or a cfg without properties is also kResultOk, so callers have to look at
  // `value` to learn whether anything was found.
  if (!head || head->control.hasProperties != 1) return kResultOk;

  CProperty properties;
  const _eTypeResult result = properties.Load(in);
  // Copied into a string, because `found` points into the local store. After a failed Load the
  // store is empty and `value` stays untouched.
  if (const char* found = properties.GetProperty(key)) value = found;
  return result;
}

}  // namespace zuv
