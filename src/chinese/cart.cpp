/*
 * Predicts the phones of a Latin word by walking a decision tree for each letter. View splits the
 * model bytes into tables and must succeed before the model answers; Load does the same over a
 * copy that it then owns. Process cuts the word into letters, maps them to ids and hands them to a
 * Decider, whose questions look at neighbouring letters and at phones already decided, so the
 * order of the positions affects the result. Ids start at 1, and 0 stands for none.
 */
#include "chinese/cart.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

namespace zuv::chinese {
namespace {

constexpr std::string_view kFiller = "~";
constexpr std::string_view kSilent = "-";
constexpr size_t kLongestWindow = 32;
constexpr size_t kOperandBytes = 32;

// The entry `text` in a table of sorted, NUL-padded entries of `width` bytes; 0 when absent, else
// its place from 1.
uint32_t FindEntry(ByteSpan table, size_t width, std::string_view text) {
  // The search covers the half-open range from low to high. Entries must be sorted as
  // string_view::compare orders them, or names that are present can be missed. A name ends at its
  // first NUL, or fills the whole width when it has none.
  size_t low = 0;
  size_t high = table.size() / width;
  while (low < high) {
    const size_t middle = (low + high) / 2;
    const std::string_view entry = AsText(table.subspan(middle * width, width)).substr(0, width);
    const std::string_view name = entry.substr(0, std::min(entry.find('\0'), entry.size()));
    const int order = name.compare(text);
    if (order == 0) return static_cast<uint32_t>(middle + 1);
    if (order < 0) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return 0;
}

// The letters of a word: a byte with the high bit set and another such byte form one letter.
std::vector<std::string> Letters(std::string_view word) {
  std::vector<std::string> letters;
  for (size_t at = 0; at < word.size();) {
    // A high byte at the end of the word or before a plain byte is a letter of its own, so the
    // loop moves on by at least one byte and the letters joined together give back the word.
    const bool pair = (word[at] & 0x80) && at + 1 < word.size() && (word[at + 1] & 0x80);
    letters.emplace_back(word.substr(at, pair ? 2 : 1));
    at += pair ? 2 : 1;
  }
  return letters;
}

// Tests one bit of a set, lowest bit first: id 10 is bit 2 of byte 1. An id past the operand
// counts as absent.
bool InSet(ByteSpan operand, uint32_t id) {
  return id / 8 < operand.size() && (operand[id / 8] >> (id % 8) & 1);
}

}  // namespace

// The counts are widened to 64 bits first, so large ones do not wrap. Letters and phones have one
// entry more than their count, the roots do not: 2 letters, 3 phones, 1 node and 4 links take 16 +
// 9 + 40 + 34 + 8 + 32 = 139 bytes.
uint64_t CartModel::FileBytes(const Counts& counts) {
  return kHeaderBytes + (uint64_t{counts.letters} + 1) * kLetterWidth +
         (uint64_t{counts.phones} + 1) * kPhoneWidth + uint64_t{counts.nodes} * kNodeWidth +
         uint64_t{counts.letters} * sizeof(uint32_t) + uint64_t{counts.links} * sizeof(Link);
}

std::optional<CartModel::Counts> CartModel::ReadCounts(ByteSpan file) {
  ByteReader in(file);
  const Counts counts{
      .letters = in.u32(), .phones = in.u32(), .nodes = in.u32(), .links = in.u32()};
  return in.ok() ? std::optional(counts) : std::nullopt;
}

int CartModel::Load(ByteSpan bytes) {
  Bytes image(bytes.begin(), bytes.end());
  const std::optional<Counts> counts = ReadCounts(image);
  if (!counts) {
    *this = CartModel();
    return static_cast<int>(CartLoadError::kHeader);
  }
  const int result = View(*counts, ByteSpan(image).subspan(kHeaderBytes));
  // The vector's block moves with it, so the tables stay where View found them.
  if (result == 0) image_ = std::move(image);
  return result;
}

int CartModel::View(const Counts& counts, ByteSpan tables) {
  *this = CartModel();
  letters_ = counts.letters;
  phones_ = counts.phones;
  nodes_ = counts.nodes;
  ByteReader in(tables);
  const auto table = [&](uint64_t count, size_t width, CartLoadError error, ByteSpan& out) {
    // Dividing what remains, instead of multiplying the count, keeps a huge count from overflowing
    // the test.
    if (in.remaining() / width < count) return static_cast<int>(error);
    out = in.bytes(count * width);
    return 0;
  };
  // The braces evaluate the five calls from left to right, which must stay the order of the tables
  // in the file. All five run before the loop looks at their results, and the first error is the
  // one returned.
  for (const int error :
       {table(uint64_t{letters_} + 1, kLetterWidth, CartLoadError::kLetters, letterTable_),
        table(uint64_t{phones_} + 1, kPhoneWidth, CartLoadError::kPhones, phoneTable_),
        table(nodes_, kNodeWidth, CartLoadError::kNodes, nodeTable_),
        table(letters_, sizeof(uint32_t), CartLoadError::kRoots, rootTable_),
        table(counts.links, sizeof(Link), CartLoadError::kLinks, linkTable_)}) {
    if (error != 0) {
      *this = CartModel();
      return error;
    }
  }
  tables_ = tables;
  roots_ = Table<uint32_t>(rootTable_);
  links_ = Table<Link>(linkTable_);
  // These lookups search the tables set above, so they come last. A model without "~" still loads,
  // with 0 here.
  fillerPosition_ = static_cast<uint8_t>(FindEntry(letterTable_, kLetterWidth, kFiller));
  fillerPhone_ = FindPhone(kFiller);
  loaded_ = true;
  return 0;
}

CartModel::Layout CartModel::layout() const {
  if (!loaded_) return {};
  return {.letters = letters_,
          .phones = phones_,
          .nodes = nodes_,
          .links = static_cast<uint32_t>(links_.size()),
          .tables = tables_,
          .letterTable = letterTable_,
          .phoneTable = phoneTable_,
          .nodeTable = nodeTable_,
          .rootTable = rootTable_,
          .linkTable = linkTable_,
          .fillerPhone = fillerPhone_,
          .fillerPosition = fillerPosition_,
          .fillerLetter = static_cast<uint8_t>(fillerPosition_ == 0 ? kNoId : letters_ + 1)};
}

uint8_t CartModel::FindPhone(std::string_view name) const {
  return static_cast<uint8_t>(FindEntry(phoneTable_, kPhoneWidth, name));
}

std::string_view CartModel::PhoneName(uint8_t id) const {
  // The table holds phones_ + 1 entries, so that is the last valid id. Id 0 has to be turned away
  // before id - 1 is formed.
  if (id == kNoId || id > phones_ + 1) return {};
  const std::string_view entry = AsText(phoneTable_.subspan((id - 1) * kPhoneWidth, kPhoneWidth));
  return entry.substr(0, std::min(entry.find('\0'), kLongestPhoneName));
}

// The letter's id: its place in the table, with the filler letter moved to the end (L + 1).
// A letter the table lacks is looked up again in lower case. The filler itself is no letter.
uint8_t CartModel::FindLetter(std::string letter) const {
  if (letter == kFiller) return kNoId;
  uint32_t place = FindEntry(letterTable_, kLetterWidth, letter);
  if (place == 0) {
    for (char& c : letter) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    place = FindEntry(letterTable_, kLetterWidth, letter);
  }
  if (place == 0 || place == fillerPosition_) return kNoId;
  // Entries behind the filler move down by one to close its gap. With "~" in place 2 of 4, places
  // 1, 3 and 4 become ids 1, 2 and 3, which leaves 4 for the filler.
  return static_cast<uint8_t>(fillerPosition_ != 0 && place > fillerPosition_ ? place - 1 : place);
}

// Decides the positions of one word, one after another in the model's order.
class CartModel::Decider {
 public:
  Decider(const CartModel& model, std::vector<uint8_t> letters, CartOrder order)
      : model_(model), letters_(std::move(letters)), leaves_(letters_.size()), order_(order) {
    silent_ = model.FindPhone(kSilent);
  }

  std::vector<Leaf> Decide() {
    for (size_t step = 0; step < letters_.size(); ++step) {
      // From last to first, the steps 0, 1 and 2 of a three-letter word decide positions 2, 1 and
      // 0. Walk reads position_, and each leaf must be stored before the next step because PhoneAt
      // reads it.
      position_ = order_ == CartOrder::kFirstToLast ? step : letters_.size() - 1 - step;
      leaves_[position_] = Walk();
    }
    return leaves_;
  }

 private:
  uint32_t filler() const { return model_.letters_ + 1; }

  // Positions before and after the word read as the filler letter, which lets a question detect
  // the word's edge. The index is signed since i + k can be negative.
  uint32_t LetterAt(ptrdiff_t at) const {
    return at >= 0 && static_cast<size_t>(at) < letters_.size() ? letters_[at] : filler();
  }

  // The phone decided |k| non-silent phones away, towards the positions already decided (back
  // for k < 0 from first to last, ahead for k > 0 from last to first); the filler phone when there
  // are too few, or k points the other way.
  uint8_t PhoneAt(int k) const {
    const bool forwards = order_ == CartOrder::kFirstToLast;
    if (forwards ? k >= 0 : k <= 0) return model_.fillerPhone_;
    const int wanted = forwards ? -k : k;
    int count = 0;
    for (size_t step = 1; forwards ? step <= position_ : position_ + step < letters_.size();
         ++step) {
      const uint8_t phone = leaves_[forwards ? position_ - step : position_ + step].phone;
      // With k = -2 at position 3, after the phones k, silent and ae, step 1 counts ae, step 2
      // skips the silent phone and step 3 returns k.
      if (phone != silent_ && ++count == wanted) return phone;
    }
    return model_.fillerPhone_;
  }

  // A range wider than the word includes filler letters, so a two-letter word passes a question
  // about three letters only if the set also holds the filler's id.
  bool EveryLetterIn(ptrdiff_t first, ptrdiff_t last, ByteSpan set) const {
    for (ptrdiff_t at = first; at <= last; ++at) {
      if (!InSet(set, LetterAt(at))) return false;
    }
    return true;
  }

  bool WindowMatches(int k, ByteSpan ids) const {
    const ptrdiff_t i = static_cast<ptrdiff_t>(position_);
    // The sign runs opposite to that of 'G': k = 2 compares the two letters before the position, k
    // = -2 the two after it, and 0 the letter itself.
    const ptrdiff_t first = k > 0 ? i - k : k == 0 ? i : i + 1;
    const ptrdiff_t last = k > 0 ? i - 1 : k == 0 ? i : i - k;
    for (ptrdiff_t at = first, j = 0; at <= last; ++at, ++j) {
      if (static_cast<size_t>(j) >= std::min(ids.size(), kLongestWindow)) return true;
      // A zero id ends the pattern early, and the letters compared up to there are enough for a
      // match.
      if (ids[j] == 0) return true;
      if (LetterAt(at) != ids[j]) return false;
    }
    return true;
  }

  // The phone of the current position: the leaf reached from the letter's root. A bad index, an
  // unknown question or a cycle leaves the position silent.
  Leaf Walk() const {
    const Leaf none{silent_, 0};
    const uint32_t letter = letters_[position_];
    if (letter == 0 || letter > model_.roots_.size()) return none;
    uint32_t link = model_.roots_[letter - 1];
    // A walk that repeats no link takes at most as many steps as there are links, so running out
    // of steps means a cycle.
    for (size_t steps = 0; steps <= model_.links_.size(); ++steps) {
      if (link >= model_.links_.size()) return none;
      const Link here = model_.links_[link];
      // A node number outside the node table marks a leaf, and the link then carries the answer
      // itself.
      if (here.node >= model_.nodes_) return {here.phone, here.value};
      const auto next = Ask(here);
      if (!next) return none;
      link = *next;
    }
    return none;
  }

  std::optional<uint32_t> Ask(const Link& link) const {
    const ByteSpan node = model_.nodeTable_.subspan(size_t{link.node} * kNodeWidth, kNodeWidth);
    const char type = static_cast<char>(node[0]);
    const int k = static_cast<int8_t>(node[1]);
    const ByteSpan operand = node.subspan(2, kOperandBytes);
    const ptrdiff_t i = static_cast<ptrdiff_t>(position_);
    const ptrdiff_t n = static_cast<ptrdiff_t>(letters_.size());
    bool yes = false;
    switch (type) {
      case 'E':
        yes = k <= 0 || EveryLetterIn(n - k, n - 1, operand);
        break;
      case 'S':
        yes = k <= 0 || EveryLetterIn(0, k - 1, operand);
        break;
      case 'G':
        yes = InSet(operand, LetterAt(i + k));
        break;
      case 'N':
        yes = WindowMatches(k, operand);
        break;
      case 'P':
        yes = InSet(operand, PhoneAt(k));
        break;
      case 'J': {
        // 'J' compares single ids, not sets. Once the letter matches, the phone picks one of the
        // two links and the walk goes on at that link's `no`. That link is read here, ahead of the
        // check in Walk, so its index needs a check of its own.
        if (LetterAt(i + k) != operand[0]) return link.no;
        const bool phone = PhoneAt(k) == operand[1];
        const uint32_t via = phone ? link.yes : link.no;
        if (via >= model_.links_.size()) return std::nullopt;
        return model_.links_[via].no;
      }
      default:
        return std::nullopt;
    }
    return yes ? link.yes : link.no;
  }

  const CartModel& model_;
  // Must stay declared before leaves_, which the constructor sizes from this member after the
  // parameter has been moved from.
  std::vector<uint8_t> letters_;
  std::vector<Leaf> leaves_;
  CartOrder order_;
  uint8_t silent_ = kNoId;
  size_t position_ = 0;
};

// "\tk ae t": the names of the phones that are not silent.
std::string CartModel::PhoneString(std::span<const Leaf> leaves) const {
  const uint8_t silent = FindPhone(kSilent);
  std::string out = "\t";
  for (const auto& leaf : leaves) {
    if (leaf.phone == silent) continue;
    const std::string_view name = PhoneName(leaf.phone);
    if (name.empty()) continue;
    out.append(name).append(" ");
  }
  // Removes the blank after the last name or, when no phone was written, the tab, which makes the
  // result empty.
  out.pop_back();
  return out;
}

// "\nk 1\nae 2\n": a line for each leaf with a value, silent or not.
std::string CartModel::PhoneLines(std::span<const Leaf> leaves) const {
  std::string out = "\n";
  for (const auto& leaf : leaves) {
    if (leaf.value == 0) continue;
    char line[kLineBytes];
    // The longest line is 9 bytes of name, a blank, 3 digits and a line break, 14 bytes before the
    // NUL. The name is copied into a string because %s needs a terminated one.
    std::snprintf(line, sizeof line, "%s %d\n", std::string(PhoneName(leaf.phone)).c_str(),
                  leaf.value);
    out += line;
  }
  return out;
}

std::string CartModel::Process(std::string_view word, CartOrder order, CartOutput output) const {
  if (!loaded_ || word.empty()) return {};
  std::vector<std::string> letters = Letters(word);
  size_t bytes = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    // Shrinking the list also ends the loop. After 126 single bytes, a two-byte letter would make
    // 128, so it is dropped whole along with what follows.
    if ((bytes += letters[i].size()) > kLongestWord) letters.resize(i);
  }
  std::vector<uint8_t> ids;
  for (size_t i = 0; i < letters.size();) {
    const uint8_t id = FindLetter(letters[i]);
    if (id != kNoId) {
      ids.push_back(id);
      ++i;
      continue;
    }
    std::string folded = letters[i];
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The index stays put, since the next letter moves into the freed place. Dropping happens
    // before any decision, so the trees see the remaining letters as direct neighbours.
    letters.erase(letters.begin() + static_cast<ptrdiff_t>(i));
    std::string kept;
    for (const std::string& left : letters) kept += left;
    std::printf("drop [%s] not recognized by our system leaving [%s]\n", folded.c_str(),
                kept.c_str());
  }
  const auto leaves = Decider(*this, ids, order).Decide();
  std::string out = output == CartOutput::kPhones ? PhoneString(leaves) : PhoneLines(leaves);
  for (char& c : out) {
    if (c == '+') c = ' ';
  }
  return out;
}

}  // namespace zuv::chinese
