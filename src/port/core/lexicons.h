// The lexicon ids and acronyms that a port keeps for its modules.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "port/xml/node.h"

namespace zuv::port {

class PortLexicons {
 public:
  // An id that is there already keeps its place.
  void pushLexiconId(std::string_view id) {
    if (std::find(ids_.begin(), ids_.end(), id) == ids_.end()) ids_.emplace_back(id);
  }
  void popLexiconId() {
    if (!ids_.empty()) ids_.pop_back();
  }
  size_t getNumOfLexiconIds() const { return ids_.size(); }
  // 0 is the one pushed last.
  OptionalText getLexiconId(size_t depth) const {
    return depth < ids_.size() ? ids_[ids_.size() - 1 - depth] : OptionalText();
  }

  // The first value given for a name and language holds. An empty language stands for any.
  void addAcronym(std::string name, std::string language, std::string value) {
    acronyms_.try_emplace({std::move(name), std::move(language)}, std::move(value));
  }
  OptionalText getAcronym(const std::string& name, const std::string& language) const {
    auto found = acronyms_.find({name, language});
    if (found == acronyms_.end()) found = acronyms_.find({name, ""});
    return found == acronyms_.end() ? OptionalText() : found->second;
  }

 private:
  std::vector<std::string> ids_;
  std::map<std::pair<std::string, std::string>, std::string> acronyms_;
};

}  // namespace zuv::port
