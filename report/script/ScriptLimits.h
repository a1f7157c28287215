#pragma once

#include "common/Exception.h"

#include <cstdint>

// A template is untrusted input: these limits keep any script or expression from exhausting the
// stack, the processor or the memory of the process. Every limit ends the work with an error.

// Characters of one program or expression text.
inline constexpr qsizetype kMaxSourceLength = 1'000'000;
// Nesting levels of one program or expression text: parentheses, operators, statements. Evaluating
// a text nests as deep as its syntax, so this bounds the native stack between two StackScopes.
inline constexpr int kMaxNestingDepth = 512;
// Steps (statements, loop turns, calls, and work proportional to the size of the values handled)
// of one outermost run: one Execute, one CallFunction, one expression evaluation.
inline constexpr int64_t kMaxSteps = 1'000'000;
// Characters of one string value.
inline constexpr qsizetype kMaxStringLength = 16 * 1024 * 1024;
// Elements of one variant array.
inline constexpr int64_t kMaxArrayElements = 1'000'000;
// Characters of a string value that cost one step to create, copy or compare.
inline constexpr qsizetype kCharactersPerStep = 64;

// Raised when a limit is exceeded. Script exception handlers do not catch it and the engine's
// callers record it once, so an exhausted budget always ends the outermost run.
class ScriptLimitError : public Exception {
public:
    using Exception::Exception;
};

// Marks a point where script work may nest without bound: a call of a script routine, a run of a
// main block, an evaluation or compilation started from inside another. Recursion is limited by the
// native stack it really uses, not by a count: the outermost scope records where the stack stood
// and how much room the thread's stack has below it (less a reserve for the work between two
// scopes, for library code and for raising the error); a scope beyond that throws
// ScriptLimitError.
class StackScope {
public:
    StackScope();
    ~StackScope();
    StackScope(const StackScope&) = delete;
    StackScope& operator=(const StackScope&) = delete;
};

// Marks an entry into script code; the outermost one starts a fresh step budget.
class RunScope {
public:
    RunScope();
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
};

// Lowers the step budget of every run to MaxSteps while it lives; it never raises it. A
// host that runs many untrusted texts one after the other, a fuzzer among them, would otherwise spend
// the whole budget on each runaway text.
class StepLimitScope {
public:
    explicit StepLimitScope(int64_t maxSteps);
    ~StepLimitScope();
    StepLimitScope(const StepLimitScope&) = delete;
    StepLimitScope& operator=(const StepLimitScope&) = delete;

private:
    int64_t FPrevious;
};

// Spends Count steps of the current run; throws ScriptLimitError when the budget is exhausted.
void chargeSteps(int64_t count = 1);

// Spends the steps for handling a string of Length characters and refuses strings over the limit.
void chargeString(qsizetype length);
