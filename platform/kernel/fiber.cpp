#include "fiber.h"

#include <cstdint>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#define CE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CE_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef CE_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace ce {

namespace {

// Thrown at the fiber's yield point by unwind(); caught by the fiber's entry only.
struct Unwinding {};

// The address sanitizer keeps a shadow of the stack it believes the code runs on; each
// switch of stacks is announced before it (the stack to be entered) and confirmed after
// it, or the sanitizer reports errors on the other stack that are not there.
void announceSwitch(void** fakeStackSave, const void* bottom, size_t size)
{
#ifdef CE_ADDRESS_SANITIZER
    __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#endif
}

void confirmSwitch(void* fakeStack, const void** previousBottom, size_t* previousSize)
{
#ifdef CE_ADDRESS_SANITIZER
    __sanitizer_finish_switch_fiber(fakeStack, previousBottom, previousSize);
#endif
}

} // namespace

size_t Fiber::defaultStackSize()
{
#ifdef CE_ADDRESS_SANITIZER
    return 4 * 1024 * 1024;
#else
    return 1024 * 1024;
#endif
}

Fiber::Fiber(std::function<void()> body, size_t stackSize)
    : body_(std::move(body)), stackSize_(stackSize), stack_(new char[stackSize])
{
    if (getcontext(&context_) != 0)
        throw std::runtime_error("cannot create a fiber context");
    context_.uc_stack.ss_sp = stack_.get();
    context_.uc_stack.ss_size = stackSize;
    context_.uc_link = nullptr;
    auto self = reinterpret_cast<uintptr_t>(this);
    makecontext(&context_, reinterpret_cast<void (*)()>(&Fiber::entry), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xFFFFFFFFu));
}

Fiber::~Fiber()
{
    unwind();
}

void Fiber::entry(unsigned high, unsigned low)
{
    auto* fiber = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(high) << 32) | low);
    confirmSwitch(nullptr, &fiber->resumerStack_, &fiber->resumerStackSize_);
    try {
        fiber->body_();
    } catch (const Unwinding&) {
        // Asked for by unwind(): the stack is clear now.
    } catch (...) {
        fiber->failure_ = std::current_exception();
    }
    fiber->finished_ = true;
    fiber->running_ = false;
    // Never returns to here: the resumer frees the stack once it sees finished().
    fiber->switchToResumer(true);
}

void Fiber::resume()
{
    if (finished_ || running_)
        return;
    started_ = true;
    running_ = true;
    void* fakeStack = nullptr;
    announceSwitch(&fakeStack, stack_.get(), stackSize_);
    swapcontext(&resumer_, &context_);
    confirmSwitch(fakeStack, nullptr, nullptr);
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void Fiber::yield()
{
    if (unwinding_) {
        // A destructor that waits while the stack unwinds: there is nothing left to wait for.
        if (std::uncaught_exceptions() > 0)
            return;
        throw Unwinding{};
    }
    running_ = false;
    switchToResumer(false);
    running_ = true;
    if (unwinding_)
        throw Unwinding{};
}

void Fiber::switchToResumer(bool ending)
{
    // An ending fiber hands no fake stack on: the sanitizer frees the one it had.
    void* fakeStack = nullptr;
    announceSwitch(ending ? nullptr : &fakeStack, resumerStack_, resumerStackSize_);
    swapcontext(&context_, &resumer_);
    confirmSwitch(fakeStack, &resumerStack_, &resumerStackSize_);
}

void Fiber::unwind()
{
    if (finished_ || running_)
        return;
    if (!started_) {
        finished_ = true;
        return;
    }
    unwinding_ = true;
    resume();
}

} // namespace ce
