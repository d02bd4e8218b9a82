/*
 * Works on kana by code point arithmetic, since related forms sit at fixed distances in Unicode.
 * ComposeSoundMarks walks UTF-8 text and hands each base and mark to ComposeKana, which asks
 * VoicedKana; ExpandIterationMarks uses VoicedKana too, for the marks that repeat with voicing.
 * HiraganaToKatakana stands apart from these. No function keeps state between calls.
 */
#include "languages/japanese/kana.h"

#include <vector>

#include "utilities/utf8.h"

namespace zuv::japanese {
namespace {

constexpr char32_t kVoicedMark = U'\u3099';
constexpr char32_t kSemiVoicedMark = U'\u309A';
constexpr char32_t kKatakanaOffset = 0x60;
constexpr uint8_t kKanaLead = 0xE3;  // the first byte of every kana and sound mark

enum class Iteration { None, Plain, Voiced };

Iteration IterationOf(char32_t c) {
  if (c == U'ゝ' || c == U'ヽ' || c == U'々') return Iteration::Plain;
  if (c == U'ゞ' || c == U'ヾ') return Iteration::Voiced;
  return Iteration::None;
}

// The か, さ, た and は rows, whose voiced kana is the next code point; small っ and ッ excluded.
constexpr std::u32string_view kVoicingRows =
    U"かきくけこさしすせそたちつてとはひふへほ"
    U"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u32string_view kSemiVoicingRow = U"はひふへほハヒフヘホ";
constexpr std::u32string_view kVoicingW = U"ワヰヱヲ";  // ヷ ヸ ヹ ヺ, 8 further on

}  // namespace

char32_t VoicedKana(char32_t kana) {
  if (kana == U'う') return U'ゔ';
  if (kana == U'ウ') return U'ヴ';
  if (kVoicingW.find(kana) != std::u32string_view::npos) return kana + 8;
  if (kVoicingRows.find(kana) != std::u32string_view::npos) return kana + 1;
  return kana;
}

std::optional<char32_t> ComposeKana(char32_t base, char32_t mark) {
  if (mark == kVoicedMark) {
    const char32_t voiced = VoicedKana(base);
    // VoicedKana returns its argument when it knows no voiced form, so equality means no pair: あ,
    // or が, which is voiced already.
    return voiced != base ? std::optional(voiced) : std::nullopt;
  }
  if (mark == kSemiVoicedMark && kSemiVoicingRow.find(base) != std::u32string_view::npos) {
    // は is U+306F and ぱ U+3071, with ば between them.
    return base + 2;
  }
  return std::nullopt;
}

std::string ComposeSoundMarks(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const Utf8Char base = DecodeUtf8(text, at);
    // Other bytes are copied one at a time; a continuation byte cannot equal the lead byte, so the
    // middle of a character is not taken for a kana.
    if (base.size != 3 || static_cast<uint8_t>(text[at]) != kKanaLead) {
      out += text[at++];  // not a kana
      continue;
    }
    const Utf8Char mark = DecodeUtf8(text, at + base.size);
    if (mark.size == 3 && (mark.codePoint == kVoicedMark || mark.codePoint == kSemiVoicedMark)) {
      AppendUtf8(out, ComposeKana(base.codePoint, mark.codePoint).value_or(base.codePoint));
      at += base.size + mark.size;
    } else {
      out += text.substr(at, base.size);
      at += base.size;
    }
  }
  return out;
}

std::string ExpandIterationMarks(std::string_view text) {
  const std::u32string in = ToUtf32(text);
  std::u32string out;
  for (size_t i = 0; i < in.size();) {
    const Iteration kind = IterationOf(in[i]);
    if (kind == Iteration::None) {
      out += in[i++];
      continue;
    }
    const auto same = [&](size_t j) { return j < in.size() && IterationOf(in[j]) == kind; };
    size_t marks = 1;
    // Marks are taken as a group only when as many characters precede them. かきゝゝゝ has two, so two
    // marks add かき and the third then repeats き: かきかきき.
    if (same(i + 1) && same(i + 2) && out.size() >= 3) {
      marks = 3;
    } else if (same(i + 1) && out.size() >= 2) {
      marks = 2;
    }
    // A mark with nothing before it is dropped.
    if (out.size() >= marks) {
      const std::u32string repeated = out.substr(out.size() - marks);
      for (const char32_t c : repeated) out += kind == Iteration::Voiced ? VoicedKana(c) : c;
    }
    i += marks;
  }
  return ToUtf8(out);
}

std::string HiraganaToKatakana(std::string_view text, bool& allKana) {
  allKana = true;
  std::string out;
  for (const char32_t c : ToUtf32(text)) {
    // か, U+304B, becomes カ, U+30AB.
    if (c >= U'\u3041' && c <= U'\u3096') {
      AppendUtf8(out, c + kKatakanaOffset);
      continue;
    }
    // The range ends at the long vowel mark ー, so the iteration marks ヽ and ヾ clear the flag, as ゝ
    // and ゞ do.
    if (c < U'\u30A1' || c > U'\u30FC') allKana = false;
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace zuv::japanese
