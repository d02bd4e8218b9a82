/*
 * Fills a set of vocoder tables from binary files. Parse reads a file into memory and runs one of
 * the readers over it; a failed check stays with the ByteReader and comes out through ok(). Load
 * collects the tables in a local set and moves them into the object only when all four files were
 * good. The FFT length must be set before the phase file is read, because it gives the length of
 * the tables there.
 */
#include "parametric/vocoder/constant_file.h"

#include "utilities/files.h"

namespace zuv {
namespace {

using Tables = VocoderTables<float>;

// Table indexes are computed in single precision.
constexpr uint64_t kLargestTable = 1 << 24;

std::vector<float> ReadValues(ByteReader& in, uint64_t count) {
  in.require(count > 0 && count <= kLargestTable);
  return in.table<float>(count).copy();
}

void ReadOffsets(ByteReader& in, _TypeCtrlParam& control) {
  const auto bins = in.table<float>(in.u32());
  const auto bands = in.table<float>(in.u32());
  // Both counts are checked against the fixed arrays before `control` is changed.
  if (!in.require(bins.size() <= _TypeCtrlParam::kSpectrumBins &&
                  bands.size() <= _TypeCtrlParam::kAperiodicityBands)) {
    return;
  }
  control.hasSpectrumOffsets = control.hasBandOffsets = 1;
  // Clears the values too, so bins beyond those in the file have an offset of zero.
  control.spectrumOffsets = {static_cast<int32_t>(bins.size()), {}, {}};
  for (size_t k = 0; k < bins.size(); ++k) {
    control.spectrumOffsets.values[k] = bins[k];
    control.spectrumOffsets.valuesQ18[k] = ToFixed(bins[k], 18);
  }
  control.bandOffsets.count = static_cast<int32_t>(bands.size());
  std::ranges::copy(bands, control.bandOffsets.values.begin());
}

// The rows before the first stored one are zero.
void ReadGains(ByteReader& in, Tables& tables) {
  const uint64_t first = in.u32();
  const uint64_t last = in.u32();
  const uint64_t length = in.u32();
  // The numbers are widened to 64 bits, so the product cannot wrap around and slip under the
  // limit.
  if (!in.require(first <= last && (last + 1) * length <= kLargestTable)) return;
  tables.gainRowLength = length;
  tables.gainRows = ReadValues(in, (last + 1 - first) * length);
  // Lets the row number index the table directly. With rows 20 to 400 of 128 values, 48768 are
  // read and 2560 zeros go in front, so row 20 starts at 2560.
  if (in.ok()) tables.gainRows.insert(tables.gainRows.begin(), first * length, 0);
}

void ReadPhases(ByteReader& in, Tables& tables) {
  tables.phaseCurves = ReadValues(in, in.u32() * tables.fftLength);
  for (auto* table : {&tables.lifter, &tables.phaseSlope, &tables.window}) {
    *table = ReadValues(in, tables.fftLength);
  }
}

// Returns the end of the function's range.
float ReadFunction(ByteReader& in, SampledFunction<float>& function) {
  function.first = in.f32();
  const float end = in.f32();
  function.perUnit = static_cast<float>(in.i32());
  // From 40 to 400 with 10 values per unit makes 3600. An end below the start gives a negative
  // count, which becomes huge as uint64_t and is refused.
  function.values = ReadValues(in, ToFixed((end - function.first) * function.perUnit, 0));
  return end;
}

void ReadFunctions(ByteReader& in, Tables& tables) {
  const uint32_t stepsPerTurn = in.u32();
  tables.negatedCosine = ReadValues(in, stepsPerTurn);
  tables.negatedSine = ReadValues(in, stepsPerTurn);
  // Two values that the set has no use for.
  in.skip(2 * sizeof(float));
  const uint32_t weights = in.u32();
  // Covers 0 to 1 whatever the count: 100 values lie 0.01 apart, the last at 0.99.
  tables.sqrt_ap = {0, static_cast<float>(weights), ReadValues(in, weights)};
  tables.maximumPitch = ReadFunction(in, tables.sqrt_pitch);
  tables.minimumPitch = tables.sqrt_pitch.first;
  ReadFunction(in, tables.exponential);
}

void ReadNoise(ByteReader& in, Tables& tables) { tables.noise = ReadValues(in, in.u32()); }

template <typename Target>
bool Parse(const char* path, void (*read)(ByteReader&, Target&), Target& target) {
  const auto image = path != nullptr ? ReadFile(path) : std::nullopt;
  if (!image) return false;
  ByteReader in(*image);
  read(in, target);
  return in.ok();
}

}  // namespace

bool CVocoderConstant_File::Load(_TypeCtrlParam& control, int length, const char* offsetsFile,
                                 const char* gainFile, const char* phaseFile,
                                 const char* functionFile, const char* noiseFile) {
  // A null path or a missing file is passed over, but a file that exists must be good.
  if (offsetsFile != nullptr && IsFile(offsetsFile) && !Parse(offsetsFile, ReadOffsets, control)) {
    return false;
  }
  Tables tables;
  // A negative length becomes 0, which ReadValues refuses as a count.
  tables.fftLength = std::max(length, 0);
  const bool whole = Parse(gainFile, ReadGains, tables) && Parse(phaseFile, ReadPhases, tables) &&
                     Parse(functionFile, ReadFunctions, tables) &&
                     Parse(noiseFile, ReadNoise, tables);
  if (whole) Tables::operator=(std::move(tables));
  return whole;
}

}  // namespace zuv
