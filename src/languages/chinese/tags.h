// The part-of-speech tags of the Chinese classes. A tag is its class index plus 16; the class
// index chooses the rows and columns of the segmenters' transition scores.
#pragma once

#include <cstdint>

namespace zuv {

// The enums below repeat 16 as a literal, so they and this constant must change together.
inline constexpr uint8_t kFirstChineseTag = 16;

// Values run on from 16 without gaps, so the order of the names is the class index: PosTag_C is
// 17, index 1. Inserting or moving a name shifts the score rows and columns of those after it.
struct CCNChineseTags {
  enum : uint8_t {
    PosTag_A = 16,
    PosTag_C,
    PosTag_D,
    PosTag_E,
    PosTag_H,
    PosTag_I,
    PosTag_K,
    PosTag_L,
    PosTag_M,
    PosTag_N,
    PosTag_NH,
    PosTag_NL,
    PosTag_NS,
    PosTag_NT,
    PosTag_O,
    PosTag_P,
    PosTag_Q,
    PosTag_R,
    PosTag_U,
    PosTag_V,
    PosTag_X,
  };
  // Both ends are inclusive, hence the + 1 in the count: 36 - 16 + 1 = 21.
  static constexpr uint8_t PoSTag_BEGIN = PosTag_A;
  static constexpr uint8_t PoSTag_END = PosTag_X;
  static constexpr uint8_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
};

// Numbers mean different tags in each set: PoSTag_A is 22 here but 16 in the Taiwanese one.
struct CHKCantoneseTags {
  enum : uint8_t {
    PoSTag_AG = 16,
    PoSTag_DG,
    PoSTag_FW,
    PoSTag_NG,
    PoSTag_TG,
    PoSTag_VG,
    PoSTag_A,
    PoSTag_C,
    PoSTag_D,
    PoSTag_E,
    PoSTag_F,
    PoSTag_K,
    PoSTag_L,
    PoSTag_M,
    PoSTag_N,
    PoSTag_NR,
    PoSTag_P,
    PoSTag_Q,
    PoSTag_R,
    PoSTag_T,
    PoSTag_U,
    PoSTag_V,
    PoSTag_Y,
  };
  static constexpr uint8_t PoSTag_BEGIN = PoSTag_AG;
  static constexpr uint8_t PoSTag_END = PoSTag_Y;
  static constexpr uint8_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
};

// Has as many tags as the Cantonese set, so a mix-up of the two would not show in the counts.
struct CTWChineseTags {
  enum : uint8_t {
    PoSTag_A = 16,
    PoSTag_C,
    PoSTag_D,
    PoSTag_DE,
    PoSTag_Di,
    PoSTag_FW,
    PoSTag_I,
    PoSTag_Id,
    PoSTag_Na,
    PoSTag_Nb,
    PoSTag_Nc,
    PoSTag_Ncd,
    PoSTag_Nd,
    PoSTag_Ne,
    PoSTag_Nf,
    PoSTag_Num,
    PoSTag_P,
    PoSTag_Post,
    PoSTag_Pre,
    PoSTag_Pro,
    PoSTag_T,
    PoSTag_V,
    PoSTag_W,
  };
  static constexpr uint8_t PoSTag_BEGIN = PoSTag_A;
  static constexpr uint8_t PoSTag_END = PoSTag_W;
  static constexpr uint8_t nPoSTags = PoSTag_END - PoSTag_BEGIN + 1;
};

// Adding or removing a tag stops the build here; swapping two inner names does not.
static_assert(CCNChineseTags::nPoSTags == 21 && CCNChineseTags::PoSTag_END == 36);
static_assert(CHKCantoneseTags::nPoSTags == 23 && CHKCantoneseTags::PoSTag_END == 38);
static_assert(CTWChineseTags::nPoSTags == 23 && CTWChineseTags::PoSTag_END == 38);

}  // namespace zuv
