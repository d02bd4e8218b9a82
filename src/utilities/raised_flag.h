// Marks a stretch of code, however it is left, so that calls that come back into it can tell.
#pragma once

namespace zuv {

// Holds a bool, or an atomic one, true for as long as it lives, and then gives it back the value
// that it had, so that stretches may nest.
template <typename Flag>
class RaisedFlag {
 public:
  explicit RaisedFlag(Flag& flag) : flag_(flag), before_(flag) { flag_ = true; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;
  ~RaisedFlag() { flag_ = before_; }

 private:
  Flag& flag_;
  const bool before_;
};

}  // namespace zuv
