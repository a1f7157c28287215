#include "app/LimitedLineEdit.h"

#include <QValidator>
#include <algorithm>

namespace {
qsizetype countNonDigits(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isDigit(); });
}
} // namespace

// The line edit consults its validator on every change before it announces the change, so a refused
// edit is undone (or a too long paste cut) before anyone sees it: textEdited and textChanged then
// report only the text that stays.
class LimitedLineEdit::TypingLimit final : public QValidator {
public:
    TypingLimit(const LimitedLineEdit& edit, bool digitsOnly)
        : QValidator(const_cast<LimitedLineEdit*>(&edit)), FEdit(edit), FDigitsOnly(digitsOnly)
    {
    }

    State validate(QString& input, int& cursor) const override
    {
        // setText clears the undo history and each edit of the operator adds to it: a text that a
        // command put in is taken whole. An undo (it leaves a redo behind) returns to a text the
        // field held before, which is never refused either.
        if (!FEdit.isUndoAvailable() || FEdit.isRedoAvailable())
            return Acceptable;
        const QString& before = FEdit.FCommitted;
        if (FDigitsOnly && countNonDigits(input) > countNonDigits(before))
            return Invalid;
        const qsizetype limit = FEdit.FMaxLength;
        if (limit == 0 || input.size() <= limit || input.size() <= before.size())
            return Acceptable;
        if (before.size() >= limit)
            return Invalid; // the line edit undoes the edit itself: text, cursor and selection
        // Keep as much of what was just typed or pasted (it ends at the cursor) as still fits.
        const qsizetype excess = input.size() - limit;
        const qsizetype from = std::max<qsizetype>(0, cursor - excess);
        input.remove(from, cursor - from);
        cursor = static_cast<int>(from);
        return Acceptable;
    }

private:
    const LimitedLineEdit& FEdit;
    bool FDigitsOnly;
};

LimitedLineEdit::LimitedLineEdit(int maxLength, bool digitsOnly, QWidget* parent)
    : QLineEdit(parent), FMaxLength(maxLength)
{
    setValidator(new TypingLimit(*this, digitsOnly));
    connect(this, &QLineEdit::textChanged, this, [this] { FCommitted = text(); });
}
