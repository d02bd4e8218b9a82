/* The label queue: what a front end hands to a synthesizer, one full-context label per phone.
 * A queue belongs to its synthesizer and is used on that synthesizer's thread only. */
#ifndef ZUV_LABEL_H
#define ZUV_LABEL_H

#include "zuv/api.h"
#include "zuv/origin.h"
#include "zuv/result.h"

#ifdef __cplusplus
namespace zuv {
class CLabel;
}
using zuv::CLabel;

/* Watches a queue; see IEngine::AddListener. The host owns the listener and keeps it alive as long
 * as the synthesizer. Pointers passed to it are valid until the queue is finished. */
class ILabelListener {
 public:
  /* The labels of a sentence are about to be written. */
  virtual void OnInitialize() = 0;
  /* The labels of a sentence are about to be released. */
  virtual void OnFinalize() = 0;
  /* `text` is the new label, or null for a label without text. */
  virtual void OnAdd(const char* text) = 0;
  /* The synthesizer has timed the `step`th label (from 1); `frames` is its duration so far. A pause
   * is timed twice. `phoneName` and `origin` are null when the label has none. */
  virtual void OnDuration(const char* text, uint32_t step, const char* phoneName, uint16_t phoneId,
                          const _T_Origin* origin, uint32_t frames) = 0;

 protected:
  ~ILabelListener() = default;
};
#else
typedef struct CLabel CLabel;
#endif

ZUV_BEGIN_C

/* Each call returns kResultBadRequest for a null queue. */

/* Starts a sentence. kResultLabelQueueNotEmpty unless the last one was finalised. */
ZUV_API _eTypeResult LABEL_Initialize(CLabel* queue);

/* Releases everything in the queue. Its listeners stay. */
ZUV_API _eTypeResult LABEL_Finalize(CLabel* queue);

/* Appends the label of one phone. The queue copies `length` bytes of `text`, and `phoneName` and
 * `origin`, which may be null; it keeps the low 16 bits of `phoneId`. kResultEmptyLabel for a null
 * text or a length of 0. */
ZUV_API _eTypeResult LABEL_AddLabel(CLabel* queue, const uint8_t* text, int length,
                                    const uint8_t* phoneName, int phoneId, const _T_Origin* origin);

/* Stores a copy of the sentence's phonetic string; null clears it. kResultPhoneticStringNotStored
 * when memory runs out. */
ZUV_API _eTypeResult LABEL_SetPhoneticString(CLabel* queue, const char* text);

ZUV_END_C

#endif
