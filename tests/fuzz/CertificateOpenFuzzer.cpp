// The certificate window's open command on untrusted bytes: any file the operator opens, through the
// "Открыть" menu item as far as the controls. Beyond the file reader the command fills the controls,
// whose typing limits must keep a loaded value whole, mirrors the category, picks the choices and dates,
// and totals the hours, showing an error when one is not a number. What it opened, the save command
// then writes back, and opening that again gives the very same window.

#include "tests/fuzz/FuzzCheck.h"

#include "app/CertificateFile.h"
#include "app/ShortDate.h"
#include "app/TfmMain.h"
#include "app/profile/PrivateProfile.h"
#include "common/NumberText.h"
#include "tests/app/FakeDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <memory>

namespace {

// The section names the open command reads from.
const QString kLeft = QStringLiteral("Слева");
const QString kTable = QStringLiteral("Таблица");
// checkControls reads text fields with this default, so a missing key must show this text in its
// field.
const QString kReadError = QStringLiteral("Ошибка при чтении!");

// One file in memory where the system has such a folder, rewritten for every input.
QString scratchPath()
{
    // /dev/shm is memory-backed on Linux, which keeps writing the file for every input off the
    // disk. Other systems fall back to the temporary folder.
    const QString memory = QStringLiteral("/dev/shm");
    // Static, so one folder is created on the first call and reused for every input.
    static QTemporaryDir folder((QFileInfo(memory).isDir() ? memory : QDir::tempPath()) +
                                QStringLiteral("/certprint-fuzz-XXXXXX"));
    return folder.filePath(QStringLiteral("certificate.vod"));
}

// A single window and its fake dialogs serve the whole run. The harness is created in
// LLVMFuzzerInitialize, once the QApplication exists.
struct Harness {
    FakeDialogs dialogs;
    TfmMain window;
    QString path = scratchPath();
};

Harness* harness = nullptr;

// Truncate, so a shorter input leaves no tail of the previous, longer one.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "the scratch file is written");
}

// For example, key("edit_", 3) gives "edit_3".
QString key(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// Everything the window shows of a certificate.
QStringList windowState(const TfmMain& window)
{
    const CertificateControls& c = window.controls();
    QStringList state{window.windowTitle()};
    for (const QLineEdit* edit : c.edits)
        state << edit->text();
    for (const QDateEdit* date : c.dates)
        state << date->date().toString(Qt::ISODate);
    for (const QLineEdit* hours : c.hours)
        state << hours->text();
    for (const QComboBox* choice : c.choices)
        state << QString::number(choice->currentIndex());
    state << QString::number(c.transmission->currentIndex());
    for (const QLabel* label : c.categoryLabels)
        state << label->text();
    return state;
}

void open(Harness& h)
{
    // Errors are cleared so that the list holds only those raised by this open.
    h.dialogs.errors.clear();
    // The fake open dialog answers with the scratch path, so triggering the menu item opens it
    // without user input.
    h.dialogs.nextOpen = h.path;
    h.window.openAction()->trigger();
}

int expectedChoice(const PrivateProfile& file, const QString& name, const QComboBox& control)
{
    // A missing key reads as "-1". A parsed index outside the list, for example "3" for a
    // three-item list, also expects -1, meaning no selection.
    const int index = parseChoiceIndex(file.readString(kTable, name, QStringLiteral("-1")));
    return index >= 0 && index < control.count() ? index : -1;
}

// Parses the same bytes independently and checks that every control shows what the file says.
void checkControls(const TfmMain& window, const PrivateProfile& file, const QStringList& errors)
{
    const CertificateControls& c = window.controls();
    for (int n = 1; n <= 10; ++n)
        fuzzCheck(c.edits[n - 1]->text() == file.readString(kLeft, key("edit_", n), kReadError),
                  "a text field holds its value whole");
    // edits[4] holds edit_5 and edits[7] holds edit_8, because field n sits at index n - 1.
    fuzzCheck(window.windowTitle() == c.edits[4]->text(), "the caption names the trainee");
    for (const QLabel* label : c.categoryLabels)
        fuzzCheck(label->text() == c.edits[7]->text(), "the category labels mirror the category");
    for (int n = 1; n <= 4; ++n) {
        const QString text = file.readString(kLeft, key("date", n), QString());
        const QDateEdit& picker = *c.dates[n - 1];
        // An empty or unparsable date, or one outside the picker's range, expects today's date.
        QDate date = parseShortDate(text, QLocale()).value_or(QDate::currentDate());
        if (date < picker.minimumDate() || date > picker.maximumDate())
            date = QDate::currentDate();
        fuzzCheck(picker.date() == date, "a date picker holds the date read when it can, else today");
    }
    for (int n = 1; n <= 10; ++n) {
        fuzzCheck(c.hours[n - 1]->text() == file.readString(kTable, key("edt_", n), kReadError),
                  "an hours field holds its value as read");
        fuzzCheck(c.choices[n - 1]->currentIndex() == expectedChoice(file, key("cmb_", n), *c.choices[n - 1]),
                  "a choice holds the index read when its list has it");
    }
    fuzzCheck(c.transmission->currentIndex() ==
                  expectedChoice(file, QStringLiteral("cmb_kpp"), *c.transmission),
              "the transmission holds the index read when its list has it");

    // The Russian locale set at start-up supplies ',' as the decimal separator.
    const QChar separator = QLocale().decimalPoint().at(0);
    double sum = 0;
    bool numbers = true;
    // The loop stops at the first field that is not a number; the partial sum is then not used.
    for (int n = 0; n < 10 && numbers; ++n) {
        const std::optional<double> hours = tryParseFloat(c.hours[n]->text(), separator);
        numbers = hours.has_value();
        sum += hours.value_or(0);
    }
    if (numbers) {
        fuzzCheck(errors.isEmpty(), "hours that are numbers open without an error");
        fuzzCheck(c.total()->text() == formatGeneral(sum, separator), "the total is the sum of the hours");
    } else {
        // Exactly one non-empty error message must be shown, however many fields are not numbers.
        fuzzCheck(errors.size() == 1 && !errors.front().isEmpty(), "hours that are not numbers are reported");
        // edt_11 is the stored total, and "Ошибка!" is the expected default when it is missing.
        fuzzCheck(c.total()->text() == file.readString(kTable, key("edt_", 11), QStringLiteral("Ошибка!")),
                  "without a sum the total keeps the value read");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A socket path that does not exist keeps printing setup from reaching any real print server.
    // The offscreen platform needs no display.
    qputenv("CUPS_SERVER", "/nonexistent/certprint-fuzz/cups.sock");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so the application outlives every input. QApplication keeps references to argc and
    // argv.
    static QApplication application(*argc, *argv);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    harness = new Harness;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Harness& h = *harness;
    const QByteArray input = fuzzBytes(data, size);
    // The open command reads from a path, so each input is first written to the scratch file.
    writeFile(h.path, input);
    open(h);
    fuzzCheck(h.window.certificateFileName() == QFileInfo(h.path).absoluteFilePath(), "the file is opened");
    fuzzCheck(h.window.saveAction()->isEnabled(), "an opened file can be saved");
    // The errors passed in are those that the open just produced.
    checkControls(h.window, PrivateProfile::fromBytes(input), h.dialogs.errors);

    // A larger file is only read in part and never rewritten.
    if (input.size() > PrivateProfile::kMaxFileSize)
        return 0;
    // The window and its errors are snapshotted before saving, to be compared after reopening the
    // saved file.
    const QStringList opened = windowState(h.window);
    const QStringList errors = h.dialogs.errors;
    // Cleared so that only the save command's confirmation is compared.
    h.dialogs.messages.clear();
    h.window.saveAction()->trigger();
    fuzzCheck(h.dialogs.messages == QStringList{QStringLiteral("Файл сохранен : ") + h.path},
              "the opened file is saved");
    // Reopens the file the save just wrote at the same path.
    open(h);
    fuzzCheck(windowState(h.window) == opened, "a saved file opens to the same window");
    fuzzCheck(h.dialogs.errors == errors, "a saved file opens with the same errors");
    return 0;
}
