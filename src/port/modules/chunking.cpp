#include <string>

#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "port/modules/silences.h"

namespace zuv::port {
namespace {

bool IsPause(const INode* ph) { return BoolAttribute(ph, "sil"); }

// Gives `ph` the ids of its two neighbours on one side, as far as they have one.
void SetContext(INode& ph, const INode* near, Name nearName, const INode* far, Name farName) {
  for (const auto& [neighbour, name] : {std::pair(near, nearName), std::pair(far, farName)}) {
    const OptionalText id = neighbour ? neighbour->getAttribute("id") : std::nullopt;
    if (!id) return;
    ph.setAttribute(name, *id);
  }
}

// The "ph" after `ph`, if both lie inside `root`.
const INode* NextPhoneInside(INode& root, const INode* ph) {
  const std::vector<INode*> phones = FindElements(root, {"ph"});
  return phones.size() > 1 && phones[0] == ph ? phones[1] : nullptr;
}

// Each phrase is searched alone, so both need the pause, and its copies the phones across the cut.
// `before` ends with the pause; `after` is the first phone from the element `next` on.
void ShareThePause(const std::vector<INode*>& before, INode& next, INode& after) {
  const auto fromEnd = [&](size_t k) { return k < before.size() ? before.rbegin()[k] : nullptr; };
  INode& pause = *before.back();
  SetContext(pause, &after, "r", NextPhoneInside(next, &after), "rr");
  if (IsPause(&after)) return;
  INode* copy = after.insertBefore(pause.cloneNode(true));
  SetContext(*copy, fromEnd(1), "l", fromEnd(2), "ll");
}

void CloseAtPause(INode& phrase, int milliseconds) {
  phrase.setAttribute("type", "comma");
  phrase.setAttribute("SentenceBoundary", "0");
  phrase.setAttribute("sent_start_silence", "0");
  phrase.setAttribute("sent_end_silence", milliseconds);
}

// The silence before the sentence moves behind it, so that speech starts at once.
void CloseLastPhrase(INode& phrase, const INode& sentence, const IPort& port) {
  if (const auto type = sentence.getAttribute("type")) phrase.setAttribute("type", *type);
  const long long end = port.getIntParameter("sent_end_silence", &sentence, kDefaultSilenceMs);
  const long long start = port.getIntParameter("sent_start_silence", &sentence, kDefaultSilenceMs);
  if (start + end != 0) phrase.setAttribute("sent_end_silence", start + end);
  phrase.setAttribute("sent_start_silence", "0");
}

}  // namespace

void TChunking::handle(INode& sentence, IPort& port) const {
  if (!port.getBoolParameter("chunking", &sentence, true)) return;
  INode* current = sentence.getFirstChild();
  if (!current || FindByDescent(sentence, "phrase")) return;
  const int usualPause = SilenceParameter(port, "max_sil_duartion", sentence);

  INode* phrase = current->insertBefore(XNode::createNode("phrase"));
  while (current) {
    INode* next = current->getNextSibling();
    phrase->appendChild(current->detachFromParent());
    const std::vector<INode*> phones = FindElements(*current, {"ph"});
    const bool endsInPause = !phones.empty() && IsPause(phones.back());
    if (INode* after = next && endsInPause ? FindByDescent(*next, "ph") : nullptr) {
      CloseAtPause(*phrase, SilenceParameter(port, "sil_duration", *phones.back(), usualPause));
      phrase = phrase->insertAfter(XNode::createNode("phrase"));
      ShareThePause(phones, *next, *after);
      // A copy at the top level opens the new phrase; it is no pause to cut at again.
      if (INode* copy = after->getPreviousSibling(); after == next && copy != phrase) {
        phrase->appendChild(copy->detachFromParent());
      }
    }
    current = next;
  }
  CloseLastPhrase(*phrase, sentence, port);
}

}  // namespace zuv::port
