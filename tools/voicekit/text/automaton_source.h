// Collects the rules of an automaton from its statements:
//
//     tens @2 "1" TEEN -> $1 " " => done
#pragma once

#include "voicekit/text/automaton_builder.h"
#include "voicekit/text/vocabulary.h"

namespace zuv::voicekit {

class AutomatonSource {
 public:
  AutomatonSource(const Vocabulary& vocabulary, bool isLexer)
      : vocabulary_(vocabulary), isLexer_(isLexer) {}

  // States are numbered in the order in which they are first named. Each needs rules by the time of
  // Build, but for an end state. A map's name gives a state that rewrites its keys.
  uint16_t State(const std::string& name, const Statement& user);
  void AddEndState(const std::string& name);

  void ReadRule(Statement& in);

  bool empty() const { return states_.empty(); }
  Bytes Build() const;

 private:
  // One way to read a rule's input, with the value of each set or map in it.
  struct Reading {
    std::vector<std::bitset<256>> input;
    std::vector<std::string> values;
  };

  std::vector<Reading> ReadInputItem(Statement& in) const;
  void ReadOutput(Statement& in, const Reading& reading, AutomatonRule& rule) const;
  void ReadLexerOutput(Statement& in, const Reading& reading, AutomatonRule& rule) const;

  const Vocabulary& vocabulary_;
  bool isLexer_;
  std::vector<AutomatonState> states_;
  std::map<std::string, uint16_t> numbers_;
  std::map<std::string, Statement> firstUsers_;
};

}  // namespace zuv::voicekit
