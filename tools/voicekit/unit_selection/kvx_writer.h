// Writes the voice database (.kvx) of a port-engine voice.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "port/database/kvx_format.h"
#include "port/database/phone_set.h"

namespace zuv::voicekit {

struct VoicePhone {
  port::TPhone phone;
  uint32_t classes = 0;  // of port::TPhoneInfo::Class
};

// One recording of a diphone. Positions are samples in its storage.
struct VoiceUnit {
  struct Mark {
    uint32_t position;
    bool voiced;
  };

  port::PhoneId left = 0;
  port::PhoneId right = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  // Rising, and running through unvoiced parts too. The first lies one period before the unit's
  // first pulse and the last one period after its last.
  std::vector<Mark> marks;
  // The writer fills in the id, the diphone, the times and the place of the marks.
  port::kvx::PlainUnitRecord record{};
};

struct UnitVoice {
  struct Sound {
    std::string name;
    std::vector<int16_t> samples;
  };

  std::string name;
  uint32_t id = 0;
  uint32_t language = 0;
  uint32_t gender = 0;  // port::kvx::kMaleVoice or kFemaleVoice
  uint32_t sampleRate = 16000;
  std::vector<VoicePhone> phones;
  // The file keeps each diphone's units together, in the order that they have here.
  std::vector<VoiceUnit> units;
  std::vector<std::vector<int16_t>> storages;
  std::map<std::string, std::string> files;  // the sub-files, text or bytes
  std::vector<Sound> sounds;
};

struct KvxLayout {
  bool packedUnits = false;  // without spectra and sentence numbers
  bool packedPitchMarks = false;
  std::string maskKey{};  // up to 20 bytes; if not empty, all that can be masked is
};

// Throws if a value does not fit its field.
Bytes WriteKvx(const UnitVoice& voice, const KvxLayout& layout = {});

}  // namespace zuv::voicekit
