#include "voicekit/chinese/letter_to_sound_model.h"

#include <algorithm>
#include <stdexcept>

#include "voicekit/common/byte_writer.h"

namespace zuv::voicekit {
namespace {

constexpr size_t kNodeOperandBytes = 32;

uint8_t Place(const std::vector<std::string>& table, std::string_view name) {
  const auto found = std::ranges::find(table, name);
  if (found == table.end()) throw std::runtime_error("no entry " + std::string(name));
  return static_cast<uint8_t>(found - table.begin() + 1);
}

}  // namespace

Bytes WriteCartModel(const CartModelSource& model) {
  ByteWriter out;
  out.u32(static_cast<uint32_t>(model.letters.size() - 1))
      .u32(static_cast<uint32_t>(model.phones.size() - 1))
      .u32(static_cast<uint32_t>(model.nodes.size()))
      .u32(static_cast<uint32_t>(model.links.size()));
  for (const std::string& letter : model.letters) out.paddedText(letter, 3);
  for (const std::string& phone : model.phones) out.paddedText(phone, 10);
  for (const CartNode& node : model.nodes) {
    std::vector<uint8_t> operand = node.operand;
    operand.resize(kNodeOperandBytes);
    out.u8(static_cast<uint8_t>(node.type)).u8(static_cast<uint8_t>(node.k)).table(operand);
  }
  out.table(model.roots);
  for (const CartLink& link : model.links) {
    out.u16(link.node).u16(link.yes).u16(link.no).u8(link.phone).u8(link.value);
  }
  return out.take();
}

CartModelSource HandSetLetterToSoundModel() {
  static constexpr std::pair<char, const char*> kSounds[] = {
      {'a', "ae"}, {'b', "b"},  {'c', "k"},   {'d', "d"}, {'e', "eh"}, {'f', "f"}, {'g', "g"},
      {'h', "hh"}, {'i', "ih"}, {'j', "jh"},  {'k', "k"}, {'l', "l"},  {'m', "m"}, {'n', "n"},
      {'o', "aa"}, {'p', "p"},  {'q', "k"},   {'r', "r"}, {'s', "s"},  {'t', "t"}, {'u', "ah"},
      {'v', "v"},  {'w', "w"},  {'x', "k+s"}, {'y', "y"}, {'z', "z"}};
  CartModelSource model;
  for (const auto& [letter, phone] : kSounds) {
    model.letters.emplace_back(1, letter);
    model.phones.emplace_back(phone);
  }
  model.letters.emplace_back("~");
  model.phones.insert(model.phones.end(), {"-", "~"});
  std::ranges::sort(model.letters);
  std::ranges::sort(model.phones);
  model.phones.erase(std::unique(model.phones.begin(), model.phones.end()), model.phones.end());

  // The filler letter sorts last, so the letters keep their places as ids; "~" is 27.
  const uint16_t leaf = 1;  // any index at or above the node count
  model.nodes.push_back({'G', 1, {}});
  model.nodes[0].operand.assign(kNodeOperandBytes, 0);
  model.nodes[0].operand[27 / 8] |= 1 << (27 % 8);  // the next letter is the filler: a final e
  for (const auto& [letter, phone] : kSounds) {
    const uint16_t here = static_cast<uint16_t>(model.links.size());
    model.roots.push_back(here);
    if (letter == 'e') {
      model.links.push_back(
          {0, static_cast<uint16_t>(here + 1), static_cast<uint16_t>(here + 2), 0, 0});
      model.links.push_back({leaf, 0, 0, Place(model.phones, "-"), 1});
    }
    model.links.push_back({leaf, 0, 0, Place(model.phones, phone), 1});
  }
  return model;
}

CartModelSource LongestOutputLetterToSoundModel() {
  constexpr size_t kPhoneBytes = 10;
  constexpr uint8_t kLargestValue = 255;
  CartModelSource model = HandSetLetterToSoundModel();
  for (std::string& phone : model.phones) {
    if (phone != "-" && phone != "~") phone.resize(kPhoneBytes, '!');  // "k" stays before "k+s"
  }
  for (CartLink& link : model.links) link.value = kLargestValue;
  return model;
}

}  // namespace zuv::voicekit
