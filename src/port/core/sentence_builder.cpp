#include "port/core/sentence_builder.h"

#include <algorithm>
#include <utility>

#include "port/core/module_chain.h"
#include "port/database/root_path.h"
#include "port/xml/xml_text.h"
#include "port/xml/xstring.h"
#include "utilities/ascii.h"
#include "zuv/port_vocabulary.h"

namespace zuv::port {
namespace {

constexpr auto Is = EqualsIgnoringAsciiCase;

// Numbered once, as every element asks for it.
const Name kMarkup(ssml_markup);

std::string_view ShortName(std::string_view name) {
  if (Is(name, ssml_paragraph)) return ssml_p;
  return Is(name, ssml_sentence) ? ssml_s : name;
}

bool canBeInsideS(std::string_view name) {
  constexpr const char* kNames[] = {ssml_phoneme,  xchar_div, ssml_break,  ssml_audio,
                                    ssml_emphasis, ssml_mark, ssml_say_as, ssml_prosody,
                                    ssml_sub,      ssml_w,    ssml_token,  ssml_phrase};
  return std::ranges::any_of(kNames, [name](const char* other) { return Is(name, other); });
}

bool IsFromInput(const INode& element) { return element.getAttribute(kMarkup) == ssml_true; }

bool EndsSentence(const INode& phoneme) {
  const std::string_view alias = phoneme.getAttribute(ssml_alias).value_or("");
  return !alias.empty() && Contains(".!?", alias.back());
}

// `node` or its nearest ancestor of that name.
INode* Enclosing(INode* node, std::string_view name) {
  while (node && !Is(node->getName(), name)) node = node->getParent();
  return node;
}

// Hangs each element under the one after it in the list, and returns the innermost.
INode* Reopen(INode* parent, std::vector<NodePtr> innermostFirst) {
  for (; !innermostFirst.empty(); innermostFirst.pop_back()) {
    parent = parent->appendChild(std::move(innermostFirst.back()));
  }
  return parent;
}

// Markup may name a file to write only below the working directory.
OptionalText OutputFileOf(const INode& speak, std::string_view attribute) {
  const OptionalText path = speak.getAttribute(attribute);
  const bool escapes =
      path && (path->starts_with('/') || Contains("/" + std::string(*path) + "/", "/../"));
  return escapes ? std::nullopt : path;
}

}  // namespace

void SAX2DOMHandlers::startElement(const INode& source) {
  const std::string_view name = ShortName(source.getName());
  if (Is(name, ssml_speak)) ReadSpeakSettings(source);
  if (!inSpeak_ || !current_) return OpenElement(name, source);

  MakeRoomFor(name);
  if (!Is(name, ssml_s)) return OpenElement(Is(name, ssml_sub) ? ssml_sub : name, source);
  startSentence();
  explicitSentence_ = true;
  if (source.hasAttributes()) addAttributes(*Enclosing(current_, ssml_s), source);
}

void SAX2DOMHandlers::characters(std::string_view text) {
  if (current_ && !isAllWhiteSpace(text)) current_->appendChild(XNode::createText(text));
}

void SAX2DOMHandlers::endElement(std::string_view name) {
  name = ShortName(name);
  // The input's "s" may have ended already, with a full stop. Its end tag then closes nothing.
  const INode* const element = Enclosing(current_, name);
  if (!element) return;
  if (Is(name, ssml_phoneme) && EndsSentence(*current_)) sentenceOpen_ = false;

  std::vector<NodePtr> stillOpen;
  for (bool matched = false; !matched;) {
    matched = current_ == element;
    if (Is(current_->getName(), ssml_s)) {
      CloseSentence();
      continue;
    }
    if (!matched && IsFromInput(*current_)) stillOpen.push_back(current_->cloneNode(false));
    current_ = current_->getParent();
  }
  if (current_) current_ = Reopen(current_, std::move(stillOpen));
}

void SAX2DOMHandlers::endDocument() {
  if (!writeDebugXML_ || !document_) return;
  saveXML(*document_, debugFile_.empty() ? RootPath() + "debug.xml" : debugFile_);
}

void SAX2DOMHandlers::ReadSpeakSettings(const INode& speak) {
  inSpeak_ = true;
  writeDebugXML_ = port_.getBoolParameter(ssml_writeDebugXML, &speak, false);
  const OptionalText debugFile = OutputFileOf(speak, ssml_writeDebugXMLFile);
  debugFile_ =
      debugFile.value_or(port_.getStringParameter(ssml_writeDebugXMLFile, nullptr).value_or(""));
  // The attribute comes back with every later job, and must not empty the file each time.
  const std::string_view marks = OutputFileOf(speak, ssml_writeMarksTo).value_or("");
  if (!marks.empty() && marks != port_.getStringParameter(ssml_writeMarksTo, nullptr)) {
    port_.setStringParameter(ssml_writeMarksTo, marks);
  }
}

// Ends or starts a sentence, as the element that comes requires.
void SAX2DOMHandlers::MakeRoomFor(std::string_view name) {
  if (sentenceOpen_) {
    if (explicitSentence_ || canBeInsideS(name)) return;
    while (!IsFromInput(*current_)) endElement(current_->getName());
    return;
  }
  if (Is(current_->getName(), ssml_s) && current_->getParent()) CloseSentence();
  if (canBeInsideS(name)) startSentence();
}

void SAX2DOMHandlers::OpenElement(std::string_view name, const INode& source) {
  NodePtr element = XNode::createNode(name);
  // Still without ancestors, so a "voice" takes its own language and attributes, not theirs.
  addAttributes(*element, source);
  element->setAttribute(kMarkup, ssml_true);
  if (current_) {
    current_ = current_->appendChild(std::move(element));
  } else {
    document_ = std::move(element);
    current_ = document_.get();
  }
}

void SAX2DOMHandlers::addAttributes(INode& node, const INode& source) {
  node.copyAttributes(source);
  const bool setsVoice = std::exchange(firstElement_, false) || Is(node.getName(), ssml_voice);
  if (!setsVoice && !Is(node.getName(), ssml_speak)) return;
  if (!node.getRecAttribute(xchar_lang)) {
    if (const auto language = port_.getLanguage(node)) node.setAttribute(xchar_lang, *language);
  }
  if (setsVoice) port_.setDefaultAttributes(node);
}

void SAX2DOMHandlers::startSentence() {
  INode* const old = Enclosing(current_, ssml_s);
  if (old && old->getParent()) {
    std::vector<NodePtr> stillOpen;
    for (const INode* node = current_; node != old; node = node->getParent()) {
      stillOpen.push_back(node->cloneNode(false));
    }
    current_ =
        Reopen(old->getParent()->appendChild(XNode::createNode(ssml_s)), std::move(stillOpen));
    processSentence(*old);
    explicitSentence_ = false;
  } else {
    if (!Enclosing(current_, ssml_p)) current_ = current_->appendChild(XNode::createNode(ssml_p));
    current_ = current_->appendChild(XNode::createNode(ssml_s));
  }
  sentenceOpen_ = true;
}

// Speaks the sentence that `current_` is, and steps out of it.
void SAX2DOMHandlers::CloseSentence() {
  current_ = processSentence(*current_)->getParent();
  sentenceOpen_ = explicitSentence_ = false;
}

// Returns what stands in the sentence's place afterwards: itself, or the wrapper of its copies.
INode* SAX2DOMHandlers::processSentence(INode& sentence) {
  if (!port_.canProcess()) return &sentence;
  // An empty sentence, such as the builder leaves before an "s" inside another, has nothing to say.
  const bool saysSomething = sentence.getFirstChild() != nullptr;
  const double start = port_.getAudioDestination().getDuration();
  INode* const spoken = Speak(sentence);
  // The voice is asked for only where no sound came, so that no sentence loads one that its
  // modules did not ask for.
  if (saysSomething && port_.getAudioDestination().getDuration() == start &&
      !port_.getDiphoneDB(sentence)) {
    passedOverSentence_ = true;
  }
  return spoken;
}

INode* SAX2DOMHandlers::Speak(INode& sentence) {
  if (!writeDebugXML_ || !sentence.getParent()) {
    RunModules(modules_, port_, sentence, false);
    sentence.setValue({});
    return &sentence;
  }
  INode* const wrapper = sentence.insertBefore(XNode::createNode(ssml_ss));
  wrapper->appendChild(sentence.detachFromParent());
  RunModules(modules_, port_, sentence, true);
  return wrapper;
}

}  // namespace zuv::port
