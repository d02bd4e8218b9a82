/*
 * Offers the text rewriting to C hosts in two ways. The SUPERVISER_GetText calls work directly on
 * the caller's text and share nothing. The others go through one global superviser, whose text and
 * locale are touched only under gBusy; the two switches are atomic and skip the lock. A host puts
 * a text in, takes the utterance out, and hands that back to SUPERVISER_ReleaseUtterance.
 */
#include <mutex>

#include "synthesizer/supervisor/rewriting.h"
#include "synthesizer/supervisor/superviser.h"
#include "utilities/ascii.h"
#include "utilities/c_guard.h"
#include "utilities/c_strings.h"
#include "zuv/superviser.h"

using namespace zuv;

namespace {

CSuperviser gSuperviser;
std::mutex gBusy;

// A call that finds another in progress is turned away rather than kept waiting.
template <typename Call>
void UnlessBusy(Call call) {
  Guard([&] {
    if (const std::unique_lock lock(gBusy, std::try_to_lock); lock) call();
  });
}

// The host gets no length, so the code's view must end at a NUL.
const char* CodeOrNull(std::string_view code) { return code.empty() ? nullptr : code.data(); }

}  // namespace

// The pairs are joined within the caller's buffer, so `text` may have become shorter even when the
// result is null for want of emoji.
char* SUPERVISER_GetText(char* text, const char* language, const char* country) {
  SUPERVISER_GetText_surrogate_pair(text, ViewOf(text).size());
  return SUPERVISER_GetText_emoji(text, language, country);
}

unsigned SUPERVISER_GetText_surrogate_pair(char* text, unsigned length) {
  if (!text) return 0;
  return Guard(length, [&] {
    const std::string joined = JoinSurrogatePairs(ViewOfAtMost(text, length));
    // A text that kept its length has not changed, and may have no room for a terminator.
    return joined.size() < length ? CopyOut(text, joined) : length;
  });
}

char* SUPERVISER_GetText_emoji(const char* text, const char* language, const char* country) {
  return Guard(nullptr, [&] {
    const auto named = NameEmoji(ViewOf(text), FindTextLocale(ViewOf(language), ViewOf(country)));
    return named ? NewCString(*named) : nullptr;
  });
}

void SUPERVISER_Set_LanguageDetect(int on) { gSuperviser.SetLanguageDetect(on != 0); }
void SUPERVISER_Set_TextToText_Emoji(int on) { gSuperviser.SetEmoji(on != 0); }

void SUPERVISER_InputText(const char* text, const char* language, const char* country) {
  UnlessBusy([&] {
    gSuperviser.InputText(ViewOf(text), FindTextLocale(ViewOf(language), ViewOf(country)));
  });
}

int SUPERVISER_GetUtterance(char** text, unsigned* length, const char** language,
                            const char** country) {
  if (!text) return 0;
  // Stays false if the call is turned away, so a busy superviser looks to the host like one
  // without text.
  bool given = false;
  UnlessBusy([&] {
    const auto utterance = gSuperviser.GetUtterance();
    // A null copy also counts as nothing given, and the input is gone by then, so asking again
    // does not bring it back.
    given = utterance && (*text = NewCString(*utterance));
    if (!given) return;
    if (length) *length = utterance->size();
    // Read under the same lock as the text, so that both belong to one input.
    if (language) *language = CodeOrNull(gSuperviser.locale().language);
    if (country) *country = CodeOrNull(gSuperviser.locale().country);
  });
  return given;
}

void SUPERVISER_ReleaseUtterance(char* text) { std::free(text); }

void SUPERVISER_Clean() {
  UnlessBusy([] { gSuperviser.Clean(); });
}
