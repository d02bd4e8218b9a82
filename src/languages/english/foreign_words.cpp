#include "languages/english/foreign_words.h"

#include "frontend/data/language_data.h"
#include "frontend/pipeline/pronouncer.h"

namespace zuv::english {
namespace {

struct Script {
  uint16_t lidType;
  size_t lexicon;  // of the first list
  size_t model;
};

constexpr Script kGreek{.lidType = 17, .lexicon = 9, .model = 1};
constexpr Script kCyrillicOrDevanagari{.lidType = 30, .lexicon = 8, .model = 2};

constexpr int kForeignMode = 0;

}  // namespace

bool ReadsGreekWords(const CLanguageData& data) {
  return data.g2pInfo().list1[kGreek.lexicon] && data.cart(kGreek.model).IsValid();
}

bool PronounceForeignWord(CWord& word, CUtterance& utterance, const CLanguageData& data) {
  if (word.lidType != kGreek.lidType && word.lidType != kCyrillicOrDevanagari.lidType) return false;
  if (!ReadsGreekWords(data) || !data.cart(kCyrillicOrDevanagari.model).IsValid()) return false;

  const Script& script = word.lidType == kGreek.lidType ? kGreek : kCyrillicOrDevanagari;
  const Pronouncer pronouncer(utterance, data, kLanguageEnUs);
  const bool known =
      pronouncer.AsMarked(word) ||
      pronouncer.LookUp(word, data.g2pInfo().list1[script.lexicon], word.originText()) ||
      pronouncer.Predict(word, data.cart(script.model), word.text(), kForeignMode);
  if (known) word.kind = G2PKind::Given;
  return known;
}

}  // namespace zuv::english
