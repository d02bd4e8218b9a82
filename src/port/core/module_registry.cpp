#include "port/core/module_registry.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "port/modules/modules.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "utilities/files.h"
#include "utilities/lifetime.h"

namespace zuv::port {
namespace {

ZUV_OUTLIVES_ENGINES const TSSMLParser gParser;
ZUV_OUTLIVES_ENGINES const TProsody gProsody;
ZUV_OUTLIVES_ENGINES const TChunking gChunking;
ZUV_OUTLIVES_ENGINES const TUnitSel gUnitSel;
ZUV_OUTLIVES_ENGINES const TPSOLA gPsola;

// No honest list of the modules above comes near this.
constexpr uint64_t kMostListBytes = 16 << 20;

struct ModuleKind {
  const IModule* module;
  std::string_view word;
  bool wholeWord = false;
};

constexpr ModuleKind kKinds[] = {
    {&gParser, "SSMLParse"}, {&gProsody, "Prosody"}, {&gChunking, "Chunking", true},
    {&gUnitSel, "UnitSel"},  {&gPsola, "PSOLA"},
};

}  // namespace

TModules& TModules::instance() {
  static TModules modules;
  return modules;
}

void TModules::initialize(const std::string& path) {
  // Read as the voices' other files are, so that a pipe or a device there is no list; nor is a list
  // that cannot be read or is far too long, and every module is loaded.
  RegularFile list = ReadRegularFile(path, kMostListBytes);
  const std::string text = list.found == RegularFile::Found::kText ? std::move(list.text) : "";
  const auto words = SplitWords(text);
  for (const std::string_view word : words) loadModule(word);
  if (!words.empty()) return;
  for (const ModuleKind& kind : kKinds) loadModule(kind.word);
}

void TModules::loadModule(std::string_view word) {
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    const auto matches =
        kKinds[i].wholeWord ? EqualsIgnoringAsciiCase : StartsWithIgnoringAsciiCase;
    if (matches(word, kKinds[i].word)) loaded_ |= 1u << i;
  }
}

const IModule* TModules::getModule(std::string_view name) const {
  for (const IModule* module : allModules()) {
    if (module->name() == name) return module;
  }
  return nullptr;
}

ModuleChain TModules::allModules() const {
  ModuleChain chain;
  for (size_t i = 0; i < std::size(kKinds); ++i) {
    if (loaded_ & 1u << i) chain.push_back(kKinds[i].module);
  }
  return chain;
}

}  // namespace zuv::port
