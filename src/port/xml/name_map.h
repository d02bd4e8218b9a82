// Values by name, such as a port's settings. Most lookups ask for a name that was never set: for a
// known name, and for any other while no other name is set, that answer takes one bit test.
#pragma once

#include <map>
#include <string>
#include <string_view>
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
  const T* find(Name name) const { return known_[name.id()] ? Search(name.text()) : nullptr; }

  const Values& values() const { return values_; }

 private:
  [[gnu::noinline]] const T* Search(std::string_view text) const {
    const auto found = values_.find(text);
    return found == values_.end() ? nullptr : &found->second;
  }

  Values values_;
  NameSet known_;  // of the names in `values_`
};

}  // namespace zuv::port
