// The C calls on one port.
#include "port/core/port.h"
#include "port/core/report.h"
#include "utilities/ascii.h"
#include "zuv/port.h"

using namespace zuv;
using namespace zuv::port;

namespace {

constexpr int kRunNow = kPortJobRunNow | kPortJobComplete;

// The cast checks nothing: callers test for null first, and the handle must come from openPort or
// openTtSPort.
TPort& Port(void* handle) { return *static_cast<TPort*>(handle); }

// Runs a call that may reach the host's plug-in, which may close the port meanwhile.
template <typename Call>
auto ThenCloseIfAsked(void* port, Call call) {
  // The result is taken before the port is deleted. If the host calls closePort during the call,
  // the port is busy and only notes the wish; once the call is over and the flag is down,
  // closing() is true and the port goes here. The caller's handle is then dead.
  const auto result = call();
  if (Port(port).closing()) delete &Port(port);
  return result;
}

// Returns 0 once the value is stored, and -1 for a null port or name or when the setter throws.
// Value is deduced from the setter and from the argument, so both must have exactly the same type.
template <typename Value>
int Set(void* port, const char* name, void (TPort::*setter)(Name, Value), Value value) {
  return port && name ? StatusOf(-1, [&] { (Port(port).*setter)(name, value); }) : -1;
}

template <typename Value>
Value Get(void* port, const char* name, Value (TPort::*getter)(Name, const INode*, Value) const,
          Value fallback) {
  if (!port || !name) return fallback;
  // The null node keeps markup out of the search. A failure gives the fallback, just as an unset
  // parameter does.
  return Reporting(fallback, [&] { return (Port(port).*getter)(name, nullptr, fallback); });
}

}  // namespace

void* openPort(const char* config) {
  return Reporting(nullptr, [&] {
    // Reading the configuration is inside the guard too, so a failure there also yields a null
    // handle.
    return new TPort(config ? ReadPortSettings(config, TModules::instance()) : PortSettings());
  });
}

void* openTtSPort(unsigned char audioType, const char*, unsigned sampleRate, unsigned) {
  return Reporting(nullptr, [&] { return new TPort({audioType, sampleRate}); });
}

// From inside the port's own plug-in, the port goes when the call that reached the plug-in returns.
void closePort(void* port) {
  if (!port) return;
  if (Port(port).busy()) {
    Port(port).closeWhenIdle();
  } else {
    delete &Port(port);
  }
}

bool supportsAudioType(unsigned type) {
  return type == kPortAudioNull || type == kPortAudioRaw || type == kPortAudioWav ||
         type == kPortAudioWavs || type == kPortAudioCustom || type == kPortAudioOgg;
}

int portSetCustomAudioPlugin(void* port, const void* plugin, void* context) {
  if (!port) return 0;
  return ThenCloseIfAsked(port, [&] {
    return StatusOf(-1, [&] {
      // Without a plug-in, the context is itself a complete PortAudioHost and is passed on as it
      // is.
      if (!plugin) return Port(port).reOpenAudio(static_cast<const PortAudioHost*>(context));
      // Joins the context and a copy of the plug-in's table in a local that ends with this call.
      const PortAudioHost host{context, *static_cast<const PortAudioPlugin*>(plugin)};
      Port(port).reOpenAudio(&host);
    });
  });
}

int portStop(void* port) {
  // Does nothing beyond the stop, because it may come from another thread: deleting the port here
  // could pull it from under the thread that runs the job.
  if (port) Port(port).stopJobs();
  return 0;
}

int portReset(void* port) {
  if (!port) return 0;
  return ThenCloseIfAsked(port, [&] { return StatusOf(-2, [&] { Port(port).resetJobs(); }); });
}

int portProcessDone(void* port) {
  // A null port counts as done, and so does a failure below, so a host that polls until done does
  // not loop forever.
  if (!port) return 1;
  return ThenCloseIfAsked(
      port, [&] { return Reporting(true, [&] { return Port(port).areJobsDone(); }); });
}

int64_t portGetAudioDuration(void* port) {
  if (!port) return 0;
  // Asking for the duration stops the job. An error comes back negated, so a negative result is a
  // code and not a length; otherwise 1.5 from the destination becomes 1500.
  Port(port).stopJobs();
  if (const int error = Port(port).error()) return -error;
  return static_cast<int64_t>(Port(port).getAudioDestination().getDuration() * 1000);
}

int portProxy(void* port, unsigned command, void* argument, uintptr_t extra) {
  if (!port) return -1;
  switch (command) {
    case kPortCommandClose:
      closePort(port);
      return 0;
    case kPortCommandAddJob:
      return ThenCloseIfAsked(port, [&] {
        // Null content reaches addJob here and stops the port, whereas portSendContent ignores it.
        return StatusOf(-1, [&] { Port(port).addJob(static_cast<const char*>(argument), extra); });
      });
    case kPortCommandAdvance:
      return portProcessDone(port);
    case kPortCommandReset:
      // portReset reports failure as -2, which becomes this function's usual -1.
      return portReset(port) == 0 ? 0 : -1;
    case kPortCommandSetPlugin:
      // A zero `extra` means that `argument` points to a whole PortAudioHost; otherwise `argument`
      // is the plug-in and `extra` its context.
      if (extra == 0) return portSetCustomAudioPlugin(port, nullptr, argument);
      // A null plug-in with a context is refused, since portSetCustomAudioPlugin would read that
      // context as a PortAudioHost.
      return argument ? portSetCustomAudioPlugin(port, argument, reinterpret_cast<void*>(extra))
                      : -1;
    default:
      return -1;
  }
}

int portSetParameter(void* port, const char* name, const char* value) {
  return Set(port, name, &TPort::setStringParameter, ViewOf(value));
}

int portSetBoolParameter(void* port, const char* name, bool value) {
  return Set(port, name, &TPort::setBoolParameter, value);
}

int portSetIntParameter(void* port, const char* name, int value) {
  return Set(port, name, &TPort::setIntParameter, value);
}

int portSetFloatParameter(void* port, const char* name, float value) {
  return Set(port, name, &TPort::setFloatParameter, value);
}

int portSetEncoding(void* port, const char* encoding) {
  return portSetParameter(port, "Content-Encoding", encoding);
}

const char* portGetParameter(void* port, const char* name, const char* fallback) {
  if (!port || !name) return fallback;
  return Reporting(fallback, [&] {
    const OptionalText value = Port(port).getStringParameter(name, nullptr);
    // The port keeps a copy, so the pointer stays valid when the parameter is changed later, until
    // the port is closed. The fallback is the caller's own pointer, returned uncopied.
    return value ? Port(port).saveTranscoded(*value) : fallback;
  });
}

bool portGetBoolParameter(void* port, const char* name, bool fallback) {
  return Get(port, name, &TPort::getBoolParameter, fallback);
}

int portGetIntParameter(void* port, const char* name, int fallback) {
  // Text set by portSetParameter is converted: "rate" set to "fast" reads as 150. A value from
  // portSetIntParameter goes before the text, whichever was set last.
  return Get(port, name, &TPort::getIntParameter, fallback);
}

float portGetFloatParameter(void* port, const char* name, float fallback) {
  return Get(port, name, &TPort::getFloatParameter, fallback);
}

int portSendContent(void* port, const char* content, int length, int flags) {
  if (!port || !content) return 0;
  return ThenCloseIfAsked(port, [&] {
    return StatusOf(-1, [&] {
      // Set before the job is added, as the job may run within that call. A length of zero or less
      // sets nothing.
      if (length > 0) Port(port).setIntParameter("Content-Length", length);
      Port(port).addJob(content, flags);
    });
  });
}

int portSendText(void* port, const char* text, int length) {
  return portSendContent(port, text, length, kRunNow);
}

int portSendXml(void* port, const char* xml, int length) {
  return portSendContent(port, xml, length, kRunNow | kPortJobXml);
}

int portSendTextFile(void* port, const char* fileName) {
  // The content is the file's name here, so no length is given for it.
  return portSendContent(port, fileName, 0, kRunNow | kPortJobFile);
}

int portSendXmlFile(void* port, const char* fileName) {
  return portSendContent(port, fileName, 0, kRunNow | kPortJobFile | kPortJobXml);
}

int portAddLexicon(void* port, const char* id, const char*) {
  // A null port or id gives 0, the same as success; only a failure while adding gives -1.
  return port && id ? StatusOf(-1, [&] { Port(port).lexicons().pushLexiconId(id); }) : 0;
}
