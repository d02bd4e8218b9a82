// Values by name, such as a port's settings. Most lookups ask for a name that was never set: for a
// known name that answer takes one bit test, not a search.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "port/xml/name.h"

namespace zuv::port {

template <typename T>
class NameMap {
 public:
  // In byte order of the names.
  using Values = std::map<std::string, T, std::less<>>;

  void set(Name name, T value) {
    known_[name.id()] = true;
    values_.insert_or_assign(std::string(name.text()), std::move(value));
  }

  // Null if absent.
  const T* find(Name name) const {
    if (name.known() && !known_[name.id()]) return nullptr;
    const auto found = values_.find(name.text());
    return found == values_.end() ? nullptr : &found->second;
  }

  const Values& values() const { return values_; }

 private:
  Values values_;
  NameSet known_;  // of the names in `values_`
};

}  // namespace zuv::port
