// The voice of one .kvx file, used in place.
#pragma once

#include <atomic>

#include "port/database/diphone_db.h"
#include "port/database/file_mapper.h"
#include "port/database/kvx_file.h"
#include "port/database/phone_distances.h"
#include "port/database/prosody_model.h"
#include "port/database/unit_table.h"

namespace zuv::port {

class TPackBinDiphoneDB final : public IDiphoneDB {
 public:
  // `mapping`, if not empty, is what `file` points into.
  explicit TPackBinDiphoneDB(KvxFile file, FileMapper mapping = {});

  // Steps of opening, to be taken before the voice is shared.
  void loadSideFiles(const SideFiles& files);
  // From its sub-file or else from the model files in the voice folder.
  void attachNeuralModel(const std::string& folder, const VoiceRequest& request);
  // From the sub-files or else from files named after the voice's. Opening a voice does not call
  // it: voices are tuned to choose their units without predicted targets.
  void loadHTSModel(const std::string& fileName);

  uint32_t getId() const override { return file_.header.voiceId(); }
  std::string_view getName() const override { return name_; }
  uint32_t getSampleRate() const override { return file_.header.sampleRate; }
  uint32_t getLanguageID() const override;
  const PhoneSet& getPhones() const override { return file_.phones; }

  DiphoneId queryDiphone(const TTargetData& target) const override;
  bool getDiphone(DiphoneId id, TTargetData& target) const override;
  std::optional<TInstanceData> getInstance(uint32_t unit) const override { return units_.at(unit); }
  std::string debugInfo(const TInstanceData& unit) const override { return units_.debugInfo(unit); }

  std::vector<PitchMark> getInstPitchMarks(const TInstanceData& unit) const override;
  double fillAudioData(const TInstanceData& unit, double extent,
                       std::vector<int16_t>& samples) const override;
  TPCMAudioReader getSmiley(std::string_view name, unsigned index) const override;

  std::optional<Bytes> getFileData(std::string_view name) const override;
  uint16_t getDomainId(std::string_view name) const override;
  std::optional<std::string_view> getDomainName(uint16_t id) const override;
  const Attributes& getAttributes() const override { return attributes_; }

  void predictProsody(std::vector<TProsodyData>& phones) const override;

  neural::Tacotron* getNeuralEngine() override { return neuralEngine_.get(); }
  void setSpeaker(int id) override;
  void setEmotion(int id) override;
  void setVocoderSpeaker(int index) override { vocoderSpeaker_ = index; }
  int getLPCNetSpeakerIndex() const override { return vocoderSpeaker_; }

 private:
  Table<kvx::DiphoneRecord> diphones() const;
  DiphoneId FindExactDiphone(PhoneId left, PhoneId right) const;
  DiphoneId FindDiphone(PhoneId left, PhoneId right) const;
  // Empty if the voice has no such sub-file.
  std::string FileText(std::string_view name) const;

  FileMapper mapping_;
  KvxFile file_;
  std::string name_;
  UnitTable units_;
  TPhoneDistances phoneDistances_;
  std::map<std::string, uint16_t, std::less<>> domains_;
  Attributes attributes_;
  THTSProsodyModel prosodyModel_;
  std::shared_ptr<neural::Tacotron> neuralEngine_;
  std::atomic<int> vocoderSpeaker_ = -1;
};

}  // namespace zuv::port
