// Rebuilds a job's markup as a tree in which every sentence is an "s" element, and hands each
// sentence to the modules as soon as it is complete.
//
// Inside "speak", whatever belongs in a sentence gets an "s" (and a "p") around it. An element that
// spans the end of a sentence goes on in the next as a copy. Elements that stem from the input are
// told from the builder's own by markup="true".
#pragma once

#include <string>
#include <string_view>

#include "port/core/module_registry.h"

namespace zuv::port {

// What the builder needs of its port, beyond what the modules do.
class IDocumentPort : public IPort {
 public:
  virtual std::optional<std::string> getLanguage(const INode& node) = 0;
  // Gives `node` those attributes of its voice that neither it nor an ancestor has.
  virtual void setDefaultAttributes(INode& node) = 0;

 protected:
  ~IDocumentPort() = default;
};

// Serves one job. Element names are compared without regard to case.
class SAX2DOMHandlers {
 public:
  SAX2DOMHandlers(const ModuleChain& modules, IDocumentPort& port)
      : modules_(modules), port_(port) {}

  // `source` gives the name and the attributes.
  void startElement(const INode& source);
  void characters(std::string_view text);
  void endElement(std::string_view name);
  // Writes the debug file, if one was asked for.
  void endDocument();
  // Whether a sentence made no sound because the port had no voice for it.
  bool passedOverSentence() const { return passedOverSentence_; }

 private:
  void ReadSpeakSettings(const INode& speak);
  void MakeRoomFor(std::string_view name);
  void OpenElement(std::string_view name, const INode& source);
  void addAttributes(INode& node, const INode& source);
  void startSentence();
  void CloseSentence();
  INode* processSentence(INode& sentence);
  INode* Speak(INode& sentence);

  const ModuleChain& modules_;
  IDocumentPort& port_;
  NodePtr document_;
  INode* current_ = nullptr;  // takes the next content
  bool inSpeak_ = false;
  // Cleared while `current_` is still inside a sentence whose last word has come.
  bool sentenceOpen_ = false;
  bool explicitSentence_ = false;
  bool firstElement_ = true;
  bool writeDebugXML_ = false;
  bool passedOverSentence_ = false;
  std::string debugFile_;
};

}  // namespace zuv::port
