/*
 * Turns a run of phones, diphones and breaks into the layers that the search walks. A collector
 * pairs each phone with its neighbour and keeps the pairs, or the halves of pairs, that the
 * database can find. The finished list is then gone over again: pause types come first, because
 * the position counts read them, and the cost weights come last.
 */
#include "port/modules/unit_selection/lattice.h"

#include <string>

#include "port/modules/attributes.h"
#include "port/modules/unit_selection/positions.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port::UnitSel {
namespace {

using Weights = TDiphoneCostWeights;

struct WeightParameter {
  Name name;
  float Weights::*weight;
};

// This table drives both the reading of the weights and the test for whether a node may inherit
// one, so a weight added here is covered by both.
constexpr WeightParameter kWeightParameters[] = {
    {"WTarget", &Weights::WTarget},
    {"wTContext", &Weights::wTContext},
    {"wTF0", &Weights::wTF0},
    {"wTPDur", &Weights::wTPDur},
    {"wTPF0", &Weights::wTPF0},
    {"wExternal", &Weights::wExternal},
    {"lvPenalty", &Weights::lvPenalty},
    {"wbPenalty", &Weights::wbPenalty},
    {"nwbPenalty", &Weights::nwbPenalty},
    {"sbPenalty", &Weights::sbPenalty},
    {"wEmphasis", &Weights::wEmphasis},
    {"edi", &Weights::edi},
    {"wDomain", &Weights::wDomain},
    {"wExclude", &Weights::wExclude},
    {"WJoin", &Weights::WJoin},
    {"wJF0", &Weights::wJF0},
    {"wTDur", &Weights::wTDur},
    {"wJSpectral", &Weights::wJSpectral},
    {"bPenalty", &Weights::bPenalty},
    {"bbPenalty", &Weights::bbPenalty},
    {"bvPenalty", &Weights::bvPenalty},
};

// ReadWeightsAt picks these by index, so their order matters.
constexpr Name kWeightFlags[] = {"includeDeprecated", "NormalizeTargetCost"};

// Each weight's present value is passed as its own fallback, while the two flags fall back to
// false.
void ReadWeightsAt(const INode* node, const IPort& port, Weights& weights) {
  for (const auto& [name, weight] : kWeightParameters) {
    weights.*weight = port.getFloatParameter(name, node, weights.*weight);
  }
  weights.includeDeprecated = port.getBoolParameter(kWeightFlags[0], node, false);
  weights.NormalizeTargetCost = port.getBoolParameter(kWeightFlags[1], node, false);
  // The same parameter is read a second time as text, because a star at its end, as in "2*",
  // changes how the number is used.
  weights.domainMultiplies = port.getStringParameter("wDomain", node).value_or("").ends_with('*');
}

NameSet WeightNames() {
  NameSet names;
  for (const WeightParameter& parameter : kWeightParameters) names[parameter.name.id()] = true;
  for (const Name name : kWeightFlags) names[name.id()] = true;
  return names;
}

// Most layers take every weight from the port, which `portWeights` holds.
void ReadWeights(TGraphLayer& layer, const IPort& port, const Weights& portWeights) {
  const INode* node = layer.contextNode;
  Weights& weights = layer.target.weights;
  // Built on the first call and shared by all later ones.
  static const NameSet kWeightNames = WeightNames();
  // Looking up every weight for every layer is slow work, so it is done only where the node may
  // inherit at least one of them.
  if (node && node->mayInheritAnyOf(kWeightNames)) {
    ReadWeightsAt(node, port, weights);
  } else {
    weights = portWeights;
  }
  // "a_bPenalty" holds for cuts inside the phone "a".
  const std::string ownPenalty = std::string(layer.target.left.name) + "_bPenalty";
  // This name depends on the phone and is not in the set above, so it is looked up for every
  // layer. The general penalty is the fallback and must be settled first.
  weights.bPenalty = port.getFloatParameter(ownPenalty, node, weights.bPenalty);
}

// Half layers pass null here for the side they lack.
TargetPhone ReadPhone(const INode* ph) {
  TargetPhone phone;
  phone.id = PhoneAttribute(ph, "id");
  phone.duration = {FloatAttribute(ph, "duration_mean"), FloatAttribute(ph, "duration_vari")};
  phone.logF0 = {FloatAttribute(ph, "lf0_mid_mean"), FloatAttribute(ph, "lf0_mid_vari")};
  return phone;
}

// Inside an "emphasis" element, a level that is not one of the three named ones counts as
// moderate.
Emphasis EmphasisAt(const INode& node) {
  const INode* element = node.getAncestor("emphasis");
  const std::string_view level = TextAttribute(element, "level");
  if (!element || level == "none") return Emphasis::None;
  if (level == "reduced") return Emphasis::Reduced;
  return level == "strong" ? Emphasis::Strong : Emphasis::Moderate;
}

// Every number in the text is the "unitid2" of a unit to avoid.
std::set<uint32_t> ParseExclusions(std::string_view text) {
  std::set<uint32_t> exclusions;
  for (size_t at; (at = text.find_first_of("0123456789")) != std::string_view::npos;) {
    const auto number = LeadingInt64(text.substr(at));
    // The document counts these numbers from one and the database from zero, so "12, 7" yields 11
    // and 6.
    exclusions.insert(static_cast<uint32_t>(number.value - 1));
    text.remove_prefix(at + number.size);
  }
  return exclusions;
}

TGraphLayer ReadLayer(INode* diphone, INode* left, INode* right, const IPort& port) {
  TGraphLayer layer;
  layer.diphoneNode = diphone;
  layer.leftNode = left;
  layer.rightNode = right;
  // A diphone element takes precedence over its phones, and the left phone over the right one.
  layer.contextNode = diphone ? diphone : left ? left : right;

  TTargetData& target = layer.target;
  target.left = ReadPhone(left);
  target.right = ReadPhone(right);
  target.context = {.l = PhoneAttribute(left, "l"),
                    .r = PhoneAttribute(right, "r"),
                    .ll = PhoneAttribute(left, "ll"),
                    .rr = PhoneAttribute(right, "rr")};
  target.wordBoundary = BoolAttribute(left, "we") && BoolAttribute(right, "ws");
  target.syllableBoundary = BoolAttribute(left, "se") && BoolAttribute(right, "ss");
  target.prosodicInfo.shortPause = BoolAttribute(left, "sp");
  // The join lies where the two phones meet, so its pitch target is halfway between the end of one
  // and the start of the other: means of 5.0 and 5.2 give 5.1.
  target.joinLogF0 = {
      (FloatAttribute(left, "lf0_end_mean") + FloatAttribute(right, "lf0_start_mean")) / 2,
      (FloatAttribute(left, "lf0_end_vari") + FloatAttribute(right, "lf0_start_vari")) / 2};
  target.emphasis = EmphasisAt(*layer.contextNode);

  // The fallback of -1 stands for "no choice", which leaves 0 usable as a unit number.
  if (const int unit = IntAttribute(diphone, "unitid", -1); unit >= 0) layer.forcedUnit = unit;
  layer.alternatives = port.getIntParameter("alt", layer.contextNode, 0);
  return layer;
}

// Pairs the phones up and finds each pair in the voice.
class LayerCollector {
 public:
  LayerCollector(const IPort& port, const IDiphoneDB& db) : port_(port), db_(db) {}

  // For "sil a b sil" this yields sil-a, a-b and b-sil; the last silence stays pending and is
  // dropped. Without the first silence, the run opens with a half layer that has "a" as its right
  // phone.
  std::vector<TGraphLayer> Collect(std::span<INode* const> elements) {
    layers_.reserve(elements.size());
    // A "ph" beside a "diphone" element belongs to it only when it says so.
    const auto phoneOfDiphone = [&](size_t at, Name apart) {
      // For the first element the caller's i - 1 wraps round to the largest size_t, which the
      // bounds test turns into "no phone".
      INode* ph = at < elements.size() && elements[at]->getName() == "ph" ? elements[at] : nullptr;
      // The fallback is true, so a phone without the attribute stays apart from the diphone.
      return BoolAttribute(ph, apart, true) ? nullptr : ph;
    };

    const INode* lastAudio = nullptr;
    for (size_t i = 0; i < elements.size(); ++i) {
      INode* element = elements[i];
      // The text inside "audio" may never be spoken, so no diphone reaches into it.
      const INode* audio = element->getAncestor("audio");
      // Entering, leaving or changing the "audio" element ends the chain of pairs, so the phone
      // still open is closed first.
      if (std::exchange(lastAudio, audio) != audio) CloseUnlessSilent();

      if (element->getName() == "break") {
        // Unlike the other ends of a chain, a break gives even a pending silence its half layer.
        if (pending_) Add(nullptr, pending_, nullptr);
      } else if (element->getName() == "diphone") {
        Add(element, phoneOfDiphone(i - 1, "partOfNextDiphone"),
            phoneOfDiphone(i + 1, "partOfPreviousDiphone"));
        // The right phone now belongs to this diphone and is already pending. Visiting it as well
        // would pair it with itself.
        if (pending_) ++i;
      } else if (pending_ || !BoolAttribute(element, "sil")) {
        Add(nullptr, pending_, element);
      } else {
        // A silence that opens a chain gets no half layer; it just waits to be the left phone of
        // the next pair.
        pending_ = element;
      }
    }
    CloseUnlessSilent();
    return std::move(layers_);
  }

 private:
  void CloseUnlessSilent() {
    if (pending_ && !BoolAttribute(pending_, "sil")) Add(nullptr, pending_, nullptr);
    pending_ = nullptr;
  }

  void Add(INode* diphone, INode* left, INode* right) {
    // The right phone becomes pending whether or not the pair is found, so one missing diphone
    // does not break the chain.
    pending_ = right;
    TGraphLayer layer = ReadLayer(diphone, left, right, port_);
    layer.excluded = ExcludedAt(layer.contextNode);
    // A forced unit was chosen for the whole diphone, so no halves stand in for it when the lookup
    // fails.
    if (AddIfRecorded(layer) || layer.forcedUnit) return;

    // The copy must be taken before the first half gives up its right phone. The halves are added
    // left before right, to keep the layers in spoken order. A half layer that was not found comes
    // through here too, and one of its two copies then has neither phone.
    TGraphLayer second = layer;
    layer.rightNode = nullptr;
    layer.target.right.replaceable = true;
    AddIfRecorded(layer);
    second.leftNode = nullptr;
    second.target.left.replaceable = true;
    AddIfRecorded(second);
  }

  std::shared_ptr<const std::set<uint32_t>> ExcludedAt(const INode* node) {
    const OptionalText text = port_.getStringParameter("exclude", node);
    if (!text) return nullptr;
    // An inherited list yields the same text for many nodes, so keying by address parses it once.
    // Equal text at another address is merely parsed again. The text must stay in place while the
    // layers are collected.
    auto& list = excludeLists_[text->data()];
    if (!list) list = std::make_shared<std::set<uint32_t>>(ParseExclusions(*text));
    return list;
  }

  bool AddIfRecorded(TGraphLayer& layer) {
    if (!db_.getDiphone(db_.queryDiphone(layer.target), layer.target)) return false;
    // The layer is copied after the lookup, so it carries whatever the lookup has filled in on the
    // target.
    layers_.push_back(layer);
    return true;
  }

  const IPort& port_;
  const IDiphoneDB& db_;
  std::vector<TGraphLayer> layers_;
  // By the address of their text.
  std::map<const char*, std::shared_ptr<const std::set<uint32_t>>> excludeLists_;
  INode* pending_ = nullptr;  // the last phone, whose second half has no layer yet
};

void FindPauseTypes(std::span<TGraphLayer> layers, PauseType phraseType) {
  for (TGraphLayer& layer : layers) {
    if (!layer.target.right.info.silence()) continue;
    // The phrase's own type is the starting point for a silence that ends the last layer. A "type"
    // found on the way up to the "s" element replaces it below, unless it parses to None.
    if (&layer == &layers.back()) layer.pauseType = phraseType;
    const INode& node = *layer.contextNode;
    const auto nearest = node.getRecAttribute("type", node.getAncestor("s"));
    if (const PauseType type = ParsePauseType(nearest.value_or("")); type != PauseType::None) {
      layer.pauseType = type;
    }
  }
}

}  // namespace

float TGraphLayer::ExtraCost(uint32_t id2) const {
  // A passed-over unit pays its own extra even when the "exclude" list also names it, so this
  // entry replaces kForbidden rather than adding to it.
  if (const auto found = passedOver.find(id2); found != passedOver.end()) return found->second;
  return excluded && excluded->contains(id2) ? kForbidden : 0;
}

std::vector<TGraphLayer> BuildLattice(std::span<INode* const> elements, const IPort& port,
                                      const IDiphoneDB& db, PauseType phraseType) {
  std::vector<TGraphLayer> layers = LayerCollector(port, db).Collect(elements);
  FindPauseTypes(layers, phraseType);
  CompletePositions(layers);
  Weights portWeights;
  // Read once without a node; these are the weights of each layer whose node inherits none.
  ReadWeightsAt(nullptr, port, portWeights);
  for (TGraphLayer& layer : layers) ReadWeights(layer, port, portWeights);
  return layers;
}

}  // namespace zuv::port::UnitSel
