// Predicts the duration and pitch of each phone, as targets for unit selection.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "port/database/tree_model.h"
#include "port/database/unit_data.h"

namespace zuv::port {

class THTSProsodyModel {
 public:
  // Each of the two models loads by itself, and stays empty if its files are missing or damaged.
  void loadModelData(ByteSpan durationPdfs, ByteSpan durationTrees, ByteSpan lf0Pdfs,
                     ByteSpan lf0Trees);
  // From `base` followed by ".dur.pdf", ".tree-dur.inf", ".lf0.pdf" and ".tree-lf0.inf".
  void loadModelData(const std::string& base);

  // Always makes the labels. Durations, in frames, need the duration model; log F0 needs both.
  void predict(std::span<TProsodyData> sentence, const PhoneSet& phones) const;

 private:
  void PredictPhone(TProsodyData& phone) const;

  std::optional<TreeModel> duration_;
  std::optional<TreeModel> logF0_;
};

}  // namespace zuv::port
