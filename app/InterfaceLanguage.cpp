/*
 * Loads the report subsystem's Russian texts only under a Russian locale and only when russian.frc
 * is found among the data files.
 */
#include "app/InterfaceLanguage.h"

#include "app/DataFiles.h"
#include "report/model/resources/TfrxResources.h"

#include <QLocale>

#include <cstdio>

bool loadInterfaceLanguage(const QLocale& locale, const DataFiles& files)
{
    if (locale.language() != QLocale::Russian)
        return false;
    const QString path = files.find(QStringLiteral("russian.frc"));
    if (path.isEmpty())
        return false;
    try {
        frxResources().LoadFromFile(path);
        return true;
    } catch (const std::exception& error) {
        // The failing path is named together with the error, and the function then returns false.
        std::fprintf(stderr, "certprint: %s: %s\n", path.toLocal8Bit().constData(), error.what());
    }
    return false;
}
