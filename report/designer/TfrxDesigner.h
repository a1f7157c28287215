/*
 * Declares the designer options object. It holds the defaults for new reports (margins, paper,
 * orientation, font and script language), file locations, look, the list of refused operations and
 * a save hook for the host. Each instance makes itself active when it is constructed, so the one
 * created last is the one frxDesignerComp returns. The designer reads the settings through that
 * pointer at the moment it needs them. frxDesignerAllows checks a restriction against the active
 * object and allows everything when there is none.
 */
#pragma once

#include "common/EnumSet.h"
#include "report/model/TfrxFont.h"
#include "report/preview/printers/TPrinterOrientation.h"

#include <QColor>
#include <QString>

#include <functional>

// Operations that the designer refuses when the active options object lists them.
enum TfrxDesignerRestriction {
    // Each value is one operation that can be placed in a TfrxDesignerRestrictions set; the
    // designer asks frxDesignerAllows before the matching operation.
    drDontInsertObject,
    drDontDeletePage,
    drDontCreatePage,
    drDontChangePageOptions,
    drDontCreateReport,
    drDontLoadReport,
    drDontSaveReport,
    drDontPreviewReport,
    drDontEditVariables,
    drDontChangeReportOptions,
    drDontEditReportData,
    drDontShowRecentFiles,
    drDontEditReportScript,
    drDontEditInternalDatasets
};
using TfrxDesignerRestrictions = TSet<TfrxDesignerRestriction>;

class TfrxReport;

// The designer's options object. The host creates one (the main window's frxDesigner1); while it
// exists it is the active one that every designer window follows. Without one the designer runs
// with these defaults and allows everything.
class TfrxDesigner {
public:
    TfrxDesigner();
    ~TfrxDesigner();
    // Copying is forbidden because each instance registers its own address as the active options
    // object in its constructor.
    TfrxDesigner(const TfrxDesigner&) = delete;
    TfrxDesigner& operator=(const TfrxDesigner&) = delete;

    // True makes the designer ask about saving a modified report when its window closes.
    bool GetCloseQuery() const { return FCloseQuery; }
    void SetCloseQuery(bool value) { FCloseQuery = value; }
    // The script language a new report gets when it is created from these options.
    const QString& GetDefaultScriptLanguage() const { return FDefaultScriptLanguage; }
    void SetDefaultScriptLanguage(const QString& value) { FDefaultScriptLanguage = value; }
    // The non-const access lets the host change the default font in place.
    TfrxFont* GetDefaultFont() { return &FDefaultFont; }
    const TfrxFont* GetDefaultFont() const { return &FDefaultFont; }
    // The owned font takes the given font's settings through Assign, so the pointer GetDefaultFont
    // returns stays the same.
    void SetDefaultFont(const TfrxFont& value) { FDefaultFont.Assign(value); }
    // These margins are given to a new report page; pages keep millimetres.
    double GetDefaultLeftMargin() const { return FDefaultLeftMargin; }
    void SetDefaultLeftMargin(double value) { FDefaultLeftMargin = value; }
    double GetDefaultRightMargin() const { return FDefaultRightMargin; }
    void SetDefaultRightMargin(double value) { FDefaultRightMargin = value; }
    double GetDefaultTopMargin() const { return FDefaultTopMargin; }
    void SetDefaultTopMargin(double value) { FDefaultTopMargin = value; }
    double GetDefaultBottomMargin() const { return FDefaultBottomMargin; }
    void SetDefaultBottomMargin(double value) { FDefaultBottomMargin = value; }
    // The paper size code handed to a new report page through SetPaperSize.
    int GetDefaultPaperSize() const { return FDefaultPaperSize; }
    void SetDefaultPaperSize(int value) { FDefaultPaperSize = value; }
    TPrinterOrientation GetDefaultOrientation() const { return FDefaultOrientation; }
    void SetDefaultOrientation(TPrinterOrientation value) { FDefaultOrientation = value; }
    // The two ends of the toolbar docks' gradient; the constructor takes the start from the
    // application palette's Base colour.
    const QColor& GetGradientStart() const { return FGradientStart; }
    void SetGradientStart(const QColor& value) { FGradientStart = value; }
    const QColor& GetGradientEnd() const { return FGradientEnd; }
    void SetGradientEnd(const QColor& value) { FGradientEnd = value; }
    const QString& GetOpenDir() const { return FOpenDir; }
    void SetOpenDir(const QString& value) { FOpenDir = value; }
    const QString& GetSaveDir() const { return FSaveDir; }
    void SetSaveDir(const QString& value) { FSaveDir = value; }
    // The report file extension, with or without a leading dot; the form strips the dot and uses
    // it for the name of an unsaved report and as the dialog's default suffix.
    const QString& GetTemplatesExt() const { return FTemplatesExt; }
    void SetTemplatesExt(const QString& value) { FTemplatesExt = value; }
    // The folder of report templates; when it is empty, the form uses the application's directory.
    const QString& GetTemplateDir() const { return FTemplateDir; }
    void SetTemplateDir(const QString& value) { FTemplateDir = value; }
    bool GetStandalone() const { return FStandalone; }
    void SetStandalone(bool value) { FStandalone = value; }
    // Returned by value, so the caller gets a copy of the set.
    TfrxDesignerRestrictions GetRestrictions() const { return FRestrictions; }
    void SetRestrictions(TfrxDesignerRestrictions value) { FRestrictions = value; }
    bool GetRTLLanguage() const { return FRTLLanguage; }
    void SetRTLLanguage(bool value) { FRTLLanguage = value; }
    bool GetMemoParentFont() const { return FMemoParentFont; }
    void SetMemoParentFont(bool value) { FMemoParentFont = value; }
    bool GetGradient() const { return FGradient; }
    void SetGradient(bool value) { FGradient = value; }

    // The host's own save: true when it saved the report. Called instead of writing the file.
    using TfrxSaveReportEvent = std::function<bool(TfrxReport& Report, bool SaveAs)>;
    // An empty function means the designer writes the file itself.
    const TfrxSaveReportEvent& GetOnSaveReport() const { return FOnSaveReport; }
    void SetOnSaveReport(TfrxSaveReportEvent value) { FOnSaveReport = std::move(value); }

private:
    // The defaults a host gets if it sets nothing: close query on, 10 mm margins and portrait
    // orientation.
    bool FCloseQuery = true;
    QString FDefaultScriptLanguage = QStringLiteral("PascalScript");
    TfrxFont FDefaultFont;
    double FDefaultLeftMargin = 10;
    double FDefaultRightMargin = 10;
    double FDefaultTopMargin = 10;
    double FDefaultBottomMargin = 10;
    int FDefaultPaperSize = 9;
    TPrinterOrientation FDefaultOrientation = poPortrait;
    // Both gradient colours are set in the constructor, because the start needs the running
    // application's palette.
    QColor FGradientStart;
    QColor FGradientEnd;
    QString FOpenDir;
    QString FSaveDir;
    QString FTemplatesExt = QStringLiteral("fr3");
    QString FTemplateDir;
    bool FStandalone = false;
    TfrxDesignerRestrictions FRestrictions;
    bool FRTLLanguage = false;
    bool FMemoParentFont = false;
    bool FGradient = false;
    TfrxSaveReportEvent FOnSaveReport;
};

// The options object that exists at the moment; none when the host created none.
TfrxDesigner* frxDesignerComp();
// True when the active options object does not refuse the operation (always without one).
bool frxDesignerAllows(TfrxDesignerRestriction restriction);
