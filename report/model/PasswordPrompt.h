#pragma once

#include <QString>

#include <functional>
#include <optional>

// Asks for a template's password: the typed text, or none when the question was cancelled. The
// question goes to the password dialog that the user-interface side registers
// (TfrxReportParts::AskPassword); without it the question counts as cancelled. Tests and hosts may
// put their own prompt in place; the previous one is returned.
using TfrxPasswordPrompt = std::function<std::optional<QString>()>;
TfrxPasswordPrompt frxSetPasswordPrompt(TfrxPasswordPrompt prompt);
std::optional<QString> frxAskPassword();
