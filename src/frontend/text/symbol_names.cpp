#include "frontend/text/symbol_names.h"

#include <span>

#include "utilities/hangul.h"

namespace zuv {
namespace {

// Each table runs through a block of code points. Stored token patterns test these texts, so their
// spelling is fixed.
// clang-format off
constexpr std::string_view kNumbers[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17",
    "18", "19", "20"};

constexpr std::string_view kSuperscripts[] = {
    /* 2070 */ "0", "i", "", "", "4", "5", "6", "7", "8", "9", "+", "-", "=", "(", ")", "n",
};

constexpr std::string_view kSubscripts[] = {
    /* 2080 */ "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-", "=", "(", ")", "",
    /* 2090 */ "a", "e", "o", "x", "schw", "h", "k", "l", "m", "n", "p", "s", "t",
};

constexpr std::string_view kCurrencies[] = {
    /* 20A0 */ "euro currency", "colon", "cruzeiro", "franc", "lira", "mill", "naira", "peseta",
    /* 20A8 */ "rupee", "won", "new sheqel", "dong", "euro", "kip", "tugrik", "drachma",
    /* 20B0 */ "penny", "peso", "guarani", "austral", "hryvnia", "cedi", "livre tournois",
    "spesmilo",
    /* 20B8 */ "tenge", "rupee", "lira", "mark", "manat", "ruble", "lari", "bitcoin",
};

constexpr std::string_view kOperators[] = {
    /* 2200 */ "ForAll", "Complement", "PartialDifferential", "ThereExists", "ThereDoesNotExist",
    "EmptySet", "Increment", "Nabla", "ElementOf", "NotAnElementOf", "ElementOf",
    "ContainsAsMember", "DoesNotContainsAsMember", "ContainsAsMember", "EndOfProof",
    "N-ARY Product",
    /* 2210 */ "N-ARY Coproduct", "N-ARY Summation", "", "MinusOrPlus", "DotPlus", "", "SetMinus",
    "", "Ring", "Bullet", "SquareRoot", "CubeRoot", "FourthRoot", "ProportionalTo", "Infinity",
    "RightAngle",
    /* 2220 */ "Angle", "MeasuredAngle", "SphericalAngle", "Divides", "DoesNotDivide", "ParallelTo",
    "NotParallelTo", "LogicalAND", "LogicalOR", "Intersection", "Union", "Integral",
    "DoubleIntegral", "TripleIntegral", "ContourIntegral", "SurfaceIntegral",
    /* 2230 */ "VolumeIntegral", "ClockwiseIntegral", "ClockwiseContourIntegral",
    "AnticlockwiseContourIntegral", "Therefore", "Because", "Ratio", "Proportion", "DotMinus",
    "Excess", "GeometricProportion", "Homothetic", "Tilde", "ReversedTilde", "InvertedLazyS",
    "SineWave",
    /* 2240 */ "WreathProduct", "NotTilde", "MinusTilde", "AsymptoticallyEqualTo",
    "NotAsymptoticallyEqualTo", "ApproximatelyEqualTo", "Approximately_BUT_NotActually_EqualTo",
    "NEITHER_Approximately_NOR_Actually_EqualTo", "AlmostEqualTo", "NotAlmostEqualTo",
    "AlmostEqual_OR_Equal_To", "TripleTilde", "AllEqualTo", "EquivalentTo",
    "GeometricallyEquivalentTo", "DifferenceBetween",
    /* 2250 */ "ApproachesTheLimit", "GeometricallyEqualTo", "ApproximatelyEqualTo_OR_TheImageOf",
    "ImageOf_OR_ApproximatelyEqualTo", "ColonEquals", "EqualsColon", "RingInEqualTo", "RingEqualTo",
    "CorrespondsTo", "Estimates", "EquiangularTo", "StarEquals", "DeltaEqualTo",
    "EqualToByDefinition", "MeasuredBy", "QuestionedEqualTo",
    /* 2260 */ "NotEqualTo", "IdenticalTo", "NotIdenticalTo", "STRICTLY_EQUIVALENT_TO",
    "LessThan_OR_EqualTo", "GreaterThan_OR_EqualTo", "LessThan_OVER_EqualTo",
    "GreaterThan_OVER_EqualTo", "LessThan_BUT_NotEqualTo", "GreaterThan_BUT_NotEqualTo",
    "MuchLessThan", "MuchGreaterThan", "Between", "NotEquivalentTo", "NotLessThan",
    "NotGreaterThan",
    /* 2270 */ "NEITHER_LessThan_NOR_EqualTo", "NEITHER_GreaterThan_NOR_EqualTo",
    "LessThan_OR_EquivalentTo", "GreaterThan_OR_EquivalentTo", "NEITHER_LessThan_NOR_EquivalentTo",
    "NEITHER_GreaterThan_NOR_EquivalentTo", "LessThan_OR_GreaterThan", "GreaterThan_OR_LessThan",
    "Neither_LessThan_NOR_GreaterThan", "Neither_GreaterThan_NOR_LessThan", "Precedes", "Succeeds",
    "Precedes_OR_EqualTo", "Succeeds_OR_EqualTo", "Precedes_OR_EquivalentTo",
    "Succeeds_OR_EquivalentTo",
    /* 2280 */ "DoesNotPrecede", "DoesNotSucceed", "SubsetOf", "SupersetOf", "NotASubsetOf",
    "NotASupersetOf", "SubsetOf_OR_EqualTo", "SupersetOf_OR_EqualTo",
    "NEITHER_ASubsetOf_NOR_EqualTo", "NEITHER_ASupersetOf_NOR_EqualTo", "SubsetOfWithNotEqualTo",
    "SupersetOfWithNotEqualTo", "Multiset", "MultisetMultiplication", "MultisetUnion",
    "SquareImageOf",
    /* 2290 */ "SquareOriginalOf", "SquareImageOf_OR_EqualTo", "SquareOriginalOf_OR_EqualTo",
    "SquareCap", "SquareCup", "CircledPlus", "CircledMinus", "CircledTimes", "CircledDivisionSlash",
    "CircledDot", "CircledRing", "CircledAsterisk", "CircledEquals", "CircledDash", "SquaredPlus",
    "SquaredMinus",
    /* 22A0 */ "SquaredTimes", "SquaredDot", "RightTack", "LeftTack", "DownTack", "UpTack",
    "Assertion", "Models", "True", "Forces", "TripleVerticalBarRightTurnstile",
    "DoubleVerticalBarDoubleRightTurnstile", "DoesNotProve", "NotTrue", "DoesNotForce",
    "NegatedDoubleVerticalBarDoubleRightTurnstile",
    /* 22B0 */ "PrecedesUnderRelation", "SucceedsUnderRelation", "NormalSubgroupOf",
    "ContainsAsNormalSubgroup", "NormalSubgroupOf_OR_EqualTo",
    "ContainsAsNormalSubgroup_OR_EqualTo", "OriginalOf", "ImageOf", "Multimap",
    "HermitianConjugateMatrix", "Intercalate", "XOR", "XAND", "NOR", "RightAngleWithArc",
    "RightTriangle",
    /* 22C0 */ "N-ARY LogicalAND", "N-ARY LogicalOR", "N-ARY Intersection", "N-ARY Union",
    "Diamond", "Dot", "Star", "DivisionTimes", "Bowtie", "LeftNormalFactorSemidirectProduct",
    "RightNormalFactorSemidirectProduct", "LeftSemidirectProduct", "RightSemidirectProduct",
    "ReversedTildeEquals", "CurlyLogicalOR", "CurlyLogicalAND",
    /* 22D0 */ "DoubleSubset", "DoubleSuperset", "DoubleIntersection", "DoubleUnion", "Pitchfork",
    "Equal_AND_ParallelTo", "LessThanWithDot", "GreaterThanWithDot", "VeryMuchLessThan",
    "VeryMuchGreaterThan", "LessThan_EqualTo_OR_GreaterThan", "GreaterThan_EqualTo_OR_LessThan",
    "EqualTo_OR_LessThan", "EqualTo_OR_GreaterThan", "EqualTo_OR_Precedes", "EqualTo_OR_Succeeds",
    /* 22E0 */ "DoesNotPrecede_OR_Equal", "DoesNotSucceed_OR_Equal", "NotSquareImageOf_OR_EqualTo",
    "NotSquareOriginalOf_OR_EqualTo", "SquareImageOf_OR_NotEqualTo",
    "SquareOriginalOf_OR_NotEqualTo", "LessThanButNotEquivalentTo", "GreaterThanButNotEquivalentTo",
    "PrecedesButNotEquivalentTo", "SucceedsButNotEquivalentTo", "NotNormalSubgroupOf",
    "DoesNotContainAsNormalSubgroup", "NotNormalSubgroupOf_OR_EqualTo",
    "DoesNotContainAsNormalSubgroup_OR_Equal", "VerticalEllipsis", "MidlineHorizontalEllipsis",
    /* 22F0 */ "UpRightDiagonalEllipsis", "DownRightDiagonalEllipsis",
    "ElementOfWithLongHorizontalstroke", "ElementOfWithVerticalBarAtEndOfHorizontalStroke",
    "ElementOfWithVerticalBarAtEndOfHorizontalStroke", "ElementOfWithDotAbove",
    "ElementOfWithOverbar", "ElementOfWithOverbar", "ElementOfWithUnderbar",
    "ElementOfWithTwoHorizontalStrokes", "ContainsWithLongHorizontalStroke",
    "ContainsWithVerticalBarAtEndOfHorizontalStroke",
    "ContainsWithVerticalBarAtEndOfHorizontalStroke", "ContainsWithOverbar", "ContainsWithOverbar",
    "ZNotationBagMembership",
};
// clang-format on

constexpr std::string_view kYuan[] = {"yuan"};
constexpr std::string_view kYen[] = {"yen"};

struct Block {
  char32_t first;
  std::span<const std::string_view> names;
  TokenType type;
};

constexpr Block kBlocks[] = {{0x04B0, kYuan, TOKEN_CURRENCY},
                             {0x2070, kSuperscripts, T_SUPERSCRIPT},
                             {0x2080, kSubscripts, T_SUBSCRIPT},
                             {0x20A0, kCurrencies, TOKEN_CURRENCY},
                             {0x2200, kOperators, TOKEN_MATHEMATICAL_OPERATOR},
                             {0x2460, kNumbers, TOKEN_DIGIT_CIRCLED},
                             {0x2474, kNumbers, TOKEN_DIGIT_PARENTHESIZED},
                             {0xFFE5, kYen, TOKEN_CURRENCY}};

struct HangulBlock {
  char32_t first;
  std::string_view (*name)(uint32_t index);
  TokenType type;
};

constexpr HangulBlock kHangulBlocks[] = {
    {0x3200, SimpleHangulConsonant, TOKEN_HANGUL_CONSONANT_PARENTHESIZED},
    {0x320E, SimpleHangulSyllable, TOKEN_HANGUL_SYLLABLE_PARENTHESIZED},
    {0x3260, SimpleHangulConsonant, TOKEN_HANGUL_CONSONANT_CIRCLED},
    {0x326E, SimpleHangulSyllable, TOKEN_HANGUL_SYLLABLE_CIRCLED}};

}  // namespace

std::optional<NamedSymbol> FindNamedSymbol(char32_t codePoint) {
  if (codePoint < kBlocks[0].first) return std::nullopt;
  for (const auto& [first, names, type] : kBlocks) {
    const size_t index = codePoint - first;
    if (index < names.size() && !names[index].empty()) return NamedSymbol{type, names[index]};
  }
  for (const auto& [first, name, type] : kHangulBlocks) {
    if (const auto text = name(codePoint - first); !text.empty()) return NamedSymbol{type, text};
  }
  return std::nullopt;
}

}  // namespace zuv
