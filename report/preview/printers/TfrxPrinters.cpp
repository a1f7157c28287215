/*
 * Keeps one process-wide printer list, built on first use by frxPrinters, and one installed
 * printer source that the list and frxDefaultPrinterName both read. FillPrinters asks the source
 * for names, sorts them ignoring case, creates one printer per name and makes the default printer
 * current, or the first one when the default is not listed. When the source gives no names, the
 * list holds one virtual printer instead. Installing a different source refills a list that
 * already exists, so the source may be installed before or after the first call to frxPrinters.
 */
#include "report/preview/printers/TfrxPrinters.h"

#include "report/model/resources/TfrxResources.h"
#include "report/preview/printers/TfrxVirtualPrinter.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
TfrxSystemPrinterSource& systemPrinterSource()
{
    static TfrxSystemPrinterSource source;
    return source;
}

QStringList systemPrinterNames()
{
    const TfrxSystemPrinterSource& source = systemPrinterSource();
    // Names is called only when Create is also set, because FillPrinters calls Create for every
    // name; a source without Create therefore yields the virtual printer.
    return source.Names && source.Create ? source.Names() : QStringList();
}
} // namespace

TfrxPrinters::TfrxPrinters()
{
    FillPrinters();
}

TfrxPrinters::~TfrxPrinters() = default;

TfrxCustomPrinter* TfrxPrinters::GetItem(int Index) const
{
    if (Index < 0 || Index >= int(FPrinterList.size()))
        return nullptr;
    return FPrinterList[size_t(Index)].get();
}

void TfrxPrinters::SetPrinterIndex(int Value)
{
    // IndexOf can return -1 again, when the default name is empty or not in the list; GetItem then
    // gives nullptr and nothing is initialised.
    FPrinterIndex = Value == -1 ? IndexOf(frxDefaultPrinterName().trimmed()) : Value;
    // An index outside the list names no printer and so has nothing to initialise.
    if (TfrxCustomPrinter* printer = GetItem(FPrinterIndex))
        printer->Init();
}

int TfrxPrinters::IndexOf(const QString& AName) const
{
    // Linear search; among names that differ only in case, the first one in the list wins.
    for (qsizetype i = 0; i < FPrinters.size(); ++i)
        if (FPrinters.at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void TfrxPrinters::Clear()
{
    FPrinterList.clear();
    FPrinters.clear();
    FPrinterIndex = -1;
    FHasPhysicalPrinters = false;
}

void TfrxPrinters::FillPrinters()
{
    Clear();
    QStringList names = systemPrinterNames();
    // The sort is stable, so names that compare equal ignoring case keep the source's order, and
    // IndexOf finds the earlier of them.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names) {
        FPrinterList.push_back(systemPrinterSource().Create(name));
        FPrinters.append(name);
    }
    if (!FPrinterList.empty()) {
        FHasPhysicalPrinters = true;
        // Prefer the system default; when it is missing from the list, fall back to the first
        // printer so that some printer is always current.
        SetPrinterIndex(-1);
        if (FPrinterIndex == -1)
            SetPrinterIndex(0);
        return;
    }
    // Without system printers, one virtual printer with an empty port stands in, so GetPrinter is
    // not nullptr after filling.
    const QString name = frxGet(QStringLiteral("prVirtual"));
    FPrinterList.push_back(std::make_unique<TfrxVirtualPrinter>(name, QString()));
    FPrinters.append(name);
    FHasPhysicalPrinters = false;
    SetPrinterIndex(0);
}

QString frxDefaultPrinterName()
{
    const TfrxSystemPrinterSource& source = systemPrinterSource();
    return source.DefaultName ? source.DefaultName() : QString();
}

namespace {
std::unique_ptr<TfrxPrinters>& printerList()
{
    static std::unique_ptr<TfrxPrinters> list;
    return list;
}

void destroyPrinterList()
{
    printerList().reset();
}
} // namespace

TfrxPrinters* frxPrinters()
{
    std::unique_ptr<TfrxPrinters>& list = printerList();
    if (!list) {
        // Creating the list fills it from whatever source is installed at this moment.
        list = std::make_unique<TfrxPrinters>();
        // Printers hold print-support objects, which must go before the application object does.
        if (QCoreApplication::instance())
            qAddPostRoutine(destroyPrinterList);
    }
    return list.get();
}

void frxSetSystemPrinterSource(TfrxSystemPrinterSource Source)
{
    // Equality compares the three function pointers, so re-installing the same source leaves the
    // printers and the current index as they are.
    if (Source == systemPrinterSource())
        return;
    systemPrinterSource() = Source;
    // A list not created yet needs no refill; it reads the new source when frxPrinters first
    // builds it.
    if (const std::unique_ptr<TfrxPrinters>& list = printerList())
        list->FillPrinters();
}
