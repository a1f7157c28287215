// Loading and saving of templates: the TfrxReport operations that bring a .fr3 file into the report
// and write it back.

#include "report/model/PasswordPrompt.h"
#include "report/model/ReportErrors.h"
#include "report/model/SafeFileWrite.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxXMLSerializer.h"
#include "report/model/xml/TfrxXMLItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Templates keep the password with every code unit shifted down by this amount.
constexpr char16_t kPasswordShift = 10;

// Shifts every UTF-16 code unit by the same amount, so a shift of +kPasswordShift undoes one of
// -kPasswordShift; an empty text stays empty.
QString shiftCodeUnits(const QString& text, int shift)
{
    QString shifted = text;
    for (QChar& c : shifted)
        c = QChar(static_cast<char16_t>(c.unicode() + shift));
    return shifted;
}

bool sameText(const QString& a, QLatin1String b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What a template cannot change: copies taken before a load and put back after it.
class SettingsKeptByLoad {
public:
    // Takes copies of the engine and preview options and of the host-level settings before the
    // template overwrites them.
    explicit SettingsKeptByLoad(TfrxReport& report)
        : FIniFile(report.GetIniFile()), FPreview(report.GetPreview()),
          FOldStyleProgress(report.GetOldStyleProgress()), FShowProgress(report.GetShowProgress()),
          FStoreInDFM(report.GetStoreInDFM())
    {
        FEngineOptions.Assign(*report.GetEngineOptions());
        FPreviewOptions.Assign(*report.GetPreviewOptions());
    }

    // Puts the copies back, except for three engine options and five preview options: those are
    // read from the just-loaded values first and set again after Assign, so they are the only
    // options a template can change.
    void Restore(TfrxReport& report) const
    {
        TfrxEngineOptions& engine = *report.GetEngineOptions();
        const bool convertNulls = engine.GetConvertNulls();
        const bool ignoreDevByZero = engine.GetIgnoreDevByZero();
        const bool doublePass = engine.GetDoublePass();
        engine.Assign(FEngineOptions);
        engine.SetConvertNulls(convertNulls);
        engine.SetIgnoreDevByZero(ignoreDevByZero);
        engine.SetDoublePass(doublePass);

        TfrxPreviewOptions& preview = *report.GetPreviewOptions();
        const bool outlineVisible = preview.GetOutlineVisible();
        const int outlineWidth = preview.GetOutlineWidth();
        const bool outlineExpand = preview.GetOutlineExpand();
        const int pagesInCache = preview.GetPagesInCache();
        const bool thumbnailVisible = preview.GetThumbnailVisible();
        preview.Assign(FPreviewOptions);
        preview.SetOutlineVisible(outlineVisible);
        preview.SetOutlineWidth(outlineWidth);
        preview.SetOutlineExpand(outlineExpand);
        preview.SetPagesInCache(pagesInCache);
        preview.SetThumbnailVisible(thumbnailVisible);

        report.SetIniFile(FIniFile);
        report.SetPreview(FPreview);
        report.SetOldStyleProgress(FOldStyleProgress);
        report.SetShowProgress(FShowProgress);
        report.SetStoreInDFM(FStoreInDFM);
    }

private:
    TfrxEngineOptions FEngineOptions;
    TfrxPreviewOptions FPreviewOptions;
    QString FIniFile;
    QObject* FPreview;
    bool FOldStyleProgress;
    bool FShowProgress;
    bool FStoreInDFM;
};

// The password in its stored form while the report is written, restored also when writing fails.
class StoredPassword {
public:
    // Replaces the in-memory password with its stored form, shifted down by kPasswordShift, for as
    // long as this object lives.
    explicit StoredPassword(TfrxReportOptions& options) : FOptions(options), FPassword(options.GetPassword())
    {
        FOptions.SetPassword(shiftCodeUnits(FPassword, -kPasswordShift));
    }
    // Runs during unwinding too, so an exception thrown while writing still leaves the usable
    // password in the options.
    ~StoredPassword() { FOptions.SetPassword(FPassword); }
    StoredPassword(const StoredPassword&) = delete;
    StoredPassword& operator=(const StoredPassword&) = delete;

private:
    TfrxReportOptions& FOptions;
    QString FPassword;
};

// The typed password must match exactly, letter case included.
bool passwordAccepted(const TfrxReportOptions& options)
{
    // No prompt when the template has no password or its hidden password matches; a cancelled
    // dialog counts as a wrong password.
    const QString& password = options.GetPassword();
    if (password.isEmpty() || password == options.GetHiddenPassword())
        return true;
    const std::optional<QString> typed = frxAskPassword();
    return typed && *typed == password;
}

} // namespace

// Returns false without throwing when the file is missing and ExceptionIfNotFound is false; when
// it is true, the failed open below throws instead. The report is cleared in either case.
bool TfrxReport::LoadFromFile(const QString& FileName, bool ExceptionIfNotFound)
{
    Clear();
    FFileName.clear();
    const bool exists = QFileInfo::exists(FileName);
    if (!exists && !ExceptionIfNotFound)
        return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(FileName), file.errorString()));
    // Set only once the file is open, so a failed open leaves the report with no file name.
    FFileName = FileName;
    LoadFromStream(file);
    return exists;
}

void TfrxReport::LoadFromStream(QIODevice& Stream)
{
    // Errors from a previous load are dropped; this load's read, exception and password errors are
    // gathered here and shown once at the end.
    FErrors.clear();
    const SettingsKeptByLoad kept(*this);
    try {
        Clear();
        TfrxXMLSerializer serializer(&Stream);
        // Parse and property errors are collected by the serializer and copied below; an exception
        // stops the read but is also only recorded, so the restore steps that follow always run.
        serializer.ReadRootComponent(*this);
        for (const QString& error : serializer.GetErrors())
            AddError(error);
    } catch (const Exception& error) {
        AddError(error.message());
    } catch (const std::exception& error) {
        AddError(QString::fromLocal8Bit(error.what()));
    }
    CheckDataPage();
    kept.Restore(*this);
    // The password is unshifted only after Restore, back to the form that passwordAccepted and the
    // dialog compare against.
    FReportOptions.SetPassword(shiftCodeUnits(FReportOptions.GetPassword(), kPasswordShift));

    // The password is not checked while reloading or when the engine is set to thread-safe, so no
    // dialog is shown in those cases.
    if (!FReloading && !FEngineOptions.GetEnableThreadSafe() && !passwordAccepted(FReportOptions)) {
        // Cleared before the errors are shown, so that an error raised to the caller cannot leave
        // the protected template loaded.
        Clear();
        AddError(QStringLiteral("Invalid password"));
    }
    if (!FErrors.isEmpty())
        frxShowErrors(*this);
}

void TfrxReport::SaveToFile(const QString& FileName)
{
    // Absolute parent paths, including drive-letter forms such as "C:..." whose second character
    // is ':', are rewritten relative to the saved file's folder.
    if (QDir::isAbsolutePath(FParentReport) || FParentReport.mid(1, 1) == QLatin1String(":"))
        FParentReport = QFileInfo(FileName).absoluteDir().relativeFilePath(FParentReport);
    QByteArray bytes;
    // The whole template is written to memory first and handed to writeFileSafely only once
    // serializing has finished.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer, true, false, false);
    writeFileSafely(FileName, bytes);
}

void TfrxReport::SaveToStream(QIODevice& Stream, bool SaveChildren, bool SaveDefaultValues,
                              bool UseGetAncestor)
{
    // Held for the whole write so the password is serialized in its stored form. UseGetAncestor is
    // not passed on; false is always given.
    const StoredPassword password(FReportOptions);
    TfrxComponent::SaveToStream(Stream, SaveChildren, SaveDefaultValues, false);
}

void TfrxReport::WriteNestedProperties(TfrxXMLItem& Item, const TfrxXMLSerializer& Serializer) const
{
    // An empty collection writes no element at all, so a template without datasets has no Datasets
    // child.
    const auto write = [&](const QString& name, const auto& collection) {
        QList<const TfrxPersistent*> items;
        for (int i = 0; i < collection.Count(); ++i)
            items.append(collection.GetItem(i));
        if (!items.isEmpty())
            Serializer.WriteCollection(Item, name, items);
    };
    write(QStringLiteral("Datasets"), FDataSets);
    write(QStringLiteral("Variables"), FVariables);
    write(QStringLiteral("Styles"), FStyles);
}

// Names are matched without regard to case. Returning false tells the serializer to read the
// element as a child component instead.
bool TfrxReport::ReadNestedProperty(const TfrxXMLItem& Item, TfrxXMLSerializer& Serializer)
{
    const QString& name = Item.GetName();
    if (sameText(name, QLatin1String("Datasets")))
        Serializer.ReadCollection(Item, [this] { return FDataSets.Add(); });
    else if (sameText(name, QLatin1String("Variables")))
        Serializer.ReadCollection(Item, [this] { return FVariables.Add(); });
    else if (sameText(name, QLatin1String("Styles")))
        Serializer.ReadCollection(Item, [this] { return FStyles.Add(); });
    else
        return false;
    return true;
}
