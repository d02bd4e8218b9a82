/*
 * Runs modules over a sentence, first as a whole and then phrase by phrase. RunModules looks for a
 * phrase before each module, and at the first one found hands that module and the rest to
 * RunByPhrase. If B and C remain, both work on phrase 1 before either sees phrase 2.
 */
#include "port/core/module_chain.h"

#include <span>

#include "zuv/port_vocabulary.h"

namespace zuv::port {
namespace {

INode* FirstPhrase(const INode& sentence) {
  INode* child = sentence.getFirstChild();
  return child ? FindByDescent(*child, ssml_phrase) : nullptr;
}

void RunByPhrase(std::span<const IModule* const> modules, IPort& port, INode& sentence,
                 bool keepCopies) {
  std::vector<INode*> copies;
  for (size_t i = 0; keepCopies && i < modules.size(); ++i) {
    // Each remaining module gets an empty copy of the sentence, in chain order, which the loop
    // below fills with phrases as that module leaves them.
    copies.push_back(sentence.insertBefore(sentence.cloneNode(false)));
    copies.back()->setAttribute(ssml_module, modules[i]->name());
  }
  for (INode* node = FirstPhrase(sentence); node; node = NextInDocument(*node, sentence)) {
    if (node->getName() != ssml_phrase) continue;
    for (size_t i = 0; i < modules.size(); ++i) {
      modules[i]->handle(*node, port);
      if (keepCopies) copies[i]->appendChild(node->cloneNode(true));
    }
  }
  if (keepCopies) sentence.setAttribute(ssml_module, "chunking");
}

}  // namespace

void RunModules(const ModuleChain& modules, IPort& port, INode& sentence, bool keepCopies) {
  if (keepCopies) sentence.setAttribute(ssml_module, ssml_StructureAnalysis);
  for (auto module = modules.begin(); module != modules.end(); ++module) {
    if (!port.getBoolParameter((*module)->name(), &sentence, true)) continue;
    if (keepCopies) {
      // The copy still bears the name of the module that ran before, and the live sentence then
      // takes the name of the next.
      sentence.insertBefore(sentence.cloneNode(true));
      sentence.setAttribute(ssml_module, (*module)->name());
    }
    if (FirstPhrase(sentence)) {
      return RunByPhrase({module, modules.end()}, port, sentence, keepCopies);
    }
    (*module)->handle(sentence, port);
  }
}

}  // namespace zuv::port
