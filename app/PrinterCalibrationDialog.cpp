/*
 * Lets the operator pick a printer, type its horizontal and vertical offsets, try them with a test
 * print and store them. The two fields always belong to FShownPrinter. Switching printers first
 * validates the fields and keeps the typed offset in FEdited under the printer being left. It then
 * shows the next printer's offset, taken from FEdited if that printer was visited, otherwise from
 * the stored offsets. typedOffset is the one validation gate for switching, test printing and OK,
 * and OK writes every FEdited entry, staying open if a write throws.
 */
#include "app/PrinterCalibrationDialog.h"

#include "app/CommandGuard.h"
#include "app/Dialogs.h"
#include "common/Exception.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kExplanation = QStringLiteral(
    "Каждый принтер кладёт печать на лист немного по-своему. Смещение сдвигает всё, что печатается на "
    "выбранном принтере: вправо и вниз — положительное, влево и вверх — отрицательное, от −20 до 20 мм с "
    "точностью до 0,1 мм. Шаблон печати при этом не меняется.\n\n"
    "Напечатайте пробный лист на простой бумаге, наложите его на чистый бланк и посмотрите на просвет: "
    "по линейкам видно, на сколько миллиметров рамки полей расходятся с полями бланка. Введите эту "
    "поправку, повторите пробную печать и нажмите OK.");

// Uses the default locale's decimal point, so offsets are shown with the separator that locale
// uses.
QChar decimalSeparator()
{
    return QLocale().decimalPoint().at(0);
}

QLineEdit* offsetEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Limits the field to 8 characters and right-aligns it like a column of numbers.
    edit->setMaxLength(8);
    edit->setFixedWidth(70);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Puts the edit and its unit label in one widget for a single form row. The stretch keeps the
// fixed-width edit at the left, and the form reparents the row when it is added.
QWidget* withUnit(QLineEdit* edit, const QString& unit)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(new QLabel(unit, row));
    layout->addStretch(1);
    return row;
}

} // namespace

PrinterCalibrationDialog::PrinterCalibrationDialog(const QStringList& printers, const QString& defaultPrinter,
                                                   TestPrint testPrint, QWidget* parent)
    : QDialog(parent), FTestPrint(std::move(testPrint))
{
    setObjectName(QStringLiteral("PrinterCalibration"));
    setWindowTitle(QStringLiteral("Калибровка принтера"));
    auto* explanation = new QLabel(kExplanation, this);
    explanation->setObjectName(QStringLiteral("ExplanationL"));
    explanation->setWordWrap(true);

    FPrinterCB = new QComboBox(this);
    FPrinterCB->setObjectName(QStringLiteral("PrinterCB"));
    FPrinterCB->addItems(printers);
    // indexOf gives −1 when the default printer is not in the list, and the clamp then selects the
    // first printer. With an empty list nothing is selected and currentText stays empty.
    FPrinterCB->setCurrentIndex(std::max<qsizetype>(printers.indexOf(defaultPrinter), 0));
    FOffsetXE = offsetEdit("OffsetXE", this);
    FOffsetYE = offsetEdit("OffsetYE", this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Принтер:"), FPrinterCB);
    form->addRow(QStringLiteral("Смещение по горизонтали:"),
                 withUnit(FOffsetXE, QStringLiteral("мм (+ вправо, − влево)")));
    form->addRow(QStringLiteral("Смещение по вертикали:"),
                 withUnit(FOffsetYE, QStringLiteral("мм (+ вниз, − вверх)")));

    FTestPrintB = new QPushButton(QStringLiteral("Пробная печать"), this);
    FTestPrintB->setObjectName(QStringLiteral("TestPrintB"));
    // Keeps Enter going to OK, the default button, even while this button has focus.
    FTestPrintB->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkB"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelB"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrinterCalibrationDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrinterCalibrationDialog::reject);
    connect(FTestPrintB, &QPushButton::clicked, this, &PrinterCalibrationDialog::testPrintClicked);
    // Connected only after the initial selection and the edits exist, so setting the first index
    // does not run printerChanged on fields not yet created.
    connect(FPrinterCB, &QComboBox::currentIndexChanged, this, &PrinterCalibrationDialog::printerChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(FTestPrintB);
    buttonRow->addStretch(1);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);
    setMinimumWidth(520);
    // Fills the fields for the printer selected at start and sets FShownPrinter.
    showOffset(FPrinterCB->currentText());
}

void PrinterCalibrationDialog::showOffset(const QString& printer)
{
    // Set before any read, so even a failed read leaves the fields belonging to this printer.
    FShownPrinter = printer;
    TfrxPrinterOffset offset;
    // A printer visited earlier shows what was typed for it, not the stored value, so switching
    // back and forth loses nothing before OK. An empty name reads nothing, and a failed read also
    // leaves offset as default-constructed.
    if (FEdited.contains(printer)) {
        offset = FEdited.value(printer);
    } else if (!printer.isEmpty()) {
        try {
            offset = TfrxPrinterOffsets::Read(printer);
        } catch (const Exception& error) {
            // The broken value is replaced by what the operator enters now.
            dialogs().showMessage(this, error.message());
        }
    }
    FOffsetXE->setText(frxFormatOffsetTenths(offset.TenthsX, decimalSeparator()));
    FOffsetYE->setText(frxFormatOffsetTenths(offset.TenthsY, decimalSeparator()));
}

std::optional<TfrxPrinterOffset> PrinterCalibrationDialog::typedOffset()
{
    // A field that fails to parse gets the message, the focus and a full selection, so typing
    // replaces the bad text at once.
    const auto axis = [this](QLineEdit* edit, const QString& name) -> std::optional<int> {
        if (const std::optional<int> tenths = frxParseOffsetTenths(edit->text()))
            return tenths;
        dialogs().showMessage(this, QStringLiteral("Смещение по %1 задано неверно: «%2». Введите число "
                                                   "миллиметров от −20 до 20 с точностью до 0,1 "
                                                   "(например, 1,5 или −0,5).")
                                        .arg(name, edit->text()));
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    };
    // y is checked only when x passes, so two bad fields give one message and the focus lands on
    // the horizontal one.
    const std::optional<int> x = axis(FOffsetXE, QStringLiteral("горизонтали"));
    if (!x)
        return std::nullopt;
    const std::optional<int> y = axis(FOffsetYE, QStringLiteral("вертикали"));
    if (!y)
        return std::nullopt;
    return TfrxPrinterOffset{*x, *y};
}

void PrinterCalibrationDialog::printerChanged()
{
    const std::optional<TfrxPrinterOffset> offset = typedOffset();
    if (!offset) {
        // The printer stays the one whose fields need correcting.
        const QSignalBlocker blocker(FPrinterCB);
        FPrinterCB->setCurrentText(FShownPrinter);
        return;
    }
    // The offset goes under the printer being left; currentText is already the new one.
    FEdited.insert(FShownPrinter, *offset);
    showOffset(FPrinterCB->currentText());
}

void PrinterCalibrationDialog::testPrintClicked()
{
    const std::optional<TfrxPrinterOffset> offset = typedOffset();
    // The typed offset is validated even when there is no callback or no printer to print on.
    if (!offset || !FTestPrint || FShownPrinter.isEmpty())
        return;
    // The offset is tried as typed and is not put into FEdited, so a test print stores nothing.
    runGuarded(this, [&] { FTestPrint(FShownPrinter, *offset); });
}

void PrinterCalibrationDialog::accept()
{
    const std::optional<TfrxPrinterOffset> offset = typedOffset();
    if (!offset)
        return;
    // With no printer shown nothing is added, so no offset is kept under an empty name.
    if (!FShownPrinter.isEmpty())
        FEdited.insert(FShownPrinter, *offset);
    try {
        // Entries are written in the map's key order. If one throws, the dialog stays open with
        // FEdited intact so OK can be pressed again. Writes made before the failure are not undone
        // here.
        for (auto it = FEdited.cbegin(); it != FEdited.cend(); ++it)
            TfrxPrinterOffsets::Write(it.key(), it.value());
    } catch (const Exception& error) {
        dialogs().showMessage(this, error.message());
        return;
    }
    // Reached only after every write returned normally.
    QDialog::accept();
}
