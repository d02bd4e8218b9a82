// The number words that the boosted tagging trees are told about, in the order of CompareFolded.
// Stored trees expect these lists as they are, the odd entries and gaps included.
#pragma once

#include <string_view>

namespace zuv {

inline constexpr std::string_view kPortugueseNumberWords[] = {
    "adiante",       "catorze",   "cem",          "cinco",      "cinqüenta",  "com sede",
    "dez",           "dezenove",  "dezesseis",    "dezessete",  "dezoito",    "dois",
    "doze",          "duodécimo", "décimo",       "mil",        "nonagésimo", "nono",
    "nove",          "noventa",   "octogésimo",   "oitavo",     "oitenta",    "oito",
    "onze",          "primeiro",  "quadragésimo", "quarenta",   "quarto",     "quatro",
    "quinquagésimo", "quinto",    "quinze",       "segundo",    "seis",       "septuagésimo",
    "sessenta",      "sete",      "setenta",      "sexagésimo", "sexto",      "sétimo",
    "terceiro",      "treze",     "trigésimo",    "três",       "vigésimo",   "vinte",
    "zero"};

inline constexpr std::string_view kSpanishNumberWords[] = {
    "cero", "cinco", "cuatro", "dos", "nueve", "ocho", "seis", "siete", "tres", "uno"};

inline constexpr std::string_view kItalianNumberWords[] = {
    "cento",   "cinquanta", "cinque",   "diciannove",  "diciassette", "diciotto", "dieci",
    "dodici",  "due",       "miliardo", "milione",     "mille",       "novanta",  "nove",
    "ottanta", "otto",      "quaranta", "quattordici", "quattro",     "quindici", "sedici",
    "sei",     "sessanta",  "settanta", "sette",       "tre",         "tredici",  "trenta",
    "undici",  "uno",       "venti",    "zero"};

}  // namespace zuv
