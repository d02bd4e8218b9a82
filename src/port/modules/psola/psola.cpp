// Plays the records of a phrase: units, pauses and sounds, each with its events.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "port/modules/psola/overlap_add.h"
#include "port/modules/psola/periods.h"
#include "port/modules/psola/visemes.h"
#include "port/modules/silences.h"
#include "port/xml/xstring.h"

namespace zuv::port {
namespace PSOLA {
namespace {

using Record = InstanceSynthesisData;

// The fraction is cut off, not rounded: 0.0125 s gives 12.
long Milliseconds(float seconds) { return static_cast<long>(seconds * 1000); }

// Ends a sentence, and names the next one if `name` is not empty. A NUL must follow `name`.
void WriteSentenceEvents(IAudioDestination& destination, long time, std::string_view name) {
  destination.writeEvent({kPortEventSentence, nullptr, time});
  if (!name.empty()) destination.writeEvent({kPortEventRename, name.data(), 1});
}

// Seconds from the unit's first sample to the start of its right phone.
float BoundaryOffset(const Record& unit) {
  // Adds up the periods of the left phone's grains, so it means something only after PlanGrains
  // has filled them. A unit with no left grains gets 1 ms, which keeps the result above zero for
  // callers.
  const float offset = TotalPeriod(std::span(unit.grains).first(unit.leftGrainCount()));
  return offset > 0 ? offset : 0.001f;
}

// The audio last read from the voice. One read serves a run of units recorded side by side.
class UnitAudio {
 public:
  explicit UnitAudio(const IDiphoneDB& db) : db_(db) {}

  SampleSpan samples() const { return samples_; }
  // Seconds from the first sample to the unit's start.
  double lead(const TInstanceData& unit) const { return unit.startTime - start_; }

  // Gets the audio of the first of `records`. False if the voice has none.
  bool Fetch(std::span<const Record> records) {
    // Seconds that may lie between the end of one unit and the start of the next within one run.
    constexpr double kAdjacent = 0.001;
    const TInstanceData& unit = records.front().instance;
    // The last read is used again only if the unit lies strictly inside it and in the same
    // storage.
    if (!samples_.empty() && unit.storage == storage_ && unit.startTime > start_ &&
        unit.endTime < end_) {
      return true;
    }
    // Looks ahead for units that continue this one in the recording. With units at 1.00 to 1.10,
    // 1.1004 to 1.20 and 1.35 to 1.40, the run ends at 1.20. A pause, mark or sound record also
    // ends it.
    double runEnd = unit.endTime;
    for (const Record& next : records.subspan(1)) {
      if (!next.isUnit() || next.instance.storage != unit.storage) break;
      // Negated so that a time that is not a number ends the run too.
      if (!(std::abs(next.instance.startTime - runEnd) < kAdjacent)) break;
      runEnd = next.instance.endTime;
    }
    storage_ = unit.storage;
    // The call returns how many seconds of audio precede the unit in the buffer, and `lead` later
    // gives that distance for each unit served from it.
    start_ = unit.startTime - db_.fillAudioData(unit, runEnd - unit.startTime, samples_);
    // Taken from the samples that arrived, not from the length asked for, so a short read is not
    // mistaken for cover of the whole run.
    end_ = start_ + static_cast<double>(samples_.size()) / db_.getSampleRate();
    return !samples_.empty();
  }

 private:
  const IDiphoneDB& db_;
  std::vector<int16_t> samples_;
  uint8_t storage_ = 0;
  double start_ = 0;  // seconds in the storage
  double end_ = 0;
};

// Sends the planned records to the port's audio destination in order. It keeps references to the
// records, the port and the voice, which must outlive it. There must be at least one record,
// because the constructor reads phrase-wide parameters from the first one's node.
class Renderer {
 public:
  Renderer(std::span<const Record> records, IPort& port, const IDiphoneDB& db)
      : records_(records),
        port_(port),
        db_(db),
        destination_(port.getAudioDestination()),
        midSilenceMs_(port.getIntParameter("sent_mid_silence", records.front().node, 0)),
        visemes_(port.getBoolParameter("visemes", records.front().node, false)),
        audio_(db),
        adder_(db.getSampleRate()) {}

  void process(const PhraseSettings& settings) {
    // The recorded silences at both ends count towards the ones asked for.
    const Record* lastUnit = nullptr;
    // Found before playing, because the closing silence depends on the last unit even when marks
    // or breaks follow it.
    for (const Record& record : records_) lastUnit = record.isUnit() ? &record : lastUnit;
    // If 200 ms are asked for and the first unit's middle mark is at 0.05 s, 150 ms remain to be
    // written. A unit trimmed on the left does not play that half, so nothing is deducted.
    if (const Record* first = UnitFrom(0); first && settings.startSilenceMs != 0) {
      const float recorded = first->trimLeft ? 0 : first->midTime();
      WriteScaledSilence(settings.startSilenceMs, recorded, *first);
    }

    // The port is asked before each record, so a stop takes effect between records, and the
    // samples still held by the adder are then not flushed.
    for (size_t i = 0; i < records_.size() && port_.canProcess(); ++i) Play(i);
    if (port_.canProcess()) adder_.FlushAll(destination_);

    if (!lastUnit) return;
    // Without marks there is no last mark to measure from, and a trimmed right half is not heard.
    // Both count as no recorded silence.
    const bool silent = lastUnit->trimRight || lastUnit->marks.empty();
    const float recorded = silent ? 0 : lastUnit->marks.back().time - lastUnit->midTime();
    WriteScaledSilence(settings.endSilenceMs, recorded, records_.back());
  }

 private:
  // The first unit at or after `index`, or null. An index equal to the number of records is
  // allowed, and PlayUnit relies on that for the last record.
  const Record* UnitFrom(size_t index) const {
    const auto rest = records_.subspan(index);
    const auto found = std::ranges::find_if(rest, &Record::isUnit);
    return found == rest.end() ? nullptr : &*found;
  }

  void Play(size_t index) {
    const Record& record = records_[index];
    // Set anew for each record, before it writes anything, since each node may have its own
    // background.
    destination_.setBackground(port_.getStringParameter("background", record.node).value_or(""),
                               port_.getFloatParameter("background_level", record.node, 0.3f),
                               port_.getBoolParameter("background_pad", record.node, false));
    switch (record.type) {
      case Record::Type::Unit:
        return PlayUnit(index);
      case Record::Type::Mark:
        return WriteMark(index);
      case Record::Type::Smiley:
        return PlayStoredSound(*record.node);
      case Record::Type::Audio:
        destination_.Play(TextAttribute(record.node, "src"));
        return adder_.Interrupt();
      case Record::Type::Break:
        // PlanGrains can shorten a break. One of zero length returns here without interrupting the
        // adder, so the units around it still join.
        if (record.breakDuration == 0) return;
        WriteSilence(record.breakDuration);
        return adder_.Interrupt();
    }
  }

  void PlayUnit(size_t index) {
    const Record& unit = records_[index];
    const Record* next = UnitFrom(index + 1);
    // Taken before this unit adds any sound, so the viseme and word events below are placed from
    // the unit's start.
    const float now = destination_.getDuration();
    if (visemes_) WriteViseme(unit, next, now);
    if (unit.word) {
      // The left half of a unit still belongs to the phone before, so the word begins at the
      // boundary and not at the unit's first sample.
      const long time = Milliseconds(now + BoundaryOffset(unit));
      destination_.writeEvent({kPortEventWord, unit.word->data(), time});
    }

    // A unit without audio has already sent its events but adds no sound.
    if (!audio_.Fetch(records_.subspan(index))) return;
    destination_.setVolume(unit.volume * 0.01f);
    adder_.Add(unit, audio_.samples(), audio_.lead(unit.instance));
    // With no unit to come, nothing can overlap the tail and all of it is written. Otherwise only
    // the committed part goes out.
    if (!next) return adder_.FlushAll(destination_);
    adder_.FlushCommitted(destination_);
    // The last unit has returned by now, so a pause at the end of the phrase gets its length from
    // `process` alone.
    if (midSilenceMs_ > 0 && unit.right.info.silence() && !unit.trimRight) {
      WriteScaledSilence(midSilenceMs_, 0, unit);
    }
  }

  // A phone lasts from the middle of one unit to the middle of the next.
  void WriteViseme(const Record& unit, const Record* next, float now) {
    // The event holds a bare pointer into this string, which must therefore live until writeEvent
    // returns.
    const std::string phoneme = BarePhoneName(unit.right.name);
    const float boundary = BoundaryOffset(unit);
    // For a unit of 0.12 s with its boundary at 0.05 s, and a next boundary at 0.04 s, the
    // duration is 0.12 - 0.05 + 0.04 = 0.11 s. A break between the two units is not counted.
    const PortVisemeEvent viseme = {
        .id = VisemeOf(phoneme),
        .flags = 0,
        .nextId = next ? VisemeOf(BarePhoneName(next->right.name)) : uint16_t{0},
        .start = now + boundary,
        .duration = TotalPeriod(unit.grains) - boundary + (next ? BoundaryOffset(*next) : 0),
        .phoneme = phoneme.c_str()};
    destination_.writeEvent({kPortEventViseme, &viseme, Milliseconds(now)});
  }

  void WriteMark(size_t index) {
    const INode* mark = records_[index].node;
    long time = Milliseconds(destination_.getDuration());
    // A mark directly before a unit moves to the start of that unit's right phone, where a word
    // event of the same unit would fall.
    if (index + 1 < records_.size() && records_[index + 1].isUnit()) {
      time += Milliseconds(BoundaryOffset(records_[index + 1]));
    }
    if (const std::string_view name = TextAttribute(mark, "name"); !name.empty()) {
      destination_.writeEvent({kPortEventMark, name.data(), time});
    }
    if (const std::string_view name = TextAttribute(mark, "sb"); !name.empty()) {
      WriteSentenceEvents(destination_, time, name);
    }
  }

  void PlayStoredSound(const INode& audio) {
    // A negative "alt" counts as 0.
    const int alternative = std::max(port_.getIntParameter("alt", &audio, 0), 0);
    const TPCMAudioReader sound = db_.getSmiley(TextAttribute(&audio, "src"), alternative);
    std::array<int16_t, 2048> block;
    for (size_t position = 0; position < sound.size();) {
      const auto samples = std::span(block).first(sound.readAt(position, block));
      // The destination may take fewer samples than offered. If it takes 1500 of 2048, the next
      // read starts 1500 further on. Taking none ends the sound, as the loop would otherwise never
      // finish.
      const size_t taken = destination_.writeSamples(samples, db_.getSampleRate());
      if (taken == 0) return;
      position += taken;
    }
  }

  // What `recordedSeconds` leave of `milliseconds`, at the speed of `record`.
  void WriteScaledSilence(unsigned milliseconds, float recordedSeconds, const Record& record) {
    // With 200 ms asked for, 0.05 s recorded and a duration modifier of 50, this gives 150 * 1.5 =
    // 225 ms. A modifier of -100 or less leaves no silence.
    const double missing = std::max<double>(milliseconds - Milliseconds(recordedSeconds), 0);
    WriteSilence(TruncateToInt(missing * std::max(1 + record.durationModifier * 0.01, 0.0)));
  }

  // In pieces, so that stopping the port also ends a pause of hours.
  void WriteSilence(unsigned milliseconds) {
    constexpr unsigned kPiece = 10'000;
    // 25,000 ms become two full pieces and one of 5,000. The port is asked before each full piece.
    for (; milliseconds > kPiece; milliseconds -= kPiece) {
      if (!port_.canProcess()) return;
      destination_.silence(kPiece);
    }
    destination_.silence(milliseconds);
  }

  std::span<const Record> records_;
  IPort& port_;
  const IDiphoneDB& db_;
  IAudioDestination& destination_;
  const int midSilenceMs_;
  const bool visemes_;
  UnitAudio audio_;
  OverlapAdder adder_;
};

PhraseSettings ReadSettings(const INode& phrase, IPort& port) {
  // Nobody wants to wait for the very first words.
  constexpr float kNothingSaidYet = 0.02f;
  const bool startsOutput = port.getAudioDestination().getDuration() < kNothingSaidYet;
  // SilenceParameter replaces negative values by its default, so the conversion to unsigned cannot
  // wrap.
  const auto silence = [&](Name name) -> unsigned { return SilenceParameter(port, name, phrase); };
  return {.startSilenceMs = startsOutput ? 0 : silence("sent_start_silence"),
          .endSilenceMs = silence("sent_end_silence"),
          .maxSilenceMs = silence("max_sil_duartion"),
          .trim = port.getBoolParameter("trim", &phrase, false),
          .smoothFactor = port.getFloatParameter("smooth_factor", &phrase, 1)};
}

// "audio-fx" is an effect setting, or the name of a parameter that holds one.
void PassOnEffects(const INode& phrase, IPort& port) {
  const std::string_view effects = port.getStringParameter("audio-fx", &phrase).value_or("");
  // The value is first tried as a parameter name, and is itself the setting if no such parameter
  // exists.
  const std::string setting(port.getStringParameter(effects, &phrase).value_or(effects));
  port.setStringParameter("set-audio-fx", setting);
}

}  // namespace
}  // namespace PSOLA

// The order matters: PlanGrains fills in the grains that the renderer's timing and sound are built
// on, and the renderer keeps a view of `records`. Without a voice nothing happens, not even the
// sentence event.
void TPSOLA::handle(INode& phrase, IPort& port) const {
  using namespace PSOLA;
  const IDiphoneDB* db = port.getDiphoneDB(phrase);
  if (!db) return;
  PassOnEffects(phrase, port);

  if (std::vector<Record> records = initInstances(phrase, port, *db); !records.empty()) {
    const PhraseSettings settings = ReadSettings(phrase, port);
    PlanGrains(records, settings, db->getSampleRate());
    Renderer(records, port, *db).process(settings);
  }

  // Sent even if the phrase gave no records, and timed after the closing silence.
  if (port.getBoolParameter("SentenceBoundary", &phrase, true)) {
    IAudioDestination& destination = port.getAudioDestination();
    WriteSentenceEvents(destination, Milliseconds(destination.getDuration()),
                        phrase.getRecAttribute("name").value_or(""));
  }
}

}  // namespace zuv::port
