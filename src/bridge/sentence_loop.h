// The one loop behind callback mode, pull mode and tasks: analyse a sentence, have the port speak
// its XML, and go on to the next.
#pragma once

#include "bridge/bridge_port.h"
#include "synthesizer/wave_cache.h"
#include "utilities/held_mutex.h"

namespace zuv {

struct SentenceLoop {
  ILanguage& frontEnd;
  // Held while `frontEnd` analyses, but never while the sink may wait.
  HeldMutex& analysis;
  const CCache& cache;
  BridgePort* port;  // null: the text is only analysed
  SpeechSink& sink;

  // Speaks the front end's text until it ends, the sink is stopped or the front end fails, whose
  // code is then the result. A sentence that the port fails on is passed over, and the result
  // becomes kResultSentenceFailed; but if memory ran out, in the port or on the way to the sink,
  // the text ends there with kResultOutOfMemory.
  _eTypeResult Run(const SpeechSettings& settings);

 private:
  bool PlayCachedWave(std::string_view text, const _T_Origin& origin);
  bool PauseForFullStops();
  _eTypeResult SpeakSentence();
  _eTypeResult SpeakItems();
};

}  // namespace zuv
