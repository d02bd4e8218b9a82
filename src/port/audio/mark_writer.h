// Records a destination's sentence, word, viseme and mark events in an XML file, a line for each.
#pragma once

#include <string>

#include "port/audio/audio_destination.h"
#include "utilities/files.h"

namespace zuv::port {

class TMarkWritter final : public IADEventListener {
 public:
  // If the file cannot be written, events are ignored.
  explicit TMarkWritter(const std::string& path);
  // Ends the file.
  ~TMarkWritter() override;

  void onEvent(const AudioEvent& event) override;

 private:
  void WriteLine(std::string_view line);

  File file_;
};

}  // namespace zuv::port
