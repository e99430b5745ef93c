#pragma once
// Frame routines as C++20 coroutines. A member function returning Routine may co_await Seconds(s) (game time),
// NextFrame(), EndOfFrame(), Until(pred) or another Routine (which runs nested and resumes its caller when done).
// Component::StartCoroutine runs the routine at once up to its first wait; the Runtime resumes it afterwards in
// the routine phase of a later frame (EndOfFrame: at the end of the same frame). A routine never resumes in the
// same pass in which it suspended.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

using RoutineId = uint64_t;

struct RoutineState {
  enum class Wait { None, NextFrame, Seconds, EndOfFrame, Until };
  std::coroutine_handle<> current;  // the innermost frame to resume
  Wait wait = Wait::None;
  double resumeAt = 0;
  int64_t frame = 0;  // frame of the suspension (EndOfFrame: the frame whose end resumes it)
  std::function<bool()> until;
  bool done = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) {
          p.state->current = p.continuation;
          return p.continuation;
        }
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle handle() const { return h_; }

  // Awaiting a routine runs it nested inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().state = parent.promise().state;
    h_.promise().continuation = parent;
    parent.promise().state->current = h_;
    return h_;
  }
  void await_resume() noexcept {}

 private:
  Handle h_;
};

namespace detail {
RoutineState& StateOf(Routine::Handle h);
double NowForRoutines();
int64_t FrameForRoutines();
bool InEndOfFramePhase();
}  // namespace detail

struct Seconds {
  double seconds;
  explicit Seconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = detail::StateOf(h);
    s.wait = RoutineState::Wait::Seconds;
    s.resumeAt = detail::NowForRoutines() + seconds;
    s.frame = detail::FrameForRoutines();
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = detail::StateOf(h);
    s.wait = RoutineState::Wait::NextFrame;
    s.frame = detail::FrameForRoutines();
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    auto& s = detail::StateOf(h);
    s.wait = RoutineState::Wait::EndOfFrame;
    s.frame = detail::FrameForRoutines() + (detail::InEndOfFramePhase() ? 1 : 0);
  }
  void await_resume() const noexcept {}
};

struct Until {
  std::function<bool()> pred;
  explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    auto& s = detail::StateOf(h);
    s.wait = RoutineState::Wait::Until;
    s.until = std::move(pred);
    s.frame = detail::FrameForRoutines();
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
