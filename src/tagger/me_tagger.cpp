// The tagger's resources and its model file: the language (u64 length, bytes), the dictionary, the
// word classes, the open classes (u64 count, each like the language) and the maximum-entropy model.
#include "tagger/me_tagger.h"

#include <sstream>

#include "tagger/dictionary.h"
#include "tagger/maxent/maxent_model.h"
#include "tagger/messages.h"
#include "tagger/streams.h"
#include "tagger/word_classes.h"

namespace zuv::metagger {
namespace {

constexpr std::string_view kFileKind = "tagger model";

}  // namespace

// Makes empty parts instead of null pointers, so the readers can fill them in place.
MeTagger::MeTagger()
    : model_(std::make_shared<maxent::MaxentModel>()),
      dictionary_(std::make_shared<Dictionary>()),
      wordClasses_(std::make_shared<DRoW>()) {}

void MeTagger::setVerbosity(bool on) {
  // The flag is set before the message, so switching off prints nothing.
  metagger_logging = on;
  Log("[INFO] Verbosity ON");
}

// Damage fails the reader. Nothing changes before the whole image has been read.
void MeTagger::loadModel_(ByteReader& in) {
  std::string language(in.text(in.u64()));
  // The copies start from the present contents and take the new data; if the image turns out to be
  // damaged they are dropped, and the members keep their old values.
  Dictionary dictionary = *dictionary_;
  dictionary.load(in);
  DRoW wordClasses = *wordClasses_;
  wordClasses.load_classes_bin(in);
  std::vector<std::string> openClasses = openClasses_;
  // A damaged count may be huge; testing the reader ends the loop at the first failed read.
  for (uint64_t left = in.u64(); left != 0 && in.ok(); --left) {
    openClasses.emplace_back(in.text(in.u64()));
  }
  try {
    model_->load(in);
  } catch (const std::runtime_error& error) {
    Log(error.what());
    // Turns the model's exception into a failed reader, which is what LoadFromFile and
    // loadModelFromBuffer test before they report.
    in.require(false);
    return;
  }
  // The dictionary and the word classes are assigned through their pointers, so taggers joined by
  // shareModel see the new contents as well. The language and the open classes belong to this
  // tagger alone.
  language_ = std::move(language);
  *dictionary_ = std::move(dictionary);
  *wordClasses_ = std::move(wordClasses);
  openClasses_ = std::move(openClasses);
}

void MeTagger::loadModel(const std::string& path) {
  LoadFromFile(path, kFileKind, [this](ByteReader& in) { loadModel_(in); });
}

bool MeTagger::loadModelWithResult(const std::string& path) {
  try {
    loadModel(path);
    return true;
  } catch (const std::runtime_error&) {
    // Fail has already written the message. Other exceptions, such as std::bad_alloc, pass
    // through.
    return false;
  }
}

void MeTagger::loadModelFromBuffer(std::string_view image) {
  ByteReader in(AsBytes(image));
  loadModel_(in);
  if (!in.ok()) Fail("Error reading tagger model from memory: ");
}

void MeTagger::shareModel(const MeTagger& other) {
  // Inserting a vector's own range into itself is undefined, so sharing with itself must stop
  // here.
  if (&other == this) return;
  model_ = other.model_;
  dictionary_ = other.dictionary_;
  wordClasses_ = other.wordClasses_;
  // Duplicates stay in the list; they get equal probabilities, and the ranking in Pass keeps one
  // of them.
  openClasses_.insert(openClasses_.end(), other.openClasses_.begin(), other.openClasses_.end());
}

// The order of the parts must match loadModel_, as nothing in the image names them.
void MeTagger::saveModel_(std::ostream& out) const {
  WriteText(out, language_);
  dictionary_->save(out);
  wordClasses_->save_classes_bin(out);
  WriteValue<uint64_t>(out, openClasses_.size());
  for (const std::string& tag : openClasses_) WriteText(out, tag);
  model_->save(out);
}

void MeTagger::saveModel(const std::string& path) const {
  SaveToFile(path, kFileKind, [this](std::ostream& out) { saveModel_(out); });
}

std::string MeTagger::saveModelToBuffer() const {
  std::ostringstream out;
  // A failed write then throws instead of returning a truncated image.
  out.exceptions(std::ios::badbit);
  saveModel_(out);
  return std::move(out).str();
}

void MeTagger::readDictionary(const std::string& path) { dictionary_->readDictionary(path); }
void MeTagger::readDictionary(std::istream& text) { dictionary_->readDictionary(text); }

int MeTagger::readDRoW(const std::string& path) { return wordClasses_->load_classes_txt(path); }
void MeTagger::readDRoW(std::istream& text) { wordClasses_->load_classes_txt(text); }

void MeTagger::readOpenClasses(const std::string& path) {
  ReadTextFrom(path, "Error opening/reading open classes file: ", [this](std::istream& text) {
    readOpenClasses(text);
  });
}

void MeTagger::readOpenClasses(std::istream& text) {
  for (std::string tag; text >> tag;) openClasses_.push_back(tag);
}

}  // namespace zuv::metagger
