/*
 * Cuts a document into tag and text tokens in one pass and gives each run of text the markup
 * around it. For each tag, Scan stores the text before it under the old scope, then the tag, and
 * only then applies the tag to the open elements. Process links the tokens after a complete scan;
 * otherwise it drops them and tests for engine markup.
 */
#include "frontend/markup/ssml.h"

#include "frontend/markup/engine_xml.h"
#include "frontend/markup/open_elements.h"
#include "frontend/markup/ssml_values.h"

namespace zuv {
namespace {

// The cast matters where char is signed. Each byte of a multi-byte UTF-8 character counts, so
// words in non-Latin scripts are found too.
bool IsWordByte(char byte) { return IsAsciiAlnum(byte) || static_cast<uint8_t>(byte) >= 0x80; }

class SsmlScanner {
 public:
  SsmlScanner(std::string_view text, std::vector<CSSMLToken>& tokens, std::deque<SsmlScope>& scopes,
              StopFlag stop)
      : text_(text), in_(text), tokens_(tokens), scopes_(scopes), stop_(stop) {}

  // Whether the text is a complete document.
  bool Scan() {
    if (!TakeRoot()) return false;
    size_t runBegin = in_.position();
    while (!stop_.raised() && in_.SkipTo('<')) {
      const size_t tagBegin = in_.position();
      const auto tag = SsmlTag::Read(in_);
      // runBegin stays put, so a '<' that starts no tag remains part of the surrounding text.
      if (!tag) continue;
      if (tagBegin > runBegin) AddText(runBegin, tagBegin);
      AddTag(*tag, tagBegin);
      if (tag->element() == SsmlElement::SpeakEnd) return true;
      Apply(*tag);
      runBegin = in_.position();
    }
    return false;
  }

 private:
  // Where the alias or the phonemes of one element are spoken.
  struct Anchor {
    size_t token;
    bool onWord;
  };

  bool TakeRoot() {
    in_.SkipPreamble();
    if (!in_.Take("<")) return false;
    in_.SkipSpaces();
    if (!in_.Take("speak")) return false;
    in_.SkipSpaces();
    return in_.Take(">");
  }

  CSSMLToken& AddToken(size_t begin, size_t end) {
    CSSMLToken& token = tokens_.emplace_back();
    token.text = text_.substr(begin, end - begin);
    token.offset = begin;
    return token;
  }

  void AddTag(const SsmlTag& tag, size_t begin) {
    const bool isBreak = tag.kind() == SsmlKind::EmptyTag && tag.element() == SsmlElement::Break;
    if (isBreak) in_.SkipBlanks();  // they are part of the pause
    CSSMLToken& token = AddToken(begin, in_.position());
    token.kind = tag.kind();
    token.element = tag.element();
    if (isBreak) token.breakTime = BreakTimeOf(tag);
  }

  void Apply(const SsmlTag& tag) {
    if (tag.kind() == SsmlKind::EmptyTag) return;
    if (tag.kind() == SsmlKind::OpeningTag) {
      // The opening tag's token is already stored, so the count is unique to this element and
      // grows along the input.
      open_.Open(tag, tokens_.size());
    } else {
      open_.Close(tag.element());
    }
    scope_ = nullptr;
  }

  void AddText(size_t begin, size_t end) {
    // Runs split only by empty tags share one scope, and the deque keeps its address valid while
    // more are added.
    if (!scope_ && !open_.empty()) scope_ = &scopes_.emplace_back(open_.Scope());
    AddToken(begin, end).scope = scope_;
    if (const auto owner = open_.substituteOwner()) AnchorSubstitute(*owner);
  }

  // A sentence may begin after leading blanks and punctuation, so the anchor is the element's first
  // letter or digit, and its first byte only if it has none.
  void AnchorSubstitute(OpenElements::Id owner) {
    CSSMLToken& run = tokens_.back();
    const auto word = std::ranges::find_if(run.text, IsWordByte);
    const Anchor here{tokens_.size() - 1, word != run.text.end()};
    const auto [known, isFirstRun] = anchors_.try_emplace(owner, here);
    if (!isFirstRun) {
      // The anchor moves only from a run without a letter or digit to the first run that has one:
      // with a quote mark, a break and then Hi, it ends up on the H.
      if (known->second.onWord || !here.onWord) return;
      tokens_[known->second.token].anchor.reset();
      known->second = here;
    }
    run.anchor = run.offset + (here.onWord ? word - run.text.begin() : 0);
  }

  std::string_view text_;
  MarkupCursor in_;
  std::vector<CSSMLToken>& tokens_;
  std::deque<SsmlScope>& scopes_;
  const StopFlag stop_;
  OpenElements open_;
  const SsmlScope* scope_ = nullptr;  // of the open elements, once a run of text has needed it
  std::map<OpenElements::Id, Anchor> anchors_;
};

}  // namespace

void CSSML::Process(std::string_view text, StopFlag stop) {
  Clean();
  if (SsmlScanner(text, tokens_, scopes_, stop).Scan()) {
    // Linked last, because growth of the vector moves the tokens.
    for (size_t i = 1; i < tokens_.size(); ++i) tokens_[i - 1].next = &tokens_[i];
  } else {
    // isSsml goes by the tokens, so those of a failed or stopped scan must go.
    Clean();
    isEngineXml_ = IsEngineXml(text);
  }
}

void CSSML::Clean() {
  tokens_.clear();
  scopes_.clear();
  isEngineXml_ = false;
}

}  // namespace zuv
