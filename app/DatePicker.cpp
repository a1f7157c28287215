/*
 * Derives a long date format without the weekday from the locale and builds a QDateEdit that uses
 * it, with a label at the top of its drop-down calendar that repeats the selected date.
 */
#include "app/DatePicker.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QLabel>
#include <QRegularExpression>

QString longDateFormatWithoutWeekday(const QLocale& locale)
{
    // The weekday is a "dddd" section with its separator, before or after the date.
    static const QRegularExpression weekday(QStringLiteral("dddd[,.\\s]*|[,\\s]*dddd"));
    // The pattern drops "dddd" together with the separators after or before it: "dddd, d MMMM
    // yyyy" becomes "d MMMM yyyy".
    return locale.dateFormat(QLocale::LongFormat).remove(weekday).trimmed();
}

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(longDateFormatWithoutWeekday(locale()));
    setCalendarPopup(true);
    QCalendarWidget* calendar = calendarWidget();
    FHeader = new QLabel(calendar);
    FHeader->setObjectName(QStringLiteral("calendarHeader"));
    FHeader->setAlignment(Qt::AlignCenter);
    FHeader->setMargin(2);
    // If the calendar's layout is not a box layout, the header is still created but is not placed
    // in any layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(calendar->layout()))
        layout->insertWidget(0, FHeader);
    const auto showDate = [this](QDate date) { FHeader->setText(locale().toString(date, displayFormat())); };
    connect(calendar, &QCalendarWidget::selectionChanged, this,
            [this, calendar, showDate] { showDate(calendar->selectedDate()); });
    // Both signals feed the header, so it follows clicks in the open calendar as well as dates set
    // by typing or by code.
    connect(this, &QDateEdit::dateChanged, this, showDate);
}
