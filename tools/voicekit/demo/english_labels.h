// Makes our front end's labels and the source voice's questions meet: the labels take the source's
// layout, and the questions learn the values that our front end prints differently.
#pragma once

#include <string_view>

#include "voicekit/parametric/acoustic_model.h"

namespace zuv::voicekit {

// The voice's "label-format". The front end marks neither accents nor content words, so the fields
// that count them hold their most usual values.
inline constexpr std::string_view kEnglishLabelFormat =
    "(P_prev_prev.identity)^(P_prev.identity)-(P_curr.identity)+(P_next.identity)"
    "=(P_next_next.identity)@(P_curr.position_forward)_(P_curr.position_backward)"
    "/A:(S_prev.stressed)_0_(S_prev.#P)"
    "/B:(S_curr.stressed)-0-(S_curr.#P)@(S_curr.position_forward)-(S_curr.position_backward)"
    "&(S_curr.position_forward_in_AP)-(S_curr.position_backward_in_AP)"
    "#(<S_curr~AP_first>.#_S_stressed)-(<S_curr~AP_last>.#_S_stressed)$2-2"
    "!({S_curr~S_prev_stressed}.#S)-({S_curr~S_next_stressed}.#S);1-2|(S_curr.vowel)"
    "/C:(S_next.stressed)+0+(S_next.#P)/D:(W_prev.PoS)_(W_prev.#S)"
    "/E:(W_curr.PoS)+(W_curr.#S)@(W_curr.position_forward)+(W_curr.position_backward)&2+1#1+1"
    "/F:(W_next.PoS)_(W_next.#S)/G:(AP_prev.#S)_(AP_prev.#W)"
    "/H:(AP_curr.#S)=(AP_curr.#W)@(AP_curr.position_forward)=(AP_curr.position_backward)"
    "|(AP_curr.tobi_endtone)/I:(AP_next.#S)=(AP_next.#W)/J:(U.#S)+(U.#W)-(U.#AP)";

// Rewrites a question of the source voice for labels in that format.
void AdaptQuestion(Question& question);

}  // namespace zuv::voicekit
