// Which thread analyses a text on an engine's own front end. The label listeners that the analysis
// tells run on that thread, inside it, and must not take away the front end that it reads: from
// there a start of that front end, a load into it or a voice's start or end, which load or clear
// the properties that it reads, and another analysis on it are refused, with nothing changed.
#pragma once

#include <atomic>
#include <thread>

namespace zuv {

class FrontEndAnalysis {
 public:
  // Whether this thread is inside an analysis of the front end.
  bool here() const { return analyst_ == std::this_thread::get_id(); }

  // Runs `analyse` as the front end's analysis on this thread, or gives `refused` from inside one.
  template <typename Result, typename Analyse>
  Result Run(Result refused, Analyse analyse) {
    if (here()) return refused;
    const Mark mark(analyst_);
    return analyse();
  }

 private:
  class Mark {
   public:
    explicit Mark(std::atomic<std::thread::id>& analyst) : analyst_(analyst) {
      analyst_ = std::this_thread::get_id();
    }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    ~Mark() { analyst_ = std::thread::id(); }

   private:
    std::atomic<std::thread::id>& analyst_;
  };

  // Only the analysing thread can find itself here.
  std::atomic<std::thread::id> analyst_;
};

}  // namespace zuv
