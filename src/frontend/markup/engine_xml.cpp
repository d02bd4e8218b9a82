/*
 * Checks text against one fixed shape of nested elements in a single forward pass, where the first
 * mismatch ends it with false.
 */
#include "frontend/markup/engine_xml.h"

#include "frontend/markup/markup_cursor.h"

namespace zuv {
namespace {

// What follows an element's name, through the '>'.
bool TakeAttributes(MarkupCursor& in) {
  // A name must be followed by a blank or '>', so "<speak>" fails here after "<s" was taken.
  while (in.SkipAnyOf(MarkupCursor::kBlanks) && !in.TakeName("_").empty()) {
    in.SkipBlanks();
    if (!in.Take("=")) return false;
    in.SkipBlanks();
    if (!in.Take("\"") || !in.SkipTo('"')) return false;
    in.Take("\"");
  }
  return in.Take(">");
}

bool TakeAfterBlanks(MarkupCursor& in, std::string_view expected) {
  // The blanks stay skipped when the match fails, so a closing tag can be taken directly after the
  // loop.
  in.SkipBlanks();
  return in.Take(expected);
}

bool TakeDivision(MarkupCursor& in) {
  if (!TakeAttributes(in)) return false;
  while (TakeAfterBlanks(in, "<phoneme")) {
    if (!TakeAttributes(in) || !in.SkipTo('<') || !in.Take("</phoneme>")) return false;
  }
  return in.Take("</div>");
}

}  // namespace

bool IsEngineXml(std::string_view text) {
  MarkupCursor in(text);
  in.SkipPreamble();
  if (!in.Take("<s") || !TakeAttributes(in)) return false;
  while (TakeAfterBlanks(in, "<div")) {
    if (!TakeDivision(in)) return false;
  }
  if (!in.Take("</s>")) return false;
  in.SkipBlanks();
  return in.atEnd();
}

}  // namespace zuv
