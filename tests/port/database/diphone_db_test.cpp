#include "port/database/diphone_db.h"

#include <gmock/gmock.h>

#include "port/database/root_path.h"
#include "port/database/tiny_unit_voice.h"
#include "support/folders.h"
#include "voicekit/common/byte_writer.h"

namespace zuv::test {
namespace {

using namespace port;
using testing::ElementsAre;
using voicekit::ByteWriter;
using voicekit::WriteKvx;

template <typename T>
void Put(Bytes& file, size_t offset, T value) {
  std::memcpy(&file.at(offset), &value, sizeof value);
}

// Written from the format's byte offsets, without the records that reader and writer share.
Bytes HandMadeVoice() {
  ByteWriter out;
  out.zeros(3).u8(6).u32(208).paddedText("hand", 32).u32(10000).u32(0xFF).u32(1).u32(0);
  out.u64(232).u32(0x10002).u32(0).u64(254).u32(1).u32(0).u64(270).u32(1).u32(2);
  out.u64(330).u32(2).u32(2).u64(338).u64(1).zeros(8).u64(339).u64(8).zeros(4).u32(3).zeros(4);
  out.u8(1).u8(2).u8(4).zeros(17).u64(0).zeros(8);
  out.u64(339).u64(8).u32(1).zeros(4);                              // a masked storage
  out.u32(0x100).u8(5).u8(3).u16('_').u16(0);                       // phones
  out.u32(3).u8(5).u8(3).u16(0x7700 + 'a').u16('1').u16(0x100);     // high bytes do not count
  out.u16(0).u16(1).f32(0.5f).u32(0).u32(1);                        // the diphone
  out.u32(1 | 9 << 1 | 2 << 22).u32(100 | 200 << 10 | 1023 << 20);  // its packed unit
  out.u16(5 | 3 << 6).u16(0).u32(1).u32(2).u32(3).u32(4).f32(0.25f);
  out.u16(11).u16(12).u16(21).u16(22).u16(23).u16(24);
  out.u64(0x0053000000000100).u8(0).u8(0x80).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6);
  out.u8(0xFF).u8(0xE0).u8(0x04).u8(0x01).u8(0x7F).u8(0xF0).u16(0);  // 2047, 1, 2, 2047
  out.u8(0b0101'0000);
  out.u8(10 ^ 1).u8(2).u8(20 ^ 4).u8(1).u8(30 ^ 2).u8(4).u8(40 ^ 1).u8(2);
  out.u32(0).u64(12).text({"attributes\0x", 12}).u32(0).u64(11).text("k 1 j 2 k 3");
  return out.take();
}

TEST(DiphoneDB, ReadsTheStoredLayout) {
  const Bytes file = HandMadeVoice();
  const auto db = OpenDiphoneDB(file);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->getName(), "hand");
  EXPECT_EQ(db->getId(), 0x000402FEu);
  EXPECT_EQ(db->getLanguageID(), 5u);
  EXPECT_EQ(db->getPhones().find("a1", 5, 3), 1);
  EXPECT_EQ(db->getPhones().find("_", 9, 9), 0);
  EXPECT_EQ(db->getAttributes(), (IDiphoneDB::Attributes{{"j", "2"}, {"k", "3"}}));
  EXPECT_TRUE(db->getFileData("some/folder/attributes"));

  const TInstanceData u = db->getInstance(0).value();
  EXPECT_TRUE(u.deprecated);
  EXPECT_THAT((std::vector<unsigned>{u.id2, u.midIndex, u.f0Start, u.f0Mid, u.f0End, u.domain}),
              ElementsAre(9, 2, 100, 200, 1023, 5));
  EXPECT_THAT(
      (std::vector{u.leftDuration, u.rightDuration, u.context.l, u.context.r, u.context.ll}),
      ElementsAre(11, 12, 21, 22, 23));
  const TProsodicInfo& p = u.prosodicInfo;
  EXPECT_THAT((std::vector<int>{p.leftVowel, p.followingPause, p.untilPause, p.syllableBoundary,
                                p.affirmativeWeight, p.questionWeight, p.commaWeight}),
              ElementsAre(1, 3, 5, 1, 2, 4, 6));
  EXPECT_FALSE(db->getInstance(1));

  using testing::FieldsAre;
  EXPECT_THAT(
      db->getInstPitchMarks(u),
      ElementsAre(FieldsAre(-0.0001f, true), FieldsAre(0.0001f, false), FieldsAre(0.2048f, true)));
  std::vector<int16_t> samples;
  EXPECT_NEAR(db->fillAudioData(u, 0, samples), 0.0001, 1e-9);
  EXPECT_THAT(samples, ElementsAre(20, 30, 40));
}

TEST(DiphoneDB, RefusesDamagedFiles) {
  const struct {
    const char* what;
    size_t offset;
    uint32_t value;
  } kCases[] = {
      {"no name", 8, 0},
      {"absurd rate", 40, 0xFFFFFFFF},
      {"storage count", 48, 0x10000000},
      {"phones after diphones", 56, 300},
      {"phone count", 64, 3},
      {"diphone count", 80, 0x10000000},
      {"unit offset", 92, 0xFFFFFFFF},
      {"unit count", 96, 100},
      {"pitch mark count", 112, 0x40000000},
      {"voicing size", 128, 1000},
      {"sub-file start", 156, 0xFFFFFFFF},
      {"masked without a key", 164, 0},
      {"key past the end", 164, 1000},
      {"sub-file end", 192, 1000},
      {"storage size", 216, 1000},
      {"item length", 355, 0xFFFFFFFF},
  };
  for (const auto& [what, offset, value] : kCases) {
    Bytes file = HandMadeVoice();
    Put(file, offset, value);
    EXPECT_FALSE(OpenDiphoneDB(file)) << what;
  }

  Bytes file = WriteKvx(TinyUnitVoice(1));
  for (const size_t size :
       {size_t{0}, size_t{207}, size_t{300}, file.size() / 2, file.size() - 1}) {
    EXPECT_FALSE(OpenDiphoneDB(ByteSpan(file).first(size))) << size;
  }
  file[3] = 5;
  EXPECT_THROW(OpenDiphoneDB(file), std::string);
}

TEST(DiphoneDB, AUnitOutsideItsTablesHasNoMarksOrSamples) {
  const Bytes file = HandMadeVoice();
  const auto db = OpenDiphoneDB(file);
  TInstanceData unit = db->getInstance(0).value();
  unit.firstPitchMark = 0xFFFFFFFF;
  EXPECT_TRUE(db->getInstPitchMarks(unit).empty());
  std::vector<int16_t> samples;
  for (const auto& [storage, start] : {std::pair{1, 0.0}, {0, 1e300}}) {
    unit.storage = storage;
    unit.startTime = start;
    db->fillAudioData(unit, 0, samples);
    EXPECT_TRUE(samples.empty());
  }
}

TEST(DiphoneDB, FindsStandInsForMissingDiphones) {
  voicekit::UnitVoice voice = TinyUnitVoice(1);
  constexpr PhoneId kGermanA = 6, kGermanM = 7, kGermanSilence = 8;
  for (const char* name : {"a", "m", "_"}) voice.phones.push_back({{5, 5, name}});
  const Bytes file = WriteKvx(voice);
  const auto db = OpenDiphoneDB(file);
  EXPECT_FALSE(db->getPhones().contains(kGermanSilence));

  const auto query = [&](PhoneId left, PhoneId right, char replaceable = ' ') {
    TTargetData target;
    target.left.id = left;
    target.right.id = right;
    target.left.replaceable = replaceable == 'l';
    target.right.replaceable = replaceable == 'r';
    if (!db->getDiphone(db->queryDiphone(target), target)) return std::string("none");
    return std::string(target.left.name) + "-" + std::string(target.right.name);
  };
  EXPECT_EQ(query(kTinyA, kTinyZ), "none");
  EXPECT_EQ(query(kTinyA, kTinyZ, 'r'), "a-s");
  EXPECT_EQ(query(kTinyA, kTinyZ, 'l'), "none");
  EXPECT_EQ(query(kTinyZ, kTinyM, 'l'), "s-m");
  EXPECT_EQ(query(kTinyA, kNoPhone, 'r'), "a-_");
  EXPECT_EQ(query(kGermanA, kGermanM), "a-m");
  EXPECT_EQ(query(kGermanA, kTinyM), "none");
}

TEST(DiphoneDB, FindsStoredSoundsByPrefixAndOrder) {
  const Bytes file = WriteKvx(TinyUnitVoice(1), {.maskKey = "key"});
  const auto db = OpenDiphoneDB(file);
  std::vector<int16_t> samples(3);
  EXPECT_EQ(db->getSmiley("DINGdong", 1).readAt(98, samples), 2u);
  EXPECT_THAT(samples, ElementsAre(2000, 2000, 0));
  EXPECT_EQ(db->getSmiley("ding", 0).size(), 3000u);
  EXPECT_FALSE(db->getSmiley("ding", 2).canRead());
  EXPECT_FALSE(db->getSmiley("din", 0).canRead());
}

TEST(DiphoneDB, OpensByNameWithItsSideFiles) {
  const TempFolder root;
  const std::string path = root.write("data/voices/tiny.kvx", WriteKvx(TinyUnitVoice(2)));
  root.write("data/voices/tiny.kvx.skips",
             "1\n2 1 0\n3 1 1\n3 0 1\n4 1 1\n4 0 0\n-1\n9999999999\n");
  root.write("data/voices/tiny.kvx.bnskips", "take1 other");
  SetRootPath(root.path(), false);
  const auto db = OpenDiphoneDB(VoiceRequest{.name = "tiny"});
  ASSERT_TRUE(db);

  std::map<uint32_t, std::string> units;
  for (uint32_t i = 0; const auto unit = db->getInstance(i); ++i) {
    units[unit->id2] = std::string(unit->canBreakLeft ? "" : "<") +
                       (unit->isGood ? "good" : "bad") + (unit->canBreakRight ? "" : ">");
  }
  EXPECT_THAT((std::vector{units[0], units[1], units[2], units[3], units[4], units[30]}),
              ElementsAre("bad", "<good", "good>", "<bad>", "good", "bad"));

  EXPECT_TRUE(OpenDiphoneDB(VoiceRequest{.name = path}));
  EXPECT_FALSE(OpenDiphoneDB(VoiceRequest{.name = path, .mayBePath = false}));
  EXPECT_FALSE(OpenDiphoneDB(VoiceRequest{.name = "other"}));
}

}  // namespace
}  // namespace zuv::test
