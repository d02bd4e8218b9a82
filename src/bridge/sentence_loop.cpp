#include "bridge/sentence_loop.h"

#include <algorithm>
#include <array>

#include "port/xml/xstring.h"
#include "synthesizer/synthesizer.h"
#include "utilities/ascii.h"
#include "utilities/full_stops.h"

namespace zuv {
namespace {

// Each full stop of a run, from the third on, is worth this much silence.
constexpr size_t kFreeFullStops = 2;
constexpr size_t kPiecesPerFullStop = 25;
constexpr size_t kPieceSamples = 480;
// However long the run, it makes no more than 10 s of silence: otherwise each full stop, three
// bytes of text, would add 12,000 samples without bound. Markup breaks are not capped alike
// (<break time="500"/> is 500 s): their length is asked for outright.
constexpr size_t kLongestPauseMs = 10'000;

// The run after any white space, whose bytes count too. A run that ends in invalid UTF-8 is left
// to the front end.
FullStops GetNumberOfContinuousFullStops(std::string_view text) {
  const std::string_view rest = TrimLeft(text, " \t\n\r");
  FullStops run = LeadingFullStops(rest);
  if (run.endsInInvalidUtf8) run = FullStops();
  run.bytes += text.size() - rest.size();
  return run;
}

}  // namespace

_eTypeResult SentenceLoop::Run(const SpeechSettings& settings) {
  frontEnd.GetLabel().Finalize();
  if (port) {
    if (const _eTypeResult begun = port->BeginRequest(settings, sink)) return begun;
  }
  _eTypeResult outcome = kResultOk;
  while (!sink.stopped() && !frontEnd.GetCurrentText().empty()) {
    if (PlayCachedWave(frontEnd.GetCurrentText(), frontEnd.GetCurrentTextOrigin())) break;
    if (PauseForFullStops()) continue;
    _eTypeResult result = WithLocked(analysis, [this] { return frontEnd.SentenceBreak(); });
    if (result == kResultNoMoreSentences) break;
    if (result == kResultOk) result = SpeakSentence();
    if (result == kResultSentenceFailed) {
      outcome = result;
    } else if (result != kResultOk) {
      return result;
    }
  }
  return outcome;
}

bool SentenceLoop::PlayCachedWave(std::string_view text, const _T_Origin& origin) {
  const char* const name = cache.FindWave(text);
  const auto wave = name ? cache.GetWave(name) : std::nullopt;
  if (wave) sink.OnReadyMade(Table<int16_t>(*wave).copy(), origin);
  return wave.has_value();
}

bool SentenceLoop::PauseForFullStops() {
  const FullStops run = GetNumberOfContinuousFullStops(frontEnd.GetCurrentText());
  if (run.count <= kFreeFullStops) return false;
  const _T_Origin origin = frontEnd.GetCurrentTextOrigin();
  frontEnd.SetCurrentTextBegin(run.bytes);
  const size_t rate = port ? port->sampleRate() : BridgePort::kPortsOwnRate;
  const size_t longest = kLongestPauseMs * rate / 1000;
  const size_t wanted = (run.count - kFreeFullStops) * kPiecesPerFullStop * kPieceSamples;
  const std::array<int16_t, kPieceSamples> zeros{};
  for (size_t left = std::min(wanted, longest); left > 0 && !sink.stopped();
       left -= std::min(left, kPieceSamples)) {
    sink.OnReadyMade(std::span(zeros).first(std::min(left, kPieceSamples)), origin);
  }
  return true;
}

_eTypeResult SentenceLoop::SpeakSentence() {
  const _T_Origin origin = frontEnd.GetSentenceOrigin();
  if (PlayCachedWave(frontEnd.GetSentence(), origin)) {
    frontEnd.Reset();
    return kResultOk;
  }
  _eTypeResult result = WithLocked(analysis, [this] { return frontEnd.Process(); });
  if (result == kResultOk) sink.OnSentenceBegin(origin);
  frontEnd.Reset();

  if (port && result == kResultOk) result = SpeakItems();
  frontEnd.GetLabel().Finalize();
  // A sentence that memory cut short ends the text, and has no end to tell of.
  if (result != kResultOutOfMemory) sink.OnSentenceEnd(origin);
  return IsSilentSentence(result) ? kResultOk : result;
}

// Each piece that fails is passed over, unless memory ran out, which ends the sentence at once.
_eTypeResult SentenceLoop::SpeakItems() {
  _eTypeResult result = kResultOk;
  if (port::isAllWhiteSpace(frontEnd.GetCurrentText())) result = port->BeginLastSentence();
  for (const LabelItem& item : frontEnd.GetLabel().items()) {
    if (result == kResultOutOfMemory) break;
    if (const _eTypeResult spoken = port->Speak(item.text, item.style, sink)) result = spoken;
  }
  return result;
}

}  // namespace zuv
