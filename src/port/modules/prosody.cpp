/*
 * Copies the `ph` elements of a sentence into plain records, has the diphone database fill in
 * their predictions, and writes these back as attributes. Records and elements are matched by
 * index alone, so the prediction must keep the order and add no records. Without a database the
 * sentence is left unchanged.
 */
#include <string>

#include "port/database/diphone_db.h"
#include "port/modules/attributes.h"
#include "port/modules/modules.h"

namespace zuv::port {
namespace {

TProsodyData Describe(const INode& ph) {
  const auto flag = [&](Name name) { return IntAttribute(&ph, name) != 0; };
  TProsodyData phone;
  phone.id = PhoneAttribute(&ph, "id");
  phone.name = TextAttribute(&ph, "name");
  phone.pos = TextAttribute(ph.getAncestor("div"), "POS");
  phone.type = TextAttribute(ph.getAncestor("s"), "type");
  phone.ws = flag("ws");
  phone.we = flag("we");
  phone.ss = flag("ss");
  phone.se = flag("se");
  phone.sil = flag("sil");
  return phone;
}

void WritePrediction(INode& ph, std::string_view name, const Prediction& prediction) {
  constexpr int kDecimals = 8;
  // Written as a negation so that a NaN mean is turned away along with zero and negative ones;
  // neither attribute is then set.
  if (!(prediction.mean > 0)) return;
  SetFixedAttribute(ph, std::string(name) + "_mean", prediction.mean, kDecimals);
  SetFixedAttribute(ph, std::string(name) + "_vari", prediction.variance, kDecimals);
}

}  // namespace

void TProsody::handle(INode& sentence, IPort& port) const {
  const IDiphoneDB* db = port.getDiphoneDB(sentence);
  if (!db) return;
  const std::vector<INode*> elements = FindElements(sentence, {"ph"});
  std::vector<TProsodyData> phones;
  phones.reserve(elements.size());
  for (const INode* ph : elements) phones.push_back(Describe(*ph));

  db->predictProsody(phones);

  for (size_t i = 0; i < phones.size(); ++i) {
    INode& ph = *elements[i];
    ph.setAttribute("full", phones[i].full);
    WritePrediction(ph, "duration", phones[i].duration);
    WritePrediction(ph, "lf0_start", phones[i].lf0Start);
    WritePrediction(ph, "lf0_mid", phones[i].lf0Mid);
    WritePrediction(ph, "lf0_end", phones[i].lf0End);
  }
}

}  // namespace zuv::port
