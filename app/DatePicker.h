#pragma once

#include <QDateEdit>

class QLabel;

// The date picker of the certificate window: the date in the operator's long date format without the
// weekday ("15 января 2024 г." in Russian), which fits the narrow pickers over the blank; the drop-down
// calendar shows the same text in its header.
class DatePicker : public QDateEdit {
public:
    explicit DatePicker(QWidget* parent);

    const QLabel* calendarHeader() const { return FHeader; }

private:
    QLabel* FHeader = nullptr;
};

// The locale's long date format without the weekday.
QString longDateFormatWithoutWeekday(const QLocale& locale);
