// What an IEngine consists of. Hosts see only a pointer to it.
#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "bridge/pull_stream.h"
#include "bridge/synthesizer_pool.h"
#include "engine/front_end_analysis.h"
#include "languages/registry.h"
#include "synthesizer/synthesizer.h"
#include "utilities/raised_flag.h"
#include "zuv/engine_interface.h"

namespace zuv {

// Where the changes of an engine that others share pass, one at a time: the engine hands its
// Initialize and Finalize operations on to it. An engine of its own has none.
class ChangeDoor {
 public:
  virtual _eTypeResult Initialize(IEngine& engine) = 0;
  virtual _eTypeResult Initialize(IEngine& engine, const char* folder, int count) = 0;
  virtual _eTypeResult Finalize(IEngine& engine) = 0;

 protected:
  ~ChangeDoor() = default;
};

class TrialVoice;

// A trial (engine/trial_voice.h) loads a voice into a state of its own, and says which members go
// in place of an engine's.
struct EngineState {
  CProperty properties;
  CConfig config{&properties};
  // The label queue of the engine's own front end, which keeps its listeners through every load.
  CLabel labels;

 private:
  // On the heap, so that one loaded on a trial can take its place.
  std::unique_ptr<ILanguage> frontEnd_ =
      std::make_unique<ILanguage>(FindLanguageFactory, &properties, labels);
  friend class TrialVoice;

 public:
  // Who analyses on the own front end; every start of it, load into it and analysis on it asks
  // first.
  FrontEndAnalysis analysis;

  std::unique_ptr<ISynthesizer> synthesizer;
  // Inside its InputText, from which a callback must not pull the synthesizer away.
  std::atomic<bool> speaking = false;
  // Who is inside its Synthesize, where a parametric voice analyses: neither the label listeners of
  // the analysis nor the engine listeners that the pull tells may pull the synthesizer away.
  FrontEndAnalysis pull;
  // Telling its listeners, who must not take away the state that they are told from.
  std::atomic<bool> telling = false;
  // No text is taken, rather than taken in silence, until a voice starts: the last start failed,
  // perhaps with no synthesizer left, or the voice that it started was finalised or replaced by
  // CreateEngine.
  bool refusesTexts = false;
  // A text that the host pulls, from its ENGINE_InputText to the pull that ends it. A change that
  // takes its synthesizer away, or loads the properties that it reads anew, cuts it, and until the
  // next text the pulls give kResultBadState, never kResultEndOfText for a text that did not reach
  // its end. Both go with the voice where CreateEngine exchanges voices: one that fails gives the
  // old one back pulling as it was, and the new one, which has no synthesizer, keeps a text that
  // the old one was pulling cut. Atomic, since ENGINE_Stop may come from another thread.
  std::atomic<bool> pulling = false;
  std::atomic<bool> pullCut = false;
  INotationListener* notationListener = nullptr;  // that of the synthesizer's front end
  std::vector<IEngineListener*> listeners;
  ChangeDoor* door = nullptr;
  // Last, so that running tasks end before anything that they use goes.
  SynthesizerPool pool;

  // Creates the synthesizer of the selected voice, in place of any other, and starts it. After a
  // failure, also for memory, no voice is loaded and the host's descriptors are closed.
  _eTypeResult StartSynthesizer();
  _eTypeResult CreateAndStart();
  // The engine's own front end, for the analysis calls and the tasks.
  ILanguage& frontEnd() { return *frontEnd_; }

  _eTypeResult Speak(const char* text);
  // Whether a pull may go on to the synthesizer; the result of the one that may not, which
  // changes nothing.
  std::optional<_eTypeResult> RefusePull() const;
  void Pulled(_eTypeResult result);
  // The synthesizer stops making the rest, which would read what the change replaces.
  void CutPulledText() {
    if (!pulling.exchange(false)) return;
    pullCut = true;
    synthesizer->Stop();
  }
  void ReleaseSynthesizer();
  // The current and the pooled synthesizers go, and the voice's kind and properties are forgotten.
  void UnloadVoice();
  // Tells the listeners that `engine` ends, then runs `unload`: also when a listener throws, which
  // is thrown on, so that a listener cannot keep the voice loaded.
  template <typename Unload>
  void TellFinalizeThen(IEngine& engine, Unload unload) {
    try {
      TellListeners([&engine](IEngineListener& listener) { listener.OnFinalize(&engine); });
    } catch (...) {
      unload();
      throw;
    }
    unload();
  }

  // Whether this thread is inside a pull, or makes the speech that a pull reads: the producer of a
  // port-engine voice, where its label listeners run, and which the host's pull waits for.
  bool pullsHere() const { return pull.here() || PullStream::ProducesHere(); }
  // Whether this thread analyses on the own front end, or on the synthesizer's, whose properties a
  // start or a load would change under it: a label listener that the analysis tells. A pull
  // analyses too.
  bool analysesHere() const {
    return analysis.here() || pullsHere() || (synthesizer && synthesizer->analysis().heldHere());
  }
  // Whether the engine is inside a call that a callback or a listener has interrupted.
  bool busy() const { return speaking || telling || analysis.here() || pullsHere(); }

  // Every listener is told, also after one throws; the first exception is then thrown on. A
  // listener may add another while it is being told.
  template <typename Call>
  void TellListeners(Call call) {
    const RaisedFlag flag(telling);
    std::exception_ptr thrown;
    for (size_t i = 0; i < listeners.size(); ++i) {
      try {
        call(*listeners[i]);
      } catch (...) {
        if (!thrown) thrown = std::current_exception();
      }
    }
    if (thrown) std::rethrow_exception(thrown);
  }
  void TellInitialized(IEngine& engine) {
    TellListeners([&engine](IEngineListener& listener) { listener.OnInitialized(&engine); });
  }
};

// Whether a synthesizer speaks voices of this type.
bool HasSynthesizer(SynthesisType type);
// Null for a type that no synthesizer speaks.
std::unique_ptr<ISynthesizer> CreateSynthesizer(CConfig& config, CProperty& properties);

// A host's array; empty if it is null or its count is negative.
template <typename T>
std::span<const T> HostArray(const T* elements, int count) {
  return {elements, elements && count > 0 ? static_cast<size_t>(count) : 0};
}

}  // namespace zuv
