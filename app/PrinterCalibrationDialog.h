#pragma once

#include "report/preview/PrinterOffset.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Калибровка принтера": the offset of each printer of the system, in millimetres to 0.1 mm
// within ±20 mm, and a test print with the offsets as typed. OK stores the offsets of every
// printer edited while the dialog was open; Cancel stores nothing. A number that is not valid is
// reported and nothing is stored or printed.
class PrinterCalibrationDialog : public QDialog {
    Q_OBJECT

public:
    // Prints the test sheet on the named printer with the offset under test; raises an Exception
    // with the operator's message when it cannot.
    using TestPrint = std::function<void(const QString& PrinterName, const TfrxPrinterOffset& Offset)>;

    // The printers listed are the system's, the default one selected.
    PrinterCalibrationDialog(const QStringList& printers, const QString& defaultPrinter, TestPrint testPrint,
                             QWidget* parent = nullptr);

    QComboBox* printerBox() const { return FPrinterCB; }
    QLineEdit* offsetXEdit() const { return FOffsetXE; }
    QLineEdit* offsetYEdit() const { return FOffsetYE; }
    QPushButton* testPrintButton() const { return FTestPrintB; }

    void accept() override;

private:
    void printerChanged();
    void testPrintClicked();
    // The offset typed for the printer shown; a message and nothing when a field is not valid.
    std::optional<TfrxPrinterOffset> typedOffset();
    void showOffset(const QString& printer);

    QComboBox* FPrinterCB;
    QLineEdit* FOffsetXE;
    QLineEdit* FOffsetYE;
    QPushButton* FTestPrintB;
    TestPrint FTestPrint;
    // The printer whose offset the fields show.
    QString FShownPrinter;
    // Offsets typed for printers shown earlier, stored with OK.
    QMap<QString, TfrxPrinterOffset> FEdited;
};
