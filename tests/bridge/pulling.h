// Pulling a text of the global engine's voice, block by block.
#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "bridge/port_voice.h"
#include "support/folders.h"
#include "zuv/engine.h"
#include "zuv/tasks.h"

namespace zuv::test {

// A pulled text: its samples, and the result of the pull that ended it.
struct Pulled {
  Pcm samples;
  _eTypeResult end = kResultOk;
};

// A pull of up to `size` samples into `buffer`.
using PullCall = _eTypeResult (*)(int* count, const _T_Origin** origin, short* buffer, int size);

// Pulls until the text ends, or `blocks` blocks of samples have come.
inline void PullOn(Pulled& pulled, int blocks = std::numeric_limits<int>::max(),
                   PullCall pull = ENGINE_Synthesize_1) {
  short block[80];
  int count = 0;
  const _T_Origin* origin = nullptr;
  while (blocks > 0) {
    pulled.end = pull(&count, &origin, block, 80);
    if (pulled.end == kResultEndOfText || pulled.end > kResultEndOfLabel) return;
    pulled.samples.insert(pulled.samples.end(), block, block + count);
    if (count > 0) --blocks;
  }
}

// Pulls the whole of `text`, if the voice takes it.
inline Pulled PullWhole(const std::string& text) {
  Pulled pulled;
  if (ENGINE_InputText(text.c_str()) == kResultOk) PullOn(pulled);
  return pulled;
}

constexpr const char* kPulledText = "The first sentence is here. And a second one follows it.";
constexpr int kBlocksBeforeTheChange = 20;

// Selects and starts the voice of `kind`, "f" or "l", for the ENGINE_ calls: what the selection
// gives if it fails, else what the start gives.
inline _eTypeResult StartVoice(const char* kind) {
  const unsigned speaker = kind[0] == 'l' ? 1 : 0;
  const _eTypeResult selected =
      ENGINE_SetVoice(kModePlain, VoiceRoot().c_str(), 0, "en", "US", kind, speaker);
  return selected != kResultOk ? selected : ENGINE_Initialize();
}

// The port voice's threads, and a voice of `kind` for the ENGINE_ calls, which takes the text.
inline void StartPulling(const char* kind, const PortVoice& voice) {
  ReleaseEngine();
  ASSERT_EQ(CreateEngine(nullptr, voice.folder.c_str(), nullptr, 1), 0);
  ASSERT_EQ(StartVoice(kind), kResultOk);
  ASSERT_EQ(ENGINE_InputText(kPulledText), kResultOk);
}

}  // namespace zuv::test
