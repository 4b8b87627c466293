// A stack of its own for a thread that runs message loops: resumed by the scheduler,
// yielding back to it while its loop waits.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include <ucontext.h>

namespace ce {

class Fiber {
  public:
    explicit Fiber(std::function<void()> body, size_t stackSize = 1024 * 1024);
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it yields or its body returns. An exception that escapes the
    // body is rethrown here, on the resumer's stack.
    void resume();
    // Called on the fiber: switches back to whoever resumed it.
    void yield();

    bool finished() const { return finished_; }
    bool running() const { return running_; }

  private:
    static void entry(unsigned high, unsigned low);

    std::function<void()> body_;
    std::unique_ptr<char[]> stack_;
    ucontext_t context_{};
    ucontext_t resumer_{};
    bool started_ = false;
    bool running_ = false;
    bool finished_ = false;
    std::exception_ptr failure_;
};

} // namespace ce
