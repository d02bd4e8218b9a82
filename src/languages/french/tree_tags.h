// Tagging for the French parametric voices by the "PoS" and "GPoS" keys of the language's tree.
#pragma once

#include "frontend/data/language_data.h"
#include "frontend/utterance/utterance.h"

namespace zuv::french {

// The "PoS" pass codes each part of a word between apostrophes, four bits each, the last part in
// the low bits ("l'homme": that of "l'", then that of "homme"). The "GPoS" pass then gives each
// word, in a window of its neighbours, the tag that its lexicon lookups use.
// kResultNoTaggingTree without a tree, kResultBadTaggingLeaf for a leaf that is not one byte.
_eTypeResult TagFrenchByTree(CUtterance& utterance, const CLanguageData& data);

}  // namespace zuv::french
