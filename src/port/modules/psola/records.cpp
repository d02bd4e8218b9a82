/*
 * Flattens a phrase's element tree into the list of records that planning and playing work
 * through. A collector walks the elements once in document order, looks up each unit in the voice,
 * and settles its modifiers, word and pitch marks. Phones make no records: they are only linked to
 * the units on either side, through state carried along the walk. The grains stay empty here, and
 * the two functions that measure them are of use only once they are planned.
 */
#include "port/modules/psola/records.h"

#include <algorithm>
#include <limits>

#include "port/modules/attributes.h"
#include "port/modules/silences.h"
#include "port/xml/xstring.h"

namespace zuv::port::PSOLA {
namespace {

using Type = InstanceSynthesisData::Type;

// In per cent, so at least 40 per cent of the pitch remains.
constexpr int kLowestPitchModifier = -60;
constexpr int kLargestModifier = std::numeric_limits<int16_t>::max();
constexpr int kLoudestVolume = std::numeric_limits<uint16_t>::max();

unsigned BreakDuration(const INode& element) {
  // An explicit "time" wins over "strength". "500ms" gives 500, while "2s" and a bare "2" give
  // 2000, and negative times become 0. The product is a double, so a large number of seconds does
  // not overflow an int.
  if (const std::string_view time = TextAttribute(&element, "time"); !time.empty()) {
    const double milliseconds = IntegerValue(time) * (time.ends_with("ms") ? 1.0 : 1000.0);
    return std::max(TruncateToInt(milliseconds), 0);
  }
  constexpr std::pair<std::string_view, unsigned> kStrengths[] = {
      {"none", 0}, {"x-weak", 50}, {"weak", 100}, {"strong", 300}, {"x-strong", 500}};
  for (const auto& [strength, milliseconds] : kStrengths) {
    if (TextAttribute(&element, "strength") == strength) return milliseconds;
  }
  // Reached when "strength" is absent or not in the table, as with "medium".
  return kDefaultSilenceMs;
}

// Half the rate doubles the duration, and twice the rate halves it.
int DurationModifierOfRate(int rate) {
  if (rate <= 0) return 0;
  // A rate of 50 gives 100 per cent more, 75 gives 50 more, and 200 gives 50 less.
  return rate < 100 ? (100 - rate) * 2 : (100 - rate) / 2;
}

struct Modifiers {
  int pitch;
  int duration;
  int volume;
};

// ReadModifiers unpacks this array by position, so the order and number of names must match there.
constexpr Name kModifierNames[] = {"pitch_modifier", "pitch", "duration_modifier", "rate",
                                   "volume"};

Modifiers ReadModifiers(const INode* node, const IPort& port) {
  const auto read = [&](Name name, int fallback) {
    return port.getIntParameter(name, node, fallback);
  };
  const auto& [pitchModifier, pitch, durationModifier, rate, volume] = kModifierNames;
  // The inner read is the fallback of the outer one: "pitch_modifier" wins over "pitch", and
  // "duration_modifier" over "rate".
  return {.pitch = std::clamp(read(pitchModifier, read(pitch, 0)), kLowestPitchModifier,
                              kLargestModifier),
          .duration = std::clamp(read(durationModifier, DurationModifierOfRate(read(rate, 100))),
                                 -kLargestModifier, kLargestModifier),
          .volume = std::clamp(read(volume, 100), 0, kLoudestVolume)};
}

NameSet ModifierNames() {
  NameSet names;
  for (const Name name : kModifierNames) names[name.id()] = true;
  return names;
}

// Good for one walk, since Collect moves the records out. They point to nodes of the phrase, which
// must outlive them.
class RecordCollector {
 public:
  RecordCollector(const INode& phrase, IPort& port, const IDiphoneDB& db)
      : phrase_(phrase),
        port_(port),
        db_(db),
        wordEvents_(port.getBoolParameter("word_boundary_events", &phrase, true)),
        portModifiers_(ReadModifiers(nullptr, port)) {}

  std::vector<InstanceSynthesisData> Collect() {
    for (const INode* node = &phrase_; node; node = NextInDocument(*node, phrase_)) {
      const std::string_view name = node->getName();
      if (name == "ph") {
        AddPhone(*node);
      } else if (name == "diphone") {
        AddUnit(*node);
      } else if (name == "break") {
        Add(Type::Break, *node).breakDuration = BreakDuration(*node);
      } else if (name == "mark") {
        Add(Type::Mark, *node);
      } else if (name == "audio" && AddSound(*node)) {
        while (node->getLastChild()) node = node->getLastChild();
      }
    }
    return std::move(records_);
  }

 private:
  InstanceSynthesisData& Add(Type type, const INode& node) {
    InstanceSynthesisData& record = records_.emplace_back();
    record.type = type;
    record.node = &node;
    return record;
  }

  // True means that the sound stands for the element, and Collect then skips its content. False
  // lets the walk go on into the content. A sound stored in the voice is preferred to one that the
  // destination can play.
  bool AddSound(const INode& audio) {
    const OptionalText source = audio.getAttribute("src");
    if (!source) return false;
    const bool stored = db_.getSmiley(*source, 0).canRead();
    if (!stored && !port_.getAudioDestination().canPlay(*source)) return false;
    Add(stored ? Type::Smiley : Type::Audio, audio);
    return true;
  }

  void AddPhone(const INode& ph) {
    // The phone goes to the latest unit still waiting for one. Between units A and B it becomes
    // the right phone of A and then the left phone of B.
    if (!withoutRightPhone_.empty()) {
      records_[withoutRightPhone_.back()].rightPhone = &ph;
      withoutRightPhone_.pop_back();
    }
    lastPhone_ = &ph;
  }

  void AddUnit(const INode& diphone) {
    // Taking the phone also clears it, so it is the left phone of one unit at most, even if that
    // unit is dropped below.
    const INode* leftPhone = std::exchange(lastPhone_, nullptr);
    const auto instance = db_.getInstance(IntAttribute(&diphone, "unitid", -1));
    TTargetData target;
    // An unknown unit leaves no record and waits for no phone.
    if (!instance || !db_.getDiphone(instance->diphone, target)) return;

    // Must come before Add: the size now is the index that the new record will get.
    withoutRightPhone_.push_back(records_.size());
    InstanceSynthesisData& unit = Add(Type::Unit, diphone);
    unit.instance = *instance;
    unit.left = target.left;
    unit.right = target.right;
    unit.leftPhone = leftPhone;
    unit.trimLeft = TextAttribute(&diphone, "trim_left").starts_with('1');
    unit.trimRight = TextAttribute(&diphone, "trim_right").starts_with('1');
    if (wordEvents_) unit.word = NewWord(diphone);
    // Most units take their modifiers from the port, which `portModifiers_` holds.
    static const NameSet kModifierNameSet = ModifierNames();
    const Modifiers modifiers =
        diphone.mayInheritAnyOf(kModifierNameSet) ? ReadModifiers(&diphone, port_) : portModifiers_;
    unit.pitchModifier = modifiers.pitch;
    unit.durationModifier = modifiers.duration;
    unit.volume = modifiers.volume;
    unit.marks = db_.getInstPitchMarks(*instance);
    if (!unit.marks.empty()) {
      // Keeps the index within the marks: 12 with 10 marks becomes 9. `midTime` relies on this.
      unit.midIndex = std::min<size_t>(instance->midIndex, unit.marks.size() - 1);
    }
  }

  OptionalText NewWord(const INode& diphone) {
    const INode* element = nullptr;
    const OptionalText text = diphone.getRecAttribute("text", &phrase_, &element);
    // Compares the elements that carry the text, not the text itself, so a repeated word is
    // announced twice but the later units of one word are not. A unit without text leaves the last
    // word as it was.
    return text && std::exchange(lastWord_, element) != element ? text : std::nullopt;
  }

  const INode& phrase_;
  IPort& port_;
  const IDiphoneDB& db_;
  const bool wordEvents_;
  const Modifiers portModifiers_;
  std::vector<InstanceSynthesisData> records_;
  // Indices and not pointers, because `records_` moves its elements as it grows.
  std::vector<size_t> withoutRightPhone_;
  const INode* lastPhone_ = nullptr;
  const INode* lastWord_ = nullptr;
};

}  // namespace

size_t InstanceSynthesisData::leftGrainCount() const {
  // Bisection, which needs the grains in the order of their marks. For marks 0, 1, 1, 2, 3 and a
  // middle of 2 it gives 3, so repeated grains count.
  return std::ranges::lower_bound(grains, midIndex, {}, &Grain::mark) - grains.begin();
}

float TotalPeriod(std::span<const Grain> grains) {
  float total = 0;
  for (const Grain& grain : grains) total += grain.period;
  return total;
}

std::vector<InstanceSynthesisData> initInstances(const INode& phrase, IPort& port,
                                                 const IDiphoneDB& db) {
  return RecordCollector(phrase, port, db).Collect();
}

}  // namespace zuv::port::PSOLA
