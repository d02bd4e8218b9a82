// The full-context labels by which the prosody model knows each phone.
#pragma once

#include <span>

#include "port/database/unit_data.h"

namespace zuv::port {

// Sets `full` for every phone of a sentence. The "a" of "the cat sat" reads
//
//   @^k-a+t=s@2_2/A:0_0/B:1-0-3@1-1|a/C:1+0/D:DT/E:NN+1@2+2/F:VBD/H:1/T:0
//
// that is: five phones and the place in the syllable; A, B and C the previous, this and the next
// syllable; D, E and F the words; H the silences still to come; T the last word of a question.
void GenerateFullLabels(std::span<TProsodyData> sentence, const PhoneSet& phones);

}  // namespace zuv::port
