/*
 * Writes the XML head on construction, a line for each event of a handled type as it arrives, and
 * the closing tag on destruction, all through WriteLine(), which does nothing without an open
 * file.
 */
#include "port/audio/mark_writer.h"

#include <fmt/format.h>

#include "utilities/ascii.h"
#include "utilities/xml_escape.h"

namespace zuv::port {
namespace {

// Keeps markup characters in a word or name from breaking the attribute it is put into.
std::string Escaped(const void* text) {
  std::string escaped;
  AppendXmlEscaped(escaped, ViewOf(static_cast<const char*>(text)));
  return escaped;
}

}  // namespace

TMarkWritter::TMarkWritter(const std::string& path) : file_(OpenFile(path, "wb")) {
  WriteLine(R"(<?xml version="1.0" encoding="UTF-8"?>)");
  WriteLine("<marks>");
}

// The file is still open here, as members are destroyed after this body. Until then a reader sees
// <marks> without its end.
TMarkWritter::~TMarkWritter() { WriteLine("</marks>"); }

void TMarkWritter::onEvent(const AudioEvent& event) {
  // Milliseconds become seconds, so 1234 is written as 1.234; {:g} keeps six significant digits.
  const float time = static_cast<float>(event.time) * 0.001f;
  if (event.type == kPortEventSentence) {
    WriteLine(fmt::format(R"(<s time="{:g}"/>)", time));
  } else if (event.type == kPortEventWord || event.type == kPortEventMark) {
    WriteLine(fmt::format(R"(<{} name="{}" time="{:g}" />)",
                          event.type == kPortEventWord ? "w" : "mark", Escaped(event.data), time));
  } else if (event.type == kPortEventViseme && event.data) {
    // Start and duration are written in the units they come in; only the event's own time is
    // converted.
    const auto& viseme = *static_cast<const PortVisemeEvent*>(event.data);
    WriteLine(fmt::format(
        R"(<viseme id="{}" start="{:g}" duration="{:g}" flags="{}" time="{:g}" phoneme="{}" />)",
        viseme.id, viseme.start, viseme.duration, viseme.flags, time, Escaped(viseme.phoneme)));
  }
}

// Flushed at once, so that a reader can follow the speech.
void TMarkWritter::WriteLine(std::string_view line) {
  if (!file_) return;
  WriteBytes(file_.get(), AsBytes(line));
  std::fputc('\n', file_.get());
  std::fflush(file_.get());
}

}  // namespace zuv::port
