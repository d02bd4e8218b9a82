// The text of the sentence under analysis.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/markup/ssml_token.h"
#include "zuv/origin.h"

namespace zuv {

enum class _eTypeSentence : uint8_t {
  Statement = 0,
  Question = 1,
  Exclamation = 2,
  WhQuestion = 4,
};

// The part of one SSML token, run or tag, that lies in the sentence.
struct SentenceSpan {
  const CSSMLToken* token = nullptr;
  size_t begin = 0;  // in the sentence's text
  size_t length = 0;
  size_t inputBegin = 0;  // the same stretch in the input, which a rewrite leaves as it was
  size_t inputLength = 0;
};

struct Sentence {
  std::string text;  // with its markup, without trailing blanks
  _eTypeSentence type = _eTypeSentence::Statement;
  _T_Origin origin{};               // in the host's text
  std::vector<SentenceSpan> spans;  // in order and without gaps; none unless the input is SSML

  std::string_view TextOf(const SentenceSpan& span) const {
    return std::string_view(text).substr(span.begin, span.length);
  }
};

}  // namespace zuv
