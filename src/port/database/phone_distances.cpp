/*
 * Builds a map from each phone to its distances to the phones of its block. The constructor moves
 * a window forward over the words of the text: a block's head yields the ids, and those ids then
 * label the numbers that follow. Lookups only read the finished map.
 */
#include "port/database/phone_distances.h"

#include <optional>
#include <span>
#include <vector>

#include "port/database/language_table.h"
#include "utilities/ascii.h"
#include "utilities/numbers.h"

namespace zuv::port {
namespace {

using Words = std::span<const std::string_view>;

// Takes the head of a block and its names off `words`.
std::optional<std::vector<PhoneId>> TakeBlockPhones(Words& words, const PhoneSet& phones) {
  constexpr size_t kHeadWords = 3;
  if (words.size() < kHeadWords) return std::nullopt;
  const uint8_t language = languageIDFromString(words[0]);
  const uint8_t alphabet = alphabetIDFromString(words[1]);
  const auto count = ParseInteger(words[2]);
  words = words.subspan(kHeadWords);
  if (!count || *count < 0 || *count > std::ssize(words)) return std::nullopt;

  std::vector<PhoneId> ids;
  for (const std::string_view word : words.first(*count)) {
    const std::string_view name = word == "sil" ? kSilenceName : word == "sp" ? "#" : word;
    ids.push_back(phones.find(name, language, alphabet));
  }
  words = words.subspan(*count);
  return ids;
}

}  // namespace

TPhoneDistances::TPhoneDistances(std::string_view text, const PhoneSet& phones) {
  const auto allWords = SplitWords(text);
  Words words = allWords;
  while (const auto ids = TakeBlockPhones(words, phones)) {
    // The numbers come matrix by matrix, each row by row: for phones a and b the first four are
    // a-a, a-b, b-a and b-b, and the next four repeat these pairs for the next type.
    for (size_t type = 0; type < std::tuple_size_v<Row::mapped_type>; ++type) {
      for (const PhoneId from : *ids) {
        Row& row = rows_[from];
        for (const PhoneId to : *ids) {
          const auto distance = words.empty() ? std::nullopt : ParseDouble(words.front());
          // Distances read before this point stay; in a block cut short, pairs already entered
          // have 0 for the types not reached.
          if (!distance) return;
          row[to][type] = static_cast<float>(*distance);
          words = words.subspan(1);
        }
      }
    }
  }
}

const TPhoneDistances::Row* TPhoneDistances::row(PhoneId from) const {
  const auto found = rows_.find(from);
  return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace zuv::port
