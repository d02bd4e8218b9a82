// Callback mode: a whole text is spoken, in deliveries that each belong to one piece of the text.
#include <algorithm>

#include "parametric/parametric_tts.h"
#include "utilities/raised_flag.h"

namespace zuv {
namespace {

using Origin = std::optional<_T_Origin>;

Origin Copy(const _T_Origin* origin) { return origin != nullptr ? Origin(*origin) : std::nullopt; }

bool Differ(const Origin& a, const Origin& b) {
  return ORIGIN_Compare(a ? &*a : nullptr, b ? &*b : nullptr) != 0;
}

}  // namespace

// The callback may call the synthesizer, so a delivery is the last thing that each step does.
class CParametricTTS::CallbackRun {
 public:
  explicit CallbackRun(CParametricTTS& tts)
      : tts_(tts),
        capacity_(static_cast<int>(std::min(tts.maxBufferSamples(), kMostChunkSamples))),
        buffer_(std::make_unique_for_overwrite<short[]>(capacity_)) {}

  _eTypeResult Run() {
    while (!tts_.stopRequested_ && tts_.state_ != State::Idle) {
      const auto result = tts_.state_ == State::Audio ? Fill() : Prepare();
      if (result != kResultOk) return result;
    }
    return kResultOk;
  }

 private:
  _eTypeResult Prepare() {
    const Event event = tts_.Step(TextKind::Words);
    if (event == kResultEndOfLabel) {
      Deliver(*event, previous_);
    } else if (event == kResultEndOfSentence || event == kResultEndOfText) {
      if (previous_) sentenceEnd_ = previous_;
      Deliver(*event, sentenceEnd_);
    } else if (event) {
      return *event;
    }
    return kResultOk;
  }

  // Adds samples up to the end of the current label, or of the buffer.
  _eTypeResult Fill() {
    const Origin origin = Copy(tts_.cursor_.origin());
    const auto remaining = static_cast<int>(tts_.cursor_.remaining());
    if (filled_ > 0 && filled_ + remaining >= capacity_) {
      DeliverAudio(origin);
      return kResultOk;
    }

    const int room = capacity_ - filled_;
    int drawn = 0;
    const auto result =
        tts_.Draw(drawn, buffer_.get() + filled_, remaining > 0 ? std::min(remaining, room) : room);
    filled_ += drawn;
    if (result == kResultEndOfLabel) {
      previous_ = origin;
      Deliver(result, origin);
    } else if (result != kResultOk) {
      return kResultBadState;
    } else if (drawn < remaining) {
      DeliverAudio(origin);
    } else if (const Origin next = Copy(tts_.cursor_.origin()); Differ(origin, next)) {
      previous_ = next;
      Deliver(kResultNewText, origin);
    }
    return kResultOk;
  }

  void DeliverAudio(const Origin& origin) {
    const bool isNew = previous_ && Differ(previous_, origin);
    previous_ = origin;
    Deliver(isNew ? kResultNewText : kResultOk, origin);
  }

  // Audio without an origin of its own is said to come from the whole text.
  void Deliver(_eTypeResult result, const Origin& origin) {
    const _T_Origin source = origin.value_or(tts_.frontEnd_.GetUtterance().GetUtteranceOrigin());
    const int bytes = std::exchange(filled_, 0) * static_cast<int>(sizeof(short));
    if (tts_.callback_ == nullptr) return;
    tts_.callback_(reinterpret_cast<const char*>(buffer_.get()), bytes,
                   static_cast<int>(source.begin), static_cast<int>(source.length), source.text,
                   result, tts_.callbackUser_);
  }

  CParametricTTS& tts_;
  const int capacity_;
  const std::unique_ptr<short[]> buffer_;
  int filled_ = 0;
  Origin previous_;
  Origin sentenceEnd_;
};

_eTypeResult CParametricTTS::SpeakToCallback() {
  const RaisedFlag speaking(inCallbackMode_);
  const auto result = CallbackRun(*this).Run();
  return EndWith(stopRequested_ ? kResultStopped : result);
}

}  // namespace zuv
