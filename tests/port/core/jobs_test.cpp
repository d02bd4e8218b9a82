// Jobs and the sentence builder, seen through modules that only note what they are given.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "port/audio/audio_sink.h"
#include "port/core/port.h"
#include "port/xml/xml_text.h"
#include "support/folders.h"
#include "utilities/ascii.h"
#include "utilities/files.h"

namespace zuv::port {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A kPumped job moves on with the calls of areJobsDone; a kRun job finishes within addJob.
constexpr unsigned kPumped = kPortJobXml | kPortJobComplete;
constexpr unsigned kRun = kPumped | kPortJobRunNow;

// The tree without the attribute "markup", and with every end tag written as ')'.
std::string Outline(const INode& node) {
  if (node.isText()) return std::string(*node.getValue());
  std::string text(node.getName());
  for (const XNode::Attribute& attribute : node.attributes()) {
    // An element a with x of 1 around the text t becomes a x=1(t).
    const std::string name(attribute.name());
    if (name != "markup") text += " " + name + "=" + attribute.value;
  }
  text += "(";
  for (const INode* child = node.getFirstChild(); child; child = child->getNextSibling()) {
    text += Outline(*child);
  }
  return text + ")";
}

// Stands in for a module. The port holds a pointer to it, so a test can swap work between jobs.
struct Step : IModule {
  Step(const char* name, std::function<void(INode&)> work) : label(name), work(std::move(work)) {}
  void handle(INode& node, IPort&) const override { work(node); }
  std::string_view name() const override { return label; }

  const char* label;
  std::function<void(INode&)> work;
};

class Jobs : public testing::Test {
 protected:
  std::string Run(const std::string& xml) {
    seen.clear();
    port.addJob(xml.c_str(), kRun);
    return Join(seen, " | ");
  }

  std::vector<std::string> seen;
  Step note{"Note", [this](INode& node) { seen.push_back(Outline(node)); }};
  TPort port{{kPortAudioCustom, 0, {&note}}};
};

TEST_F(Jobs, CutMarkupIntoSentences) {
  // An alias that ends in a full stop or exclamation mark ends its sentence; without one, a and b
  // share a sentence. An open prosody is repeated around the sentences cut inside it. An explicit
  // sentence within an open one first closes the outer, which then arrives empty. An attribute
  // with a module's name and the value false keeps the sentence from that module.
  const std::pair<const char*, const char*> cases[] = {
      {"only text", ""},
      {"<phoneme alias='a'/><phoneme alias='b'/>", "s(phoneme alias=a()phoneme alias=b())"},
      {"<phoneme alias='a.'/><phoneme alias='b'/>", "s(phoneme alias=a.()) | s(phoneme alias=b())"},
      {"<break/><voice><mark/></voice><w>x</w>", "s(break()) | s(mark()) | s(w(x))"},
      {"<Sentence type='q'>a<break/><other/>b</Sentence>", "s type=q(abreak()other()b)"},
      {"<prosody rate='5'><phoneme alias='a!'/><w/></prosody>",
       "s(prosody rate=5(phoneme alias=a!())) | s(prosody rate=5(w()))"},
      {"<prosody><s>a</s><w/></prosody>", "s(prosody()) | s(prosody(a)) | s(w())"},
      {"<s><phoneme alias='a.'/><other/></s><w/>", "s(phoneme alias=a.()) | s(w())"},
      {"<s><s>a</s></s><w/>", "s() | s(a) | s(w())"},
      {"<s Note='false'>a</s><s>b</s>", "s(b)"},
  };
  for (const auto& [content, sentences] : cases) {
    EXPECT_EQ(Run("<speak>" + std::string(content) + "</speak>"), sentences) << content;
  }
  // Under a root other than speak, loose content makes no sentence; only the explicit one does.
  EXPECT_EQ(Run("<other><w/><s>a</s></other>"), "s(a)");
  EXPECT_EQ(Run("<s><speak><w/></speak></s>"), "s(w()) | s(speak(p(s())))");
}

TEST_F(Jobs, RootAttributesStayForLaterJobs) {
  note.work = [this](INode& s) { seen.emplace_back(s.getRecAttribute("exclude").value_or("-")); };
  Run("<speak exclude='3'/>");
  // Broken markup does not clear the attribute kept from the job before.
  Run("<speak");
  EXPECT_EQ(Run("<speak><s/></speak>"), "3");
  EXPECT_EQ(Run("<speak exclude='4'><s/></speak>"), "4");
}

TEST_F(Jobs, CanBePumpedStoppedAndReplaced) {
  const char* const xml = "<speak><s>a</s><s>b</s></speak>";
  // Run now but not marked complete, so the job does not count as done.
  port.addJob(xml, kPortJobXml | kPortJobRunNow);
  EXPECT_FALSE(port.areJobsDone());

  port.addJob(xml, kPumped);
  // Three calls bring the first sentence to the module but leave the second unread, and stopping
  // then drops it.
  for (int node = 0; node < 3; ++node) EXPECT_FALSE(port.areJobsDone());
  EXPECT_THAT(seen, ElementsAre("s(a)"));
  port.stopJobs();
  EXPECT_TRUE(port.areJobsDone());
  EXPECT_THAT(seen, ElementsAre("s(a)"));

  port.addJob(xml, kPumped);
  // Begun but unfinished: the next job takes its place, so Run gives only c.
  port.areJobsDone();
  EXPECT_EQ(Run("<speak><s>c</s></speak>"), "s(c)");
}

TEST_F(Jobs, SurviveCallsFromInsideAStep) {
  note.work = [this](INode& sentence) {
    // A job cannot be sent from inside a job, but a reset is taken: the current sentence is
    // finished and recorded, and b is dropped.
    EXPECT_EQ(portSendXml(&port, "<speak/>", 0), -1);
    EXPECT_EQ(portReset(&port), 0);
    seen.push_back(Outline(sentence));
  };
  EXPECT_EQ(Run("<speak><s>a</s><s>b</s></speak>"), "s(a)");
}

// A port that its own plug-in closes lives until the job that called the plug-in returns.
TEST(PortClosing, FromItsOwnPlugInWaitsForTheJob) {
  for (const bool byProxy : {false, true}) {
    test::AudioSink sink;
    PortAudioHost host = sink.host();
    size_t stepsAfterClosing = 0;
    TPort* port = nullptr;
    Step writer{"Write", [&](INode&) {
                  // The plug-in closes the port before this call returns. Both sentences still run
                  // and both are counted, so the port has to outlast the whole job; freeing it at
                  // once would leave the steps with a dangling pointer.
                  port->getAudioDestination().silence(100);
                  stepsAfterClosing += sink.samples.empty() ? 0 : 1;
                }};
    // Closing frees the port, so the test has no delete of its own.
    port = new TPort({kPortAudioCustom, 16000, {&writer}});
    ASSERT_EQ(portSetCustomAudioPlugin(port, nullptr, &host), 0);
    sink.onData = [&] {
      if (byProxy) {
        EXPECT_EQ(portProxy(port, kPortCommandClose, nullptr, 0), 0);
      } else {
        closePort(port);
      }
    };
    EXPECT_EQ(portSendXml(port, "<speak><s>a</s><s>b</s></speak>", 0), 0) << byProxy;
    EXPECT_EQ(stepsAfterClosing, 2u) << byProxy;
  }
}

TEST_F(Jobs, ReportFailuresThroughTheDuration) {
  const auto outcome = [this](const char* xml) {
    // Sending succeeds even if the job fails. The failure shows as a negative duration: -12 for
    // broken markup, -21 for a thrown string, -22 for bad_alloc. A later good job replaces it with
    // milliseconds.
    EXPECT_EQ(portSendXml(&port, xml, 0), 0);
    return portGetAudioDuration(&port);
  };
  EXPECT_EQ(outcome("<speak><s></speak>"), -12);
  note.work = [](INode&) { throw std::string("a message"); };
  EXPECT_EQ(outcome("<speak><s/></speak>"), -21);
  note.work = [](INode&) { throw std::bad_alloc(); };
  EXPECT_EQ(outcome("<speak><s/></speak>"), -22);
  note.work = [this](INode&) { port.getAudioDestination().silence(500); };
  EXPECT_NEAR(outcome("<speak><s/></speak>"), 500, 1);
}

TEST(ModuleChain, GoesPhraseByPhraseAndKeepsDebugCopies) {
  std::string order;
  const auto noting = [&](const char* name) {
    return Step(name, [&order, name](INode& node) {
      order += name + std::string(node.getAttribute("n").value_or("")) + " ";
      node.setAttribute("by", name);
    });
  };
  const Step cut("Cut", [](INode& sentence) {
    for (int n : {1, 2}) sentence.appendChild(XNode::createNode("phrase"))->setAttribute("n", n);
  });
  const Step a = noting("A"), b = noting("B"), c = noting("C");
  TPort port({kPortAudioCustom, 0, {&a, &cut, &b, &c}});
  const test::TempFolder folder;
  port.setStringParameter("writeDebugXMLFile", folder.path("debug.xml"));
  port.addJob("<speak writeDebugXML='1'><s/></speak>", kRun);

  // A sees the sentence, which has no n. Once Cut has made the phrases, phrase 1 passes B and C
  // before phrase 2 starts; module by module it would be B1 B2 C1 C2.
  EXPECT_EQ(order, "A B1 C1 B2 C2 ");
  // The copy for B shows by=B on phrase 1, although C had changed that phrase before B reached
  // phrase 2. The debug copy of a phrase therefore has to be taken right after its module, not at
  // the end.
  EXPECT_EQ(Outline(*FindElement(*loadXML(*ReadTextFile(folder.path("debug.xml"))), "ss")),
            "ss(s module=StructureAnalysis()"
            "s by=A module=A()"
            "s by=A module=Cut(phrase n=1()phrase n=2())"
            "s by=A module=B(phrase by=B n=1()phrase by=B n=2())"
            "s by=A module=C(phrase by=C n=1()phrase by=C n=2())"
            "s by=A module=chunking(phrase by=C n=1()phrase by=C n=2()))");
}

TEST_F(Jobs, MarkupWritesFilesOnlyBelowTheWorkingDirectory) {
  const test::TempFolder folder;
  MakeFolders(folder.path("work"));
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path("work"));
  port.setStringParameter("writeDebugXMLFile", "own.xml");
  note.work = [this](INode&) { port.getAudioDestination().writeEvent({kPortEventMark, "m", 0}); };

  for (const std::string& path : {folder.path("absolute"), std::string("../above")}) {
    Run("<speak writeDebugXML='1' writeDebugXMLFile='" + path + "' writeMarksTo='" + path + "'/>");
  }
  // Two dots inside a name are not a step upwards, so this one is allowed. Debug output is still
  // on from the runs above, as root attributes stay.
  Run("<speak writeDebugXMLFile='a..b' writeMarksTo='marks'><s/></speak>");
  // Names no files, so its mark joins the first one in marks, which ends up with two.
  Run("<speak><s/></speak>");
  port.setStringParameter("writeMarksTo", "next");
  Run("<speak writeMarksTo=''><s/></speak>");
  std::filesystem::current_path(before);

  EXPECT_THAT(ListFolder(folder.path()), ElementsAre("work"));
  EXPECT_THAT(ListFolder(folder.path("work")), ElementsAre("a..b", "marks", "next", "own.xml"));
  const std::string mark = "<mark name=\"m\" time=\"0\" />\n";
  EXPECT_THAT(*ReadTextFile(folder.path("work/marks")),
              HasSubstr("<marks>\n" + mark + mark + "</marks>"));
}

}  // namespace
}  // namespace zuv::port
