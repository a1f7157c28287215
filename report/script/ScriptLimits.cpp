#include "report/script/ScriptLimits.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>

namespace {

// What the outermost StackScope keeps free below its budget: the evaluation of one text (at most
// kMaxNestingDepth levels) between two scopes, library and host code, and unwinding with the
// error. A quarter of the stack, so that builds whose frames are larger (sanitizers) keep pace, and
// at least 1 MiB, or half of a stack smaller than 2 MiB.
constexpr size_t kMinStackReserve = 1024 * 1024;
constexpr size_t kReserveDivisor = 4;
// Assumed when the thread's stack cannot be asked for and the resource limit says nothing.
constexpr size_t kAssumedStackSize = 8 * 1024 * 1024;

struct StackRoom {
    uintptr_t FLowest = 0; // lowest address of the thread's stack, 0 when unknown
    size_t FSize = 0;
};

StackRoom askThreadStack()
{
    StackRoom room;
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
        void* lowest = nullptr;
        size_t size = 0;
        if (pthread_attr_getstack(&attributes, &lowest, &size) == 0) {
            room.FLowest = reinterpret_cast<uintptr_t>(lowest);
            room.FSize = size;
        }
        pthread_attr_destroy(&attributes);
    }
    if (room.FSize == 0) {
        rlimit limit{};
        room.FSize = getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                         ? static_cast<size_t>(limit.rlim_cur)
                         : kAssumedStackSize;
    }
    return room;
}

// A thread's stack does not move, so it is asked for once.
const StackRoom& threadStack()
{
    thread_local const StackRoom room = askThreadStack();
    return room;
}

size_t reserveOf(size_t stackSize)
{
    return std::max(stackSize / kReserveDivisor, std::min(kMinStackReserve, stackSize / 2));
}

// Room below Base that script work may use.
size_t budgetBelow(uintptr_t base)
{
    const StackRoom& stack = threadStack();
    const size_t reserve = reserveOf(stack.FSize);
    // Without the stack's bounds, half of the stack is taken to be left below the outermost scope.
    const size_t room = stack.FLowest != 0 && base > stack.FLowest ? base - stack.FLowest : stack.FSize / 2;
    return room > reserve ? room - reserve : 0;
}

uintptr_t stackPosition()
{
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// All compilation and evaluation runs on the user-interface thread; thread-local state keeps
// the counters correct should another thread ever evaluate on its own.
thread_local int tStackScopes = 0;
thread_local uintptr_t tStackBase = 0;
thread_local size_t tStackBudget = 0;
thread_local int tRunDepth = 0;
thread_local int64_t tSteps = 0;
thread_local int64_t tMaxSteps = kMaxSteps;

} // namespace

StackScope::StackScope()
{
    const uintptr_t position = stackPosition();
    if (tStackScopes == 0) {
        tStackBase = position;
        tStackBudget = budgetBelow(position);
    }
    const size_t used = tStackBase > position ? tStackBase - position : 0;
    if (used >= tStackBudget)
        throw ScriptLimitError(QStringLiteral("Nesting of expressions, statements or calls is too deep "
                                              "(more than %1 KiB of stack)")
                                   .arg(tStackBudget / 1024));
    ++tStackScopes;
}

StackScope::~StackScope()
{
    --tStackScopes;
}

RunScope::RunScope()
{
    if (tRunDepth++ == 0)
        tSteps = 0;
}

RunScope::~RunScope()
{
    --tRunDepth;
}

StepLimitScope::StepLimitScope(int64_t maxSteps) : FPrevious(tMaxSteps)
{
    tMaxSteps = std::clamp<int64_t>(maxSteps, 0, tMaxSteps);
}

StepLimitScope::~StepLimitScope()
{
    tMaxSteps = FPrevious;
}

void chargeSteps(int64_t count)
{
    // Host code that uses values outside any run (formatting a memo, say) has no budget to spend.
    if (tRunDepth == 0)
        return;
    tSteps += count;
    if (tSteps > tMaxSteps)
        throw ScriptLimitError(QStringLiteral("The script ran too long (more than %1 steps)").arg(tMaxSteps));
}

void chargeString(qsizetype length)
{
    if (length > kMaxStringLength)
        throw ScriptLimitError(
            QStringLiteral("String is too long (more than %1 characters)").arg(kMaxStringLength));
    chargeSteps(1 + length / kCharactersPerStep);
}
