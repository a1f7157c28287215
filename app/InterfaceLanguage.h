#pragma once

class DataFiles;
class QLocale;

// The report subsystem's windows speak the operator's language where a language file exists for
// it: under a Russian locale russian.frc, found among the program's data files, replaces the
// built-in English texts. Texts that are stored or compared (printer names, script errors) are not
// in the file, so they keep their meaning. True when a language file was loaded; a damaged file
// is reported on the standard error stream and leaves the English texts.
bool loadInterfaceLanguage(const QLocale& locale, const DataFiles& files);
