// Partial language files, loaded by path, through a manifest or by descriptors, before a text,
// between its sentences or from inside its callback, into a voice that then speaks.
// Input: a byte of choices, two partial files and the text.
#include <fcntl.h>
#include <unistd.h>

#include <functional>

#include "fuzz/hosts.h"
#include "fuzz/inputs.h"
#include "fuzz/target.h"
#include "support/folders.h"
#include "voicekit/common/files.h"
#include "voicekit/language/language_compiler.h"

namespace zuv::fuzz {
namespace {

using Loader = std::function<_eTypeResult(IEngine&)>;

// Bits of the choice byte. Where two ways of loading are set, Write tests the manifest first, so
// 18 (2 + 16) loads by manifest; likewise Run puts the callback before the gap between sentences.
constexpr uint8_t kPortVoice = 1, kByManifest = 2, kBetweenSentences = 4, kFromCallback = 8,
                  kByDescriptors = 16;

class PartialLoad final : public Target {
 public:
  std::vector<Bytes> Seeds() override {
    voicekit::LanguageSources sources;
    for (const char* name : {"phones.txt", "tags.txt"}) {
      sources[name] = voicekit::LoadText(test::SourcePath("data/en_US/") + name);
    }
    sources["word_lexicon.1.txt"] = "nginx eh1 n jh ih0 n eh1 k s\n";
    std::vector<std::string> files;
    for (const auto& [tag, file] : voicekit::CompilePartialFiles(sources)) {
      files.emplace_back(AsText(file));
    }
    // Run needs exactly two files: a single one is doubled and a third would be dropped. front()
    // requires that the compiler gave at least one.
    files.resize(2, files.front());
    std::vector<Bytes> seeds;
    // The five flags make 32 combinations, and each gets a seed, including those where one flag
    // hides another.
    for (uint8_t choice = 0; choice < 32; ++choice) {
      seeds.push_back(JoinParts(
          {std::string(1, char(choice)), files[0], files[1], "Run nginx. Then nginx again!"}));
    }
    return seeds;
  }

  bool Run(ByteSpan input) override {
    const std::vector<std::string> parts = SplitParts(input, 4);
    const uint8_t choice = parts[0].empty() ? 0 : parts[0][0];
    // Each input starts from the voice as it was shipped.
    IEngine engine;
    const bool started = choice & kPortVoice
                             ? StartPortVoice(engine, test::VoiceRoot() + "/en_US_l01")
                             : StartParametricVoice(engine, test::VoiceRoot());
    Require(started, "the voice starts");
    // The files are written here, but nothing is loaded until the loader is called. It may be
    // called twice in a run, so it has to work again from the start each time.
    const Loader load = Write(parts[1], parts[2], choice);
    const std::string& text = parts[3];

    if (choice & kFromCallback) {
      struct Host {
        IEngine& engine;
        const Loader& load;
        bool loaded = false;
      } host{engine, load};
      // The lambda captures nothing, as a plain function pointer requires, so the engine and the
      // loader reach it through the user pointer.
      engine.SetAudioCallback(
          [](const char*, int, int, int, const char*, _eTypeResult, void* user) {
            Host& host = *static_cast<Host*>(user);
            // The mark is set before the load begins, so later calls, even one made during the
            // load, do not load again.
            if (!std::exchange(host.loaded, true)) host.load(host.engine);
          },
          &host);
      engine.InputText(text.c_str());
      // host ends with this block, so the engine must not keep a pointer to it when the text is
      // spoken again below.
      engine.SetAudioCallback(ZuvAudioCallback(), nullptr);
    } else if (choice & kBetweenSentences) {
      PullWithLoadAfterFirstSentence(engine, text, load);
    }
    // This load runs in every case: it is the one before the text, or a repeat after a load from
    // the callback or between sentences. The text is spoken even if it fails, and the failure
    // shows in the result.
    const bool loaded = load(engine) == kResultOk;
    return SpeakByCallback(engine, text) && loaded;
  }

 private:
  Loader Write(const std::string& first, const std::string& second, uint8_t choice) const {
    const std::string a = root_.write("a.lng", first), b = root_.write("b.lng", second);
    if (choice & kByManifest) {
      root_.write("manifest.txt", "a.lng\nb.lng\n");
      return [folder = root_.path()](IEngine& engine) {
        return engine.LoadPartialBinaryWithManifest(folder.c_str());
      };
    }
    if (choice & kByDescriptors) {
      // Both parts in one file, whose descriptor the library takes over once it reads it.
      const std::string both = root_.write("both.lng", first + second);
      // The path and the sizes are captured by value, since the loader outlives this call. The
      // second part starts where the first ends: with sizes 300 and 200 the records cover 0 to 299
      // and 300 to 499.
      return [both, firstSize = first.size(), secondSize = second.size()](IEngine& engine) {
        const int descriptor = open(both.c_str(), O_RDONLY | O_CLOEXEC);
        const _VoiceDataFdInfo records[] = {
            {0, kVoiceFileExtraLanguageData, descriptor, 0, firstSize},
            {0, kVoiceFileExtraLanguageData, descriptor, firstSize, secondSize}};
        const _eTypeResult result = engine.LoadPartialBinaryWithFD(2, records);
        // F_GETFD gives -1 for a descriptor that is already closed, so one that the library has
        // closed is not closed twice.
        if (fcntl(descriptor, F_GETFD) != -1) close(descriptor);  // a load that never read it
        return result;
      };
    }
    return [a, b](IEngine& engine) {
      const char* const paths[] = {a.c_str(), b.c_str()};
      return engine.LoadPartialBinary(2, paths);
    };
  }

  static void PullWithLoadAfterFirstSentence(IEngine& engine, const std::string& text,
                                             const Loader& load) {
    engine.InputText(text.c_str());
    short buffer[160];
    bool loaded = false;
    size_t samples = 0;
    // Codes up to kResultEndOfLabel count as progress and keep the loop going; the end of the text
    // or a higher code ends it.
    for (_eTypeResult code = kResultOk; code <= kResultEndOfLabel && code != kResultEndOfText;) {
      int count;
      const _T_Origin* origin;
      code = engine.Synthesize(&count, &origin, buffer, std::size(buffer));
      if (code == kResultEndOfSentence && !std::exchange(loaded, true)) load(engine);
      // Once the total reaches kMostSamples the first test fails, so Stop is called a single time;
      // the loop still pulls until the engine reports an end.
      if (samples < kMostSamples && (samples += count) >= kMostSamples) engine.Stop();
    }
  }
};

const Registered<PartialLoad> registered("partial_load");

}  // namespace
}  // namespace zuv::fuzz
