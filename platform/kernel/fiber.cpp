#include "fiber.h"

#include <cstdint>
#include <stdexcept>

namespace ce {

Fiber::Fiber(std::function<void()> body, size_t stackSize)
    : body_(std::move(body)), stack_(new char[stackSize])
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

Fiber::~Fiber() = default;

void Fiber::entry(unsigned high, unsigned low)
{
    auto* fiber = reinterpret_cast<Fiber*>((static_cast<uintptr_t>(high) << 32) | low);
    try {
        fiber->body_();
    } catch (...) {
        fiber->failure_ = std::current_exception();
    }
    fiber->finished_ = true;
    fiber->running_ = false;
    // Never returns to here: the resumer frees the stack once it sees finished().
    swapcontext(&fiber->context_, &fiber->resumer_);
}

void Fiber::resume()
{
    if (finished_ || running_)
        return;
    started_ = true;
    running_ = true;
    swapcontext(&resumer_, &context_);
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void Fiber::yield()
{
    running_ = false;
    swapcontext(&context_, &resumer_);
    running_ = true;
}

} // namespace ce
