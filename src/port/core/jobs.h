// A port's one job: a text that is fed to the sentence builder, for XML one node at each step, so
// that a host can pump the work and stop it between nodes.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "port/core/parameters.h"
#include "port/core/sentence_builder.h"
#include "zuv/port.h"

namespace zuv::port {

class PortJobs {
 public:
  PortJobs(ModuleChain modules, IDocumentPort& port, const PortParameters& parameters)
      : modules_(std::move(modules)), port_(port), parameters_(parameters) {}

  // Replaces the job. `flags` are PortJobFlag bits.
  void addJob(std::string_view content, unsigned flags);
  // Advances the job by one step, and tells whether it is finished.
  bool areJobsDone();
  // The only call that may come from another thread.
  void stopJobs() { active_ = false; }
  void resetJobs();

  bool active() const { return active_; }
  bool idle() const { return text_.empty(); }
  // Of the last job: why it ended early, else whether a sentence had no voice.
  PortJobError error() const;
  // Throws if the caller is a host's callback, running inside a step.
  void RefuseInsideStep() const;

 private:
  void DeliverText();
  void processXML();
  bool Parse();
  bool VisitNode();
  void Drop();

  const ModuleChain modules_;
  IDocumentPort& port_;
  const PortParameters& parameters_;
  std::string text_;
  unsigned flags_ = 0;
  std::atomic<bool> active_ = false;
  bool insideStep_ = false;
  PortJobError error_ = kPortErrorNone;
  bool passedOverSentence_ = false;
  // Its root outlives the job: later jobs inherit the attributes that they do not set themselves.
  NodePtr document_ = XNode::createNode({});
  const INode* next_ = nullptr;
  std::unique_ptr<SAX2DOMHandlers> builder_;  // only during a walk
};

}  // namespace zuv::port
