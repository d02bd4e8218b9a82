#include "bridge/callback_sink.h"

#include <algorithm>

namespace zuv {
namespace {

// Audio up to this length waits for more, so that the host is not called for every scrap.
constexpr size_t kMostStaged = 2048;

}  // namespace

CallbackSink::CallbackSink(const Host& host, CLabel& labels, std::atomic<bool>& stopped)
    : SpeechSink(stopped), host_(host), labels_(labels) {}

void CallbackSink::OnAudio(Samples samples) {
  FollowSpans(samples.size());
  const Samples rest = DeliverDownTo(std::min(kMostStaged, host_.maxSamples), FlushStaged(samples));
  staged_.assign(rest.begin(), rest.end());
}

void CallbackSink::OnEvent(PortEventType type, const void* data) {
  if (type != kPortEventSymbol) return;
  const auto& symbol = *static_cast<const PortSymbolEvent*>(data);
  labels_.DURATION_Set(symbol.start, symbol.length);
}

void CallbackSink::OnReadyMade(Samples samples, const _T_Origin& origin) {
  DeliverAll(samples, origin, kResultEndOfSentence);
}

// On this road the code does not tell of a failure: it announces each sentence.
void CallbackSink::OnSentenceBegin(const _T_Origin& origin) {
  DeliverAll({}, origin, kResultSentenceFailed);
  labels_.DURATION_Rewind();
  span_ = {};
  spanPosition_ = 0;
}

void CallbackSink::OnSentenceEnd(const _T_Origin& origin) {
  sentence_ = origin;
  DeliverAll({}, origin, kResultEndOfSentence);
}

void CallbackSink::OnEndOfText() { DeliverAll({}, sentence_, kResultEndOfText); }

void CallbackSink::OnFailure(_eTypeResult failure) {
  staged_.clear();
  Deliver({}, sentence_, failure);
}

// Only a neural voice tells where its symbols lie. Without that, the first span lasts.
void CallbackSink::FollowSpans(size_t count) {
  if (spanPosition_ == 0) {
    span_ = labels_.DURATION_Get();
    spanPosition_ = span_.start;
  } else if (const DurationRecord next = labels_.DURATION_Get(1);
             spanPosition_ > span_.end && (next.start != 0 || next.end != 0)) {
    labels_.DURATION_Advance();
    span_ = next;
  }
  spanPosition_ += count;
}

// Delivers what is staged, topped up from `more`, and returns the rest of `more`.
SpeechSink::Samples CallbackSink::FlushStaged(Samples more) {
  if (staged_.empty()) return more;
  const size_t count = std::min(more.size(), host_.maxSamples - staged_.size());
  staged_.insert(staged_.end(), more.begin(), more.begin() + count);
  Deliver(staged_, span_.origin, kResultOk);
  staged_.clear();
  return more.subspan(count);
}

// Delivers pieces until no more than `most` samples are left, and returns those.
SpeechSink::Samples CallbackSink::DeliverDownTo(size_t most, Samples samples) {
  while (samples.size() > most) {
    const size_t count = std::min(samples.size(), host_.maxSamples);
    Deliver(samples.first(count), span_.origin, kResultOk);
    samples = samples.subspan(count);
  }
  return samples;
}

// The last piece, which may be empty, carries the code.
void CallbackSink::DeliverAll(Samples samples, const _T_Origin& origin, _eTypeResult code) {
  Deliver(DeliverDownTo(host_.maxSamples, FlushStaged(samples)), origin, code);
}

void CallbackSink::Deliver(Samples samples, const _T_Origin& origin, _eTypeResult code) {
  if (stopped()) return;
  host_.callback(reinterpret_cast<const char*>(samples.data()), samples.size_bytes(), origin.begin,
                 origin.length, origin.text, code, host_.user);
}

}  // namespace zuv
