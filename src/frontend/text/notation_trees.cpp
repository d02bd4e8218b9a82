#include "frontend/text/notation_trees.h"

#include <algorithm>

#include "frontend/data/language_data.h"
#include "utilities/char_class.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"

namespace zuv {
namespace {

using Tree = const CDecisionTreeUTF32*;

// A window is filled at every token, so a damaged size must not make that the whole text.
constexpr size_t kWidestWindow = 1024;

size_t WindowOf(Tree tree) { return tree ? std::min<size_t>(tree->window(), kWidestWindow) : 0; }

size_t WidestWindow(std::span<const Tree> trees) {
  size_t widest = 0;
  for (const Tree tree : trees) widest = std::max(widest, WindowOf(tree));
  return widest;
}

class Window {
 public:
  explicit Window(size_t capacity) : capacity_(capacity) {}

  // As many characters as decode and fit.
  void Append(std::string_view text) {
    for (size_t offset = 0; !full();) {
      const Utf8Char next = DecodeUtf8(text, offset);
      if (!next) return;
      characters_.push_back(next.codePoint);
      ends_.push_back(offset += next.size);
    }
  }

  size_t size() const { return characters_.size(); }
  size_t room() const { return capacity_ - size(); }
  bool full() const { return room() == 0; }
  std::u32string_view characters() const { return characters_; }
  // The bytes of the first `count` characters, at least one, of a window filled from one text.
  size_t BytesOf(size_t count) const { return ends_[count - 1]; }

 private:
  size_t capacity_;
  std::u32string characters_;
  std::vector<size_t> ends_;
};

struct Answer {
  size_t count;
  std::optional<std::string_view> text;  // nothing without the '/'
};

std::optional<Answer> Ask(Tree tree, const Window& window) {
  const auto leaf = tree ? tree->Do(window.characters()) : std::nullopt;
  if (!leaf) return std::nullopt;
  const auto [count, digits] = LeadingDigits(*leaf);
  if (!leaf->substr(digits).starts_with('/')) return Answer{count, std::nullopt};
  return Answer{count, leaf->substr(digits + 1)};
}

// A name must not end in the middle of a run of one script.
bool IsNamedEntityBoundary(char32_t last, char32_t next) {
  const _eTypeUnicode a = NormalizeChar(last).type, b = NormalizeChar(next).type;
  const auto both = [=](auto isOfScript) { return isOfScript(a) && isOfScript(b); };
  return a != b && !both(IsGreekClass) && !both(IsLatinClass) && !both(IsUnifiedHanClass);
}

// The words from `word` on, with a blank between them.
Window WindowOfWords(const CWord* word, size_t capacity) {
  Window window(capacity);
  for (size_t seen = 0; word && !window.full() && seen <= capacity; word = word->next(), ++seen) {
    window.Append(word->text());
    if (word->next() && window.size() > 0 && window.room() > 1) window.Append(" ");
  }
  return window;
}

}  // namespace

NotationTrees::NotationTrees(const CLanguageData& data) noexcept {
  const auto ifLoaded = [](const CDecisionTreeUTF32& tree) {
    return tree.loaded() ? &tree : nullptr;
  };
  opening_ = {ifLoaded(data.notationTrees().front()), ifLoaded(data.secondNotationTree())};
  std::ranges::transform(data.notationLevelTrees(), levels_.begin(), ifLoaded);
  rewrite_ = ifLoaded(data.tokenRewriteTree());
  // The last of the family is asked first.
  const auto& family = data.wordNotationTrees();
  for (size_t i = family.size(); i-- > 0;) {
    if (family[i].loaded()) words_[wordTrees_++] = &family[i];
  }
  inlineWindow_ = std::max({WidestWindow(opening_), WidestWindow(levels_), WindowOf(rewrite_)});
  wordWindow_ = WidestWindow(wordTrees());
}

std::optional<InlineNotation> NotationTrees::FindInline(std::string_view text) const {
  if (inlineWindow_ == 0) return std::nullopt;
  Window window(inlineWindow_);
  window.Append(text);

  std::optional<Answer> answer;
  for (size_t i = 0; !answer && i < opening_.size(); ++i) answer = Ask(opening_[i], window);
  int level = CToken::kNoNotationLevel;
  if (!answer && !Ask(levels_.back(), window)) {
    for (level = static_cast<int>(levels_.size()) - 1; level > 0; --level) {
      if ((answer = Ask(levels_[level - 1], window))) break;
    }
  }
  if (!answer || !answer->text || answer->count == 0 || answer->count > window.size()) return {};

  const size_t size = window.BytesOf(answer->count);
  if (level != CToken::kNoNotationLevel &&
      !IsNamedEntityBoundary(window.characters()[answer->count - 1],
                             DecodeUtf8(text, size).codePoint)) {
    return std::nullopt;
  }
  CPhonologicalNotation parser;
  if (parser.Parse(*answer->text) != kResultOk ||
      !std::ranges::all_of(parser.units(), [](const CNotation& unit) { return !!unit.word; })) {
    return std::nullopt;
  }
  return InlineNotation{size, level, *answer->text, parser.units()};
}

void NotationTrees::RewriteToken(std::string& text) const {
  if (!rewrite_) return;
  std::string rewritten;
  bool replaced = false;
  for (std::string_view rest = text; !rest.empty();) {
    Window window(WindowOf(rewrite_));
    window.Append(rest);
    const auto answer = Ask(rewrite_, window);
    size_t size = 0;
    for (size_t i = answer ? std::max<size_t>(answer->count, 1) : 1; i && size < rest.size(); --i) {
      size += std::max(DecodeUtf8(rest, size).size, 1u);
    }
    if (!answer) {
      rewritten += rest.substr(0, size);
    } else if (answer->count > 0 && answer->text) {
      rewritten += *answer->text;
      replaced = true;
    }
    rest.remove_prefix(size);
  }
  if (replaced) text = std::move(rewritten);
}

_eTypeResult NotationTrees::SearchNotations(CWord* first) const {
  if (wordTrees().empty()) return kResultNoWordNotationTree;
  _eTypeResult result = kResultNoWordNotation;
  for (CWord* word = first; word;) {
    size_t covered = 0;
    result = SearchNotation(*word, covered);
    for (covered = std::max<size_t>(covered, 1); word && covered; --covered) word = word->next();
  }
  return result;
}

_eTypeResult NotationTrees::SearchNotation(CWord& first, size_t& covered) const {
  const Window window = WindowOfWords(&first, wordWindow_);
  for (const Tree tree : wordTrees()) {
    const auto answer = Ask(tree, window);
    if (!answer || answer->count > window.size()) continue;
    if (answer->count < window.size() && window.characters()[answer->count] != U' ') continue;
    if (answer->count == 0) return kResultWordNotationWithoutCount;
    if (!answer->text) return kResultWordNotationWithoutSlash;

    CPhonologicalNotation parser;
    if (const auto result = parser.Parse(*answer->text); result != kResultOk) return result;
    for (CWord* word = &first; word && covered < parser.units().size(); word = word->next()) {
      word->notation.Adopt(parser.units()[covered++]);
    }
    return kResultOk;
  }
  return kResultNoWordNotation;
}

}  // namespace zuv
