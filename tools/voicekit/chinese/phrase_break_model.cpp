#include "voicekit/chinese/phrase_break_model.h"

#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr uint8_t kNoPause = 0;
constexpr uint8_t kLongPause = 1;
constexpr float kStrong = 4.0f;
constexpr float kLean = 1.0f;

void Names(ByteWriter& out, const std::vector<std::string>& names) {
  out.u32(static_cast<uint32_t>(names.size()));
  for (const std::string& name : names) out.u8(static_cast<uint8_t>(name.size())).text(name);
}

}  // namespace

Bytes WriteCrfModel(const CrfModelSource& model) {
  ByteWriter out;
  out.text("#binary,crf");
  std::vector<std::string> names;
  for (const CrfFeature& feature : model.features) names.push_back(feature.name);
  Names(out, names);
  Names(out, model.labels);
  out.u32(static_cast<uint32_t>(model.features.size()));
  size_t weights = 0;
  for (const CrfFeature& feature : model.features) {
    out.u8(static_cast<uint8_t>(feature.weights.size()));
    for (const auto& [label, weight] : feature.weights) out.u8(label);
    weights += feature.weights.size();
  }
  out.u32(static_cast<uint32_t>(weights));
  for (const CrfFeature& feature : model.features) {
    for (const auto& [label, weight] : feature.weights) out.write(weight);
  }
  return out.take();
}

CrfModelSource HandSetPhraseBreakModel() {
  CrfModelSource model;
  model.labels = {"1", "3", "O"};
  // A word before punctuation ("etc") is followed by a pause, and so is a word before a
  // conjunction. Punctuation has a long break too, which the last word of a sentence takes over.
  model.features.push_back({"cetc", {{kLongPause, kStrong}}});
  model.features.push_back({"detc", {{kLongPause, kStrong}}});
  model.features.push_back({"dc", {{kLongPause, kLean}}});
  for (const char* tag : {"cn", "cv", "ca", "cd", "cm", "cq", "cr", "cu", "cp", "cnx", "ct"}) {
    model.features.push_back({tag, {{kNoPause, kLean}}});
  }
  model.features.push_back({"@@@edge=O", {{kNoPause, kLean}}});
  return model;
}

}  // namespace zuv::voicekit
