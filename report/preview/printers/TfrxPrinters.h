#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class TfrxCustomPrinter;

// Where the system's printers come from. Reaching a print server takes the platform's print
// support, which the object model and the engine must not link: the side that has it (the preview
// library) installs a source at start-up. Without one the list holds the virtual printer alone,
// as it does where no print server answers.
struct TfrxSystemPrinterSource {
    // The names of the system's printers, in any order.
    QStringList (*Names)() = nullptr;
    // The name of the system's default printer; empty when there is none.
    QString (*DefaultName)() = nullptr;
    // The printer of that name.
    std::unique_ptr<TfrxCustomPrinter> (*Create)(const QString& Name) = nullptr;

    bool operator==(const TfrxSystemPrinterSource&) const = default;
};

// The system's printers in name order, or the virtual printer alone when there are none, and
// the current printer that everything prints on and measures with.
class TfrxPrinters {
public:
    TfrxPrinters();
    ~TfrxPrinters();
    TfrxPrinters(const TfrxPrinters&) = delete;
    TfrxPrinters& operator=(const TfrxPrinters&) = delete;

    // The printer at Index; nullptr for an index outside the list.
    TfrxCustomPrinter* GetItem(int Index) const;
    // The current printer; nullptr when PrinterIndex is -1.
    TfrxCustomPrinter* GetPrinter() const { return GetItem(FPrinterIndex); }
    int GetPrinterIndex() const { return FPrinterIndex; }
    // -1 selects the system's default printer (which may be none); the printer that becomes
    // current reads its capabilities.
    void SetPrinterIndex(int Value);
    const QStringList& GetPrinters() const { return FPrinters; }
    bool GetHasPhysicalPrinters() const { return FHasPhysicalPrinters; }

    // First printer whose name equals AName ignoring case; -1 when none.
    int IndexOf(const QString& AName) const;
    // Frees every printer; the list is empty and no printer is current.
    void Clear();
    // Lists the system's printers again (after Clear), and makes the default one current.
    void FillPrinters();

private:
    bool FHasPhysicalPrinters = false;
    QStringList FPrinters;
    int FPrinterIndex = -1;
    std::vector<std::unique_ptr<TfrxCustomPrinter>> FPrinterList;
};

// The process-wide printer list, created on first use and destroyed when the application object
// goes (or at exit, when there is none).
TfrxPrinters* frxPrinters();

// Installs the source of the system's printers (an empty one removes it); a printer list that
// already exists is filled again from a source that differs from the one it was filled from.
void frxSetSystemPrinterSource(TfrxSystemPrinterSource Source);

// The name of the system's default printer; empty when there is none.
QString frxDefaultPrinterName();
