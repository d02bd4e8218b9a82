// From phone tokens to the symbols of a model, and from a long sequence to pieces it can decode.
#pragma once

#include "port/neural/driver/tacotron.h"

namespace zuv::neural {

class TextFront {
 public:
  // Both must outlive the front.
  TextFront(const Tacotron& model, std::string_view language)
      : model_(model), language_(language) {}

  // The token's symbol, or two for a phone with a mark such as "a1", or none. The forms with the
  // language's suffix come first.
  std::vector<int> get_phone_symbols(std::string_view token) const;

  // Reads words of phones, punctuation and controls: "{h e l o}, rate=120 {y u} break_time=0.3 ."
  // Tokens that are none of these are dropped.
  Symbols text_to_sequence(std::string_view text, const ControlParameters& defaults) const;

  // Leaves the separator out after punctuation, if the model wants that.
  void appendSpace(Symbols& symbols, const ControlParameters& controls) const;

  // Cuts after every sentence's end, and what is longer than `maxLength` at a comma or between two
  // words, if possible at or before `maxCut`. The last piece may be empty.
  std::vector<Symbols> split_sequences(std::span<const Symbol> symbols, int maxLength,
                                       int maxCut) const;

 private:
  // The index of the piece's last symbol; negative for no cut.
  int64_t findCut(std::span<const Symbol> symbols, int64_t maxLength, int64_t maxCut) const;

  const Tacotron& model_;
  std::string_view language_;
};

}  // namespace zuv::neural
