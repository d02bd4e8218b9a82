#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "port/core/port.h"
#include "port/xml/xml_text.h"
#include "support/folders.h"
#include "utilities/ascii.h"

namespace zuv::port {
namespace {

std::string NamesOf(const ModuleChain& modules) {
  std::vector<std::string_view> names;
  for (const IModule* module : modules) names.push_back(module->name());
  return Join(names, " ");
}

TEST(Parameters, ConvertPresetsGainsAndNumbers) {
  const std::tuple<const char*, const char*, int> cases[] = {{"rate", "x-fast", 200},
                                                             {"pitch", "x-high", 200},
                                                             {"volume", "x-fast", 100},
                                                             {"rate", "fast-ish", 100},
                                                             {"rate", "+20%", 20},
                                                             {"rate", "-5", -5},
                                                             {"rate", "12.7", 12},
                                                             {"rate", " 3", 100},
                                                             {"pitch", "120Hz", 100},
                                                             {"volume", "6dB", 134},
                                                             {"volume", "1e9dB", INT_MAX},
                                                             {"volume", "nandB", 0},
                                                             {"rate", "99999999999", INT_MAX}};
  for (const auto& [name, value, expected] : cases) {
    EXPECT_EQ(getXValue(name, value, 100), expected) << name << "=" << value;
  }
}

TEST(Parameters, ComeFromMarkupThenThePortButNeverFromTheConfigurationFile) {
  const test::TempFolder folder;
  folder.write("MarevoltaTtS.cfg",
               "<config><rootpath relative='TRUE'>tts</rootpath>"
               "<parameter name='level'>1.5</parameter></config>");
  const std::string root = getRootPath();
  loadConfigFile((folder.path() + "/").c_str());
  EXPECT_EQ(getRootPath(), root);

  TPort port({kPortAudioCustom});
  EXPECT_EQ(portGetFloatParameter(&port, "level", 0), 0);
  EXPECT_EQ(portGetParameter(&port, "level", nullptr), nullptr);
  portSetParameter(&port, "level", "2");
  EXPECT_EQ(portGetIntParameter(&port, "level", 0), 2);
  portSetIntParameter(&port, "level", 3);
  EXPECT_EQ(portGetIntParameter(&port, "level", 0), 3);
  EXPECT_STREQ(portGetParameter(&port, "level", nullptr), "2");
  EXPECT_FALSE(portGetBoolParameter(&port, "level", true));
  EXPECT_EQ(port.getIntParameter("level", loadXML("<a level='4'><b/></a>")->getFirstChild(), 0), 4);
}

TEST(ModuleList, DecidesWhichModulesExist) {
  const std::pair<const char*, const char*> cases[] = {
      {" \n", "SSMLParser Prosody Chunking UnitSel PSOLA"},
      {"PSOLA UnitSel\tpsola2", "UnitSel PSOLA"},
      {"SSMLParse chunking", "SSMLParser Chunking"},
      {"chunkings other", ""}};
  const test::TempFolder folder;
  for (const auto& [list, names] : cases) {
    TModules registry;
    registry.initialize(folder.write("modules.txt", list));
    EXPECT_EQ(NamesOf(registry.allModules()), names) << list;
  }
}

TEST(PortSettings, AreReadFromATextOrAFile) {
  TModules registry;
  registry.loadModule("Prosody");
  registry.loadModule("PSOLA");
  const test::TempFolder folder;
  const std::tuple<std::string, unsigned, unsigned, const char*> cases[] = {
      {"", kPortAudioDefault, 0, ""},
      {"PSOLA\r\nprosody\nAll\naudio=custom samplerate=16000", 7, 16000, "PSOLA Prosody PSOLA"},
      {folder.write("port.cfg", "audio=wavs filename=(a.wav) samplerate=x"), 4, 0, ""},
      {"audio=raw\n" + std::string(2048, ' ') + "\naudio=null", 2, 0, ""}};
  for (const auto& [config, type, rate, modules] : cases) {
    const PortSettings settings = ReadPortSettings(config, registry);
    EXPECT_EQ(std::tuple(settings.audioType, settings.sampleRate, NamesOf(settings.modules)),
              std::tuple(type, rate, modules));
  }
}

TEST(PortCalls, AnswerBadArguments) {
  EXPECT_EQ(openTtSPort(kPortAudioCustom, nullptr, UINT_MAX, 0), nullptr);
  EXPECT_EQ(openPort("audio=custom samplerate=1"), nullptr);
  EXPECT_EQ(portSetParameter(nullptr, "a", "b"), -1);
  EXPECT_EQ(portSendXml(nullptr, "<a/>", 0), 0);
  EXPECT_EQ(portProcessDone(nullptr), 1);
  EXPECT_EQ(loadVoice(nullptr, nullptr, false), 0);
  EXPECT_EQ(getVoiceName(-1), nullptr);

  void* const port = openPort("audio=custom");
  EXPECT_EQ(portGetIntParameter(port, nullptr, 5), 5);
  EXPECT_EQ(portProxy(port, kPortCommandSetPlugin, nullptr, 1), -1);
  EXPECT_EQ(portProxy(port, 6, nullptr, 0), -1);
  EXPECT_EQ(portSendText(port, "plain text", 5), 0);
  EXPECT_EQ(portGetIntParameter(port, "Content-Length", 0), 5);
  EXPECT_EQ(portGetAudioDuration(port), 0);
  EXPECT_EQ(portProxy(port, kPortCommandClose, nullptr, 0), 0);
}

TEST(Lexicons, KeepIdsAsAStackAndAcronymsByLanguage) {
  PortLexicons lexicons;
  for (const char* id : {"a", "b", "a"}) lexicons.pushLexiconId(id);
  EXPECT_EQ(lexicons.getLexiconId(0), "b");
  EXPECT_EQ(lexicons.getLexiconId(2), std::nullopt);
  lexicons.addAcronym("ABC", "de", "y");
  EXPECT_EQ(lexicons.getAcronym("ABC", "fr"), std::nullopt);
  lexicons.addAcronym("ABC", "", "x");
  EXPECT_EQ(lexicons.getAcronym("ABC", "fr"), "x");
  EXPECT_EQ(lexicons.getAcronym("ABC", "de"), "y");
}

}  // namespace
}  // namespace zuv::port
