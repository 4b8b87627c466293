// A stack of its own for a thread that runs message loops: resumed by the scheduler,
// yielding back to it while its loop waits.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include <ucontext.h>

namespace ce {

class Fiber {
  public:
    explicit Fiber(std::function<void()> body, size_t stackSize = defaultStackSize());
    // Unwinds a fiber still waiting in yield() (see unwind()) before its stack goes.
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the fiber until it yields or its body returns. An exception that escapes the
    // body is rethrown here, on the resumer's stack.
    void resume();
    // Called on the fiber: switches back to whoever resumed it.
    void yield();
    // Ends a fiber that waits in yield(): resumed once more, its yield() throws an exception
    // that only the fiber's own entry catches, so every destructor on its stack runs and its
    // body ends. A fiber never started just ends; a running or finished one is left alone.
    void unwind();

    bool finished() const { return finished_; }
    bool running() const { return running_; }

    // 1 MiB; four times that when built with the address sanitizer, whose frames are larger.
    static size_t defaultStackSize();

  private:
    static void entry(unsigned high, unsigned low);
    // Switches from the fiber back to its resumer.
    void switchToResumer(bool ending);

    std::function<void()> body_;
    size_t stackSize_;
    std::unique_ptr<char[]> stack_;
    ucontext_t context_{};
    ucontext_t resumer_{};
    // The resumer's stack as the address sanitizer knows it, learnt at each switch in.
    const void* resumerStack_ = nullptr;
    size_t resumerStackSize_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool finished_ = false;
    bool unwinding_ = false;
    std::exception_ptr failure_;
};

} // namespace ce
