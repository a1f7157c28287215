#pragma once

#include "report/designer/DesignerPreferences.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The designer options dialog: units, grid sizes, grid switches and editing preferences.
class TfrxDesignerOptionsForm : public QDialog {
    Q_OBJECT

public:
    TfrxDesignerOptionsForm(const DesignerPreferences& Preferences, QWidget* parent = nullptr);

    // The preferences with the dialog's values; sizes that are no positive number stay as they were.
    DesignerPreferences GetPreferences() const;

private:
    DesignerPreferences FPreferences;
    QComboBox* FUnitsCB = nullptr;
    std::array<QLineEdit*, 4> FGridEdits{};
    QCheckBox* FShowGridCB = nullptr;
    QCheckBox* FAlignGridCB = nullptr;
    QCheckBox* FEditAfterInsertCB = nullptr;
    QCheckBox* FUseObjectFontCB = nullptr;
};
