#include "port/core/jobs.h"

#include <new>
#include <stdexcept>

#include "port/core/report.h"
#include "port/xml/xml_text.h"
#include "utilities/raised_flag.h"
#include "zuv/port_vocabulary.h"

namespace zuv::port {
namespace {

bool IsHeldBack(unsigned flags) { return (flags & kPortJobXml) && !(flags & kPortJobComplete); }

}  // namespace

void PortJobs::addJob(std::string_view content, unsigned flags) {
  RefuseInsideStep();
  Drop();
  passedOverSentence_ = false;
  text_ = content;
  flags_ = flags;
  active_ = true;
  if (!(flags & kPortJobRunNow) || IsHeldBack(flags)) return;
  while (!areJobsDone()) {
  }
}

bool PortJobs::areJobsDone() {
  if (idle()) return true;
  if (insideStep_ || IsHeldBack(flags_)) return false;
  const RaisedFlag step(insideStep_);
  if (!(flags_ & kPortJobXml)) {
    DeliverText();
    return false;
  }
  processXML();
  return idle() && error_ == kPortErrorNone;
}

// A job that is stopped part way has not yet heard what its builder passed over.
PortJobError PortJobs::error() const {
  const bool passedOver = passedOverSentence_ || (builder_ && builder_->passedOverSentence());
  if (error_ == kPortErrorNone && passedOver) return kPortErrorNoVoice;
  return error_;
}

void PortJobs::resetJobs() {
  active_ = false;
  // A step that is under way still needs the builder; being stopped, the job ends with the next.
  if (!insideStep_) Drop();
}

void PortJobs::RefuseInsideStep() const {
  if (insideStep_) throw std::logic_error("the port is busy");
}

void PortJobs::DeliverText() {
  XNode speak(ssml_speak);
  speak.setAttributes(parameters_.asAttributes());
  SAX2DOMHandlers builder(modules_, port_);
  builder.startElement(speak);
  builder.characters(text_);
  builder.endElement(ssml_speak);
  builder.endDocument();
  passedOverSentence_ = builder.passedOverSentence();
  Drop();
}

void PortJobs::processXML() {
  error_ = kPortErrorNone;
  try {
    if (!builder_ && !Parse()) {
      error_ = kPortErrorParsing;
    } else if (port_.canProcess() && VisitNode()) {
      return;
    }
  } catch (const std::string& message) {
    PrintError(message);
    error_ = builder_ ? kPortErrorSpeakingReported : kPortErrorParsingReported;
  } catch (const std::bad_alloc&) {
    // The job fails as for any other exception, but its caller may need to know why.
    MemoryWatch::NoteRunningOut();
    error_ = builder_ ? kPortErrorSpeaking : kPortErrorParsing;
  } catch (...) {
    error_ = builder_ ? kPortErrorSpeaking : kPortErrorParsing;
  }
  const auto builder = std::move(builder_);
  Drop();
  if (!builder) return;
  builder->endDocument();
  passedOverSentence_ = builder->passedOverSentence();
}

bool PortJobs::Parse() {
  NodePtr parsed = loadXML(text_);
  if (!parsed) return false;
  XNode::Attributes own = parsed->attributes();
  parsed->copyAttributes(*document_);
  parsed->setAttributes(std::move(own));
  document_ = std::move(parsed);
  next_ = document_.get();
  builder_ = std::make_unique<SAX2DOMHandlers>(modules_, port_);
  return true;
}

// Delivers the next node and the end tags that follow it. False at the end of the document.
bool PortJobs::VisitNode() {
  if (next_->isText()) {
    builder_->characters(*next_->getValue());
  } else {
    builder_->startElement(*next_);
  }
  const INode* node = next_;
  for (next_ = node->getFirstChild(); node && !next_; node = node->getParent()) {
    if (!node->isText()) builder_->endElement(node->getName());
    next_ = node->getNextSibling();
  }
  return next_ != nullptr;
}

void PortJobs::Drop() {
  builder_.reset();
  text_.clear();
  document_->removeAllChildren();
}

}  // namespace zuv::port
