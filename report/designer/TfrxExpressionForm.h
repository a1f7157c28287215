#pragma once

#include <QDialog>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TfrxReport;

// The expression editor: an expression typed or assembled from the report's objects, variables
// and system variables (double-click inserts one at the cursor).
class TfrxExpressionForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrxExpressionForm(const TfrxReport* report, QWidget* parent = nullptr);

    QString GetExpression() const;
    void SetExpression(const QString& expression, int cursorBack = 0);
    QTreeWidget* GetItems() const { return FItemsTV; }
    QLineEdit* GetExpressionEdit() const { return FExprE; }

private:
    void InsertItem(QTreeWidgetItem* item);

    QLineEdit* FExprE;
    QTreeWidget* FItemsTV;
};
