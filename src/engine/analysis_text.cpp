/*
 * Renders analysed sentences as text for tokens, words, part-of-speech tags, breaks, named
 * entities and braced phones. The functions for utterances walk its token or word list and change
 * only `out`, so calls for successive sentences build up one string. Named entities are traced
 * from a word back to its source token, and words of the same entity are gathered into one JSON
 * object.
 */
#include "engine/analysis_text.h"

#include <fmt/format.h>

#include "frontend/markup/token_types.h"
#include "utilities/ascii.h"

namespace zuv {
namespace {

std::string SpellDigits(std::string_view word) {
  constexpr std::string_view kNames[] = {"zero ", "one ", "two ",   "three ", "four ",
                                         "five ", "six ", "seven ", "eight ", "nine "};
  std::string spelled;
  for (const char& c : word) spelled += IsAsciiDigit(c) ? kNames[c - '0'] : std::string_view(&c, 1);
  return spelled;
}

std::string_view BreakName(Break kind) {
  constexpr std::string_view kNames[] = {"NoPause", "ShortPause", "LongPause", "SSMLBreak",
                                         "SSMLSilDuration"};
  const auto index = static_cast<size_t>(kind);
  // The names stand in the order of the enum's values, so a change to Break must be matched here.
  if (index < std::size(kNames)) return kNames[index];
  return kind == Break::Undecided ? "NotDetermined" : "ERROR";
}

std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    const auto byte = static_cast<uint8_t>(c);
    quoted += byte < ' ' ? fmt::format("\\u{:04x}", byte) : std::string(1, c);
  }
  return quoted + '"';
}

// The token that a named-entity tree rewrote into this word; null if there is none.
const CToken* EntityOf(const CWord* word) {
  const CToken* token = word && !word->text().empty() ? word->sourceToken : nullptr;
  const bool isEntity = token && token->origin && token->notationLevel != CToken::kNoNotationLevel;
  return isEntity ? token : nullptr;
}

// Compares the text of the origins, so an entity may span several tokens. A null word, as after
// the last one, ends it.
bool ContinuesEntity(const CWord* word, const CToken& entity) {
  const CToken* own = EntityOf(word);
  return own && own->origin->text == entity.origin->text;
}

}  // namespace

void AppendTokens(std::string& out, const CUtterance& utterance) {
  for (const CToken& token : utterance.tokens()) {
    const char* name = CStaticTokens::GetStaticTokenName(token.type);
    // A type without a static name is shown by its number, padded to four hex digits.
    out += name ? name : fmt::format("0x{:04x}", token.type);
    if (CStaticTokens::IsIndexable(token.type) && !token.text.empty()) {
      out += fmt::format(" (\"{}\") ", token.text);
    }
    out += ' ';
  }
}

void AppendWords(std::string& out, const CUtterance& utterance) {
  bool spoken = false;
  for (const CWord& word : utterance.words()) {
    if (word.text().empty()) continue;
    (out += SpellDigits(word.text())) += ' ';
    spoken = true;
  }
  if (spoken) out += ' ';
}

void AppendTaggedWords(std::string& out, const CUtterance& utterance, const CPoSTagSet& tags) {
  const auto append = [&](std::string_view text, uint8_t tag) {
    out.append(text).append("/").append(tags.NameOf(tag).value_or(""));
  };
  for (const CWord& word : utterance.words()) {
    if (word.morphemes.empty()) {
      append(word.text(), word.posTag);
      if (word.next()) out += ' ';
    }
    for (const Morpheme& morpheme : word.morphemes) {
      append(word.TextOf(morpheme), morpheme.tag);
      // The last morpheme is recognised by its address, so the loop must take references, not
      // copies.
      out += &morpheme == &word.morphemes.back() ? ' ' : '+';
    }
  }
  out += ' ';
}

void AppendBreaks(std::string& out, const CUtterance& utterance) {
  for (const CWord& word : utterance.words()) {
    out += fmt::format("{}/{} ", word.text(), BreakName(word.breakAfter));
  }
}

void AppendNamedEntities(std::string& out, const CUtterance& utterance) {
  // A pointer loop, because the body itself moves `word` on over an entity.
  for (const CWord* word = utterance.words().first(); word; word = word->next()) {
    if (word->text().empty()) continue;
    std::string spoken = SpellDigits(word->text());
    std::string reference;
    if (const CToken* entity = EntityOf(word)) {
      reference = fmt::format(",\"NE reference\":{{{}:{}}}", JsonString(entity->originText()),
                              JsonString(entity->notationText));
      // Stops on the entity's last word, so that the outer step goes to the first word after it. A
      // word with empty text also ends the entity.
      while (ContinuesEntity(word->next(), *entity)) {
        word = word->next();
        spoken += ' ' + SpellDigits(word->text());
      }
    }
    out += fmt::format("{}{{\"TN\": {}{}}}", out.empty() ? "" : ",", JsonString(spoken), reference);
  }
}

void AppendBracedWords(std::string& out, std::string_view phonetic, char sentenceEnd) {
  if (phonetic.empty()) return;
  out += '{';
  // Set once a sentence mark has closed the braces; otherwise the end of the input closes them.
  bool closed = false;
  for (size_t i = 0; i < phonetic.size();) {
    const char c = phonetic[i];
    // Each mark follows a blank, which the closing brace replaces.
    if (Contains("_,!.?", c)) out.back() = '}';
    if (c == '_') {
      out += " {";
      i += 2;
    } else if (c == ',') {
      out += ", {";
      // Skips ", _ " as a whole, four characters, since the comma has already opened the next
      // brace: "hh ay , _ y uw ." gives "{hh ay}, {y uw}." and `sentenceEnd`.
      i += phonetic.substr(i + 1).starts_with(" _") ? 4 : 2;
    } else {
      out += c;
      ++i;
    }
    if (Contains("!.?", c)) {
      out += sentenceEnd;
      closed = true;
    } else if (i == phonetic.size() && !closed) {
      out += "} ";
    }
  }
}

}  // namespace zuv
