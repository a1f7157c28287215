/*
 * Checks the printer list where the system printers are registered but no print server answers.
 * Filling leaves only the virtual printer, which measures paper by itself. The default printer
 * name is empty, so asking for the default selects nothing, and indexes outside the list give no
 * printer.
 */
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPrinters.h"
#include "report/preview/printers/system/RegisterSystemPrinters.h"

#include <gtest/gtest.h>

// These run where no print server answers (CUPS_SERVER names a socket nobody listens on).
namespace {

class NoPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frxRegisterSystemPrinters();
        // Filling after registering yields the virtual printer alone when the server is
        // unreachable.
        frxPrinters()->FillPrinters();
    }
};

TEST_F(NoPrinterTest, TheVirtualPrinterTakesThePlaceOfThePrinters)
{
    TfrxPrinters* printers = frxPrinters();
    EXPECT_FALSE(printers->GetHasPhysicalPrinters());
    EXPECT_EQ(printers->GetPrinters(), QStringList{QStringLiteral("Virtual")});
    EXPECT_EQ(printers->GetPrinterIndex(), 0);
    TfrxCustomPrinter* printer = printers->GetPrinter();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->GetInitialized());
    // The virtual printer works at 600 dpi with 5 mm margins.
    EXPECT_EQ(printer->GetDPI(), QPoint(600, 600));

    printer->SetViewParams(11, 0, 0, poPortrait);
    EXPECT_EQ(printer->GetPaperWidth(), 148);
    EXPECT_EQ(printer->GetPaperHeight(), 210);
    EXPECT_EQ(printer->GetLeftMargin(), 5);
}

TEST_F(NoPrinterTest, TheDefaultPrinterIsNoneWithoutAPrintServer)
{
    TfrxPrinters* printers = frxPrinters();
    EXPECT_TRUE(frxDefaultPrinterName().isEmpty());
    // -1 asks for the default printer, and with no default name the index stays -1 and no printer
    // is current, although Virtual is listed.
    printers->SetPrinterIndex(-1);
    EXPECT_EQ(printers->GetPrinterIndex(), -1);
    EXPECT_EQ(printers->GetPrinter(), nullptr);
}

TEST_F(NoPrinterTest, IndexesOutsideTheListNameNoPrinter)
{
    TfrxPrinters* printers = frxPrinters();
    // Case is ignored, and "Default" is no printer name.
    EXPECT_EQ(printers->IndexOf(QStringLiteral("VIRTUAL")), 0);
    EXPECT_EQ(printers->IndexOf(QStringLiteral("Default")), -1);
    // The index is stored unchecked, and GetPrinter returns null for one beyond the list.
    printers->SetPrinterIndex(5);
    EXPECT_EQ(printers->GetPrinterIndex(), 5);
    EXPECT_EQ(printers->GetPrinter(), nullptr);
    EXPECT_EQ(printers->GetItem(-1), nullptr);
}

TEST_F(NoPrinterTest, ClearEmptiesTheListUntilItIsFilledAgain)
{
    TfrxPrinters* printers = frxPrinters();
    printers->Clear();
    EXPECT_TRUE(printers->GetPrinters().isEmpty());
    EXPECT_EQ(printers->GetPrinter(), nullptr);
    // Filling again restores the virtual printer and makes it current.
    printers->FillPrinters();
    EXPECT_EQ(printers->GetPrinters().size(), 1);
    EXPECT_NE(printers->GetPrinter(), nullptr);
}

} // namespace
