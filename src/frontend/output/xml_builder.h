// The markup in which a sentence goes to the port engine:
//
//   <s>
//    <div text="go" POS="VB">
//     <phoneme alias="g|o1|." alphabet="custom">go</phoneme>
//    </div>
//    <break time="500ms"/>
//   </s>
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuv {

// Escapes everything it is given but the attributes of the sentence.
class XmlBuilder {
 public:
  // `sentenceAttributes` stands between "<s" and ">" as it is.
  explicit XmlBuilder(std::string_view sentenceAttributes);

  // A word is OpenWord, any number of AddAttribute, then CloseWord.
  void OpenWord(std::string_view text);
  void AddAttribute(std::string_view name, std::string_view value);
  void AddAttribute(std::string_view name, int64_t value);
  void CloseWord(std::string_view alias, std::string_view text);

  // `after` is a blank or a line feed.
  void AddBreak(uint32_t milliseconds, char after);

  std::string Finish() &&;

 private:
  std::string markup_;
};

// name="value"
std::string XmlAttribute(std::string_view name, std::string_view value);

}  // namespace zuv
