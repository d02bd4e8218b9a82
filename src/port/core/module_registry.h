// The one table of module kinds, and which of them the installation has asked for.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "port/modules/module.h"

namespace zuv::port {

// Modules in the order in which they run.
using ModuleChain = std::vector<const IModule*>;

// Modules are only ever added, and live as long as the library. Safe to use from any thread.
class TModules {
 public:
  // The library's own registry.
  static TModules& instance();

  // Loads the modules named in a file; all of them if it is missing or holds no word.
  void initialize(const std::string& path);
  // Case does not count, and most names may be followed by anything. Other words are ignored.
  void loadModule(std::string_view word);

  // Null unless a module of exactly that name is loaded.
  const IModule* getModule(std::string_view name) const;
  // The loaded modules in their natural order.
  ModuleChain allModules() const;

 private:
  std::atomic<unsigned> loaded_ = 0;  // a bit for each kind
};

}  // namespace zuv::port
