#pragma once

#include "report/preview/PrinterOffset.h"

#include <QString>
#include <QStringList>

// What the program is asked to do without its windows:
//   certprint --pdf OUT.pdf FILE.vod            prints the certificate into a PDF file;
//   certprint --print FILE.vod [--printer NAME] prints it on a printer (the default one without NAME);
//   certprint --export-pdf OUT.pdf FILE.vod     writes the preview's PDF export of it;
// --pdf and --print take --offset-x MM and --offset-y MM, which replace the printer's stored offset for the
// run.
struct HeadlessRequest {
    QString certificateFile;
    // The PDF file to print into; empty when printing on a printer or exporting.
    QString pdfFile;
    // The PDF file to export into, the blank's picture included; empty when printing.
    QString exportPdfFile;
    // The printer to print on; empty for the default one.
    QString printerName;
    // Offsets given on the command line; an axis without one keeps the printer's stored offset.
    TfrxOffsetOverride offset;
};

// Everything the command line can ask for.
struct CommandLineRequest {
    enum class Mode { Window, Help, Version, Headless };
    Mode mode = Mode::Window;
    // The window's certificate to open at start; empty for none.
    QString certificateFile;
    // What to do without windows (Mode::Headless).
    HeadlessRequest headless;
};

// The command line's arguments after the program name. Throws an Exception whose message ends
// with the usage when they are given wrongly.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// The usage lines of every mode.
QString commandLineUsage();

// The program's name and version, as --version prints them.
QString programVersion();
