// Reads or writes a WAV file of 16-bit samples, for listening to the vocoder alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "utilities/files.h"
#include "utilities/wave_header.h"

namespace zuv::neural {

// Destroying a writer closes its file without finishing the header.
class CWave {
 public:
  enum class _WAV_MODE { Read, Write };

  bool Open(const std::string& path, _WAV_MODE mode);
  // For a writer, before Close.
  bool SetInfo(int sampleRate, int channels, int bits);
  // The samples transferred; -1 without a file or in the other mode.
  long Read(std::span<int16_t> samples);
  long Write(std::span<const int16_t> samples);
  // False without a file, and for a writer that lacks its format or could not write everything.
  bool Close();

  const WaveHeader& header() const { return header_; }

 private:
  bool isOpenFor(_WAV_MODE mode) const { return file_ && mode_ == mode; }
  bool ReadHeader();
  bool WriteHeader();

  _WAV_MODE mode_ = _WAV_MODE::Read;
  File file_;
  WaveHeader header_;
};

}  // namespace zuv::neural
