#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class TfrxCustomMemoView;

// The memo text editor ("Memo"): the memo's text with buttons that insert an expression or an
// aggregate and switch word wrap, and the memo's display format and highlight condition. Only OK
// changes the memo.
class TfrxMemoEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrxMemoEditorForm(TfrxCustomMemoView& memo, QWidget* parent = nullptr);

    QPlainTextEdit* GetTextEdit() const { return FMemoTE; }
    // Writes the edited text, and the format and highlight where they were changed, into the memo.
    void ApplyToMemo();
    // The expression editor on the report's objects and variables; its expression goes into the
    // text at the cursor, between the memo's expression delimiters.
    void InsertExpression();
    void InsertAggregate();

private:
    QWidget* CreateTextPage();
    QWidget* CreateFormatPage();
    QWidget* CreateHighlightPage();
    void InsertExpressionText(const QString& initial, int cursorBack);

    TfrxCustomMemoView& FMemo;
    QTabWidget* FPages;
    QToolBar* FTools;
    QPlainTextEdit* FMemoTE;
    QComboBox* FFormatKindCB;
    QLineEdit* FFormatStrE;
    QLineEdit* FDecimalSeparatorE;
    QLineEdit* FConditionE;
};

// The memo text editor; true when OK replaced the memo's text.
bool frxEditMemoText(TfrxCustomMemoView& memo, QWidget* parent);
