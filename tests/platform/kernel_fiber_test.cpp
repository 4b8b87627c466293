// Fibers: a fiber left waiting is unwound, so the destructors of what lives on its stack run
// before the stack is freed, and its body ends without running on.
#include "kernel/fiber.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records in `log` when it is destroyed; on request it waits once more from its destructor,
// as a destructor that pumps messages would.
struct StackWitness {
    std::vector<std::string>& log;
    std::string name;
    ce::Fiber* yieldsFrom = nullptr;
    ~StackWitness()
    {
        if (yieldsFrom)
            yieldsFrom->yield();
        log.push_back("~" + name);
    }
};

TEST(Fiber, DestroyingAWaitingFiberRunsTheDestructorsOnItsStack)
{
    std::vector<std::string> log;
    ce::Fiber* self = nullptr;
    auto fiber = std::make_unique<ce::Fiber>([&] {
        StackWitness outer{log, "outer"};
        {
            StackWitness inner{log, "inner"};
            self->yield();
            log.push_back("ran on after the wait");
        }
        self->yield();
    });
    self = fiber.get();
    fiber->resume();
    ASSERT_FALSE(fiber->finished());
    fiber.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"~inner", "~outer"}));
}

TEST(Fiber, UnwindEndsTheBodyAndLeavesTheFiberFinished)
{
    std::vector<std::string> log;
    ce::Fiber* self = nullptr;
    ce::Fiber fiber([&] {
        StackWitness witness{log, "witness"};
        while (true)
            self->yield();
    });
    self = &fiber;
    fiber.resume();
    fiber.resume();
    EXPECT_TRUE(log.empty());
    fiber.unwind();
    EXPECT_TRUE(fiber.finished());
    EXPECT_FALSE(fiber.running());
    EXPECT_EQ(log, std::vector<std::string>{"~witness"});
    fiber.resume();
    fiber.unwind();
    EXPECT_EQ(log.size(), 1u) << "a finished fiber is neither resumed nor unwound again";
}

TEST(Fiber, ADestructorThatWaitsWhileUnwindingReturnsAtOnce)
{
    std::vector<std::string> log;
    ce::Fiber* self = nullptr;
    ce::Fiber fiber([&] {
        StackWitness outer{log, "outer"};
        StackWitness waiting{log, "waiting", self};
        self->yield();
    });
    self = &fiber;
    fiber.resume();
    fiber.unwind();
    EXPECT_TRUE(fiber.finished());
    EXPECT_EQ(log, (std::vector<std::string>{"~waiting", "~outer"}));
}

TEST(Fiber, AFiberNeverStartedIsUnwoundWithoutRunningItsBody)
{
    bool ran = false;
    ce::Fiber fiber([&] { ran = true; });
    fiber.unwind();
    EXPECT_TRUE(fiber.finished());
    fiber.resume();
    EXPECT_FALSE(ran);
}

TEST(Fiber, AnExceptionFromTheBodyReachesTheResumer)
{
    ce::Fiber* self = nullptr;
    ce::Fiber fiber([&] {
        self->yield();
        throw std::runtime_error("from the fiber");
    });
    self = &fiber;
    fiber.resume();
    EXPECT_THROW(fiber.resume(), std::runtime_error);
    EXPECT_TRUE(fiber.finished());
}

} // namespace
