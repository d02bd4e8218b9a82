// Every language class that the library has, with data to run it on.
#pragma once

#include <string>
#include <vector>

#include "support/folders.h"
#include "voicekit/common/byte_writer.h"
#include "zuv/engine_interface.h"

namespace zuv::fuzz {

// What picks a class and its output. An input stores it as a u32 and a byte, which keep their
// meaning when more classes are registered.
struct LanguageChoice {
  enum class Voice : uint8_t { Parametric, Port, TinyPort, OwnLabels, Count };

  static LanguageChoice Read(ByteReader& in);
  voicekit::ByteWriter Write() const;
  auto operator<=>(const LanguageChoice&) const = default;

  bool hasClass() const;
  // The file compiled from the folder of data/ that fits best.
  std::string dataPath() const;
  // Starts the engine's own front end on a language data file.
  bool Start(IEngine& engine, const test::TempFolder& root, const std::string& data) const;

  _eTypeLanguage language;
  Voice voice;
};

// Each registered language with each kind of voice.
std::vector<LanguageChoice> AllLanguageChoices();

}  // namespace zuv::fuzz
