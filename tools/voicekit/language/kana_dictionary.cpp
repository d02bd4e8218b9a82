/*
 * Reads the source line by line into one Dictionary, then writes it as a single block that starts
 * with its own size. ReadLine checks and stores each entry, and Connection fills the matrix once
 * all the classes are known. Words and matrix cells refer to a class by its index, so the order of
 * the class lines fixes the numbers in the output.
 */
#include "voicekit/language/kana_dictionary.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "utilities/ascii.h"
#include "utilities/folding.h"
#include "utilities/numbers.h"
#include "utilities/utf8.h"
#include "voicekit/common/byte_writer.h"
#include "voicekit/language/sources.h"

namespace zuv::voicekit {
namespace {

constexpr size_t kLongestWord = 6;
constexpr size_t kKanaBytes = 3;

struct Word {
  std::string kana;
  uint8_t wordClass;
  uint8_t cost;
};

struct Dictionary {
  uint16_t floor = 0, ceiling = 0;
  std::vector<std::string> classes;
  std::vector<uint8_t> attributes;
  std::vector<uint16_t> unknownCosts;
  std::map<std::pair<std::string, std::string>, uint16_t> connections;
  std::array<std::vector<Word>, kLongestWord> words;
};

// The digits must fill the whole field, so "12a" and an empty text are refused as well as a value
// above the limit.
uint32_t Number(std::string_view text, uint32_t most, std::string_view line) {
  const auto value = LeadingDigits(text);
  if (value.size == 0 || value.size != text.size() || value.value > most)
    Fail("a bad number", line);
  return value.value;
}

// The index counts classes read so far, so a class line must stand above the words that use it.
// The cast loses nothing because ReadLine limits the classes.
uint8_t ClassOf(const Dictionary& dictionary, std::string_view name, std::string_view line) {
  const auto found = std::find(dictionary.classes.begin(), dictionary.classes.end(), name);
  if (found == dictionary.classes.end()) Fail("no such class", line);
  return static_cast<uint8_t>(found - dictionary.classes.begin());
}

void ReadLine(std::string_view line, Dictionary& dictionary) {
  const std::vector<std::string_view> fields = SplitWords(line);
  const std::string_view kind = fields.front();
  if (kind == "costs" && fields.size() == 3) {
    dictionary.floor = static_cast<uint16_t>(Number(fields[1], UINT16_MAX, line));
    dictionary.ceiling = static_cast<uint16_t>(Number(fields[2], UINT16_MAX, line));
  } else if (kind == "class" && fields.size() == 4) {
    // With 252 classes the sum is 255 and one more fits; with 253 it is 256 and the line is
    // refused. So 253 classes, "start" and "end" make at most 255 indexes.
    if (dictionary.classes.size() + 3 > UINT8_MAX) Fail("too many classes", line);
    dictionary.classes.emplace_back(fields[1]);
    dictionary.attributes.push_back(static_cast<uint8_t>(Number(fields[2], UINT8_MAX, line)));
    dictionary.unknownCosts.push_back(static_cast<uint16_t>(Number(fields[3], UINT16_MAX, line)));
  } else if (kind == "after" && fields.size() == 4) {
    // The names stay text until the matrix is written, so this line may come before its class
    // lines. A later line for the same pair replaces the cost.
    dictionary.connections[{std::string(fields[1]), std::string(fields[2])}] =
        static_cast<uint16_t>(Number(fields[3], UINT16_MAX, line));
  } else if (kind == "word" && fields.size() == 4) {
    const std::vector<std::string_view> kana = SplitUtf8Chars(fields[1]);
    if (kana.empty() || kana.size() > kLongestWord) Fail("a word has one to six kana", line);
    for (const std::string_view one : kana) {
      if (one.size() != kKanaBytes) Fail("a word has only kana", line);
    }
    dictionary.words[kana.size() - 1].push_back(
        {std::string(fields[1]), ClassOf(dictionary, fields[2], line),
         static_cast<uint8_t>(Number(fields[3], UINT8_MAX, line))});
  } else {
    Fail("a line is costs, class, after or word", line);
  }
}

// Indexes past the classes are the sentence's ends: with two classes, 2 is "start" and 3 is "end".
uint16_t Connection(const Dictionary& dictionary, size_t from, size_t to) {
  const size_t count = dictionary.classes.size();
  const auto name = [&](size_t i) {
    return i < count ? dictionary.classes[i] : i == count ? std::string("start") : "end";
  };
  const auto found = dictionary.connections.find({name(from), name(to)});
  return found == dictionary.connections.end() ? 0 : found->second;
}

}  // namespace

Bytes CompileKanaDictionary(std::string_view source) {
  Dictionary dictionary;
  for (const std::string_view line : SourceLines(source)) ReadLine(line, dictionary);
  ByteWriter body;
  for (const auto& words : dictionary.words) body.u32(static_cast<uint32_t>(words.size()));
  const size_t count = dictionary.classes.size();
  body.u32(static_cast<uint32_t>(count)).u16(dictionary.floor).u16(dictionary.ceiling);
  // Rows are the class before and columns the class after. Two classes give 4 by 4 costs, 32
  // bytes.
  for (size_t from = 0; from < count + 2; ++from) {
    for (size_t to = 0; to < count + 2; ++to) body.u16(Connection(dictionary, from, to));
  }
  body.table(dictionary.unknownCosts).table(dictionary.attributes);
  for (auto& words : dictionary.words) {
    // The counts written above stay right, since sorting moves words only within their own length.
    // Words that fold alike keep their source order.
    std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) {
      return CompareFolded(a.kana, b.kana) < 0;
    });
    for (const Word& word : words) body.u8(word.wordClass).u8(word.cost).text(word.kana);
  }
  ByteWriter out;
  out.u32(static_cast<uint32_t>(body.size())).bytes(body.data());
  return out.take();
}

}  // namespace zuv::voicekit
