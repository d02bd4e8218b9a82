// Letter-to-sound models, for the words that no lexicon knows. Each gives phoneme names between
// blanks; a letter that the model does not know, or whose tree is damaged, gives none.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frontend/data/resource.h"
#include "zuv/locale.h"

namespace zuv {

// A tree for each letter, which asks about the letters around it and the outputs so far.
class CCART_G2P : public CLanguageData_base {
 public:
  struct Header {
    uint32_t letters;   // the table has one row more, "~"
    uint32_t phonemes;  // likewise
    uint32_t states;
    uint32_t questions;
    uint32_t letterWidth;
    uint32_t phonemeWidth;
  };
  struct Question {
    char kind;
    int8_t offset;
    std::array<uint8_t, 32> operand;  // a set of 256 bits, or symbol numbers
  };
  // A state whose question is past the last one is a leaf.
  struct NarrowState {
    uint16_t question, yes, no;
    uint8_t output, unused;
  };
  struct WideState {
    uint16_t question, unused;
    uint32_t yes, no;
    uint8_t output, padding[3];
  };

  std::string Process(std::string_view word, bool ignoreCase = true) const;

 protected:
  class Prediction;

  // Letters are numbered from 1, without the "~" row. 0 if `order` finds none.
  template <typename Order>
  uint32_t SearchGraphemeIndex(Order order) const;
  std::string ConvertToPhoneticString(std::span<const uint8_t> outputs) const;

 private:
  virtual bool hasWideStates() const { return false; }
  void Index(ByteReader& in) override;
  std::optional<WideState> state(uint32_t index) const;

  Table<uint32_t> roots_;
  Table<NarrowState> narrowStates_;
  Table<WideState> wideStates_;
  Table<Question> questions_;
  std::vector<std::string_view> letters_;
  std::vector<std::string_view> phonemes_;
  size_t boundaryRow_ = 0;
  uint8_t boundaryOutput_ = 0;
  uint8_t emptyOutput_ = 0;
};

// The same with room for more states. It can also mark the syllables in a string of symbols.
class CCART_G2P_A : public CCART_G2P {
 public:
  std::string Syllabify(std::string_view symbols) const;

 private:
  bool hasWideStates() const override { return true; }
};

// A rule tree for each letter, over a fixed window of single-byte letters.
class CCART_FG2P : public CLanguageData_base {
 public:
  struct Header {
    uint32_t width;       // letters on each side
    uint32_t rightStart;  // where the right side starts, counted from the letter: 0 or 1
    uint32_t unused2;
    uint32_t outputs;  // in units of 4 bytes
    uint32_t unused4;
    uint32_t letterList;  // in units of 4 bytes; 0: the letters are a to z
    uint32_t unused6;
    uint32_t roots;  // in units of 2 bytes
    uint32_t unused8;
    uint32_t rules;
  };
  struct Rule {
    static constexpr uint8_t kLeaf = 0xFF;
    uint8_t position;
    uint8_t letter;  // of a leaf: its output
    uint16_t ifEqual;
    uint16_t ifDifferent;
  };

  std::string Process(std::string_view word, _eTypeLanguage language) const;

 private:
  void Index(ByteReader& in) override;
  template <typename T>
  Table<T> TableAt(uint64_t position, ByteReader& in) const;
  std::optional<uint16_t> RootOf(char letter) const;
  // `window` is the letter with `width` letters on each side. 0 for no output.
  uint8_t ApplyRules(std::string_view window, uint16_t root) const;

  Header header_{};
  Pool data_;
  Table<uint32_t> outputs_;
  Table<uint16_t> roots_;
  Table<Rule> rules_;
  std::string letters_;
};

// One of the language data's ten places for a model of any kind.
class CCART {
 public:
  enum class Kind { G2P, G2P_A, FG2P };

  bool IsValid() const { return g2p_.loaded() || g2pA_.loaded() || fg2p_.loaded(); }
  // With a `mode` of 0, a CCART_G2P_A tells capitals from small letters.
  std::string Process(std::string_view word, _eTypeLanguage language, int mode) const;
  const CCART_G2P_A& syllabifier() const { return g2pA_; }

  // At most one of them may be loaded.
  CLanguageData_base& model(Kind kind);
  void Unload();

 private:
  CCART_G2P g2p_;
  CCART_G2P_A g2pA_;
  CCART_FG2P fg2p_;
};

}  // namespace zuv
