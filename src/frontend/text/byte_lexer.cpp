#include "frontend/text/byte_lexer.h"

#include "frontend/data/language_data.h"
#include "frontend/markup/token_types.h"
#include "frontend/text/lexer.h"
#include "frontend/utterance/utterance.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

uint32_t BigEndian(std::string_view bytes) {
  uint32_t value = 0;
  for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

class TokenAssembler {
 public:
  explicit TokenAssembler(CUtterance& utterance) : utterance_(utterance) {}

  _eTypeResult TakeUnknown(char byte) {
    if (!inUnknown_) {
      if (const auto result = Close(); result != kResultOk) return result;
      open_ = &utterance_.AddNewToken(T_NONE);
      inUnknown_ = true;
    }
    text_ += byte;
    return kResultOk;
  }

  // `read` is the input up to and including the current byte.
  _eTypeResult Follow(std::string_view record, std::string_view read) {
    if (inUnknown_) Close();
    if (record.size() < LexerOutput::kSize) return kResultBadLexerOutput;
    const LexerOutput output{record[0] != 0, static_cast<uint16_t>(BigEndian(record.substr(1, 2))),
                             static_cast<int32_t>(BigEndian(record.substr(3, 4)))};
    if (output.opensToken || output.type == T_NONE) {
      if (const auto result = Close(); result != kResultOk) return result;
      if (output.opensToken) open_ = &utterance_.AddNewToken(output.type);
    } else if (open_) {
      open_->type = output.type;
    }

    const auto count = static_cast<size_t>(output.action);
    if (output.action == LexerOutput::kLiteral) {
      text_ += record.substr(LexerOutput::kSize);
    } else if (count <= std::min(kMaxUtf8Size, read.size())) {
      text_ += read.substr(read.size() - count);
    } else {
      return kResultBadLexerAction;
    }
    return kResultOk;
  }

  _eTypeResult Close() {
    inUnknown_ = false;
    if (!open_) return text_.empty() ? kResultOk : kResultTextWithoutToken;
    std::exchange(open_, nullptr)->text = std::exchange(text_, {});
    return kResultOk;
  }

 private:
  CUtterance& utterance_;
  CToken* open_ = nullptr;
  bool inUnknown_ = false;
  std::string text_;
};

}  // namespace

_eTypeResult CLexer::Process(CUtterance& utterance, char*, int) const {
  for (const uint16_t type : {T_NONE, T_WHITESPACE, T_WHITESPACE}) utterance.AddNewToken(type);

  const std::string_view text = utterance.sentence().text;
  TokenAssembler tokens(utterance);
  uint16_t state = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto move = automaton_.OnByte(state, text[i]);
    const _eTypeResult result =
        move ? tokens.Follow(automaton_.Literal(*move), text.substr(0, i + 1))
             : tokens.TakeUnknown(text[i]);
    if (result != kResultOk) return result;
    state = move ? move->next : 0;
  }
  if (const auto result = tokens.Close(); result != kResultOk) return result;

  for (const uint16_t type : {T_WHITESPACE, T_NONE}) utterance.AddNewToken(type);
  return kResultOk;
}

_eTypeResult CLexer::Process(CUtterance& utterance, _eTypeLexerMode mode, unsigned char*, int) {
  CLexer_1 lexer(utterance);
  lexer.SetMode(mode);
  return lexer.Process();
}

}  // namespace zuv
