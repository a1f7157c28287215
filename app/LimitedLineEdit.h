#pragma once

#include <QLineEdit>

// A line edit that limits what the operator types, as the platform's edit control does: at most
// maxLength characters (0: no limit), optionally digits only. Unlike QLineEdit's own limit, a
// longer text put in by a command stays whole, so a value read from a file shows in full; and a
// keystroke, paste or drop that the limit refuses leaves the text exactly as it was.
class LimitedLineEdit : public QLineEdit {
public:
    LimitedLineEdit(int maxLength, bool digitsOnly, QWidget* parent);

    int typingLimit() const { return FMaxLength; }

private:
    class TypingLimit;

    int FMaxLength;
    QString FCommitted; // the text as the latest change left it: the text before the next edit
};
