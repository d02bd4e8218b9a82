// Prints how many sentences a second each front end analyses on one thread, from text to labels or
// markup, and that as a share of US English on sentences of about the same length.
//
//     front_end_bench build/voices/languages
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/pipeline/front_end.h"
#include "languages/registry.h"
#include "utilities/locales.h"
#include "voicekit/common/files.h"

namespace {

using namespace zuv;

// Odd, so that the sorted speeds have a true middle: index 5 / 2 = 2 has two runs below it and two
// above.
constexpr int kRuns = 5;
// Passes over a case's texts within one timed run. With three texts that is 600 calls of InputText
// between two readings of the clock, so the readings themselves weigh little.
constexpr int kRepeats = 200;

// One line of the output. A locale may stand here twice, once for each value of `port`: both load
// the same language file and differ only in the properties that Median passes.
struct Case {
  // Used twice: as the file's name, so that "fr_FR" opens fr_FR.lng in the folder, and to look up
  // the language.
  const char* locale;
  bool port;  // the class of port-engine voices, else that of parametric ones
  // Each is given to InputText as a text of its own. The speed counts the sentences that
  // SentenceBreak finds, so a text that is split counts more than once.
  std::vector<const char*> sentences;
};

// About sixty characters each, with numbers, punctuation and a question.
const std::vector<Case> kCases = {
    {"en_US",
     false,
     {"The twenty two friends came home late on a cold winter night.",
      "Would you like another cup of tea before the long walk back?",
      "He said that the old house by the river was sold in 1998."}},
    {"fr_FR",
     true,
     {"Les amis sont venus tard dans la nuit, six livres à la main.",
      "Tu viens avec nous ou tu restes à la maison ce soir, dis-moi ?",
      "Il est plus important de lire les autres choses avant 22 ans."}},
    {"fr_FR",
     false,
     {"Les amis sont venus tard dans la nuit, six livres à la main.",
      "Tu viens avec nous ou tu restes à la maison ce soir, dis-moi ?",
      "Il est plus important de lire les autres choses avant 22 ans."}},
    {"fr_CA",
     false,
     {"Les amis sont venus tard dans la nuit, six livres à la main.",
      "Tu viens avec nous ou tu restes à la maison ce soir, dis-moi ?",
      "Il est plus important de lire les autres choses avant 22 ans."}},
    {"it_IT",
     true,
     {"Il gatto canta con l'amico, e la casa di Gianni è bella ora.",
      "Perché tre cani corrono sempre dietro a quella bella rosa?",
      "Nel 1998 il caffè costava poco, ma ventitré amici lo bevono."}},
    {"it_IT",
     false,
     {"Il gatto canta con l'amico, e la casa di Gianni è bella ora.",
      "Perché tre cani corrono sempre dietro a quella bella rosa?",
      "Nel 1998 il caffè costava poco, ma ventitré amici lo bevono."}},
    {"es_ES",
     true,
     {"El perro come en la casa de un amigo, y la boca de Juan también.",
      "¿Dónde están los mismos libros que compraste en 1998 en Madrid?",
      "Un mes con un beso vale más que claramente cualquier cosa hoy."}},
    {"es_ES",
     false,
     {"El perro come en la casa de un amigo, y la boca de Juan también.",
      "¿Dónde están los mismos libros que compraste en 1998 en Madrid?",
      "Un mes con un beso vale más que claramente cualquier cosa hoy."}},
    {"es_MX",
     true,
     {"El perro come en la casa de un amigo, y la boca de Juan también.",
      "¿Dónde están los mismos libros que compraste en 1998 en Madrid?",
      "Un mes con un beso vale más que claramente cualquier cosa hoy."}},
    {"pt_BR",
     true,
     {"O menino come a sopa na casa da avó, e o gato dorme ao lado.",
      "Onde estão os mesmos livros que você comprou em 1998 em Lisboa?",
      "Um mês com um beijo vale mais do que qualquer outra coisa hoje."}},
    {"pt_BR",
     false,
     {"O menino come a sopa na casa da avó, e o gato dorme ao lado.",
      "Onde estão os mesmos livros que você comprou em 1998 em Lisboa?",
      "Um mês com um beijo vale mais do que qualquer outra coisa hoje."}},
    {"pt_PT",
     false,
     {"O menino come a sopa na casa da avó, e o gato dorme ao lado.",
      "Onde estão os mesmos livros que você comprou em 1998 em Lisboa?",
      "Um mês com um beijo vale mais do que qualquer outra coisa hoje."}},
    // Each word asks about 380 trees in Turkish, 430 in Indonesian and 450 in Malay.
    {"tr_TR",
     false,
     {"Ali ve Ayşe dün akşam İstanbul'dan 22 kitap alıp eve geldi.",
      "Işık sönünce bu kalem masanın üstünde mi kaldı, biliyor musun?",
      "Prof. Demir 1998 yılında Ankara'da küçük bir ev satın aldı."}},
    {"id_ID",
     false,
     {"Saya makan nasi goreng di rumah dan minum teh manis bersama DPR.",
      "Apakah kamu sudah membaca email dari kantor pagi ini, teman?",
      "Dia membeli dua puluh dua buku di toko dekat pasar kemarin sore."}},
    {"ms_MY",
     false,
     {"Saya makan nasi lemak di rumah dan minum teh tarik bersama KL.",
      "Adakah awak sudah membaca email dari pejabat pagi ini, kawan?",
      "Mesyuarat itu pada 12/05/2020, sila telefon nombor 03-1234 ya."}},
    // Thai asks up to 44 questions at each character; Vietnamese up to ten at each syllable.
    {"hi_IN",
     false,
     {"भारत में किताब है और हम घर के अंदर हैं, वह जाता है।", "क्या तुम कल सुबह मेरे साथ बाज़ार चलोगे, मेरे दोस्त?",
      "हिंदी में 1998 के बाद बहुत सी नई किताबें लिखी गईं।"}},
    {"th_TH",
     false,
     {"สวัสดีครับผมไปกินข้าวภาษาไทยดีมากอร่อยมากครับ", "ผมไปกินข้าวมาสวัสดีครับภาษาไทยดีมาก 1,234 ครับ",
      "ภาษาไทยดีมากผมไปกินข้าวอร่อยมากสวัสดีครับผมมา"}},
    // Korean asks a tree at each syllable and its rules at each pair; Japanese searches a lattice.
    {"ko_KR",
     false,
     {"학교에 가요. 오늘은 날씨가 좋다, 국물이 맛있다.",
      "한국어를 배워요? 밥 먹어 학교에 가고 집에 왔다.",
      "신라 사람들은 국물을 좋아했다, 그리고 옷이 있다."}},
    {"ja_JP",
     false,
     {"わたしはすしがすきです。ねこはいぬがすきです。",
      "きょうはがっこうにいく、わたしはねこがすき。",
      "すしをたべる、いぬはわたしのねこがすきです。"}},
    {"vi_VN",
     false,
     {"Xin chào các bạn, tôi là học sinh giỏi ở Hà Nội.",
      "Cảm ơn các bạn, người Việt Nam đẹp quá phải không?",
      "Tôi là học sinh, hello các bạn ở Hà Nội xin chào."}},
    // Twenty characters or so, the sixty bytes of the others.
    {"zh_CN",
     true,
     {"我们今天很喜欢学习汉语，北京大学的学生是中国人。",
      "你们是北京大学的老师吗？我喜欢 WiFi 和 3 本书。",
      "我们说话不是很好，但是一个老虎也不吃东西了。"}},
    {"zh_CN",
     false,
     {"我们今天很喜欢学习汉语，北京大学的学生是中国人。",
      "你们是北京大学的老师吗？我喜欢 WiFi 和 3 本书。",
      "我们说话不是很好，但是一个老虎也不吃东西了。"}},
    {"zh_TW",
     false,
     {"我們是臺灣的學生，我們喜歡看書，他是台北的老師。",
      "你們為什麼不去看書？我一個學生在台北吃 OK 好。",
      "學生學生老師學生老師學生老師學生的喜歡喜歡。"}},
    {"zh_HK",
     false,
     {"我係香港人，你係學生，佢係香港人學生食飯好。",
      "你係唔係香港人？我係學生，一行銀行好 OK 的。",
      "香港人學生食飯，我係香港人，你係香港人學生。"}},
};

// Times the whole path of a text: input, breaking into sentences, analysis, and finishing the
// labels. The caller has already built the front end, so loading is not in the figure.
double SentencesPerSecond(ILanguage& language, const std::vector<const char*>& sentences) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // Grows with each successful SentenceBreak, not with each text. A text that InputText turns down
  // adds its time but no sentence.
  int count = 0;
  for (int repeat = 0; repeat < kRepeats; ++repeat) {
    for (const char* text : sentences) {
      _eTypeResult result = language.InputText(text);
      // `result` carries both outcomes: a failed InputText skips the loop, and the first
      // SentenceBreak that does not return kResultOk ends it. A text of one sentence thus calls
      // SentenceBreak twice, once to get the sentence and once to learn that there are no more.
      while (result == kResultOk && (result = language.SentenceBreak()) == kResultOk) {
        language.Process();
        // Inside the timing, so that whatever is left to do when the labels are finished counts as
        // part of the analysis.
        language.GetLabel().Finalize();
        language.Reset();
        ++count;
      }
      // Runs for each text, even one that InputText refused, so that every InputText after the
      // first follows the same call.
      language.CleanText();
    }
  }
  // The division is in floating point because the duration is a double: 600 sentences in 0.5 s
  // give 1200.
  return count / std::chrono::duration<double>(Clock::now() - start).count();
}

// Loads the front end of one case once and measures it kRuns times. Caches that the first run
// fills serve the later ones, and a slow first run lands at the end of the sorted speeds, where it
// does not move the median.
double Median(const Case& one, const std::string& folder) {
  // Declared before the front end and so destroyed after it: the bytes stay valid for as long as
  // the front end exists.
  const Bytes data = voicekit::LoadBytes(folder + "/" + one.locale + ".lng");
  // The one thing that tells a port case from a parametric case of the same locale; the latter
  // passes no properties at all.
  const voicekit::Properties properties =
      one.port ? voicekit::Properties{{"_synthesis_type", "UC_M"}} : voicekit::Properties{};
  // A view, so that the comparison below is of characters; two `const char*` would be compared by
  // address.
  const std::string_view locale = one.locale;
  // Both zh_CN cases, port and parametric, take the class named here and not the one that the
  // lookup gives for the locale. All other cases, zh_TW and zh_HK included, go through the lookup.
  const _eTypeLanguage language = locale == "zh_CN" ? kLanguageZhCnClass : LanguageOfLocale(locale);
  test::FrontEnd frontEnd(FindLanguageFactory, language, data, properties);
  std::vector<double> speeds(kRuns);
  for (double& speed : speeds) speed = SentencesPerSecond(frontEnd.language(), one.sentences);
  std::ranges::sort(speeds);
  return speeds[kRuns / 2];
}

}  // namespace

// Measures the cases in the order of kCases and prints each as soon as it is done. en_US has to
// stay first in that list, because the first speed is what the others are divided by.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: front_end_bench LANGUAGES_FOLDER\n");
    return 1;
  }
  // Zero stands for "not measured yet"; the first case replaces it, and so prints a share of 1.00.
  // A later case at 3000 sentences a second against 6000 prints 0.50.
  double english = 0;
  for (const Case& one : kCases) {
    const double speed = Median(one, argv[1]);
    if (english == 0) english = speed;
    std::printf("%s %-10s %8.0f sentences/s  %5.2f of en_US\n", one.locale,
                one.port ? "port" : "parametric", speed, speed / english);
  }
}
