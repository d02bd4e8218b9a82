#include "voicekit/voice/config_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "voice/config.h"

namespace zuv::voicekit {

CProperty MakePropertyStore(const Properties& properties) {
  std::vector<CProperty::Entry> entries;
  for (const auto& [key, value] : properties) entries.push_back({key.c_str(), value.c_str()});
  CProperty store;
  store.SetProperties(entries);
  return store;
}

Bytes WriteConfig(const VoiceConfig& source) {
  CProperty properties = MakePropertyStore(source.properties);
  CConfig config(&properties);
  config.language = source.language;
  config.GetCtrlParam() = source.control;
  config.GetCtrlParam().hasExtraData = !source.extraData.empty();
  config.extraData = source.extraData;

  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  if (!stream) throw std::bad_alloc();
  const bool written = config.SaveCtrlParam(stream);
  std::fclose(stream);
  Bytes image(data, data + size);
  std::free(data);
  if (!written)
    throw std::invalid_argument("the extra data is shorter than its count and size say");
  return image;
}

}  // namespace zuv::voicekit
