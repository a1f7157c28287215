#include "app/CertApplication.h"

#include "app/CommandGuard.h"
#include "report/designer/RegisterDesigner.h"
#include "report/engine/EngineRegistration.h"
#include "report/engine/TfrxPDFExport.h"
#include "report/preview/RegisterPreview.h"

#include <QLibraryInfo>
#include <QLocale>

CertApplication::CertApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Before the main window creates its report, which takes its engine from the registry.
    frxRegisterEngine();
    frxRegisterPDFExport();
    frxRegisterPreview();
    frxRegisterDesigner();
    if (QLocale().language() == QLocale::Russian &&
        FToolkitTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&FToolkitTexts);
}

bool CertApplication::notify(QObject* receiver, QEvent* event)
{
    // The last line of defence: commands catch their own errors (see runGuarded).
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showCommandError(activeWindow(), error);
    }
    return false;
}
