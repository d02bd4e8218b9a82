// The phonemes of Dutch, in the Netherlands and in Belgium. A stressed vowel has 0x1000 added.
#pragma once

#include "frontend/utterance/phoneme_classes.h"

namespace zuv::dutch {

// clang-format off
enum : PhonemeId {
  PHONEME_ax = 0x8000, PHONEME_a, PHONEME_e, PHONEME_i, PHONEME_o, PHONEME_y,
  PHONEME_ii, PHONEME_u, PHONEME_uy, PHONEME_aa, PHONEME_eh, PHONEME_oo, PHONEME_oe,
  PHONEME_ei, PHONEME_oey, PHONEME_au,
  PHONEME_ae, PHONEME_ux, PHONEME_er, PHONEME_ai, PHONEME_oi, PHONEME_ou,
  PHONEME_ia, PHONEME_ea, PHONEME_ua,

  PHONEME_p = 0x4000, PHONEME_t, PHONEME_k, PHONEME_b, PHONEME_d, PHONEME_g,
  PHONEME_f, PHONEME_v, PHONEME_s, PHONEME_z, PHONEME_sh, PHONEME_zh,
  PHONEME_hx, PHONEME_hh, PHONEME_h,
  PHONEME_m, PHONEME_n, PHONEME_ng, PHONEME_r, PHONEME_l, PHONEME_j, PHONEME_w,
  PHONEME_th, PHONEME_dh, PHONEME_ch, PHONEME_jh,
};
// clang-format on

}  // namespace zuv::dutch
