/*
 * Tests the XML tree: parsing and writing, the limit on nesting, attribute lookup, the map by name
 * and edits of the links between nodes. Most tests parse a short text, change the tree and compare
 * what is written back, which shows structure, order and escaping at once. Attributes are written
 * in byte order of their names, whatever order they came in. A text that is refused gives a null
 * node.
 */
#include <gtest/gtest.h>

#include "port/xml/name_map.h"
#include "port/xml/xml_text.h"

namespace zuv::port {
namespace {

std::string Repeated(std::string_view text, size_t count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

TEST(XmlText, LoadsTheFirstElementAndWritesItEscaped) {
  // A null expectation means that the text is refused. Of the others, a byte order mark and blanks
  // before a child are dropped, the last of two equal attributes wins, and a text without an
  // element gives a node without a name.
  const std::pair<const char*, const char*> cases[] = {
      {"\xEF\xBB\xBF<?xml version='1.0'?><!-- c --><a y='1' x='\"'> <b/>t &amp; u</a><c/>",
       R"(<a x="&quot;" y="1"><b></b>t &amp; u</a>)"},
      {"<a x='1' x='2'><![CDATA[<]]></a>", R"(<a x="2">&lt;</a>)"},
      {"<!-- nothing -->", "<></>"},
      {"<a><b></a>", nullptr},
      {"<a x=1/>", nullptr},
      {"speech.xml", nullptr},
  };
  for (const auto& [text, written] : cases) {
    const NodePtr node = loadXML(text);
    EXPECT_EQ(node ? writeXML(*node) : "error", written ? written : "error") << text;
  }
  EXPECT_EQ(writeXML(*loadXML("<a><b>t</b></a>"), true), "\n<a>\n  <b>t</b>\n</a>");
}

TEST(XmlText, RefusesDeepNestingHoweverItIsDisguised) {
  // The opening text is repeated depth times and then closed as often, so the real depth is known
  // whatever the opening text looks like.
  const auto nested = [](std::string_view open, size_t depth) {
    return loadXML(Repeated(open, depth) + Repeated("</a>", depth));
  };
  // These hide a closing tag or a tag's end in a quoted value, a comment, character data, an
  // instruction or a document type, or have a quote that opens no value. Counting such an ending
  // as real would let too deep a text through.
  for (const char* open :
       {"<a>", "<a x='/>'>", "<a x = \"></a>\">", "<a'>", "<a=\">", "<a b'c='/>'>",
        "<a><!-- </a> -->", "<a><![CDATA[></a>]]>", "<a><?p ></a>?>", "<a><!DOCTYPE [></a>]>"}) {
    EXPECT_TRUE(nested(open, kMaxXmlDepth)) << open;
    EXPECT_FALSE(nested(open, kMaxXmlDepth + 1)) << open;
  }
  EXPECT_FALSE(nested("<a>", 1'000'000));
  // These are 10,000 siblings, all at depth 2, so the limit must not count them.
  EXPECT_TRUE(loadXML("<a>" + Repeated("<b/><c x='>'></c>", 5000) + "</a>"));
}

TEST(Node, FindsAttributesOnAncestorsAndAmongMany) {
  const NodePtr root = loadXML("<a lang='de'><b><c/></b></a>");
  const INode& c = *FindElement(*root, "c");
  const INode* found = nullptr;
  // The search stops before the node given as the limit, so the root's own attribute is not seen.
  // With null as the limit it goes on to the top.
  EXPECT_EQ(c.getRecAttribute("lang", root.get(), &found), std::nullopt);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(c.getRecAttribute("lang", nullptr, &found), "de");
  EXPECT_EQ(found, root.get());

  for (int i = 0; i < 100; ++i) root->setAttribute("n" + std::to_string(i), i);
  // The value is read from the very node that takes the new attribute, and must survive the
  // insertion.
  root->setAttribute("a", *root->getAttribute("lang"));
  root->removeAttribute("n50");
  EXPECT_EQ(root->getAttribute("a"), "de");
  EXPECT_EQ(root->getAttribute("n99"), "99");
  EXPECT_EQ(root->getAttribute("n50"), std::nullopt);

  // Every name that was set is still found, after each way of setting it.
  const NodePtr copy = root->cloneNode(false);
  XNode::Attributes more;
  for (int i = 0; i < 100; ++i) more.push_back({"m" + std::to_string(i), std::to_string(i)});
  // The names arrive in counting order, m2 before m10, though m10 comes first in byte order. The
  // cast is allowed because the node itself was not created const.
  const_cast<INode&>(c).setAttributes(more);
  for (int i = 0; i < 100; ++i) {
    const std::string n = "n" + std::to_string(i), m = "m" + std::to_string(i);
    const std::string value = std::to_string(i);
    const OptionalText expected = i == 50 ? std::nullopt : OptionalText(value);
    // The element c holds only the m names, so the n names are found on the root, two levels up.
    EXPECT_EQ(c.getRecAttribute(n), expected) << n;
    EXPECT_EQ(copy->getAttribute(n), expected) << n;
    EXPECT_EQ(c.getAttribute(m), std::to_string(i)) << m;
  }
}

// The engine's own names are numbers and all others texts, yet they keep one byte order, and a name
// is found however it was given: as a literal, as a text made at run time, or through the parser.
TEST(Node, NamesOfTheEngineAndOthersKeepOneOrder) {
  const NodePtr node = loadXML("<a zz='1' name='2' ida='3' Voice-Name='4' id='5' aa='6'/>");
  // The test means something only while one of these names is the engine's and the longer one is
  // not.
  ASSERT_TRUE(Name("id").known() && !Name("ida").known());
  EXPECT_EQ(writeXML(*node), R"(<a Voice-Name="4" aa="6" id="5" ida="3" name="2" zz="1"></a>)");

  node->setAttribute(std::string("id"), "7");
  node->setAttribute("ida", std::string_view("8"));
  node->removeAttribute(std::string("aa"));
  EXPECT_EQ(node->getAttribute("id"), "7");
  EXPECT_EQ(node->getAttribute(std::string("ida")), "8");
  // The first was removed above, and the next two are mere beginnings of names that are there.
  for (const char* absent : {"aa", "i", "z", "lang"}) {
    EXPECT_EQ(node->getAttribute(std::string(absent)), std::nullopt) << absent;
  }

  XNode::Attributes more;
  // Repeated names end up once each. The list is merged into the node: zz and name are
  // overwritten, zy is added and the rest stays.
  for (const char* name : {"zz", "name", "zy", "name", "zz"}) more.emplace_back(name, name);
  node->setAttributes(std::move(more));
  EXPECT_EQ(writeXML(*node),
            R"(<a Voice-Name="4" id="7" ida="8" name="name" zy="zy" zz="zz"></a>)");
}

TEST(NameMap, FindsEveryNameThatWasSetAndNoOther) {
  NameMap<int> values;
  values.set("rate", 1);
  values.set(std::string("my-rate"), 2);
  // The same name as a run-time text must replace the entry made by the literal, not add a second
  // one.
  values.set(std::string("rate"), 3);
  EXPECT_EQ(*values.find(std::string("rate")), 3);
  EXPECT_EQ(*values.find("my-rate"), 2);
  for (const char* absent : {"pitch", "my-pitch", "rat"}) {
    EXPECT_EQ(values.find(std::string(absent)), nullptr) << absent;
  }
  EXPECT_EQ(values.values(), (NameMap<int>::Values{{"my-rate", 2}, {"rate", 3}}));
}

TEST(Node, EditsKeepTheLinksRight) {
  const NodePtr root = loadXML("<a><b><x/><y/></b><c>abcdef</c></a>");
  INode& b = *root->getFirstChild();
  INode& c = *root->getLastChild();
  const NodePtr before = root->cloneNode(true);

  // Detaching hands over the ownership of the node, which the insertion then takes. The root's
  // children are now y, b, c, and after the next line y, b, c, x.
  b.insertBefore(b.getLastChild()->detachFromParent());
  c.insertAfter(b.getFirstChild()->detachFromParent());
  // The text has 6 characters, so a split at 6 would leave nothing for the second node and gives
  // null. A split at 3 leaves abc and returns the node with def.
  EXPECT_EQ(c.getFirstChild()->splitText(6), nullptr);
  EXPECT_EQ(c.getFirstChild()->splitText(3)->getValue(), "def");
  // With two text nodes the element has no single value. Setting one replaces both, here with a
  // text taken from one of them.
  EXPECT_EQ(c.getValue(), std::nullopt);
  c.setValue(*c.getLastChild()->getValue());
  b.appendChild(XNode::createNode("z"));

  EXPECT_EQ(writeXML(*root), "<a><y></y><b><z></z></b><c>def</c><x></x></a>");
  EXPECT_EQ(root->getLastChild()->getPreviousSibling(), &c);
  // The deep copy made before the edits shares no nodes with the tree, so it is unchanged.
  EXPECT_EQ(writeXML(*before), "<a><b><x></x><y></y></b><c>abcdef</c></a>");
  EXPECT_EQ(FindByDescent(*root, "c"), nullptr);
  EXPECT_EQ(FindElement(b, "c"), nullptr);
}

}  // namespace
}  // namespace zuv::port
