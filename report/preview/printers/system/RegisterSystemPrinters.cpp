/*
 * Installs a printer source backed by Qt's printer info, so each print queue becomes a TfrxPrinter
 * with an empty port.
 */
#include "report/preview/printers/system/RegisterSystemPrinters.h"

#include "report/preview/printers/TfrxPrinters.h"
#include "report/preview/printers/system/TfrxPrinter.h"

#include <QPrinterInfo>

namespace {

QStringList queueNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultQueueName()
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<TfrxCustomPrinter> createQueuePrinter(const QString& name)
{
    return std::make_unique<TfrxPrinter>(name, QString());
}

} // namespace

void frxRegisterSystemPrinters()
{
    // Calling this again with the same functions compares equal, so the existing list is left
    // untouched.
    frxSetSystemPrinterSource({queueNames, defaultQueueName, createQueuePrinter});
}
