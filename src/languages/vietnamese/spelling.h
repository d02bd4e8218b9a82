// What the letters of a word say about how to read it: whether a word of plain letters is English
// or Vietnamese written without its marks, and the letters as the letter-to-sound model takes them.
#pragma once

#include <string>
#include <string_view>

namespace zuv::vietnamese {

// A syllable in small plain letters that Vietnamese could write so: an onset and a rhyme ("tam",
// "nghieng" is not: no such rhyme), or one of a few whole syllables ("qua"). One without an onset
// ("an") is not.
bool IsPlainSyllable(std::string_view text);

// A word of plain letters, "'", "-" and "_" that is not made of plain syllables, or that is an
// English contraction ("let's", "Hanoi's").
bool LooksEnglish(std::string_view word);

// The syllable for the letter-to-sound model, which knows each letter by one or two bytes: the
// small vowels with a tone mark that UTF-8 writes in three bytes have a two-byte code of their own,
// and their capitals are two zero bytes, but for Ạ and Ề. It stops at those and at any character
// that is not a letter of Vietnamese.
std::string ModelInput(std::string_view syllable);

}  // namespace zuv::vietnamese
