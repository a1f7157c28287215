/*
 * Holds one process-wide prompt in a function-local static; an empty prompt set through
 * frxSetPasswordPrompt puts the default back, which asks the registered dialog or answers
 * cancelled.
 */
#include "report/model/PasswordPrompt.h"

#include "report/model/TfrxReportParts.h"

namespace {

std::optional<QString> defaultPasswordPrompt()
{
    if (const auto& ask = frxReportParts().AskPassword)
        return ask();
    return std::nullopt;
}

TfrxPasswordPrompt& passwordPrompt()
{
    static TfrxPasswordPrompt prompt = defaultPasswordPrompt;
    return prompt;
}

} // namespace

TfrxPasswordPrompt frxSetPasswordPrompt(TfrxPasswordPrompt prompt)
{
    return std::exchange(passwordPrompt(), prompt ? std::move(prompt) : defaultPasswordPrompt);
}

std::optional<QString> frxAskPassword()
{
    return passwordPrompt()();
}
