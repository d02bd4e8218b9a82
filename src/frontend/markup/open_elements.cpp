/*
 * Keeps the settings in force while tags arrive in input order. Open pushes what an element says
 * onto one stack per setting, marked with its id, and Close pops it by that id. Scope reads the
 * tops, and Effect merges prosody, emphasis and expletive by comparing ids, so a larger id must
 * mean a later element.
 */
#include "frontend/markup/open_elements.h"

#include "frontend/markup/ssml_values.h"

namespace zuv {

void OpenElements::Open(const SsmlTag& tag, Id id) {
  // Left unrecorded, so an unknown element does not cut off the say-as contexts around it.
  if (tag.element() == SsmlElement::Other) return;
  byName_[static_cast<size_t>(tag.element())].push_back(id);
  // Every recorded element gets an entry, General unless a say-as changes it, and a General entry
  // is what stops the walk in Scope.
  SayAsContext& context = contexts_[id];

  switch (tag.element()) {
    case SsmlElement::Sub:
      return alias_.Set(id, tag.First("alias"));
    case SsmlElement::Voice:
      return voice_.Set(id, tag.Last("name"));
    case SsmlElement::Phoneme:
      return OpenPhoneme(tag, id);
    case SsmlElement::Lang:
      return language_.Set(id, LanguageOf(tag));
    case SsmlElement::ExpressAs:
      return emotion_.Set(id, EmotionOf(tag));
    case SsmlElement::Emphasis:
      return emphasis_.Set(id, EmphasisOf(tag));
    case SsmlElement::Prosody: {
      const SsmlProsody prosody = ProsodyOf(tag);
      rate_.Set(id, prosody.rate);
      pitch_.Set(id, prosody.pitch);
      return volume_.Set(id, prosody.volume);
    }
    case SsmlElement::SayAs: {
      const SsmlSayAs sayAs = SayAsOf(tag);
      context = sayAs.context;
      if (sayAs.bleep) bleep_.Set(id, true);
      return;
    }
    default:
      return;
  }
}

// An element without phonemes can still name the alphabet of those around it, if they name none.
void OpenElements::OpenPhoneme(const SsmlTag& tag, Id id) {
  if (const auto text = tag.First("ph")) {
    pronunciation_.Set(id, Pronunciation{AlphabetOf(tag), *text});
  } else if (const auto outer = pronunciation_.value(); outer && !outer->alphabet) {
    pronunciation_.Set(id, Pronunciation{AlphabetOf(tag), outer->text});
  }
}

void OpenElements::Close(SsmlElement element) {
  // There is no slot for SpeakEnd, so it must not be passed.
  std::vector<Id>& open = byName_[static_cast<size_t>(element)];
  if (open.empty()) return;
  const Id id = open.back();
  open.pop_back();
  contexts_.erase(id);
  // Each setting is fed by elements of one name, so if the innermost of that name set it, its
  // value is on top; otherwise the top has another owner and stays.
  const auto closeIn = [id](auto&... settings) { (settings.Close(id), ...); };
  closeIn(alias_, voice_, pronunciation_, language_, emotion_, emphasis_, rate_, pitch_, volume_,
          bleep_);
}

std::optional<OpenElements::Id> OpenElements::substituteOwner() const {
  return pronunciation_.owner() ? pronunciation_.owner() : alias_.owner();
}

SsmlScope OpenElements::Scope() const {
  SsmlScope scope;
  scope.alias = alias_.value();
  scope.language = language_.value();
  scope.emotion = emotion_.value();
  scope.voice = voice_.value();
  scope.effect = Effect();
  if (const auto given = pronunciation_.value()) {
    scope.phonemes = {given->alphabet.value_or(_eTypePhonemeAlphabet::Unknown), given->text};
  }
  auto element = contexts_.rbegin();
  for (SayAsContext& context : scope.contexts) {
    if (element == contexts_.rend() || element->second == SayAsContext::General) break;
    context = element++->second;
  }
  return scope;
}

// An emphasis hides the prosody outside it and supplies what the prosody inside it leaves open. If
// it has anything to supply, it also hides an expletive.
std::optional<SsmlEffect> OpenElements::Effect() const {
  SsmlEffect effect = emphasis_.value().value_or(SsmlEffect{});
  int given = 0;
  const auto take = [&](const Setting<int>& setting, int& field) {
    // An empty optional sorts below every id, so an unset setting is skipped and, without an
    // emphasis, a set one is taken. With emphasis 3 (rate 75, volume 150), prosody 1 is ignored,
    // and a rate of 120 from prosody 5 gives 120, 0 and 150.
    if (setting.owner() <= emphasis_.owner()) return;
    field = *setting.value();
    ++given;
  };
  take(rate_, effect.rate);
  take(pitch_, effect.pitch);
  take(volume_, effect.volume);

  const bool emphasized = emphasis_.owner() && given < 3;
  effect.bleep = !emphasized && bleep_.owner();
  if (!emphasized && !effect.bleep && given == 0) return std::nullopt;
  return effect;
}

}  // namespace zuv
