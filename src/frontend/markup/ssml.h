// Tells plain text, SSML and the engine's own XML markup apart, and cuts SSML into tokens.
#pragma once

#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "frontend/markup/ssml_token.h"
#include "utilities/stop_flag.h"

namespace zuv {

class CSSML {
 public:
  CSSML() = default;
  CSSML(const CSSML&) = delete;
  CSSML& operator=(const CSSML&) = delete;

  // `text` must outlive the tokens. Anything but a complete document with a bare <speak> root
  // leaves none, and so does a raised `stop`.
  void Process(std::string_view text, StopFlag stop = {});
  void Clean();

  bool isSsml() const { return !tokens_.empty(); }
  bool isEngineXml() const { return isEngineXml_; }

  // They follow one another without gaps, from after <speak> up to and including </speak>.
  std::span<const CSSMLToken> tokens() const { return tokens_; }

 private:
  std::vector<CSSMLToken> tokens_;
  std::deque<SsmlScope> scopes_;
  bool isEngineXml_ = false;
};

}  // namespace zuv
