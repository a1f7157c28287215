#pragma once

#include "report/engine/TfrxCustomExportFilter.h"

#include <memory>

class QPainter;
class QPdfWriter;
class QSaveFile;

// Exports prepared pages into a PDF file as they look in exports: every object whose visibility
// includes exports (the certificate's blank picture too), text as text, each page on paper of its
// prepared page's size. The file appears only once complete.
class TfrxPDFExport final : public TfrxCustomExportFilter {
    Q_OBJECT

public:
    TfrxPDFExport();
    ~TfrxPDFExport() override;

    QString GetDescriptionKey() const override { return QStringLiteral("PDFexport"); }
    QString GetFilterText() const override;
    QString GetDefaultExt() const override { return QStringLiteral(".pdf"); }

    void Start() override;
    void ExportPage(TfrxCustomPreviewPages& Pages, int Index) override;
    bool Finish() override;
    void Abort() override;

    // Dots per inch at which pages are drawn.
    static constexpr int kResolution = 600;

private:
    std::unique_ptr<QSaveFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
};

// Registers the PDF export filter (once).
void frxRegisterPDFExport();
