/*
 * Shows a modal options dialog over a copy of the designer preferences and returns that copy with
 * the user's edits laid over it. The constructor builds a units box, four grid-size edits and four
 * check boxes, each seeded from the copy. GetPreferences reads the widgets back into a fresh copy,
 * so the caller should call it only after exec() returns Accepted. Fields the dialog has no widget
 * for pass through unchanged.
 */
#include "report/designer/TfrxDesignerOptionsForm.h"

#include "common/NumberText.h"
#include "report/model/resources/TfrxResources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Looks up the localized caption for a Latin-1 resource key through frxGet.
QString text(const char* key)
{
    return frxGet(QString::fromLatin1(key));
}

} // namespace

TfrxDesignerOptionsForm::TfrxDesignerOptionsForm(const DesignerPreferences& Preferences, QWidget* parent)
    : QDialog(parent), FPreferences(Preferences)
{
    setObjectName(QStringLiteral("TfrxDesignerOptionsForm"));
    setWindowTitle(text("dsOptionsTitle"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    FUnitsCB = new QComboBox(this);
    FUnitsCB->setObjectName(QStringLiteral("UnitsCB"));
    // The item index stands for the unit value in both directions, so these units must be listed
    // in enumeration order.
    for (TfrxDesignerUnits units : {duCM, duInches, duPixels, duChars})
        FUnitsCB->addItem(designerUnitName(units));
    FUnitsCB->setCurrentIndex(Preferences.Units);
    form->addRow(text("dsUnits"), FUnitsCB);
    const char* gridKeys[] = {"dsGridCm", "dsGridInch", "dsGridPix", "dsGridDialog"};
    for (int n = 0; n < 4; ++n) {
        // Each grid size is shown in the current locale's number format, matching what
        // GetPreferences parses back.
        FGridEdits[n] = new QLineEdit(QLocale().toString(Preferences.GridSizes[n]), this);
        FGridEdits[n]->setObjectName(QStringLiteral("Grid%1E").arg(n + 1));
        form->addRow(text(gridKeys[n]), FGridEdits[n]);
    }
    const auto checkBox = [this, layout](const char* name, const char* key, bool value) {
        auto* box = new QCheckBox(text(key), this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(value);
        layout->addWidget(box);
        return box;
    };
    FShowGridCB = checkBox("ShowGridCB", "dsShowGrid", Preferences.ShowGrid);
    FAlignGridCB = checkBox("AlignGridCB", "dsAlignToGrid", Preferences.GridAlign);
    FEditAfterInsertCB = checkBox("EditAfterInsertCB", "dsEditAfterInsert", Preferences.EditAfterInsert);
    FUseObjectFontCB = checkBox("UseObjectFontCB", "dsUseObjectFont", Preferences.UseObjectFont);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button captions come from resource keys rather than Qt's defaults.
    buttons->button(QDialogButtonBox::Ok)->setText(text("1"));
    buttons->button(QDialogButtonBox::Cancel)->setText(text("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

DesignerPreferences TfrxDesignerOptionsForm::GetPreferences() const
{
    DesignerPreferences result = FPreferences;
    result.Units = TfrxDesignerUnits(FUnitsCB->currentIndex());
    for (int n = 0; n < 4; ++n) {
        QString typed = FGridEdits[n]->text();
        // Accepts either decimal mark and drops spaces: "1,5" becomes "1.5" and "1 000" becomes
        // "1000".
        typed.replace(u',', u'.').remove(u' ');
        const std::optional<double> size = tryParseFloat(typed, u'.');
        // Unparsable, zero or negative input keeps the size held in the copy.
        if (size && *size > 0)
            result.GridSizes[n] = *size;
    }
    result.ShowGrid = FShowGridCB->isChecked();
    result.GridAlign = FAlignGridCB->isChecked();
    result.EditAfterInsert = FEditAfterInsertCB->isChecked();
    result.UseObjectFont = FUseObjectFontCB->isChecked();
    return result;
}
