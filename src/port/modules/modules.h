// The five modules that turn a sentence of phone strings into speech, in the order they run.
#pragma once

#include "port/modules/module.h"

namespace zuv::port {

// Replaces each "phoneme" element by one "ph" element per phone of the voice, between silences, and
// settles the sentence's "type" and "domain". A neural sentence is spoken here and left empty.
class TSSMLParser final : public IModule {
 public:
  void handle(INode& sentence, IPort& port) const override;
  std::string_view name() const override { return "SSMLParser"; }
};

// Writes on each "ph" its full-context label, and the duration and pitch that the voice predicts.
class TProsody final : public IModule {
 public:
  void handle(INode& sentence, IPort& port) const override;
  std::string_view name() const override { return "Prosody"; }
};

// Groups the sentence's children into "phrase" elements, cutting after each pause, so that the
// first phrase can be heard before the next is worked on.
class TChunking final : public IModule {
 public:
  void handle(INode& sentence, IPort& port) const override;
  std::string_view name() const override { return "Chunking"; }
};

// Chooses a recorded unit for each pair of phones and puts a "diphone" element between the two.
class TUnitSel final : public IModule {
 public:
  void handle(INode& phrase, IPort& port) const override;
  std::string_view name() const override { return "UnitSel"; }
};

// Joins the chosen units by pitch-synchronous overlap-add and writes them, with pauses, sounds and
// timed events, to the port's audio destination.
class TPSOLA final : public IModule {
 public:
  void handle(INode& phrase, IPort& port) const override;
  std::string_view name() const override { return "PSOLA"; }
};

}  // namespace zuv::port
