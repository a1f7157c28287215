/*
 * A dialog for typing an expression, with a line edit above a tree that lists the report's named
 * objects, its variables and its system variables under captions from the resource strings.
 * Double-clicking a listed name inserts it at the line edit's cursor, and GetExpression returns
 * the text as typed.
 */
#include "report/designer/TfrxExpressionForm.h"

#include "report/model/TfrxReport.h"
#include "report/model/resources/TfrxResources.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Adds a top-level row captioned by the resource key, with one child per name, shown expanded.
QTreeWidgetItem* addGroup(QTreeWidget* tree, const char* key, const QStringList& names)
{
    auto* group = new QTreeWidgetItem(tree, {frxGet(QString::fromLatin1(key))});
    for (const QString& name : names)
        new QTreeWidgetItem(group, {name});
    group->setExpanded(true);
    return group;
}

// Objects without a name are left out.
QStringList objectNames(const TfrxReport& report)
{
    QStringList names;
    for (const TfrxComponent* object : report.GetAllObjects())
        if (!object->GetName().isEmpty())
            names.append(object->GetName());
    return names;
}

QStringList variableNames(const TfrxReport& report)
{
    QStringList names;
    const TfrxVariables& variables = report.GetVariables();
    for (int i = 0; i < variables.Count(); ++i)
        names.append(variables.GetItem(i)->GetName());
    return names;
}

} // namespace

// With a null report the tree stays empty and only free typing remains.
TfrxExpressionForm::TfrxExpressionForm(const TfrxReport* report, QWidget* parent)
    : QDialog(parent), FExprE(new QLineEdit(this)), FItemsTV(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("ExpressionForm"));
    setWindowTitle(frxGet(QStringLiteral("exCaption")));
    resize(420, 360);
    FExprE->setObjectName(QStringLiteral("ExprE"));
    FItemsTV->setObjectName(QStringLiteral("ItemsTV"));
    FItemsTV->setHeaderHidden(true);
    if (report) {
        addGroup(FItemsTV, "exObjects", objectNames(*report));
        addGroup(FItemsTV, "exVariables", variableNames(*report));
        addGroup(FItemsTV, "exSysVariables", report->GetSysVariables());
    }
    connect(FItemsTV, &QTreeWidget::itemDoubleClicked, this, &TfrxExpressionForm::InsertItem);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(frxGet(QStringLiteral("1")));
    buttons->button(QDialogButtonBox::Cancel)->setText(frxGet(QStringLiteral("2")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FExprE);
    layout->addWidget(FItemsTV, 1);
    layout->addWidget(buttons);
    FExprE->setFocus();
}

QString TfrxExpressionForm::GetExpression() const
{
    return FExprE->text();
}

void TfrxExpressionForm::SetExpression(const QString& expression, int cursorBack)
{
    FExprE->setText(expression);
    // cursorBack counts characters back from the end, e.g. "Sum()" with 1 puts the cursor between
    // the parentheses.
    FExprE->setCursorPosition(static_cast<int>(expression.size()) - cursorBack);
}

void TfrxExpressionForm::InsertItem(QTreeWidgetItem* item)
{
    // Group rows only sort the entries.
    if (!item || !item->parent())
        return;
    // QLineEdit::insert replaces any selected text and leaves the cursor after the name; focus
    // returns to the line edit so typing can go on.
    FExprE->insert(item->text(0));
    FExprE->setFocus();
}
