/*
 * Streams samples to or from a WAV file behind a fixed-size header. For a writer, Open leaves room
 * for the header, SetInfo gives the format, and Close goes back to fill the header in, since the
 * sizes are known only then.
 */
#include "port/neural/lpcnet/wave.h"

namespace zuv::neural {

bool CWave::Open(const std::string& path, _WAV_MODE mode) {
  mode_ = mode;
  // WriteHeader() refuses to write while these are zero, which is how a missing SetInfo shows.
  header_ = {.channels = 0, .bitsPerSample = 0};
  file_ = OpenFile(path, mode == _WAV_MODE::Read ? "rb" : "wb");
  if (file_ && !(mode == _WAV_MODE::Read ? ReadHeader() : SeekTo(file_.get(), sizeof header_))) {
    file_.reset();
  }
  return file_ != nullptr;
}

bool CWave::ReadHeader() {
  if (std::fread(&header_, sizeof header_, 1, file_.get()) != 1) return false;
  // After a format chunk of 18 bytes, the data chunk starts two bytes later.
  const bool shifted = header_.data[2] == 'd' && header_.data[3] == 'a';
  return !shifted || SeekTo(file_.get(), sizeof header_ + 2);
}

bool CWave::SetInfo(int sampleRate, int channels, int bits) {
  if (mode_ != _WAV_MODE::Write) return false;
  header_.samplingRate = sampleRate;
  header_.channels = static_cast<uint16_t>(channels);
  header_.bitsPerSample = static_cast<uint16_t>(bits);
  return true;
}

long CWave::Read(std::span<int16_t> samples) {
  if (!isOpenFor(_WAV_MODE::Read)) return -1;
  return samples.empty() ? 0 : std::fread(samples.data(), 2, samples.size(), file_.get());
}

long CWave::Write(std::span<const int16_t> samples) {
  if (!isOpenFor(_WAV_MODE::Write)) return -1;
  return samples.empty() ? 0 : std::fwrite(samples.data(), 2, samples.size(), file_.get());
}

bool CWave::WriteHeader() {
  if (header_.samplingRate == 0 || header_.channels == 0 || header_.bitsPerSample == 0)
    return false;
  const long length = std::ftell(file_.get());
  // Two channels of 16 bits make 32 bits, so 4 bytes a frame, and 96000 bytes a second at 24000
  // Hz.
  const uint32_t bitsPerFrame = uint32_t{header_.channels} * header_.bitsPerSample;
  header_.dataBytes = static_cast<uint32_t>(length - sizeof header_);
  header_.riffBytes = header_.dataBytes + WaveHeader::kRiffOverhead;
  header_.bytesPerSecond = header_.samplingRate * bitsPerFrame / 8;
  header_.bytesPerFrame = static_cast<uint16_t>(bitsPerFrame / 8);
  // ftell() gives -1 on failure, and the sizes derived from it above are then not written.
  return length >= 0 && SeekTo(file_.get(), 0) &&
         std::fwrite(&header_, sizeof header_, 1, file_.get()) == 1;
}

bool CWave::Close() {
  if (!file_) return false;
  const bool finished = mode_ == _WAV_MODE::Read || WriteHeader();
  // CloseFile() stands first, so that it is called even if the header could not be written.
  return CloseFile(std::move(file_)) && finished;
}

}  // namespace zuv::neural
