// The cfg data of a voice, up to its properties:
//
//   language | control parameters, packed | three window records | optional blocks | extra data
//
// The property image follows it when the control parameters say so.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "utilities/byte_reader.h"
#include "voice/control_parameters.h"
#include "voice/property.h"
#include "zuv/locale.h"

namespace zuv {

struct ConfigHead {
  _eTypeLanguage language;
  _TypeCtrlParam control;
  ByteSpan extraData;  // not owned
};

// Leaves `in` at the property image. Nothing when the data ends too early.
std::optional<ConfigHead> LoadCtrlParam_1(ByteReader& in);
bool SaveCtrlParam_1(FILE* stream, const ConfigHead& head);

uint32_t _GetHashCode(const ConfigHead& head, const CProperty& properties);
// True when the head carries no hash, or the right one.
bool CheckIntegrity(const ConfigHead& head, const CProperty& properties);

}  // namespace zuv
