/*
 * Turns the program's arguments into a CommandLineRequest in two passes. readOptions records each
 * option and free argument into GivenOptions, rejecting unknown options, missing values and
 * repeated value options. parseCommandLine then picks the mode, and headlessRequest checks how the
 * headless options combine. Every misuse goes through usageError, which throws an Exception
 * carrying the problem followed by the full usage text. Help wins over version, and both win over
 * any combination check, but not over errors found while reading.
 */
#include "app/CommandLine.h"

#include "common/Exception.h"

namespace {

const QString kHelp = QStringLiteral("--help");
const QString kVersion = QStringLiteral("--version");
const QString kPdf = QStringLiteral("--pdf");
const QString kExportPdf = QStringLiteral("--export-pdf");
const QString kPrint = QStringLiteral("--print");
const QString kPrinter = QStringLiteral("--printer");
const QString kOffsetX = QStringLiteral("--offset-x");
const QString kOffsetY = QStringLiteral("--offset-y");

[[noreturn]] void usageError(const QString& problem)
{
    throw Exception(QStringLiteral("certprint: ") + problem + u'\n' + commandLineUsage());
}

bool isOption(const QString& argument)
{
    // A lone "-" is not an option, so it is taken as a file name.
    return argument.startsWith(u'-') && argument.size() > 1;
}

// The options as they were given, before their combination is checked.
struct GivenOptions {
    bool help = false;
    bool version = false;
    bool print = false;
    bool printer = false;
    HeadlessRequest headless;
    QStringList files;
};

// The argument that follows an option, which must not be another option.
QString valueAfter(const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    // A value that looks like an option is refused. For "--pdf --print", --pdf is reported as
    // needing a value instead of writing to a file named "--print".
    if (++at >= arguments.size() || isOption(arguments.at(at)))
        usageError(QStringLiteral("%1 needs a value").arg(option));
    return arguments.at(at);
}

// An offset in millimetres; its value may start with a minus sign, so it is taken whatever it looks like.
std::optional<int> offsetAfter(const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    // Unlike in valueAfter, the next argument is never refused for starting with '-', so
    // "--offset-x -0,5" is accepted.
    if (++at >= arguments.size())
        usageError(QStringLiteral("%1 needs a value").arg(option));
    const QString value = arguments.at(at);
    const std::optional<int> tenths = frxParseOffsetTenths(value);
    if (!tenths)
        usageError(
            QStringLiteral("%1 takes millimetres from -%2 to %2 with at most one decimal (1.5 or -0,5), "
                           "not \"%3\"")
                .arg(option)
                .arg(kfrxMaxPrinterOffsetMm)
                .arg(value));
    return tenths;
}

// Sets an offset once; a second occurrence is an error rather than a silent override.
void setOffsetOnce(std::optional<int>& target, const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    // The value is read and checked before the repeat test, so a malformed second offset is
    // reported as malformed, not as given twice.
    const std::optional<int> value = offsetAfter(arguments, at);
    if (target)
        usageError(QStringLiteral("%1 is given twice").arg(option));
    target = value;
}

// Sets a value option once; a second occurrence is an error rather than a silent override.
void setOnce(QString& target, const QStringList& arguments, qsizetype& at)
{
    const QString option = arguments.at(at);
    const QString value = valueAfter(arguments, at);
    // A repeat is recognised by the target already holding a value.
    if (!target.isEmpty())
        usageError(QStringLiteral("%1 is given twice").arg(option));
    target = value;
}

GivenOptions readOptions(const QStringList& arguments)
{
    GivenOptions given;
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        // Help is also recognised as "-h"; the flags without values may be repeated without error.
        if (argument == kHelp || argument == QLatin1String("-h"))
            given.help = true;
        else if (argument == kVersion)
            given.version = true;
        else if (argument == kPdf)
            setOnce(given.headless.pdfFile, arguments, at);
        else if (argument == kExportPdf)
            setOnce(given.headless.exportPdfFile, arguments, at);
        else if (argument == kPrint)
            given.print = true;
        else if (argument == kPrinter) {
            setOnce(given.headless.printerName, arguments, at);
            // Kept as a separate flag so that the combination checks know --printer was given
            // without looking at its name.
            given.printer = true;
        } else if (argument == kOffsetX)
            setOffsetOnce(given.headless.offset.TenthsX, arguments, at);
        else if (argument == kOffsetY)
            setOffsetOnce(given.headless.offset.TenthsY, arguments, at);
        else if (isOption(argument))
            usageError(QStringLiteral("unknown option %1").arg(argument));
        else
            given.files << argument;
    }
    return given;
}

CommandLineRequest headlessRequest(GivenOptions& given)
{
    // Counts the requested outputs: "--pdf a.pdf --print" gives 2 and is refused.
    const int outputs = int(given.print) + int(!given.headless.pdfFile.isEmpty()) +
                        int(!given.headless.exportPdfFile.isEmpty());
    if (outputs > 1)
        usageError(QStringLiteral("give one of --pdf, --export-pdf or --print"));
    if (given.printer && !given.print)
        usageError(QStringLiteral("--printer goes with --print"));
    // Offsets are refused with --export-pdf alone and when no output is named.
    if ((given.headless.offset.TenthsX || given.headless.offset.TenthsY) && !given.print &&
        given.headless.pdfFile.isEmpty())
        usageError(QStringLiteral("--offset-x and --offset-y go with --pdf or --print"));
    // A headless run needs exactly one certificate file, which may stand anywhere among the
    // options.
    if (given.files.size() != 1)
        usageError(QStringLiteral("give one certificate file"));
    // Reaching here means exactly one output was requested. This function runs only when some
    // headless option is present, --printer needs --print, and offsets need --pdf or --print.
    CommandLineRequest request;
    request.mode = CommandLineRequest::Mode::Headless;
    request.headless = given.headless;
    request.headless.certificateFile = given.files.first();
    return request;
}

} // namespace

QString commandLineUsage()
{
    return QStringLiteral(
        "usage: certprint [FILE.vod]                         opens the certificate window, with FILE.vod in "
        "it\n"
        "       certprint --pdf OUT.pdf FILE.vod [--offset-x MM] [--offset-y MM]\n"
        "                                                    prints the certificate into a PDF file\n"
        "       certprint --print FILE.vod [--printer NAME] [--offset-x MM] [--offset-y MM]\n"
        "                                                    prints the certificate on a printer\n"
        "                                                    (offsets in millimetres replace the printer's "
        "stored ones)\n"
        "       certprint --export-pdf OUT.pdf FILE.vod      writes the preview's PDF copy, blank included\n"
        "       certprint --help                             shows this text\n"
        "       certprint --version                          shows the program's version");
}

QString programVersion()
{
    // CERTPRINT_VERSION must be defined by the build as a string, since it is pasted into a string
    // literal.
    return QStringLiteral("certprint ") + QStringLiteral(CERTPRINT_VERSION);
}

CommandLineRequest parseCommandLine(const QStringList& arguments)
{
    GivenOptions given = readOptions(arguments);
    CommandLineRequest request;
    if (given.help) {
        request.mode = CommandLineRequest::Mode::Help;
        return request;
    }
    if (given.version) {
        request.mode = CommandLineRequest::Mode::Version;
        return request;
    }
    // Any headless option, even a lone offset or --printer, leads to the headless checks, where
    // its missing partner is reported.
    if (given.print || given.printer || !given.headless.pdfFile.isEmpty() ||
        !given.headless.exportPdfFile.isEmpty() || given.headless.offset.TenthsX ||
        given.headless.offset.TenthsY)
        return headlessRequest(given);
    // The window mode takes at most one file; with none, certificateFile stays empty.
    if (given.files.size() > 1)
        usageError(QStringLiteral("give one certificate file"));
    if (!given.files.isEmpty())
        request.certificateFile = given.files.first();
    return request;
}
