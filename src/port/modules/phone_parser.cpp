// A phone string such as "h|@|l|.oU1|," names phones of the voice, optionally parted by '|', among
// signs for syllables, words, pauses and the end of the sentence.
#include <string>
#include <utility>

#include "port/database/diphone_db.h"
#include "port/database/language_table.h"
#include "port/modules/attributes.h"
#include "port/modules/modules.h"
#include "utilities/ascii.h"

namespace zuv::port {
namespace {

uint8_t LanguageOf(const INode& node) {
  return languageIDFromString(node.getRecAttribute("lang").value_or(""));
}

// What a "phoneme" element holds is only the written word, so one inside another is not spoken.
std::vector<INode*> FindPhonemes(INode& sentence) {
  std::vector<INode*> phonemes;
  for (INode* node = sentence.getFirstChild(); node; node = NextInDocument(*node, sentence)) {
    if (node->getName() != "phoneme") continue;
    phonemes.push_back(node);
    while (node->getLastChild()) node = node->getLastChild();
  }
  return phonemes;
}

// Turns the "phoneme" elements of one sentence, in order, into "ph" elements in front of them.
class PhoneStringReader {
 public:
  explicit PhoneStringReader(const PhoneSet& phones)
      : phones_(phones), silence_(phones.find(kSilenceName, 0, 0)) {}

  void Read(INode& phoneme) {
    phoneme_ = &phoneme;
    language_ = LanguageOf(phoneme);
    alphabet_ = alphabetIDFromString(TextAttribute(&phoneme, "alphabet"));
    if (!previous_ && silence_ != kNoPhone) {
      previous_ = InsertPhone(silence_);
      afterSilence_ = true;
    }
    StartWord();
    for (rest_ = TextAttribute(&phoneme, "alias"); !rest_.empty();) {
      if (rest_ == "sp" || rest_.starts_with("sp|")) {
        rest_.remove_prefix(2);
        if (previous_) previous_->setAttribute("sp", "1");
      } else if (ReadSign(rest_.front())) {
        rest_.remove_prefix(1);
      } else {
        ReadPhone();
      }
    }
  }

  // Closes the sentence with a silence, in the place of the last element read.
  void Finish() {
    if (!phoneme_ || afterSilence_ || silence_ == kNoPhone) return;
    if (previous_) previous_->setAttribute("we", "1");
    INode* silence = InsertPhone(silence_);
    silence->setAttribute("ws", "1");
    silence->setAttribute("we", "0");
  }

  // What the punctuation after the last phone makes of the sentence.
  PauseType type() const { return type_; }

 private:
  void StartWord() { wordPending_ = syllablePending_ = true; }

  // False for a character that is no sign.
  bool ReadSign(char c) {
    if (c == ';' && language_ == kLanguageGreek) c = '?';
    if (c == '-' && language_ == kLanguageArabic) c = ',';
    if (c == '?' || c == '!') {
      type_ = c == '?' ? PauseType::Question : PauseType::Exclamation;
      StartWord();
    } else if (c == '+' || c == ' ' || c == '\t') {
      StartWord();
    } else if (c == ';' || c == '.' || c == ':') {
      syllablePending_ = true;
    } else if (c == ',') {
      AddPause();
    } else {
      return c == '|';
    }
    return true;
  }

  void ReadPhone() {
    const char first = rest_.front();
    if (first == '_' || first == '#') StartWord();
    const PhoneId id = phones_.takePrefix(rest_, language_, alphabet_);
    if (id != kNoPhone) {
      AddPhone(id, phones_.info(id).silence());
      if (first == '_') type_ = PauseType::Comma;
      return;
    }
    rest_.remove_prefix(1);
    if (first == '_') {
      AddPause();
    } else {
      AddPhone(kNoPhone, false);
    }
  }

  void AddPause() {
    StartWord();
    AddPhone(silence_, true);
    type_ = PauseType::Comma;
  }

  // A phone that the voice lacks, and a silence after a silence, leave no element.
  void AddPhone(PhoneId id, bool silent) {
    const bool startsWord = std::exchange(wordPending_, false);
    const bool followsSilence = std::exchange(afterSilence_, silent);
    type_ = PauseType::Affirmative;
    if (id == kNoPhone || (silent && followsSilence)) return;

    const bool startsSyllable = std::exchange(syllablePending_, false);
    if (previous_ && startsWord) previous_->setAttribute("we", "1");
    if (previous_ && startsSyllable && !followsSilence) previous_->setAttribute("se", "1");
    previous_ = InsertPhone(id);
    if (startsSyllable && !silent) previous_->setAttribute("ss", "1");
    previous_->setAttribute("we", "0");
    previous_->setAttribute("ws", startsWord ? "1" : "0");
  }

  INode* InsertPhone(PhoneId id) {
    INode* ph = phoneme_->insertBefore(XNode::createNode("ph"));
    ph->setAttribute("id", id);
    ph->setAttribute("name", phones_.name(id));
    if (phones_.info(id).silence()) ph->setAttribute("sil", "1");
    return ph;
  }

  const PhoneSet& phones_;
  const PhoneId silence_;

  INode* phoneme_ = nullptr;
  uint8_t language_ = kUnknownLanguage;
  uint8_t alphabet_ = kUnknownAlphabet;
  std::string_view rest_;

  INode* previous_ = nullptr;
  bool afterSilence_ = false;
  bool wordPending_ = false;
  bool syllablePending_ = false;
  PauseType type_ = PauseType::Affirmative;
};

// "h.e|l" becomes "{h e l}".
void AppendNeuralWord(std::string& tokens, std::string_view phones) {
  tokens += tokens.empty() ? "{" : " {";
  for (size_t i = 0; i < phones.size(); ++i) {
    if (!Contains("|.+", phones[i])) {
      tokens += phones[i];
    } else if (tokens.back() != ' ' && i + 1 < phones.size()) {
      tokens += ' ';
    }
  }
  tokens += '}';
}

// The sentence as a neural voice reads it: "{h e l}, {o}?".
std::string NeuralTokens(INode& sentence) {
  std::string tokens;
  bool punctuated = false;
  for (const INode* phoneme : FindPhonemes(sentence)) {
    const std::string_view alias = TextAttribute(phoneme, "alias");
    if (alias.empty()) continue;
    punctuated = Contains(".?!,", alias.back());
    AppendNeuralWord(tokens, alias.substr(0, alias.size() - punctuated));
    if (punctuated) tokens += alias.back();
  }
  if (!punctuated) tokens += '.';

  constexpr char kSignOfPauseType[] = {' ', ',', '.', '?', '?', '!'};
  const PauseType type = ParsePauseType(TextAttribute(&sentence, "type"));
  if (type != PauseType::None) tokens.back() = kSignOfPauseType[static_cast<size_t>(type)];
  return tokens;
}

PauseType ReplacePhonemes(INode& sentence, const PhoneSet& phones) {
  const std::vector<INode*> phonemes = FindPhonemes(sentence);
  PhoneStringReader reader(phones);
  for (INode* phoneme : phonemes) reader.Read(*phoneme);
  reader.Finish();
  for (INode* phoneme : phonemes) XNode::removeChild(phoneme);
  return reader.type();
}

// A voice may keep recordings apart for each type of sentence.
void ChooseDomain(INode& sentence, const IPort& port) {
  if (port.getStringParameter("domain", &sentence)) return;
  PauseType type = ParsePauseType(TextAttribute(&sentence, "type"));
  if (type == PauseType::None || type == PauseType::Comma) type = PauseType::Affirmative;
  const std::string parameter = "domain_" + std::string(PauseTypeName(type));
  if (const auto domain = port.getStringParameter(parameter, &sentence)) {
    sentence.setAttribute("domain", std::string(*domain));
  }
}

// The input may hold "ph" elements that give only a name.
void CompletePhoneId(INode& ph, const PhoneSet& phones) {
  if (!TextAttribute(&ph, "id").empty()) return;
  std::string_view name = TextAttribute(&ph, "name");
  const uint8_t alphabet = alphabetIDFromString(ph.getRecAttribute("alphabet").value_or(""));
  const PhoneId id = phones.takePrefix(name, LanguageOf(ph), alphabet);
  if (id != kNoPhone) ph.setAttribute("id", id);
}

}  // namespace

void TSSMLParser::handle(INode& sentence, IPort& port) const {
  const IDiphoneDB* db = port.getDiphoneDB(sentence);
  if (!db) return;
  if (port.getBoolParameter("neural", &sentence, false)) {
    sentence.setAttribute("neural_tokens", NeuralTokens(sentence));
    if (port.processNeural(sentence)) sentence.setValue("");
  }

  const PauseType type = ReplacePhonemes(sentence, db->getPhones());
  if (TextAttribute(&sentence, "type").empty()) {
    sentence.setAttribute("type", PauseTypeName(type));
    if (type == PauseType::Comma) sentence.setAttribute("sent_start_silence", "0");
  }
  ChooseDomain(sentence, port);
  for (INode* ph : FindElements(sentence, {"ph"})) CompletePhoneId(*ph, db->getPhones());
}

}  // namespace zuv::port
