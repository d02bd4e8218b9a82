/*
 * Checks which pitch, duration and volume each selected unit ends up with. Sentences go through
 * the parser and unit selection, and the records made from them are compared with values set on
 * the port and on an element around part of the words.
 */
#include "port/modules/psola/records.h"

#include <gmock/gmock.h>

#include "port/core/port.h"
#include "port/modules/modules.h"
#include "port/modules/served_voice.h"

namespace zuv::test {
namespace {

using namespace port;

const TSSMLParser kParser;
const TUnitSel kSelection;

// A unit takes its pitch, duration and volume modifiers from the nearest element that gives them,
// else from the port.
TEST(PsolaRecords, TakeEachModifierFromWhereTheUnitStands) {
  // The same file serves the rewriting and the database, so the units chosen in one can be found
  // in the other.
  const Bytes file = voicekit::WriteKvx(TinyUnitVoice(1));
  const auto db = OpenDiphoneDB(file);
  const auto sentences = ServedVoice(file).Rewrite(
      {&kParser, &kSelection},
      "<s>" + Phones("ma") + "<div pitch='20' volume='50'>" + Phones("sa") + "</div></s>");
  TPort port({kPortAudioCustom});
  port.setIntParameter("rate", 50);
  port.setIntParameter("volume", 80);
  std::vector<std::string> modifiers;
  for (const PSOLA::InstanceSynthesisData& record :
       PSOLA::initInstances(*sentences.at(0), port, *db)) {
    if (!record.isUnit()) continue;
    modifiers.push_back(std::string(record.left.name) + std::string(record.right.name) + " " +
                        std::to_string(record.pitchModifier) + " " +
                        std::to_string(record.durationModifier) + " " +
                        std::to_string(record.volume));
  }
  // "as" joins a phone outside the element to one inside and takes 20 and 50, so the right phone
  // decides.
  EXPECT_THAT(modifiers, testing::ElementsAre("_m 0 100 80", "ma 0 100 80", "as 20 100 50",
                                              "sa 20 100 50", "a_ 20 100 50"));
}

}  // namespace
}  // namespace zuv::test
