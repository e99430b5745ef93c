#pragma once
// What a local provider has promised to answer, each at its due time on the provider's clock. Run() calls the due
// ones in the order they were queued; a callback may queue more (they wait for a later Run).
#include <functional>
#include <vector>

namespace services {

class AnswerQueue {
 public:
  // `delay` seconds after the last clock reading.
  void Add(double delay, std::function<void()> answer) { pending_.push_back({now_ + delay, std::move(answer)}); }
  void Run(double now) {
    now_ = now;
    std::vector<Entry> due;
    std::vector<Entry> later;
    for (Entry& e : pending_) (e.due <= now ? due : later).push_back(std::move(e));
    pending_ = std::move(later);
    for (Entry& e : due) e.answer();
  }
  size_t size() const { return pending_.size(); }

 private:
  struct Entry {
    double due;
    std::function<void()> answer;
  };
  std::vector<Entry> pending_;
  double now_ = 0;
};

}  // namespace services
