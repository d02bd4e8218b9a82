// One request of the task road: what the host has set, and the tunnel that its audio goes through.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "bridge/audio_tunnel.h"
#include "engine/tasks/task_options.h"

namespace zuv {

class CDiphoneTTS;

struct TaskRequest {
  std::string text;
  TaskOptions options;
  TaskAudioCallback callback = nullptr;
  void* user = nullptr;
};

// Owned jointly by the host's handle and by every thread that is using it, so that it can be
// deleted at any moment.
class Task : public std::enable_shared_from_this<Task> {
 public:
  // The host's share lasts until Delete().
  static Task* Create(const VoiceDefaults& voice);
  void Delete();
  explicit Task(const VoiceDefaults& voice) : request_{{}, TaskOptions(voice)} {}

  // Lets `use` read or change what the next start will run.
  template <typename Use>
  auto WithRequest(Use use) {
    const std::lock_guard lock(requestLock_);
    return use(request_);
  }

  // The size in bytes of the tunnel for `request`; 0 if no tunnel can be that size.
  static size_t CapacityFor(const TaskRequest& request);
  // Readies a task that no thread is working on.
  void Prepare(TaskRequest request);
  // Speaks it, if there is a synthesizer, and returns the result. The tunnel stays open.
  int Run(CDiphoneTTS* synthesizer) noexcept;
  void SendLastCallback() const noexcept;
  bool hasCallback() const { return running_.callback != nullptr; }
  bool stopped() const { return stopped_; }
  // Notes how the last run ended, before its tunnel is finished.
  void Conclude(int result);
  // How the last run failed, as a TaskResult or as minus an _eTypeResult; 0 if it spoke its text
  // or the host stopped it.
  int failure() const { return failure_; }
  // Asks Run() to end soon.
  void Stop();
  // From now on, audio that finds the tunnel full ends the run, which is then cut short.
  void CutWhenFull() { tunnel_.Abandon(); }

  SAudioTunnel& tunnel() { return tunnel_; }

 private:
  int Speak(CDiphoneTTS& synthesizer);
  void CallBack(const void* data, size_t bytes, bool last) const;

  std::shared_ptr<Task> hostsShare_;
  std::mutex requestLock_;
  TaskRequest request_;
  TaskRequest running_ = request_;
  SAudioTunnel tunnel_;
  // Whether the run is to end: the host asked for it, or the tunnel had no room after
  // CutWhenFull().
  std::atomic<bool> stopped_ = false;
  std::atomic<bool> stopAsked_ = false;
  std::atomic<bool> deleted_ = false;
  std::atomic<int> failure_ = 0;
};

}  // namespace zuv
