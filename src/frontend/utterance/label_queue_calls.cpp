// The C face of the label queue.
#include "frontend/utterance/label_queue.h"
#include "utilities/c_guard.h"

using zuv::Guard;

_eTypeResult LABEL_Initialize(CLabel* queue) {
  if (!queue) return kResultBadRequest;
  return Guard(kResultOutOfMemory, [&] { return queue->Initialize(); });
}

_eTypeResult LABEL_Finalize(CLabel* queue) {
  if (!queue) return kResultBadRequest;
  return Guard(kResultOutOfMemory, [&] { return queue->Finalize(); });
}

_eTypeResult LABEL_AddLabel(CLabel* queue, const uint8_t* text, int length,
                            const uint8_t* phoneName, int phoneId, const _T_Origin* origin) {
  if (!queue) return kResultBadRequest;
  // Only a zero length is refused here; a negative one goes on and yields a label without text.
  if (!text || length == 0) return kResultEmptyLabel;
  return Guard(kResultOutOfMemory, [&] {
    zuv::LabelItem item;
    if (length > 0) item.text.assign(text, text + length);
    if (phoneName) item.phone.name = reinterpret_cast<const char*>(phoneName);
    // Keeps the low 16 bits, so 0x10001 becomes 1.
    item.phone.id = static_cast<uint16_t>(phoneId);
    // Copies the struct but not the text it points to, which must stay alive as long as the label.
    if (origin) item.phone.origin = *origin;
    // Append rather than Add, which would refuse an item without text.
    queue->Append(std::move(item));
    return kResultOk;
  });
}

_eTypeResult LABEL_SetPhoneticString(CLabel* queue, const char* text) {
  if (!queue) return kResultBadRequest;
  return Guard(kResultPhoneticStringNotStored, [&] {
    // A null text clears the stored string.
    queue->SetPhoneticString(text ? std::optional<std::string>(text) : std::nullopt);
    return kResultOk;
  });
}
