#pragma once
// The values one view streams at each send: written in order by the owner's observers, read in the same order by
// the others'. Reading past the end or a value of another type gives T{} and marks the stream bad (logged once).
#include <cstddef>

#include "net/client/wire_types.h"

namespace net {

class ViewStream {
 public:
  static ViewStream Writer(ValueList& out) { return ViewStream(&out, nullptr); }
  static ViewStream Reader(const ValueList& in) { return ViewStream(nullptr, &in); }

  bool IsWriting() const { return out_ != nullptr; }
  template <class T>
  void SendNext(const T& value) {
    if (out_) out_->push_back(WireType<T>::To(value));
  }
  template <class T>
  T ReceiveNext() {
    if (!in_ || next_ >= in_->size() || (*in_)[next_].Type() != WireType<T>::kType) {
      Bad();
      return T{};
    }
    return WireType<T>::From((*in_)[next_++]);
  }
  bool ok() const { return ok_; }

 private:
  ViewStream(ValueList* out, const ValueList* in) : out_(out), in_(in) {}
  void Bad();
  ValueList* out_;
  const ValueList* in_;
  size_t next_ = 0;
  bool ok_ = true;
};

// A component whose state its object's NetworkView streams while the view is the local player's.
class StreamObserver {
 public:
  virtual ~StreamObserver() = default;
  virtual void OnSerializeView(ViewStream& stream) = 0;
};

}  // namespace net
