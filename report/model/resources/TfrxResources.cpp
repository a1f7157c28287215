/*
 * Keeps a case-insensitive table of interface texts, filled at construction from the two built-in
 * tables and overlaid by the StrRes entries of a "Resources" XML document read from a file, a
 * stream or bytes. Get folds the key's case, falls back to the key itself and strips one leading
 * "!". frxResources gives one shared instance, built on first use, whose language list comes from
 * the .frc files beside the executable.
 */
#include "report/model/resources/TfrxResources.h"

#include "common/Exception.h"
#include "report/model/resources/BuiltinTexts.h"
#include "report/model/xml/AnsiCodePage.h"
#include "report/model/xml/TfrxXMLDocument.h"
#include "report/model/xml/TfrxXMLItem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

QString executableFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

// Each .frc file gives a capitalised language name, e.g. "GERMAN.frc" gives "German". An empty
// folder, as when no application object exists, gives no languages.
QStringList languageFiles(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    QStringList languages;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.frc")}, QDir::Files)) {
        const QString name = file.completeBaseName().toLower();
        languages.append(name.left(1).toUpper() + name.mid(1));
    }
    languages.sort();
    return languages;
}

} // namespace

TfrxResources::TfrxResources() : TfrxResources(executableFolder()) {}

TfrxResources::TfrxResources(const QString& LanguageFolder) : FLanguages(languageFiles(LanguageFolder))
{
    for (const auto& entry : builtinTexts())
        Add(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
    for (const auto& entry : builtinPropertyTexts())
        Add(QString::fromUtf8(entry.key), QString::fromUtf8(entry.text));
}

QString TfrxResources::Get(const QString& StrName) const
{
    // An unknown key comes back as itself. One leading "!" is dropped, so a stored "!Save" gives
    // "Save".
    const QString text = FTexts.value(StrName.toCaseFolded(), StrName);
    return text.startsWith(QLatin1Char('!')) ? text.mid(1) : text;
}

void TfrxResources::Add(const QString& Ref, const QString& Str)
{
    // A later Add under the same folded key replaces the earlier text, so loaded texts override
    // the built-in ones.
    FTexts.insert(Ref.toCaseFolded(), Str);
}

void TfrxResources::AddXML(const QByteArray& Str)
{
    QBuffer buffer;
    buffer.setData(Str);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(buffer);
}

void TfrxResources::LoadFromStream(QIODevice& Stream)
{
    TfrxXMLDocument document;
    document.LoadFromStream(Stream);
    const TfrxXMLItem& root = *document.GetRoot();
    // Any other root changes nothing, not even FCodePage.
    if (root.GetName() != QLatin1String("Resources"))
        return;
    // Read whole before anything is added, so that a damaged value changes no text.
    QList<std::pair<QString, QString>> texts;
    for (int i = 0; i < root.GetCount(); ++i) {
        const TfrxXMLItem& text = *root.GetItems(i);
        if (text.GetName() != QLatin1String("StrRes"))
            continue;
        const QString value = text.GetProp(QStringLiteral("Text"));
        texts.append({text.GetProp(QStringLiteral("Name")),
                      document.GetOldVersion() ? decodeAnsiAsUtf8(value) : value});
    }
    // A missing or non-numeric CodePage gives 0.
    FCodePage = root.GetProp(QStringLiteral("CodePage")).toInt();
    for (const auto& [key, text] : texts)
        Add(key, text);
}

void TfrxResources::LoadFromFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(FileName), file.errorString()));
    LoadFromStream(file);
}

void TfrxResources::Clear()
{
    // The built-in texts go too, so Get then returns each key itself; FLanguages and FCodePage are
    // kept.
    FTexts.clear();
}

TfrxResources& frxResources()
{
    static TfrxResources resources;
    return resources;
}

QString frxGet(const QString& key)
{
    return frxResources().Get(key);
}
