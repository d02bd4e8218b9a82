// Images written out by hand, and a language that has a section of every kind.
#pragma once

#include <stdexcept>

#include "frontend/data/language_data.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::test {

// Between blanks: bytes in hexadecimal, in the order written ("0180" is the u16 0x8001), and texts
// in single quotes.
Bytes Image(std::string_view notation);

template <typename Resource>
std::unique_ptr<Resource> Loaded(Bytes image) {
  auto resource = std::make_unique<Resource>();
  if (!resource->Load(std::move(image))) throw std::runtime_error("the image does not load");
  return resource;
}

voicekit::LanguageSources SampleSources();

// Puts questions to every resource that the sample has, and lists the answers.
std::string AskEverything(const CLanguageData& data);

}  // namespace zuv::test
