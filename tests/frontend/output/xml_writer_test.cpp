/*
 * Checks the text forms made from a sentence: XML markup in two dialects, the phonetic string,
 * duration records and the debug streams. Markup takes one source and hands it both to the dialect
 * maker and to ComposeXml, so properties set on the BuiltSentence shape the result. The random
 * seed and the two debug streams are globals, which the tests put back before they end.
 */
#include "frontend/output/xml_writer.h"

#include <gmock/gmock.h>

#include "frontend/output/built_sentence.h"
#include "frontend/output/phonetic_string.h"
#include "zuv/switches.h"

namespace zuv::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using Properties = std::vector<CProperty::Entry>;
using MakeDialect = XmlDialect (*)(const OutputSource&);

std::string Markup(BuiltSentence& sentence, MakeDialect dialect = XmlDialect::Default) {
  const OutputSource source = sentence.source();
  return ComposeXml(source, dialect(source));
}

TEST(Xml, WritesWordsBreaksAndProsody) {
  BuiltSentence sentence("go/VB=gO , break \"R&<D>=ar silent to=tu ?", {{"_XML_Show_PoS", "true"}});
  // Set after construction, so these breaks add no pause phoneme and show up in the markup alone.
  sentence.word(1).breakAfter = Break::Ssml;
  sentence.word(1).breakTime = 500;
  sentence.word(2).breakAfter = sentence.word(4).breakAfter = Break::SsmlSilence;
  sentence.word(2).breakTime = 20;
  sentence.word(2).prosody = {.rate = 80, .pitch = -5, .volume = 0, .bleep = true};
  // Beyond the signed 32-bit range but within the unsigned one, so a signed conversion would print
  // a negative time.
  sentence.word(4).breakTime = 4000000000;

  // The words "break" and "silent" have no phonemes and get no div, yet the break after the first
  // is still written. The silence of 20 becomes an attribute of its word, and the volume of 0 is
  // not written.
  EXPECT_EQ(Markup(sentence), R"(<s>
 <div text="go" POS="VB">
  <phoneme alias="g|o1|," alphabet="custom">go</phoneme>
 </div>
 <break time="500ms"/>  <div text="&quot;R&amp;&lt;D&gt;" POS="NN" sil_duration="20" rate="80" pitch="-5" expletive="1">
  <phoneme alias="a|r|," alphabet="custom">&quot;R&amp;&lt;D&gt;</phoneme>
 </div>
 <div text="to" POS="NN">
  <phoneme alias="t|u|?" alphabet="custom">to</phoneme>
 </div>
 <break time="4000000000ms"/>
</s>
)");
  // ComposeXml changes the sentence: this word went in as SsmlSilence, and its break came out as
  // an element.
  EXPECT_EQ(sentence.word(4).breakAfter, Break::Ssml);
}

TEST(Xml, SpellsPhonesAsTheVoiceAsks) {
  struct Case {
    MakeDialect dialect;
    Properties properties;
    const char* alias;
  };
  // The default dialect writes secondary stress as 1 unless told to show it, while the other
  // writes 2 or the given symbol unless told not to. A predicted pause leaves no trace in the
  // first and a ";" in the second. Symbols are escaped like other attribute text.
  const Case kCases[] = {
      {XmlDialect::Default, {}, "b|a1|n|i1|"},
      {XmlDialect::Default, {{"_XML_Show_SecondaryStress", "true"}}, "b|a1|n|i2|"},
      {XmlDialect::Default, {{"_XML_Show_SyllableBoundary", "true"}}, "b|a1|.n|i1|"},
      {XmlDialect::Default, {{"_XML_Symbol_PrimaryStress", "\""}}, "b|a&quot;|n|i&quot;|"},
      {XmlDialect::WithProsodyWeights, {{"_XML_Symbol_SecondaryStress", "%"}}, "b|a1|n|i%|;"},
      {XmlDialect::WithProsodyWeights, {{"_XML_Show_SecondaryStress", "false"}}, "b|a1|n|i1|;"},
  };
  for (const auto& [dialect, properties, alias] : kCases) {
    BuiltSentence sentence("bunny=bA.nY ~ a=a", properties);
    EXPECT_THAT(Markup(sentence, dialect), HasSubstr("alias=\"" + std::string(alias) + '"'));
  }
}

TEST(Xml, StartTags) {
  const Properties domain = {{"_DB_domain", R"(domain="news")"}};
  const Properties weights = {{"_XML_Set_HTS_wTPDur", "0.5"}, {"_XML_Set_HTS_wTPF0", "2"}};
  struct Case {
    MakeDialect dialect;
    Properties properties;
    uint32_t seed;
    const char* tag;
  };
  // A seed of 0 is not written. The default dialect ignores the weights and puts the domain before
  // the seed; the other reverses that order and needs both weights, so one alone leaves "<s >".
  const Case kCases[] = {
      {XmlDialect::Default, domain, 0, R"(<s domain="news">)"},
      {XmlDialect::Default, weights, 7, R"(<s randomseed="7" >)"},
      {XmlDialect::Default, domain, 7, R"(<s domain="news" randomseed="7" >)"},
      {XmlDialect::WithProsodyWeights, domain, 7, R"(<s randomseed="7" domain="news">)"},
      {XmlDialect::WithProsodyWeights, weights, 0, R"(<s wTPDur="0.5" wTPF0="2">)"},
      {XmlDialect::WithProsodyWeights, {weights[0]}, 0, "<s >"},
  };
  for (const auto& [dialect, properties, seed, tag] : kCases) {
    BuiltSentence sentence("a=a", properties);
    gCtrl_uRandomSeed = seed;
    EXPECT_THAT(Markup(sentence, dialect), StartsWith(tag));
  }
  // Tests that run later in the same process would otherwise get a randomseed attribute.
  gCtrl_uRandomSeed = 0;
}

TEST(Xml, DurationRecordsCountEachPhoneAndEachWordEnd) {
  BuiltSentence sentence(" go=gO , silent a=a");
  // A word without an origin still gets its records, with a begin of 0.
  sentence.word(2).origin.reset();
  WriteDurationRecords(sentence.utterance, sentence.queue);
  std::vector<uint32_t> begins;
  for (const DurationRecord& record : sentence.queue.durations()) {
    begins.push_back(record.origin.begin);
  }
  // "go" gives two phonemes and a word end, "a" one phoneme and a word end. The pause and the
  // silent word add nothing.
  EXPECT_THAT(begins, testing::ElementsAre(1, 1, 1, 0, 0));
}

TEST(PhoneticString, MarksStressPausesAndWords) {
  // "_" separates words, and silent words add theirs too. A short pause prints "," but a predicted
  // one nothing. Without phonemes there is no string at all, and EXPECT_STREQ accepts null only
  // against null.
  const std::pair<const char*, const char*> kCases[] = {
      {"bunny=bA.nY , a=a ~ b=e !", "b a1 n i2 , _ a _ e !"},
      {"silent a=a silent b=e silent silent ?", "_ a _ _ e ?_ "},
      {"silent", nullptr},
  };
  for (const auto& [description, expected] : kCases) {
    BuiltSentence sentence(description);
    Phoneticize(sentence.source(), sentence.queue);
    EXPECT_STREQ(sentence.queue.GetPhoneticString(), expected);
  }

  BuiltSentence sentence("go=gO");
  OutputSource multilingual = sentence.source();
  // A locale is appended to each phoneme after its stress digit, but not to the closing mark.
  multilingual.locale = "en_US";
  Phoneticize(multilingual, sentence.queue);
  EXPECT_STREQ(sentence.queue.GetPhoneticString(), "g_en_US o1_en_US .");
}

TEST(DebugStreams, GetOneLineForEachSentence) {
  char* text = nullptr;
  size_t size = 0;
  // Both streams share one memory buffer, so the expected text also fixes the order of the writes.
  gXML_fp = gPhonemeLabel_fp = open_memstream(&text, &size);
  BuiltSentence spoken("go=gO ; on=on"), silent("silent");
  DumpPhonemes(spoken.source());
  DumpPhonemes(silent.source());
  QueueXml("<s/>", {.speaker = 3}, spoken.queue);
  // The text and size of a memory stream are valid only after a flush or close, so this has to
  // come before the comparison.
  fclose(gXML_fp);
  // Clears the globals so that later output does not go to a closed stream.
  gXML_fp = gPhonemeLabel_fp = nullptr;

  // The silent sentence still takes a line, an empty one, which keeps lines and sentences in step.
  EXPECT_STREQ(text, "g o1 , _ o n .\n\n<s/>\n");
  EXPECT_EQ(spoken.queue.items().at(0).style.speaker, 3);
  // The buffer of open_memstream belongs to the caller, even after the stream is closed.
  free(text);
}

}  // namespace
}  // namespace zuv::test
