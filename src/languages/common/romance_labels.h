// The 53-field labels of French, Spanish, Mexican and US Spanish, and Brazilian Portuguese (with a
// 54th field). Their voices were trained on these exact clips, offsets and fixed values.
#pragma once

#include "frontend/output/output_source.h"
#include "frontend/utterance/label_queue.h"

namespace zuv {

enum class RomanceLabels { French, Spanish, Mexican, Brazilian };

// Appends a label for each phone of the sentence and for the pauses around it.
_eTypeResult WriteRomanceLabels(const OutputSource& source, RomanceLabels layout, CLabel& queue);

}  // namespace zuv
