#include "voicekit/demo/parametric_voice.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "parametric/model/windows.h"
#include "parametric/vocoder/vocoder.h"
#include "voicekit/demo/english_labels.h"

namespace zuv::voicekit {
namespace {

constexpr int kRate = 16000;
constexpr int kFramePeriod = 80;
constexpr double kAlpha = 0.42;
constexpr size_t kOrder = 25;

// Deepens the formants, which averaging has flattened. It stands in for global variance; any more
// would take loud frames beyond the vocoder's amplitude table.
constexpr double kSharpening = 1.3;
// The synthesizer shortens durations by this factor at normal speed.
constexpr float kNormalPace = 0.9f;

using Matrix = std::vector<std::vector<double>>;

double Warp(double frequency, double alpha) {
  return frequency + 2 * std::atan2(alpha * std::sin(frequency), 1 - alpha * std::cos(frequency));
}

// Row m gives our coefficient m from the source's: the cosine series, over our warped frequencies,
// of the part of the source's log spectrum that lies below our Nyquist frequency.
Matrix Rewarping(const HtsVoice& source, size_t sourceOrder) {
  constexpr int kPoints = 1024;
  Matrix rows(kOrder, std::vector<double>(sourceOrder));
  for (int k = 0; k < kPoints; ++k) {
    const double ours = std::numbers::pi * (k + 0.5) / kPoints;
    const double theirs = Warp(Warp(ours, -kAlpha) * kRate / source.samplingRate, source.alpha);
    for (size_t m = 0; m < kOrder; ++m) {
      const double weight = (m == 0 ? 1 : 2) * std::cos(m * ours) / kPoints;
      for (size_t n = 0; n < sourceOrder; ++n) rows[m][n] += weight * std::cos(n * theirs);
    }
  }
  return rows;
}

Gaussian Rewarp(const Gaussian& pdf, const Matrix& rows) {
  Gaussian converted;
  for (size_t window = 0; window < _T_WINDOW::kCount; ++window) {
    for (size_t m = 0; m < kOrder; ++m) {
      const std::vector<double>& row = rows[m];
      double mean = 0;
      double variance = 0;
      for (size_t n = 0; n < row.size(); ++n) {
        mean += row[n] * pdf.means[window * row.size() + n];
        variance += row[n] * row[n] * pdf.variances[window * row.size() + n];
      }
      converted.means.push_back(static_cast<float>(m < 2 ? mean : kSharpening * mean));
      converted.variances.push_back(static_cast<float>(variance));
    }
  }
  return converted;
}

void ConvertSpectrum(const HtsVoice& source, std::vector<ModelTree>& trees) {
  const Matrix rows = Rewarping(source, trees.at(0).pdfs.at(0).means.size() / _T_WINDOW::kCount);
  // The excitation has unit power at any rate, so a narrower band would come out louder.
  const auto levelChange = static_cast<float>(0.5 * std::log(1.0 * kRate / source.samplingRate));
  for (ModelTree& tree : trees) {
    for (Gaussian& pdf : tree.pdfs) {
      pdf = Rewarp(pdf, rows);
      pdf.means[0] += levelChange;
    }
  }
}

// The source has no aperiodicity. Voiced fricatives get much noise, voiced stops some, and vowels
// only a little in the upper bands (0-1, 1-2, 2-4, 4-6 and 6-8 kHz).
void AddAperiodicity(AcousticModel& model) {
  const auto decibels = [](std::vector<float> bands) {
    bands.resize(_T_WINDOW::kCount * bands.size());
    return Gaussian{bands, std::vector<float>(bands.size(), 1)};
  };
  const size_t fricative = model.questions.size();
  model.questions.push_back({"C-Noisy", {"*-z+*", "*-zh+*", "*-v+*", "*-dh+*", "*-jh+*"}});
  model.questions.push_back({"C-Breathy", {"*-b+*", "*-d+*", "*-g+*", "*-hh+*"}});
  const ModelTree tree{{{.index = 0, .question = fricative, .no = -1, .yes = 1},
                        {.index = -1, .question = fricative + 1, .no = 3, .yes = 2}},
                       {decibels({-30, -18, -9, -5, -3}), decibels({-40, -26, -15, -9, -6}),
                        decibels({-60, -40, -24, -14, -9})}};
  model.streams[kAperiodicityStream].assign(kStatesPerLabel, tree);
}

}  // namespace

AcousticModel ConvertEnglishModel(const HtsVoice& source) {
  if (source.framePeriod * kRate != kFramePeriod * source.samplingRate) {
    throw std::runtime_error("the source voice does not have frames of 5 ms");
  }
  AcousticModel model = source.model;
  for (Question& question : model.questions) AdaptQuestion(question);
  for (Gaussian& pdf : model.streams[kDurationStream].at(0).pdfs) {
    for (float& mean : pdf.means) mean /= kNormalPace;
    pdf.variances.assign(kStatesPerLabel, 1);  // nothing reads them, and they would cost exponents
  }
  ConvertSpectrum(source, model.streams[kSpectrumStream]);
  AddAperiodicity(model);
  return model;
}

VoiceConfig EnglishVoiceConfig() {
  VoiceConfig config;
  config.language = kLanguageEnUs;
  config.control.samplingRate = kRate;
  config.control.framePeriod = kFramePeriod;
  config.control.alpha = static_cast<float>(kAlpha);
  config.control.gain = 0.8f;
  config.control.silenceThreshold = 0;  // the usual one mutes the closures of stops and weak sounds
  config.control.trailingPause = 60;    // about 0.4 s between sentences
  config.control.vocoderKind = kVocoderFloat;
  config.properties = {{"label-format", std::string(kEnglishLabelFormat)},
                       {"_language", "en"},
                       {"_country", "US"},
                       {"_locale", "en_US"}};
  return config;
}

}  // namespace zuv::voicekit
