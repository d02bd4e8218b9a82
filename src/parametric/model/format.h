// What the reader and the writer of a parametric voice's .dt, .qs and .am files agree on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zuv {

// The streams of a model, in the order of their chunks. Only the first four have trees.
enum _etypeMODEL : size_t {
  kDurationStream,
  kSpectrumStream,
  kLogF0Stream,
  kAperiodicityStream,
  kSpectrumVarianceStream,
  kLogF0VarianceStream,
  kAperiodicityVarianceStream,
};
inline constexpr size_t kTreeStreams = 4;
inline constexpr size_t kStreams = 7;

// Every phone has five states, which its trees number from 2.
inline constexpr size_t kStatesPerLabel = 5;
inline constexpr int kFirstState = 2;

enum class PdfForm {
  Compact1,   // 16-bit floats
  Quantize1,  // bytes: indexes into codebooks or, for global variance, steps on a line
};

namespace model_format {

// A chunk starts with a u32 tag, a spare byte and a u32 size. The tags announce the pdf form.
inline constexpr size_t kChunkHeaderSize = 9;
inline constexpr uint32_t kCompact1Tag = 0xEFCDAB89;
inline constexpr uint32_t kQuantize1Tag = 0x544E5551;

inline constexpr uint32_t kSectionMark = 0xFF000000;
inline constexpr uint32_t kQuestionsSection = 0xFE000000;
inline constexpr uint32_t kQuestionsStart = 0xFD000000;
inline constexpr uint32_t kQuestionsEnd = 0xFC000000;
inline constexpr uint32_t kTreeSection = 0xFB000000;
inline constexpr uint32_t kTreeStart = 0xFA000000;
inline constexpr uint32_t kTreeEnd = 0xF9000000;
inline constexpr uint8_t kYesIsLeaf = 1;
inline constexpr uint8_t kNoIsLeaf = 2;

inline constexpr size_t kCodebookSize = 256;
// Durations from a codebook are shortened by this factor as they are read.
inline constexpr float kCodebookDurationFactor = 0.9f;

}  // namespace model_format
}  // namespace zuv
