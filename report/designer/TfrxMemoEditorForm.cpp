/*
 * Dialog that edits a memo's text, its first display format and its first highlight condition on
 * three tabs, and changes the memo only when it is confirmed. The pages read the memo through
 * formatOf and conditionOf, which return defaults instead of creating a format or a highlight.
 * ApplyToMemo compares the fields with those same readings and calls GetDisplayFormat or
 * GetHighlight only when a value differs. frxEditMemoText runs the dialog modally and applies the
 * changes on OK.
 */
#include "report/designer/TfrxMemoEditorForm.h"

#include "report/designer/TfrxExpressionForm.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxEnumNames.h"
#include "report/model/TfrxReport.h"
#include "report/model/resources/TfrxResources.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Looks up a resource string by its key.
QString text(const char* key)
{
    return frxGet(QString::fromLatin1(key));
}

// The memo's first format and highlight as the editor shows them, without creating either.
struct FormatValues {
    // The defaults stand for a memo with no formats, so untouched fields compare equal in
    // ApplyToMemo and no format is created.
    int Kind = fkText;
    QString FormatStr;
    QString DecimalSeparator;
};

FormatValues formatOf(const TfrxCustomMemoView& memo)
{
    if (memo.GetFormatCount() == 0)
        return {};
    const TfrxFormat& format = *memo.GetFormatItem(0);
    return {format.GetKind(), format.GetFormatStr(), format.GetDecimalSeparator()};
}

QString conditionOf(const TfrxCustomMemoView& memo)
{
    return memo.GetHighlightCount() == 0 ? QString() : memo.GetHighlightItem(0)->GetCondition();
}

} // namespace

TfrxMemoEditorForm::TfrxMemoEditorForm(TfrxCustomMemoView& memo, QWidget* parent)
    : QDialog(parent), FMemo(memo), FPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("MemoEditorForm"));
    setWindowTitle(text("mmCaption"));
    resize(460, 360);
    FPages->setObjectName(QStringLiteral("PagesPC"));
    FPages->addTab(CreateTextPage(), text("mmText"));
    FPages->addTab(CreateFormatPage(), text("mmFormat"));
    FPages->addTab(CreateHighlightPage(), text("mmHighlight"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text("1"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(text("2"), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("OkB"));
    cancel->setObjectName(QStringLiteral("CancelB"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the text makes a new line; Ctrl+Enter confirms from there.
    auto* confirm = new QAction(this);
    confirm->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(confirm, &QAction::triggered, this, &QDialog::accept);
    addAction(confirm);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(buttons);
    // FMemoTE exists here only because CreateTextPage ran above.
    FMemoTE->setFocus();
}

QWidget* TfrxMemoEditorForm::CreateTextPage()
{
    auto* page = new QWidget(this);
    FTools = new QToolBar(page);
    FTools->setObjectName(QStringLiteral("ToolBar"));
    FMemoTE = new QPlainTextEdit(page);
    FMemoTE->setObjectName(QStringLiteral("MemoTE"));
    FMemoTE->setPlainText(FMemo.GetMemo().join(u'\n'));
    FMemoTE->setLineWrapMode(QPlainTextEdit::NoWrap);

    QAction* expression =
        FTools->addAction(text("mmInsertExpr"), this, &TfrxMemoEditorForm::InsertExpression);
    expression->setObjectName(QStringLiteral("ExprB"));
    QAction* aggregate = FTools->addAction(text("mmInsertAggr"), this, &TfrxMemoEditorForm::InsertAggregate);
    aggregate->setObjectName(QStringLiteral("AggregateB"));
    QAction* wordWrap = FTools->addAction(text("mmWordWrap"));
    wordWrap->setObjectName(QStringLiteral("WordWrapB"));
    wordWrap->setCheckable(true);
    connect(wordWrap, &QAction::toggled, this, [this](bool on) {
        FMemoTE->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FTools);
    layout->addWidget(FMemoTE, 1);
    return page;
}

QWidget* TfrxMemoEditorForm::CreateFormatPage()
{
    auto* page = new QWidget(this);
    const FormatValues format = formatOf(FMemo);
    FFormatKindCB = new QComboBox(page);
    FFormatKindCB->setObjectName(QStringLiteral("FormatKindCB"));
    FFormatKindCB->addItems(frxFormatKindNames());
    // The combo's index is used as the kind value both here and in ApplyToMemo.
    FFormatKindCB->setCurrentIndex(format.Kind);
    FFormatStrE = new QLineEdit(format.FormatStr, page);
    FFormatStrE->setObjectName(QStringLiteral("FormatStrE"));
    FDecimalSeparatorE = new QLineEdit(format.DecimalSeparator, page);
    FDecimalSeparatorE->setObjectName(QStringLiteral("DecimalSeparatorE"));
    // At most one character; an empty field is allowed.
    FDecimalSeparatorE->setMaxLength(1);
    auto* layout = new QFormLayout(page);
    layout->addRow(text("fmKind"), FFormatKindCB);
    layout->addRow(text("fmFormatStr"), FFormatStrE);
    layout->addRow(text("fmDecimal"), FDecimalSeparatorE);
    return page;
}

QWidget* TfrxMemoEditorForm::CreateHighlightPage()
{
    auto* page = new QWidget(this);
    FConditionE = new QLineEdit(conditionOf(FMemo), page);
    FConditionE->setObjectName(QStringLiteral("ConditionE"));
    auto* layout = new QFormLayout(page);
    layout->addRow(text("hlCondition"), FConditionE);
    return page;
}

void TfrxMemoEditorForm::InsertExpression()
{
    InsertExpressionText(QString(), 0);
}

void TfrxMemoEditorForm::InsertAggregate()
{
    // cursorBack 1 leaves the cursor inside the parentheses, between "SUM(" and ")".
    InsertExpressionText(QStringLiteral("SUM()"), 1);
}

void TfrxMemoEditorForm::InsertExpressionText(const QString& initial, int cursorBack)
{
    TfrxExpressionForm form(FMemo.GetReport(), this);
    form.SetExpression(initial, cursorBack);
    // Cancel or an empty expression inserts nothing.
    if (form.exec() != QDialog::Accepted || form.GetExpression().isEmpty())
        return;
    // The delimiters come as "open,close": "[,]" turns the expression X into "[X]". A missing part
    // gives an empty string from value(), so nothing is added on that side.
    const QStringList delimiters = FMemo.GetExpressionDelimiters().split(u',');
    FMemoTE->insertPlainText(delimiters.value(0) + form.GetExpression() + delimiters.value(1));
    FMemoTE->setFocus();
}

void TfrxMemoEditorForm::ApplyToMemo()
{
    // The text is always set; the format and the highlight are touched only when their fields
    // differ.
    FMemo.SetText(FMemoTE->toPlainText());
    const FormatValues format = formatOf(FMemo);
    if (FFormatKindCB->currentIndex() != format.Kind || FFormatStrE->text() != format.FormatStr ||
        FDecimalSeparatorE->text() != format.DecimalSeparator) {
        // All three format values are written together once any one of them differs.
        TfrxFormat* target = FMemo.GetDisplayFormat();
        target->SetKind(static_cast<TfrxFormatKind>(FFormatKindCB->currentIndex()));
        target->SetFormatStr(FFormatStrE->text());
        target->SetDecimalSeparator(FDecimalSeparatorE->text());
    }
    // A condition that differs, even an emptied one, is written to the highlight.
    if (FConditionE->text() != conditionOf(FMemo))
        FMemo.GetHighlight()->SetCondition(FConditionE->text());
}

bool frxEditMemoText(TfrxCustomMemoView& memo, QWidget* parent)
{
    TfrxMemoEditorForm form(memo, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The memo changes only after OK or Ctrl+Enter; Cancel and Esc leave it as it was.
    form.ApplyToMemo();
    return true;
}
