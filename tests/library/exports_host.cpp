// A C++ host that links the library and reaches, through the public headers alone, the exported
// class constants, the tokenizers, the phrase-break switch, the Chinese records and the shared
// scratch buffer.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include "zuv/chinese.h"

#include "zuv/language_constants.h"
#include "zuv/language_globals.h"
#include "zuv/lexer.h"
#include "zuv/switches.h"

namespace {

int failures = 0;

void Expect(bool condition, const char* what) {
  if (condition) return;
  std::printf("failed: %s\n", what);
  ++failures;
}

}  // namespace

int main() {
  Expect(CEnglish::PoSTag_BEGIN == 16 && CEnglish::PoSTag_END == 50, "the English tag range");
  Expect(CEnglish::nPoSTags == 35 && CEnglish::nPoSTagFeatureID == 18, "the English counts");
  Expect(CEnglish::PoSTag_Verb_PastTense == 42 && CEnglish::G2PPoSTag_Verb == 41, "English tags");
  Expect(CEnglish::PHONEME_d == 0x4002 && CEnglish::PHONEME_ay == 0x800F, "English phonemes");
  Expect(CINEnglish_HMM::PHONEME_ax == 0x8006 && CINEnglish_HMM::PHONEME_ng == 0x4114,
         "Indian English phonemes");
  Expect(CBEDutch::PHONEME_ax == 0x8000 && CBEDutch::PHONEME_jh == 0x4019, "Dutch phonemes");
  Expect(CCzech::PHONEME_YOD == 0x401B && CCzech::PHONEME_j == CCzech::PHONEME_YOD &&
             CCzech::PHONEME_w == 0x401C,
         "Czech phonemes");
  Expect(CHindi::PoSTag_BEGIN == 2 && CHindi::PoSTag_NN == 2 && CHindi::PoSTag_PREP == 3 &&
             CHindi::PoSTag_VFM == 4 && CHindi::PoSTag_OTHRS == 5 && CHindi::PoSTag_CW == 6 &&
             CHindi::PoSTag_FW == 7 && CHindi::PoSTag_END == 7,
         "the Hindi tags");
  Expect(CHindi::nPoSTags == 6 && CHindi::nPoSTagFeatureID == 5, "the Hindi counts");
  Expect(CThai::PoSTag_BEGIN == 16 && CThai::PoSTag_ADJ == 16 && CThai::PoSTag_FWA == 26 &&
             CThai::PoSTag_Fw == 29 && CThai::PoSTag_NN == '#' && CThai::PoSTag_RPRE == '+' &&
             CThai::PoSTag_RESP == 42 && CThai::PoSTag_X == 46 && CThai::PoSTag_END == 46,
         "the Thai tags");
  Expect(CThai::nPoSTags == 31, "the Thai count");
  Expect(CMalay::PoSTag_BEGIN == 16 && CMalay::PosTag_CC == 16 && CMalay::PosTag_FW == 19 &&
             CMalay::PosTag_NEG == 23 && CMalay::PosTag_NN == 24 && CMalay::PosTag_VB == 29 &&
             CMalay::PoSTag_END == 29,
         "the Malay tags");
  Expect(CMalay::nPoSTags == 14 && CMalay::nPoSTagFeatureID == 20 &&
             CMalay::nPhraseBreakFeatureID == 42,
         "the Malay counts");
  Expect(gCtrl_bEnabled_PhraseBreak == 1, "phrase breaks are on at first");
  Expect(bRhymeValide && pRhymeSentence[0] == 0 && Features_break[39] == 0 && v_SPBTrue == 0,
         "the Chinese records as at load time");

  Expect(static_cast<void*>(gpBuffer_WORD) == gTemporaryBuffer &&
             gpBuffer_CHAR == gTemporaryBuffer && gsBuffer == 102400,
         "the scratch buffer as bytes and as 16-bit units");
  // The letter-to-sound record as hosts allocate it: counts, tables, direction, output form,
  // buffer, load size and the three filler ids, and nothing after them.
  Expect(offsetof(CART_Model, direction) == 56 && offsetof(CART_Model, buffer) == 64 &&
             offsetof(CART_Model, fillerLetterId) == 78 && sizeof(CART_Model) == 80,
         "the letter-to-sound record");

  // Both tokenizers link; a host needs an utterance to call them.
  _eTypeResult (*byMode)(zuv::CUtterance&, zuv::_eTypeLexerMode, unsigned char*, int) =
      &CLexer::Process;
  _eTypeResult (CLexer::*byAutomaton)(zuv::CUtterance&, char*, int) const = &CLexer::Process;
  Expect(byMode != nullptr && byAutomaton != nullptr, "the tokenizers");
  return failures ? EXIT_FAILURE : EXIT_SUCCESS;
}
