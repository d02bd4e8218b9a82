// Text through the Mandarin module of parametric voices, and its phrase-break and letter-to-sound
// models. Input: a byte of flags (bit 0 labels, bit 1 pinyin, bit 2 the models come from the
// input), then the text, or two u32 sizes, the two models and then the text.
#include "chinese/module.h"
#include "frontend/utterance/label_queue.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "languages/english/tiny_english.h"
#include "voice/model_files.h"
#include "voicekit/chinese/letter_to_sound_model.h"
#include "voicekit/chinese/phrase_break_model.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::fuzz {
namespace {

// The flags are single bits, so they combine: 3 asks for labels and pinyin, 5 for labels with
// models from the input.
constexpr uint8_t kLabels = 1;
constexpr uint8_t kPinyin = 2;
constexpr uint8_t kOwnModels = 4;

class Mandarin final : public Target {
 public:
  Mandarin() {
    files_.setPath(kVoiceFileLanguageData,
                   root_.write("zuv_zh_CN.lng", test::TinyEnglish().Write()));
    // The two model paths are set once and stay; what changes between runs is the content that
    // Save puts behind them.
    files_.setPath(kVoiceFilePhraseBreak, root_.path(pb_));
    files_.setPath(kVoiceFileCart, root_.path(cart_));
    Save(pb_, voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel()));
    Save(cart_, voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel()));
  }

  std::vector<Bytes> Seeds() override {
    std::vector<Bytes> seeds;
    const char* texts[] = {"你好，世界。", "价格是12.5元，电话是[Ph_#]110[/Ph_#]。",
                           "2014/05/06上午10:30，iPhone 5s卖了50%。", "ＡＢＣ和cat都是英文。"};
    for (const char* text : texts) {
      seeds.push_back(voicekit::ByteWriter().u8(kLabels | kPinyin).text(text).data());
    }
    const Bytes pb = voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel());
    const Bytes cart = voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel());
    // Run reads the parts back in this order: flags, both sizes, both models, and the text as
    // whatever remains. The sizes have to match the models, or the text would start in the wrong
    // place.
    seeds.push_back(voicekit::ByteWriter()
                        .u8(kLabels | kOwnModels)
                        .u32(static_cast<uint32_t>(pb.size()))
                        .u32(static_cast<uint32_t>(cart.size()))
                        .bytes(pb)
                        .bytes(cart)
                        .text("我们研究cat但是他们研究起源")
                        .data());
    return seeds;
  }

  bool Run(ByteSpan input) override {
    ByteReader in(input);
    const uint8_t flags = in.u8();
    if (flags & kOwnModels) {
      const uint32_t pbSize = in.u32();
      const uint32_t cartSize = in.u32();
      const ByteSpan pb = in.bytes(pbSize);
      const ByteSpan cart = in.bytes(cartSize);
      // This check comes before the first Save, so an input cut short inside its models leaves the
      // hand-set ones on disk.
      if (!in.ok()) return false;
      Save(pb_, pb);
      Save(cart_, cart);
    }
    // Without own models this is the first check, and it turns away an empty input, which lacks
    // even the flags.
    if (!in.ok()) return false;
    chinese::ChineseModule module;
    const bool started = module.Initialize(files_) == kResultOk;
    // The hand-set models go back as soon as Initialize has returned and before a failed start
    // leaves the method. Otherwise the next input without bit 2 would start on this one's models,
    // and its result would depend on the order of runs.
    if (flags & kOwnModels) {
      Save(pb_, voicekit::WriteCrfModel(voicekit::HandSetPhraseBreakModel()));
      Save(cart_, voicekit::WriteCartModel(voicekit::HandSetLetterToSoundModel()));
    }
    if (!started) return false;
    CLabel labels;
    const auto result = module.Process(AsText(in.rest()), labels, flags & kLabels, flags & kPinyin);
    return result == kResultOk;
  }

 private:
  void Save(const std::string& path, ByteSpan bytes) { root_.write(path, bytes); }

  _TypeModelFiles files_;
  // These names are relative to root_: the constructor turns them into full paths for files_,
  // while Save writes by the bare name. Both uses must keep the same name, or the module would
  // look for a file that is not there.
  const std::string pb_ = "zuv_zh_CN.pb";
  const std::string cart_ = "zuv_zh_CN.cart";
};

const Registered<Mandarin> registered("mandarin");

}  // namespace
}  // namespace zuv::fuzz
