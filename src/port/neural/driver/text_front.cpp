/*
 * Turns a text of phone tokens and controls into model symbols, and cuts a long sequence into
 * pieces. The text is split into words; a word either changes the running controls or is looked up
 * in the symbol table, and a symbol is appended with the controls that hold at that point. Cutting
 * is a later step that works on finished symbols alone.
 */
#include "port/neural/driver/text_front.h"

#include "utilities/ascii.h"

namespace zuv::neural {
namespace {

// A separator goes before every word that does not follow punctuation.
std::string WithSeparators(std::string_view text) {
  // The brace must follow a space, so a text that starts with one gets no leading separator. "{a},
  // {b}" becomes "{a}, SPACE b}" here and "{a}, b}" after the loop.
  std::string spaced = ReplaceAll(text, " {", " SPACE ");
  for (const std::string mark : {",", ".", "!", "?"}) {
    spaced = ReplaceAll(spaced, mark + " SPACE ", mark + " ");
  }
  return spaced;
}

// False if the token is no control. An empty value returns to the default.
bool ApplyControl(std::string_view token, const ControlParameters& defaults,
                  ControlParameters& controls, Symbols& symbols) {
  if (!Contains(token, '=')) return false;
  const std::string_view name = TakeField(token, '=');
  if (name == "rate") {
    controls.rate = string_to_number(token, defaults.rate);
  } else if (name == "pitch") {
    controls.pitch = string_to_number(token, defaults.pitch);
  } else if (name == "volume") {
    controls.volume = string_to_number(token, defaults.volume);
  } else if (name == "expletive") {
    controls.expletive = string_to_number<int>(token, defaults.expletive) != 0;
  } else if (name != "break_time") {
    return false;
  } else if (!symbols.empty()) {
    // A break belongs to the symbol before it, while the other controls hold for the symbols that
    // follow. Before the first symbol it is consumed without effect.
    symbols.back().controls.breakTime = string_to_number(token, defaults.breakTime);
  }
  return true;
}

}  // namespace

std::vector<int> TextFront::get_phone_symbols(std::string_view token) const {
  const auto withSuffix = [&](const std::string& suffix) -> std::vector<int> {
    const auto find = [&](std::string_view part) {
      return model_.symbols.find(std::string(part) + suffix);
    };
    if (const int whole = find(token); whole >= 0) return {whole};
    // With the suffix "_x", "a1" is tried as "a1_x" and then as "a_x" with "1_x". Both halves must
    // exist with the same suffix.
    const int phone = find(token.substr(0, token.size() - 1));
    const int mark = find(token.substr(token.size() - 1));
    if (phone >= 0 && mark >= 0) return {phone, mark};
    return {};
  };
  // For an empty token size() - 1 would wrap around and the second substr would throw.
  if (token.empty()) return {};
  if (language_.empty()) return withSuffix("");
  const std::vector<int> ids = withSuffix("_" + std::string(language_));
  return ids.empty() ? withSuffix("") : ids;
}

void TextFront::appendSpace(Symbols& symbols, const ControlParameters& controls) const {
  // Catches what the replacement in the text misses: in "}, rate=120 {y" a control stands between
  // the comma and the separator.
  if (model_.noSpaceAfterPunctuation && model_.symbols.endsInPunctuation(symbols)) return;
  Append(symbols, model_.symbols.space, controls);
}

Symbols TextFront::text_to_sequence(std::string_view text,
                                    const ControlParameters& defaults) const {
  Symbols symbols;
  ControlParameters controls = defaults;
  const std::string spaced = WithSeparators(text);
  for (const std::string_view token : SplitWords(spaced, " \t\n\v\f\r{}")) {
    if (ApplyControl(token, defaults, controls, symbols)) continue;
    for (const int id : get_phone_symbols(token)) {
      if (id == model_.symbols.space) {
        appendSpace(symbols, controls);
      } else {
        Append(symbols, id, controls);
      }
    }
  }
  return symbols;
}

int64_t TextFront::findCut(std::span<const Symbol> symbols, int64_t maxLength,
                           int64_t maxCut) const {
  const SymbolTable& table = model_.symbols;
  const int64_t length = std::ssize(symbols);
  // Of each the last one at or before maxCut, or else the first one after it.
  int64_t comma = 0, space = 0;
  // Starting at 1 leaves 0 free to mean that none was found.
  for (int64_t j = 1, limit = maxLength; j < limit && j < length - 1; ++j) {
    const int id = symbols[j].id;
    if (table.endsSentence(id)) return j;
    if (id == table.comma) {
      if (j <= maxCut || comma == 0) comma = j;
    } else if (!model_.allowBreakOnSpace) {
      // Where spaces may not be cut, the search runs on past the limit: with maxLength 100 and no
      // comma up to index 99, the limit becomes 200.
      if (j + 1 >= limit && comma == 0) limit *= 2;
    } else if (id == table.space && (j <= maxCut || space == 0)) {
      space = j;
    }
  }
  // Tested after the loop because a sentence's end cuts short sequences too.
  if (length <= maxLength) return -1;
  if (comma > 0) return comma;
  if (space > 0) return space;
  return model_.allowBreakOnSpace && maxCut < length - 1 ? maxCut : -1;
}

std::vector<Symbols> TextFront::split_sequences(std::span<const Symbol> symbols, int maxLength,
                                                int maxCut) const {
  const SymbolTable& table = model_.symbols;
  std::vector<Symbols> pieces;
  for (int64_t cut; (cut = findCut(symbols, maxLength, maxCut)) >= 0;) {
    Symbols& piece = pieces.emplace_back(symbols.begin(), symbols.begin() + cut + 1);
    // Must precede the trimming, while the piece still counts all the symbols taken.
    symbols = symbols.subspan(piece.size());
    while (!symbols.empty() && symbols.front().id == table.space) symbols = symbols.subspan(1);
    while (piece.size() > 1 && piece.back().id == table.space) piece.pop_back();
    if (!table.endsInPunctuation(piece)) Append(piece, table.comma, piece.back().controls);
  }
  pieces.emplace_back(symbols.begin(), symbols.end());
  return pieces;
}

}  // namespace zuv::neural
