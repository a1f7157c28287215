#include "app/CommandLine.h"

#include "common/Exception.h"

namespace {

const QString kPdf = QStringLiteral("--pdf");
const QString kPrint = QStringLiteral("--print");
const QString kPrinter = QStringLiteral("--printer");
const QString kOffsetX = QStringLiteral("--offset-x");
const QString kOffsetY = QStringLiteral("--offset-y");

[[noreturn]] void usageError(const QString& problem)
{
    throw Exception(problem + u'\n' + headlessUsage());
}

// The argument that follows an option, which must not be another option.
QString valueAfter(const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    if (++at >= arguments.size() || arguments.at(at).startsWith(QLatin1String("--")))
        usageError(QStringLiteral("certprint: %1 needs a value").arg(option));
    return arguments.at(at);
}

std::optional<int> offsetAfter(const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    const QString value = valueAfter(arguments, at);
    const std::optional<int> tenths = frxParseOffsetTenths(value);
    if (!tenths)
        usageError(QStringLiteral("certprint: %1 takes millimetres from -%2 to %2 with at most one decimal "
                                  "(1.5 or -0,5), not \"%3\"")
                       .arg(option)
                       .arg(kfrxMaxPrinterOffsetMm)
                       .arg(value));
    return tenths;
}

} // namespace

QString headlessUsage()
{
    return QStringLiteral(
        "usage: certprint --pdf OUT.pdf FILE.vod [--offset-x MM] [--offset-y MM]\n"
        "       certprint --print FILE.vod [--printer NAME] [--offset-x MM] [--offset-y MM]");
}

std::optional<HeadlessRequest> parseHeadlessRequest(const QStringList& arguments)
{
    if (!arguments.contains(kPdf) && !arguments.contains(kPrint))
        return std::nullopt;
    HeadlessRequest request;
    bool print = false;
    bool printer = false;
    QStringList files;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        if (argument == kPdf && request.pdfFile.isEmpty())
            request.pdfFile = valueAfter(arguments, at);
        else if (argument == kPrint && !print)
            print = true;
        else if (argument == kPrinter && !printer) {
            request.printerName = valueAfter(arguments, at);
            printer = true;
        } else if (argument == kOffsetX && !request.offset.TenthsX)
            request.offset.TenthsX = offsetAfter(arguments, at);
        else if (argument == kOffsetY && !request.offset.TenthsY)
            request.offset.TenthsY = offsetAfter(arguments, at);
        else if (argument.startsWith(QLatin1String("--")))
            usageError(QStringLiteral("certprint: unexpected option %1").arg(argument));
        else
            files << argument;
    }
    if (print == !request.pdfFile.isEmpty())
        usageError(QStringLiteral("certprint: give either --pdf or --print"));
    if (printer && !print)
        usageError(QStringLiteral("certprint: --printer goes with --print"));
    if (files.size() != 1)
        usageError(QStringLiteral("certprint: give one certificate file"));
    request.certificateFile = files.first();
    return request;
}
