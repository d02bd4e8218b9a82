// The search for the cheapest path through the lattice, and its record in the document.
#include <cmath>
#include <string>

#include "port/database/language_table.h"
#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "port/modules/unit_selection/beam.h"

namespace zuv::port {
namespace UnitSel {
namespace {

// Null for a layer that has lost both its phones.
INode* DiphoneElement(const TGraphLayer& layer) {
  // Existing elements are reused. A new one goes just before the right phone, or after the left
  // phone when the layer has no right one.
  if (layer.diphoneNode) return layer.diphoneNode;
  if (layer.rightNode) return layer.rightNode->insertBefore(XNode::createNode("diphone"));
  return layer.leftNode ? layer.leftNode->insertAfter(XNode::createNode("diphone")) : nullptr;
}

void DescribePhones(INode& element, const TTargetData& target, const PhoneContext& recorded,
                    const PhoneSet& phones) {
  const auto alphabet = [&](PhoneId id) { return alphabetIDToString(phones.phone(id).alphabet); };
  element.setAttribute("lph", target.left.name);
  element.setAttribute("rph", target.right.name);
  if (const auto name = alphabet(target.left.id)) element.setAttribute("left_alphabet", *name);
  if (const auto name = alphabet(target.right.id)) element.setAttribute("right_alphabet", *name);

  std::string heard;
  // A replaceable side is not meant to be heard, so its name and its recorded contexts are left
  // out: for a-b with b replaceable, "phonemes" is just "a".
  if (!target.left.replaceable) {
    heard += target.left.name;
    element.setAttribute("lc", phones.name(recorded.l));
    element.setAttribute("llc", phones.name(recorded.ll));
  }
  if (!target.right.replaceable) {
    heard += target.right.name;
    element.setAttribute("rc", phones.name(recorded.r));
    element.setAttribute("rrc", phones.name(recorded.rr));
  }
  element.setAttribute("phonemes", heard);
}

void DescribeChoice(INode& element, const Beam& beam, int index, const TInstanceData& unit,
                    const IDiphoneDB& db) {
  constexpr std::string_view kSegmentColors[] = {"red", "green", "blue"};
  constexpr int kDecimals = 3;
  const TGraphNode& node = beam.candidates[index];
  element.setAttribute("li", index);
  element.setAttribute("nl", std::ssize(beam.candidates));
  element.setAttribute("db", unit.storage);
  element.setAttribute("dm", unit.domain);
  if (const auto name = db.getDomainName(unit.domain)) element.setAttribute("domain", *name);
  // The colour changes with each cut, so pieces on either side of one cut differ. Segment 4 gives
  // 4 % 3 = 1, which is green.
  element.setAttribute("color", kSegmentColors[node.segment % std::size(kSegmentColors)]);
  element.setAttribute("tg", static_cast<int32_t>(unit.sentence));
  element.setAttribute("debugInfo", db.debugInfo(unit));
  SetFixedAttribute(element, "cost", node.cost, kDecimals);
  SetFixedAttribute(element, "costJoin", node.joinCost, kDecimals);
  SetFixedAttribute(element, "costTarget", node.targetCost, kDecimals);
}

// After a completed search, layers_ and beams_ have the same length and match index by index, and
// bestPrev in one beam points into the beam before it. BestPath and updateXML rely on this, so
// updateXML may be called only after process() has returned true.
class TGraph {
 public:
  // The elements must not be empty, since the settings of the whole graph are read at the first
  // one.
  TGraph(std::span<INode* const> elements, IPort& port, const IDiphoneDB& db, PauseType type)
      : port_(port), db_(db), layers_(BuildLattice(elements, port, db, type)) {
    const int pruning = port.getIntParameter("pruning", elements.front(), 0);
    // Zero or a negative number leaves the default width in place.
    if (pruning > 0) options_.pruning = pruning;
    writeDebugXML_ = port.getBoolParameter("writeDebugXML", elements.front(), false);
  }

  // False if the port was stopped.
  bool process() {
    // The first round searches everything; each later one restarts at the earliest layer whose
    // costs have changed. It ends when no cost changed, which must happen because every round uses
    // up alternatives.
    for (std::optional<size_t> first = 0; first; first = PassOverBestUnits()) {
      if (!SearchFrom(*first)) return false;
    }
    // A stop that came during the last layer still keeps the result from being written.
    return port_.canProcess();
  }

  void updateXML() const {
    const std::vector<int> path = BestPath();
    for (size_t i = layers_.size(); i-- > 0;) WriteChoice(layers_[i], beams_[i], path[i]);
  }

 private:
  // Layers without a usable unit are dropped, and their neighbours joined.
  bool SearchFrom(size_t first) {
    // Beams before the first changed layer depend on nothing that has changed, so they are kept.
    beams_.resize(first);
    for (size_t i = first; i < layers_.size(); ++i) {
      if (!port_.canProcess()) return false;
      // Counts the usable layers so far. The predecessor is the last of these, which need not be
      // layer i - 1.
      const size_t kept = beams_.size();
      const auto domain = port_.getStringParameter("domain", layers_[i].contextNode);
      // Each layer may inherit a different preference, so it is set again before every search.
      options_.domains.setDomain(domain.value_or(""), db_);
      Beam beam = SearchLayer(layers_[i], kept ? &layers_[kept - 1] : nullptr,
                              kept ? &beams_.back() : nullptr, options_, db_);
      if (beam.candidates.empty()) continue;
      // Closes the gap that dropped layers leave: if layer 1 of three has no unit, layer 2 moves
      // to slot 1. The test avoids moving a layer onto itself.
      if (kept != i) layers_[kept] = std::move(layers_[i]);
      beams_.push_back(std::move(beam));
    }
    layers_.resize(beams_.size());
    return true;
  }

  // The chosen index in each beam.
  std::vector<int> BestPath() const {
    std::vector<int> path(beams_.size());
    int index = TGraphNode::kNoPrevious;
    for (size_t i = beams_.size(); i-- > 0;) {
      // The last beam has no successor to point into it, so its cheapest node starts the walk.
      // From there each node names its own predecessor. No beam is empty here, because SearchFrom
      // stores none that is.
      path[i] = index != TGraphNode::kNoPrevious ? index : beams_[i].findBestNode();
      index = beams_[i].candidates[path[i]].bestPrev;
    }
    return path;
  }

  // Makes the chosen unit dearer wherever an alternative is wanted. Returns the first layer to
  // search again, or nothing when another search would find the same.
  std::optional<size_t> PassOverBestUnits() {
    const std::vector<int> path = BestPath();
    std::optional<size_t> first;
    for (size_t i = layers_.size(); i-- > 0;) {
      TGraphLayer& layer = layers_[i];
      if (layer.alternatives <= 0) continue;
      // Counted down even if the cost turns out unchanged, which bounds the number of rounds.
      --layer.alternatives;
      const float extra = layer.target.weights.wExclude;
      const uint32_t chosen = beams_[i].candidates[path[i]].id2;
      // A unit that already pays this extra would win again, so it asks for no new search. NaN is
      // tested apart because it does not equal even itself.
      if (const float paid = layer.ExtraCost(chosen); paid == extra || std::isnan(paid)) continue;
      layer.passedOver[chosen] = extra;
      // The walk runs from the last layer to the first, so the final assignment is the lowest
      // index.
      first = i;
    }
    return first;
  }

  void WriteChoice(const TGraphLayer& layer, const Beam& beam, int index) const {
    INode* element = DiphoneElement(layer);
    if (!element) return;
    // The position was stored by a search of this same database, which is why a result is expected
    // without a test.
    const TInstanceData unit = db_.getInstance(beam.candidates[index].position).value();
    element->setAttribute("unitid", unit.id);
    // Written counting from one, the form in which "exclude" lists are read back. The 1LL widens
    // the sum, so the largest 32-bit id does not wrap to 0.
    element->setAttribute("unitid2", unit.id2 + 1LL);
    if (layer.target.left.replaceable) element->setAttribute("trim_left", "1");
    if (layer.target.right.replaceable) element->setAttribute("trim_right", "1");
    if (!writeDebugXML_) return;
    element->setAttribute("ni", layer.target.instanceCount);
    DescribePhones(*element, layer.target, unit.context, db_.getPhones());
    DescribeChoice(*element, beam, index, unit, db_);
  }

  IPort& port_;
  const IDiphoneDB& db_;
  std::vector<TGraphLayer> layers_;
  std::vector<Beam> beams_;  // one for each layer searched
  TGraphOptions options_;
  bool writeDebugXML_ = false;
};

}  // namespace
}  // namespace UnitSel

void TUnitSel::handle(INode& phrase, IPort& port) const {
  const std::vector<INode*> elements = FindElements(phrase, {"diphone", "ph", "break"});
  // With no elements the database is not even asked for, and the graph, which needs a first
  // element, is not built.
  const IDiphoneDB* db = elements.empty() ? nullptr : port.getDiphoneDB(phrase);
  if (!db) return;
  const PauseType type = ParsePauseType(TextAttribute(&phrase, "type"));
  UnitSel::TGraph graph(elements, port, *db,
                        type == PauseType::None ? PauseType::Affirmative : type);
  if (graph.process()) graph.updateXML();
}

}  // namespace zuv::port
