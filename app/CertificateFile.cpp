/*
 * Moves a certificate between its profile file and the window's controls. readCertificate fills
 * the edits, dates, hours, total and choice lists from the "Слева" and "Таблица" sections and
 * returns the stored Edit_5 text. writeCertificate stores the same controls under the same keys,
 * and sumOfHours adds up the ten hours fields. Values that cannot be shown fall back instead of
 * failing: missing text keys show a read-error text, bad dates become today, and bad or
 * out-of-range choice indexes clear the list's selection.
 */
#include "app/CertificateFile.h"

#include "app/ShortDate.h"
#include "app/profile/PrivateProfile.h"
#include "common/NumberText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>

namespace {

const QString kLeftSection = QStringLiteral("Слева");
const QString kTableSection = QStringLiteral("Таблица");
const QString kReadError = QStringLiteral("Ошибка при чтении!");
const QString kTotalReadError = QStringLiteral("Ошибка!");

// Builds keys such as "edit_3" or "cmb_10" from a prefix and a 1-based number.
QString key(const char* prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

void setChoice(QComboBox* choice, int index)
{
    // An index outside the list leaves the list with no selection instead of an unrelated item;
    // this includes the -1 that a missing key yields.
    choice->setCurrentIndex(index >= 0 && index < choice->count() ? index : -1);
}

// A date the picker cannot hold is no more a date than text that does not parse: the picker would
// quietly show its nearest date instead, and the next save would write that one over the file's.
QDate readDate(const PrivateProfile& file, int n, const QDateEdit& picker)
{
    const QString text = file.readString(kLeftSection, key("date", n), QString());
    const std::optional<QDate> date = parseShortDate(text, QLocale());
    const bool held = date && *date >= picker.minimumDate() && *date <= picker.maximumDate();
    return held ? *date : QDate::currentDate();
}

} // namespace

int parseChoiceIndex(const QString& text)
{
    bool ok = false;
    int value = 0;
    // Accepts a hexadecimal "0x"-prefixed value or a decimal one: "0x1A" gives 26, "2" gives 2 and
    // "-1" gives -1. Text ending in a non-digit, such as "2a" or a bare "0x", gives -1.
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else if (!text.isEmpty() && text.back().isDigit())
        value = text.toInt(&ok, 10);
    return ok ? value : -1;
}

QString readCertificate(const PrivateProfile& file, const CertificateControls& c)
{
    for (int n = 1; n <= 5; ++n)
        c.edits[n - 1]->setText(file.readString(kLeftSection, key("edit_", n), kReadError));
    // The fifth edit is read a second time, with the same key and default, as the caption returned
    // to the caller.
    const QString caption = file.readString(kLeftSection, key("edit_", 5), kReadError);
    for (int n = 6; n <= 10; ++n)
        c.edits[n - 1]->setText(file.readString(kLeftSection, key("edit_", n), kReadError));
    for (int n = 1; n <= 4; ++n)
        c.dates[n - 1]->setDate(readDate(file, n, *c.dates[n - 1]));
    for (int n = 1; n <= 10; ++n)
        c.hours[n - 1]->setText(file.readString(kTableSection, key("edt_", n), kReadError));
    // The total, edt_11, has its own shorter error text.
    c.total()->setText(file.readString(kTableSection, key("edt_", 11), kTotalReadError));
    for (int n = 1; n <= 10; ++n)
        setChoice(c.choices[n - 1], parseChoiceIndex(file.readString(kTableSection, key("cmb_", n), QStringLiteral("-1"))));
    setChoice(c.transmission, parseChoiceIndex(file.readString(kTableSection, QStringLiteral("cmb_kpp"), QStringLiteral("-1"))));
    return caption;
}

void writeCertificate(PrivateProfile& file, const CertificateControls& c)
{
    for (int n = 1; n <= 10; ++n)
        file.writeString(kLeftSection, key("edit_", n), c.edits[n - 1]->text());
    for (int n = 1; n <= 4; ++n)
        file.writeString(kLeftSection, key("date", n), formatShortDate(c.dates[n - 1]->date(), QLocale()));
    // Eleven hours fields are written, the total among them, while sumOfHours adds only the first
    // ten.
    for (int n = 1; n <= 11; ++n)
        file.writeString(kTableSection, key("edt_", n), c.hours[n - 1]->text());
    for (int n = 1; n <= 10; ++n)
        file.writeString(kTableSection, key("cmb_", n), QString::number(c.choices[n - 1]->currentIndex()));
    file.writeString(kTableSection, QStringLiteral("cmb_kpp"), QString::number(c.transmission->currentIndex()));
}

double sumOfHours(const CertificateControls& c)
{
    // Only the first character of the current locale's decimal point is passed on as the
    // separator.
    const QChar separator = QLocale().decimalPoint().at(0);
    double total = 0;
    for (int n = 0; n < 10; ++n)
        total += parseFloat(c.hours[n]->text(), separator);
    return total;
}
