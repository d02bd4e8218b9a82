// The steps from a text to its samples, which all ways of asking for them share.
#include <algorithm>

#include "parametric/parametric_tts.h"
#include "utilities/ascii.h"

namespace zuv {

// One step towards State::Audio.
CParametricTTS::Event CParametricTTS::Step(TextKind kind) {
  switch (state_) {
    case State::NoText:
      // A pull of words gets the end of the text once and then kResultBadState from Idle. A pull
      // of labels leaves NoText in place and gets the end again.
      if (kind == TextKind::Words) state_ = State::Idle;
      return kResultEndOfText;
    case State::Text:
      return StartSentence(kind);
    case State::Sentence:
      return StartChunk(kind);
    default:
      return kResultBadState;
  }
}

CParametricTTS::Event CParametricTTS::StartSentence(TextKind kind) {
  auto result = kind == TextKind::Words ? AnalyseSentence() : QueueTextAsLabels();
  // firstSentence_ is cleared only after states_ has taken the labels, so silent sentences at the
  // start of a text do not use it up.
  if (result == kResultOk) result = states_.Initialize(labels_.items().size(), firstSentence_);
  if (result == kResultOk) {
    firstSentence_ = false;
    state_ = State::Sentence;
  } else if (result == kResultNoMoreSentences) {
    state_ = State::NoText;
  } else if (kind == TextKind::Words && IsSilentSentence(result)) {
    // The state stays Text and no event is returned, so the loop in PullSamples goes straight on
    // to the next sentence.
    labels_.Finalize();
  } else {
    return EndWith(result);
  }
  return std::nullopt;
}

_eTypeResult CParametricTTS::AnalyseSentence() {
  auto result = WithLocked(analysis_, [this] {
    const auto broken = frontEnd_.SentenceBreak();
    return broken == kResultOk ? labelSource_->Process() : broken;
  });
  // Runs after a failure too, so the next sentence starts from a reset front end.
  frontEnd_.Reset();
  return result;
}

// A label begins with a letter; what stands before that, such as times, is skipped.
_eTypeResult CParametricTTS::QueueTextAsLabels() {
  std::string_view rest = frontEnd_.GetCurrentText();
  if (rest.empty()) return kResultNoMoreSentences;
  labels_.Initialize();
  while (true) {
    // Without another letter the whole rest is removed and the loop ends. In "0 500 a-b" the two
    // numbers are skipped and "a-b" is queued; "0 500" alone queues nothing and still gives
    // kResultOk.
    rest.remove_prefix(std::ranges::find_if(rest, IsAsciiLetter) - rest.begin());
    if (rest.empty()) return kResultOk;
    const std::string_view label = rest.substr(0, rest.find_first_of(" \t\n\r"));
    const _T_Origin origin{0, label.data(), static_cast<uint32_t>(label.size())};
    labels_.Add(label, LabelPhone{.name = "", .origin = origin});
    rest.remove_prefix(label.size());
  }
}

CParametricTTS::Event CParametricTTS::StartChunk(TextKind kind) {
  const _TypeCtrlParam& control = config_->GetCtrlParam();
  auto result = states_.STEP(labels_, config_->speedFactor);
  if (result == kResultNoMoreChunks) {
    EndSentence();
    // Labels are queued from the whole text at once. If the text stayed, the next StartSentence
    // would queue the same labels again; once it is empty, that step reports
    // kResultNoMoreSentences.
    if (kind == TextKind::Labels) frontEnd_.CleanText();
    state_ = State::Text;
    return kResultEndOfSentence;
  }
  if (result != kResultOk) return EndWith(result);

  // Half of a short pause can be nothing at all.
  const Chunk& chunk = states_.chunk();
  // The state stays Sentence, so the next pull moves on to the following chunk.
  if (chunk.frames == 0) return kResultEndOfLabel;

  result = parameters_.Initialize(chunk, config_->generatesF0, control.globalVarianceWeights);
  if (result != kResultOk) return EndWith(result);
  // Needs the parameters initialised just above, since it takes its speech from them.
  waveform_.Initialize(parameters_.speech(), {config_->overridesWarping, config_->pitchOffset,
                                              config_->spectralFactor, control.gain});
  cursor_ = LabelCursor(chunk, control.framePeriod);
  state_ = State::Audio;
  return std::nullopt;
}

// The step of State::Audio; kResultEndOfLabel once the chunk is used up.
_eTypeResult CParametricTTS::Draw(int& count, short* buffer, int size) {
  const auto result = waveform_.STEP(&count, buffer, size);
  if (result == kResultWaveformFinished) {
    parameters_.Finalize();
    state_ = State::Sentence;
    return kResultEndOfLabel;
  }
  if (result != kResultOk) return result;
  cursor_.Advance(count);
  generatedSamples_ += count;
  return kResultOk;
}

_eTypeResult CParametricTTS::Phoneticize(const char** out) {
  if (out == nullptr) return kResultNoSampleBuffer;
  *out = nullptr;
  if (inCallbackMode_) return kResultBusy;
  return EndingOnException([&] { return NextPhoneticString(out); });
}

_eTypeResult CParametricTTS::NextPhoneticString(const char** out) {
  // In NoText a step always returns an event, so the optional can be dereferenced. This one also
  // moves on to Idle.
  if (state_ == State::NoText) return *Step(TextKind::Words);
  if (state_ != State::Text && state_ != State::Sentence) return kResultBadState;

  // In State::Sentence a pull has already queued the labels, and they are used as they are.
  // Otherwise the labels of the previous call are dropped only here, which keeps its string valid
  // until now. Silent sentences are passed over.
  while (state_ == State::Text) {
    EndSentence();
    const auto result = AnalyseSentence();
    if (result == kResultOk) break;
    if (result == kResultNoMoreSentences) return EndWith(kResultEndOfText);
    if (!IsSilentSentence(result)) return EndWith(result);
  }
  *out = labels_.GetPhoneticString();
  if (*out == nullptr) return EndWith(kResultEndOfSentence);
  // Makes the next call analyse a new sentence. The labels stay queued, as the returned string
  // depends on them.
  state_ = State::Text;
  return kResultOk;
}

void CParametricTTS::EndSentence() {
  parameters_.Finalize();
  states_.Finalize();
  labels_.Finalize();
}

// Leaves stopRequested_ and generatedSamples_ alone; callers that need them reset do so
// themselves.
void CParametricTTS::EndRequest() {
  EndSentence();
  frontEnd_.Reset();
  frontEnd_.CleanText();
  state_ = State::Idle;
}

_eTypeResult CParametricTTS::EndWith(_eTypeResult result) {
  EndRequest();
  return result;
}

}  // namespace zuv
