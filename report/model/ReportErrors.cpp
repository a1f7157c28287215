/*
 * Keeps an error list sorted and free of entries that differ only in letter case, formats it under
 * a localized heading, and reports it as the engine options' silent mode says. The error box goes
 * through one replaceable process-wide handler; an empty handler puts back the default, which
 * calls the registered box or writes to the standard error stream.
 */
#include "report/model/ReportErrors.h"

#include "common/Exception.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportParts.h"
#include "report/model/resources/TfrxResources.h"

#include <algorithm>
#include <cstdio>

namespace {

void defaultErrorBox(const QString& text)
{
    if (const auto& show = frxReportParts().ShowErrorBox) {
        show(text);
        return;
    }
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

TfrxErrorBoxHandler& errorBoxHandler()
{
    static TfrxErrorBoxHandler handler = defaultErrorBox;
    return handler;
}

} // namespace

void frxAddError(QStringList& errors, const QString& message)
{
    const auto lessIgnoringCase = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    };
    // The binary search needs the list sorted by this same case-blind order, as lists built only
    // through frxAddError are: "b" added to a, c goes between them, while "A" is dropped as a
    // repeat of a.
    const auto at = std::lower_bound(errors.begin(), errors.end(), message, lessIgnoringCase);
    if (at == errors.end() || at->compare(message, Qt::CaseInsensitive) != 0)
        errors.insert(at, message);
}

QString frxErrorListText(const QStringList& errors)
{
    QString text = frxGet(QStringLiteral("clErrors")) + QLatin1String("\r\n");
    for (const QString& error : errors)
        text += error + QLatin1String("\r\n");
    return text;
}

void frxShowErrors(const TfrxReport& report)
{
    const QString text = frxErrorListText(report.GetErrors());
    // With simReThrow the whole formatted text, heading included, becomes the exception message.
    switch (report.GetEngineOptions()->GetNewSilentMode()) {
    case simMessageBoxes:
        frxErrorBox(text);
        break;
    case simSilent:
        break;
    case simReThrow:
        throw Exception(text);
    }
}

TfrxErrorBoxHandler frxSetErrorBoxHandler(TfrxErrorBoxHandler handler)
{
    return std::exchange(errorBoxHandler(), handler ? std::move(handler) : defaultErrorBox);
}

void frxErrorBox(const QString& Text)
{
    errorBoxHandler()(Text);
}
