// The SSML elements that are open at a point of the input, and the scope that they add up to.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "frontend/markup/ssml_tag.h"

namespace zuv {

// A closing tag ends the nearest open element of its own name and leaves the others, so elements of
// one name nest properly even where the document does not. Each setting therefore has a stack of
// its own, and no step depends on the depth.
class OpenElements {
 public:
  // Elements are known by a number that grows along the input.
  using Id = size_t;

  void Open(const SsmlTag& tag, Id id);
  void Close(SsmlElement element);

  bool empty() const { return contexts_.empty(); }
  SsmlScope Scope() const;

  // The element that says something in place of the text: a phoneme element, or else a sub.
  std::optional<Id> substituteOwner() const;

 private:
  template <typename T>
  class Setting {
   public:
    void Set(Id owner, const std::optional<T>& value) {
      if (value) stack_.push_back({owner, *value});
    }
    void Close(Id owner) {
      if (!stack_.empty() && stack_.back().first == owner) stack_.pop_back();
    }
    std::optional<Id> owner() const {
      return stack_.empty() ? std::nullopt : std::optional(stack_.back().first);
    }
    std::optional<T> value() const {
      return stack_.empty() ? std::nullopt : std::optional(stack_.back().second);
    }

   private:
    std::vector<std::pair<Id, T>> stack_;
  };

  struct Pronunciation {
    std::optional<_eTypePhonemeAlphabet> alphabet;
    std::string_view text;
  };

  void OpenPhoneme(const SsmlTag& tag, Id id);
  std::optional<SsmlEffect> Effect() const;

  std::array<std::vector<Id>, static_cast<size_t>(SsmlElement::SpeakEnd)> byName_;
  std::map<Id, SayAsContext> contexts_;  // of every open element
  Setting<std::string_view> alias_, voice_;
  Setting<Pronunciation> pronunciation_;
  Setting<SsmlLanguage> language_;
  Setting<_eTypeEmotion> emotion_;
  Setting<SsmlEffect> emphasis_;
  Setting<int> rate_, pitch_, volume_;
  Setting<bool> bleep_;
};

}  // namespace zuv
