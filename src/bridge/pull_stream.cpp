#include "bridge/pull_stream.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "utilities/c_guard.h"

namespace zuv {
namespace {

// The producers that run, each listed by an entry on its own stack, so that listing asks for no
// memory.
struct Producer {
  std::thread::id thread = std::this_thread::get_id();
  Producer* next = nullptr;
};

std::mutex gProducersLock;
Producer* gProducers = nullptr;  // guarded by gProducersLock

// Lists this thread as a producer for as long as it lives.
class Listed {
 public:
  Listed() {
    const std::lock_guard lock(gProducersLock);
    producer_.next = std::exchange(gProducers, &producer_);
  }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;
  ~Listed() {
    const std::lock_guard lock(gProducersLock);
    Producer** link = &gProducers;
    while (*link != &producer_) link = &(*link)->next;
    *link = producer_.next;
  }

 private:
  Producer producer_;
};

}  // namespace

bool PullStream::ProducesHere() {
  const std::lock_guard lock(gProducersLock);
  for (const Producer* producer = gProducers; producer; producer = producer->next) {
    if (producer->thread == std::this_thread::get_id()) return true;
  }
  return false;
}

PullStream::PullStream(size_t capacity, std::function<_eTypeResult(SpeechSink&)> produce)
    : SpeechSink(stopping_) {
  tunnel_.Prepare(capacity);
  producer_ = std::thread([this, produce = std::move(produce)] {
    const Listed listed;
    result_ = Guard(kResultOutOfMemory, [&] { return produce(*this); });
    tunnel_.Finish();
  });
}

PullStream::~PullStream() {
  Stop();
  tunnel_.Abandon();
  producer_.join();
}

void PullStream::Read(std::span<int16_t> block) {
  while (!block.empty() && !drained_) {
    if (unread_.empty()) {
      unread_ = fetched_ = tunnel_.Fetch().samples;
      drained_ = unread_.empty();
    }
    const size_t count = std::min(block.size(), unread_.size());
    std::ranges::copy(unread_.first(count), block.begin());
    unread_ = unread_.subspan(count);
    block = block.subspan(count);
    consumed_ += count;
  }
  std::ranges::fill(block, 0);

  const std::lock_guard lock(changesLock_);
  for (; !changes_.empty() && changes_.front().sample < consumed_; changes_.pop_front()) {
    origin_ = changes_.front().origin;
  }
}

void PullStream::OnAudio(Samples samples) {
  produced_ += samples.size();
  tunnel_.Append(samples);
}

void PullStream::OnReadyMade(Samples samples, const _T_Origin& origin) {
  OnSentenceBegin(origin);
  OnAudio(samples);
}

void PullStream::OnSentenceBegin(const _T_Origin& origin) {
  const std::lock_guard lock(changesLock_);
  changes_.push_back({produced_, origin});
}

}  // namespace zuv
