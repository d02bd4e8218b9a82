// Holds a host's text until it is asked for, then runs every rewriting step over it.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "synthesizer/supervisor/symbol_names.h"

namespace zuv {

class CSuperviser {
 public:
  // The switches may be set from any thread.
  void SetLanguageDetect(bool on) { detectsLanguage_ = on; }
  void SetEmoji(bool on) { namesEmoji_ = on; }

  // The views of `locale` must stay valid, as those of FindTextLocale do.
  void InputText(std::string_view text, const TextLocale& locale);

  // The rewritten input, once.
  std::optional<std::string> GetUtterance();

  void Clean();

  const TextLocale& locale() const { return locale_; }

 private:
  std::string input_;
  TextLocale locale_;
  std::atomic<bool> detectsLanguage_ = true;  // no step reads it
  std::atomic<bool> namesEmoji_ = true;
};

}  // namespace zuv
