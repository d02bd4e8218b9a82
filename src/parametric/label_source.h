// Where the parametric synthesizer gets its labels from: a sentence goes in, labels come out.
//
// The synthesizer's ILanguage always splits the text into sentences, and for most languages it also
// analyses them. A language with a module of its own has a source of its own.
#pragma once

#include <memory>

#include "zuv/locale.h"
#include "zuv/result.h"

namespace zuv {

class CProperty;
class ILanguage;
class _TypeModelFiles;

// Destroying a source releases what it has loaded.
class ILabelSource {
 public:
  virtual ~ILabelSource() = default;

  virtual _eTypeResult Initialize(_TypeModelFiles& files, const CProperty* properties) = 0;

  // Analyses the front end's current sentence into the front end's label queue: labels, a phonetic
  // string or both, as its options say. Nothing of the sentence is kept beyond the call.
  virtual _eTypeResult Process() = 0;
};

// Null for a language that has no source.
using LabelSourceFactory = std::unique_ptr<ILabelSource> (*)(_eTypeLanguage language,
                                                             ILanguage& frontEnd);

// The library's own choice.
std::unique_ptr<ILabelSource> CreateLabelSource(_eTypeLanguage language, ILanguage& frontEnd);

}  // namespace zuv
