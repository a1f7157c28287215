/*
 * Keeps a prepared report as one XML document whose root holds named sections: the pages, outline,
 * anchors, logical page numbers and cut objects, plus the report, source pages, dictionary and
 * pictures while saving. During a run, AddSourcePage copies each template page and its objects
 * into FSourcePages and FDictionary. AddPage and AddObject then write each output object either as
 * its dictionary alias with only the attributes that differ from the copy, or in its full class
 * form. GetPage rebuilds pages from that XML and keeps the most recently used ones in FPageCache;
 * DrawPage, ObjectOver and Export work on the rebuilt pages.
 */
#include "report/engine/TfrxPreviewPages.h"

#include "common/Exception.h"
#include "common/Rounding.h"
#include "report/engine/PictureDrawing.h"
#include "report/engine/PreparedObjectXML.h"
#include "report/engine/TfrxCustomExportFilter.h"
#include "report/engine/TfrxNullBand.h"
#include "report/engine/ViewDrawing.h"
#include "report/model/MemoExpansion.h"
#include "report/model/SafeFileWrite.h"
#include "report/model/TfrxClassRegistry.h"
#include "report/model/TfrxCustomEngine.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxPictureView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportParts.h"
#include "report/model/TfrxXMLSerializer.h"
#include "report/model/xml/TfrxXMLItem.h"
#include "report/preview/printers/TfrxPrinterCanvas.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QPainter>
#include <QUrl>

namespace {

// Report units per millimetre as used below: paper sizes and margins in millimetres are multiplied
// by it for drawing, and sizes are divided by it in UpdatePageDimensions.
constexpr double kMillimetre = 3.77953;
// The per-element overhead counted towards the memory limit besides the element's text.
constexpr qint64 kElementOverhead = qint64(sizeof(TfrxXMLItem)) + 16;

const QString kPreviewPages = QStringLiteral("previewpages");
const QString kLogicalPageNumbers = QStringLiteral("logicalpagenumbers");
const QString kOutline = QStringLiteral("outline");
const QString kAnchors = QStringLiteral("anchors");
const QString kCutted = QStringLiteral("cutted");
const QString kReport = QStringLiteral("report");
const QString kSourcePages = QStringLiteral("sourcepages");
const QString kDictionary = QStringLiteral("dictionary");
const QString kPictureCache = QStringLiteral("picturecache");

// Rounds half to even, so 2.5 gives 2 and 3.5 gives 4.
int roundInt(double value)
{
    return int(roundHalfEven(value));
}

// The source page index of an element named "page<n>", or −1.
int sourceIndexOfName(const QString& name)
{
    // AddPage names a page without a recorded source page "page-1", which parses to −1 here. A
    // page stored whole as "TfrxReportPage" fails the prefix test. Both are therefore read without
    // a source page.
    if (!name.startsWith(QLatin1String("page")))
        return -1;
    bool ok = false;
    const int index = name.mid(4).toInt(&ok);
    return ok ? index : -1;
}

// Boolean report properties are written as True or False.
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool isAnyBand(const TfrxComponent& obj)
{
    return dynamic_cast<const TfrxBand*>(&obj) != nullptr;
}

// Everything that a memo's drawing changes for this drawing only.
class MemoDrawingState {
public:
    // The memo's text is saved first, and then ExtractMacros works on it with the page count and
    // copy number. The destructor writes the saved lines back, also when drawing throws, so the
    // built page keeps its unexpanded text for the next drawing.
    MemoDrawingState(TfrxCustomMemoView& memo, int totalPages, int copyNo)
        : FMemo(memo), FText(memo.GetMemo())
    {
        ExtractMacros(memo, totalPages, copyNo);
    }
    ~MemoDrawingState() { FMemo.SetText(FText.join(QLatin1String("\r\n"))); }
    MemoDrawingState(const MemoDrawingState&) = delete;
    MemoDrawingState& operator=(const MemoDrawingState&) = delete;

private:
    TfrxCustomMemoView& FMemo;
    QStringList FText;
};

} // namespace

TfrxPreviewPages::TfrxPreviewPages(TfrxReport& AReport)
    : TfrxCustomPreviewPages(AReport), FOutlineObject(*this)
{
    // FOutline is pointed at the member outline object, whose root ResetDocument then sets to the
    // outline section.
    FOutline = &FOutlineObject;
    ResetDocument();
}

TfrxPreviewPages::~TfrxPreviewPages()
{
    FPageCache.clear();
}

void TfrxPreviewPages::ResetDocument()
{
    FXMLDoc.Clear();
    // LoadFromStream checks for this root name when reading a file back.
    FXMLDoc.GetRoot()->SetName(QStringLiteral("preparedreport"));
    FPagesItem = nullptr;
    FOutlineObject.SetRoot(Section(kOutline));
}

TfrxXMLItem* TfrxPreviewPages::Section(const QString& Name)
{
    return FXMLDoc.GetRoot()->FindItem(Name);
}

TfrxXMLItem* TfrxPreviewPages::PageItem(int Index)
{
    TfrxXMLItem* pages = Section(kPreviewPages);
    // An index outside the pages gives null, which lets callers do nothing while FCurPage is still
    // −1.
    return Index >= 0 && Index < pages->GetCount() ? pages->GetItems(Index) : nullptr;
}

bool TfrxPreviewPages::IsRunning() const
{
    return FEngine && FEngine->GetRunning();
}

int TfrxPreviewPages::GetCount()
{
    return Section(kPreviewPages)->GetCount();
}

TfrxReportPage* TfrxPreviewPages::GetSourcePage(int Index)
{
    return Index >= 0 && Index < GetSourcePageCount() ? FSourcePages[Index].get() : nullptr;
}

TfrxReportPage* TfrxPreviewPages::SourcePageOf(const TfrxXMLItem& Item) const
{
    const int index = sourceIndexOfName(Item.GetName());
    return index >= 0 && index < int(FSourcePages.size()) ? FSourcePages[index].get() : nullptr;
}

void TfrxPreviewPages::Clear()
{
    ClearPageCache();
    FSourcePages.clear();
    FDictionary.Clear();
    FPictureCache.Clear();
    FSourcePageOf.clear();
    FSourceEntryOf.clear();
    ResetDocument();
    // With FCurPage at −1, the next AddPage creates page 0.
    FCurPage = -1;
    FFirstPage = 0;
    FXMLSize = 0;
    FLastY = 0;
    FLogicalPageN = 0;
}

void TfrxPreviewPages::ClearPageCache()
{
    FLastObjectOver = nullptr;
    FPageCache.clear();
}

void TfrxPreviewPages::Initialize()
{
    const QString tempDir = FReport.GetEngineOptions()->GetTempDir();
    // The cache settings are only changed while the cache is empty, because a new setting only
    // reaches segments started later and stored entries stay where they were written.
    if (FPictureCache.IsEmpty()) {
        FPictureCache.SetUseFileCache(FReport.GetPreviewOptions()->GetPictureCacheInFile() ||
                                      FReport.GetEngineOptions()->GetUseFileCache());
        FPictureCache.SetTempDir(tempDir);
    }
    FXMLDoc.SetTempDir(tempDir);
    FReport.InternalOnProgressStart(0);
}

void TfrxPreviewPages::UnloadPagesOverMemoryLimit()
{
    const TfrxEngineOptions& options = *FReport.GetEngineOptions();
    // Unloads only when the file cache is on and the counted XML exceeds MaxMemSize megabytes; a
    // limit of 10 gives 10485760 bytes.
    if (!options.GetUseFileCache() || FXMLSize <= qint64(options.GetMaxMemSize()) * 1048576)
        return;
    // Walks back from the page before the last, which is still being filled, and stops at the
    // first page already unloaded, since the pages before it went out in an earlier call.
    for (int i = FPagesItem->GetCount() - 2; i >= 0; --i) {
        TfrxXMLItem* item = FPagesItem->GetItems(i);
        if (!item->GetLoaded())
            break;
        FXMLDoc.UnloadItem(item);
    }
    // The count restarts, so the next unload happens only after that much more XML.
    FXMLSize = 0;
}

void TfrxPreviewPages::AddPage(TfrxReportPage* Page)
{
    FPagesItem = Section(kPreviewPages);
    UnloadPagesOverMemoryLimit();
    ++FCurPage;
    // On a pass writing over existing pages, the next page already exists and is reused as it is.
    if (FCurPage < FPagesItem->GetCount() && FAddPageAction != apAdd)
        return;
    TfrxXMLItem* item =
        FPagesItem->Add(QStringLiteral("page") + QString::number(FSourcePageOf.value(Page, -1)));
    // The first two pages added are not marked unloadable, so they stay in memory.
    if (FPagesItem->GetCount() > 2)
        item->SetUnloadable(true);
    FReport.InternalOnProgress(0, FCurPage + 1);
    // After an append, later pages are written over when they exist, and FCurPage points at the
    // new last page.
    FAddPageAction = apWriteOver;
    FCurPage = FPagesItem->GetCount() - 1;
    IncLogicalPageNumber();
}

void TfrxPreviewPages::AddObject(TfrxComponent* Obj)
{
    if (!Obj)
        return;
    TfrxXMLItem* page = PageItem(FCurPage);
    if (!page)
        return;
    // A page unloaded to the file cache is loaded back before objects are added to it.
    FXMLDoc.LoadItem(page);
    // Only objects on a page that has a source page can be written in alias form.
    AddObjectItem(*Obj, *page, SourcePageOf(*page) != nullptr, nullptr);
}

void TfrxPreviewPages::AddObject(TfrxComponent* Band, const QList<TfrxComponent*>& Objects)
{
    if (!Band)
        return;
    TfrxXMLItem* page = PageItem(FCurPage);
    if (!page)
        return;
    FXMLDoc.LoadItem(page);
    // Band is written with the given Objects as its children instead of its own; the children of
    // those objects are taken from each object.
    AddObjectItem(*Band, *page, SourcePageOf(*page) != nullptr, &Objects);
}

void TfrxPreviewPages::AddObjectItem(TfrxComponent& Obj, TfrxXMLItem& Parent, bool AliasForm,
                                     const QList<TfrxComponent*>* Children)
{
    // An invisible object, or one not shown in preview, is skipped together with its children.
    if (!Obj.GetVisible() || !Obj.GetfrComponentStyle().contains(csPreviewVisible))
        return;
    // A changed picture goes into the picture cache first, so the image index it gets is among the
    // attributes written below.
    if (auto* picture = dynamic_cast<TfrxPictureView*>(&Obj); picture && picture->GetPictureChanged())
        AddPicture(picture);
    TfrxXMLItem* item = Parent.Add();
    // Alias form needs a dictionary entry for this very object; objects made during the run
    // without one are written in full class form.
    const int entry = AliasForm ? FSourceEntryOf.value(&Obj, -1) : -1;
    if (entry >= 0) {
        const TfrxDictionary::Entry& source = FDictionary.GetItem(entry);
        item->SetName(source.Alias);
        // Only the attributes that differ from the source copy are written. The last argument is
        // true outside a run or on the engine's final pass.
        item->SetText(frxDifferenceAttributes(Obj, *source.Object, !FEngine || FEngine->GetFinalPass()));
    } else {
        item->SetName(Obj.GetClassName());
        item->SetText(frxClassFormAttributes(Obj));
    }
    // Counts the name, the text and a fixed overhead per element towards the memory limit checked
    // in UnloadPagesOverMemoryLimit.
    FXMLSize += item->GetName().size() + item->GetText().size() + kElementOverhead;
    for (TfrxComponent* child : Children ? *Children : Obj.GetObjects())
        AddObjectItem(*child, *item, AliasForm, nullptr);
}

void TfrxPreviewPages::AddPicture(TfrxPictureView* Picture)
{
    Picture->SetImageIndex(FPictureCache.AddPicture(*Picture->GetPicture()));
    // Clearing the flag keeps the same picture from being hashed and compared again each time the
    // object is output.
    Picture->SetPictureChanged(false);
}

void TfrxPreviewPages::AddSourcePage(TfrxReportPage* Page)
{
    // The index is the copy's position in FSourcePages, which is used in page element names and
    // dictionary source names.
    const int index = int(FSourcePages.size());
    auto copy = std::make_unique<TfrxReportPage>();
    copy->Assign(*Page);
    copy->SetName(Page->GetName());
    for (TfrxComponent* child : Page->GetObjects())
        CopySourceObject(*child, *copy, index);
    FSourcePages.push_back(std::move(copy));
    // The template page maps to its copy's index for AddPage and UpdatePageDimensions.
    FSourcePageOf.insert(Page, index);
}

void TfrxPreviewPages::CopySourceObject(TfrxComponent& Obj, TfrxComponent& Parent, int SourceIndex)
{
    // An object not shown in preview is left out with its whole subtree.
    if (!Obj.GetfrComponentStyle().contains(csPreviewVisible))
        return;
    TfrxComponent* copy = frxClassRegistry().CreateObject(Obj.GetClassName(), &Parent);
    // A class the registry cannot create is skipped with its children.
    if (!copy)
        return;
    copy->Assign(Obj);
    copy->SetName(Obj.GetName());
    // The copy holds no picture; each output picture refers to the picture cache through its own
    // attributes.
    if (auto* picture = dynamic_cast<TfrxPictureView*>(copy))
        picture->GetPicture()->Clear();
    if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(copy)) {
        // The copy is cut off from data, so it holds only designed values to compare against.
        memo->SetDataSet(nullptr);
        memo->SetDataField(QString());
        // Output gives every memo a display format; so that it is no difference, the copy has one too.
        memo->GetDisplayFormat();
    }
    // Aliases start with "b" for any band and otherwise with the lower-case first letter of the
    // base name; the dictionary makes them unique.
    const QString prefix = isAnyBand(Obj) ? QStringLiteral("b") : Obj.GetBaseName().left(1).toLower();
    const QString alias = FDictionary.CreateUniqueName(prefix);
    TfrxDictionary::Entry& entry = FDictionary.Add(
        alias, QStringLiteral("Page") + QString::number(SourceIndex) + QLatin1Char('.') + Obj.GetName(),
        copy);
    // The copy's stored attributes are kept with the entry; ReadSections sets the same for entries
    // rebuilt from a file.
    entry.BaseAttributes = frxStoredAttributes(*copy);
    // The original object maps to the entry just added, which is the last in the dictionary.
    FSourceEntryOf.insert(&Obj, FDictionary.GetCount() - 1);
    for (TfrxComponent* child : Obj.GetObjects())
        CopySourceObject(*child, *copy, SourceIndex);
}

void TfrxPreviewPages::AddToSourcePage(TfrxComponent* Obj)
{
    // Only objects not yet in the dictionary are added, and they go to the last source page.
    if (!Obj || FSourcePages.empty() || FSourceEntryOf.contains(Obj))
        return;
    TfrxReportPage& page = *FSourcePages.back();
    QString name = Obj->GetName();
    // Tries the object's own name, then the base name plus 1, 2 and so on, until the page has no
    // object of that name. With base name Memo and Memo1 already taken, Memo2 is used.
    for (int n = 1; name.isEmpty() || page.FindObject(name); ++n)
        name = Obj->GetBaseName() + QString::number(n);
    const QString original = Obj->GetName();
    CopySourceObject(*Obj, page, int(FSourcePages.size()) - 1);
    // The copy is the page's newest child and takes the unique name when it differs from the
    // original.
    if (TfrxComponent* copy = page.GetObjects().isEmpty() ? nullptr : page.GetObjects().last();
        copy && name != original)
        copy->SetName(name);
}

void TfrxPreviewPages::BeginPass()
{
    // Marks where this pass begins: the last existing page, its object count and the outline size.
    // When no page exists, FFirstPageIndex is −1 and the other marks are not set.
    FFirstPageIndex = GetCount() - 1;
    if (TfrxXMLItem* page = PageItem(FFirstPageIndex)) {
        FXMLDoc.LoadItem(page);
        FFirstObjectIndex = page->GetCount();
        FFirstOutlineIndex = Section(kOutline)->GetCount();
    }
    ResetLogicalPageNumber();
}

void TfrxPreviewPages::ClearFirstPassPages()
{
    ClearPageCache();
    TfrxXMLItem* root = FXMLDoc.GetRoot();
    // With no earlier pages, every section is emptied except anchors and logical page numbers,
    // which outlive the pass.
    if (FFirstPageIndex == -1) {
        for (int i = 0; i < root->GetCount(); ++i) {
            TfrxXMLItem* section = root->GetItems(i);
            if (section->GetName().compare(kAnchors, Qt::CaseInsensitive) != 0 &&
                section->GetName().compare(kLogicalPageNumbers, Qt::CaseInsensitive) != 0)
                section->Clear();
        }
    } else {
        TfrxXMLItem* pages = Section(kPreviewPages);
        if (TfrxXMLItem* first = PageItem(FFirstPageIndex)) {
            FXMLDoc.LoadItem(first);
            // Each delete removes the last child, so the counts fall until only what existed at
            // BeginPass remains.
            while (first->GetCount() > FFirstObjectIndex)
                delete first->GetItems(first->GetCount() - 1);
        }
        while (pages->GetCount() > FFirstPageIndex + 1)
            delete pages->GetItems(pages->GetCount() - 1);
        TfrxXMLItem* outline = Section(kOutline);
        while (outline->GetCount() > FFirstOutlineIndex)
            delete outline->GetItems(outline->GetCount() - 1);
    }
    FOutlineObject.SetRoot(Section(kOutline));
    ResetLogicalPageNumber();
    // FCurPage returns to the page the pass began on, so AddPage continues from there.
    FCurPage = FFirstPageIndex;
    FXMLSize = 0;
}

void TfrxPreviewPages::CutObjects(int APosition)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    if (!page)
        return;
    TfrxXMLItem* cutted = Section(kCutted);
    // Objects from APosition on move to the cutted section. Each move shortens the page, so the
    // same position is taken again.
    while (page->GetCount() > APosition)
        cutted->AddItem(page->GetItems(APosition));
}

void TfrxPreviewPages::PasteObjects(double X, double Y)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    TfrxXMLItem* cutted = Section(kCutted);
    if (!page || cutted->GetCount() == 0) {
        delete cutted;
        return;
    }
    const TfrxXMLItem* first = cutted->GetItems(0);
    // Every cut object moves by the offset that brings the first one to X, Y. For example, with
    // the first at l 10, t 500, pasting at 10, 0 shifts all objects by 0 and −500.
    const double dx = X - first->GetProp(QStringLiteral("l")).toDouble();
    const double dy = Y - first->GetProp(QStringLiteral("t")).toDouble();
    while (cutted->GetCount() > 0) {
        TfrxXMLItem* item = cutted->GetItems(0);
        item->SetProp(QStringLiteral("l"),
                      QString::number(item->GetProp(QStringLiteral("l")).toDouble() + dx, 'g', 15));
        item->SetProp(QStringLiteral("t"),
                      QString::number(item->GetProp(QStringLiteral("t")).toDouble() + dy, 'g', 15));
        page->AddItem(item);
    }
    // The cutted section is deleted in every case, including when nothing was pasted.
    delete cutted;
}

void TfrxPreviewPages::Finish()
{
    FLastY = 0;
    ClearPageCache();
    // These maps key on template pages and objects, so they are only kept during the run.
    FSourcePageOf.clear();
    FSourceEntryOf.clear();
    FReport.InternalOnProgressStop(0);
}

void TfrxPreviewPages::IncLogicalPageNumber()
{
    // On the final pass of a double-pass run, the numbers from the first pass stay as they are.
    if (FEngine && FEngine->GetDoublePass() && FEngine->GetFinalPass())
        return;
    ++FLogicalPageN;
    Section(kLogicalPageNumbers)
        ->Add(QStringLiteral("page"))
        ->SetProp(QStringLiteral("n"), QString::number(FLogicalPageN));
}

void TfrxPreviewPages::ResetLogicalPageNumber()
{
    if (FEngine && FEngine->GetDoublePass() && FEngine->GetFinalPass())
        return;
    TfrxXMLItem* numbers = Section(kLogicalPageNumbers);
    // Writes the finished count as total t on the pages just numbered, walking back to the page
    // numbered 1 or to the pass start. Pages numbered 1, 2 and 3 all get t 3.
    for (int i = std::min(FCurPage, numbers->GetCount() - 1); i > FFirstPageIndex; --i) {
        TfrxXMLItem* item = numbers->GetItems(i);
        item->SetProp(QStringLiteral("t"), QString::number(FLogicalPageN));
        if (item->GetProp(QStringLiteral("n")) == QLatin1String("1"))
            break;
    }
    FLogicalPageN = 0;
}

int TfrxPreviewPages::GetLogicalPageNo()
{
    TfrxXMLItem* numbers = Section(kLogicalPageNumbers);
    // Reads the stored number; without an entry, the position counted from FFirstPage is used.
    if (FCurPage >= 0 && FCurPage < numbers->GetCount())
        return numbers->GetItems(FCurPage)->GetProp(QStringLiteral("n")).toInt();
    return FCurPage - FFirstPage + 1;
}

int TfrxPreviewPages::GetLogicalTotalPages()
{
    TfrxXMLItem* numbers = Section(kLogicalPageNumbers);
    if (FCurPage >= 0 && FCurPage < numbers->GetCount())
        return numbers->GetItems(FCurPage)->GetProp(QStringLiteral("t")).toInt();
    return (FEngine ? FEngine->GetTotalPages() : 0) - FFirstPage;
}

void TfrxPreviewPages::AddAnchor(const QString& Text)
{
    TfrxXMLItem* item = Section(kAnchors)->Add(QStringLiteral("item"));
    item->SetProp(QStringLiteral("text"), Text);
    // The page is stored 0-based, and the top is the engine's rounded current Y.
    item->SetProp(QStringLiteral("page"), QString::number(FCurPage));
    item->SetProp(QStringLiteral("top"), QString::number(roundInt(FEngine ? FEngine->GetCurY() : 0)));
}

int TfrxPreviewPages::GetAnchorPage(const QString& Text)
{
    TfrxXMLItem* anchors = Section(kAnchors);
    // The last anchor with the text wins, compared without case. The result is 1-based, and 1 when
    // none matches.
    for (int i = anchors->GetCount() - 1; i >= 0; --i)
        if (anchors->GetItems(i)->GetProp(QStringLiteral("text")).compare(Text, Qt::CaseInsensitive) == 0)
            return anchors->GetItems(i)->GetProp(QStringLiteral("page")).toInt() + 1;
    return 1;
}

int TfrxPreviewPages::GetAnchorCurPosition()
{
    return Section(kAnchors)->GetCount() - 1;
}

void TfrxPreviewPages::ShiftAnchors(int From, int NewTop)
{
    TfrxXMLItem* anchors = Section(kAnchors);
    // Anchors after From move to the next page; the first of them lands at NewTop and the rest
    // keep their distances. Tops 900 and 950 with NewTop 50 become 50 and 100.
    if (From + 1 >= anchors->GetCount())
        return;
    const int delta = NewTop - anchors->GetItems(From + 1)->GetProp(QStringLiteral("top")).toInt();
    for (int i = From + 1; i < anchors->GetCount(); ++i) {
        TfrxXMLItem* item = anchors->GetItems(i);
        item->SetProp(QStringLiteral("page"),
                      QString::number(item->GetProp(QStringLiteral("page")).toInt() + 1));
        item->SetProp(QStringLiteral("top"),
                      QString::number(item->GetProp(QStringLiteral("top")).toInt() + delta));
    }
}

bool TfrxPreviewPages::BandExists(TfrxComponent* Band)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    if (!page || !Band)
        return false;
    const int entry = FSourceEntryOf.value(Band, -1);
    // A band from a template is found by its alias, and any other band by its class name.
    const QString name = entry >= 0 ? FDictionary.GetItem(entry).Alias : Band->GetClassName();
    for (int i = 0; i < page->GetCount(); ++i)
        if (page->GetItems(i)->GetName() == name)
            return true;
    return false;
}

int TfrxPreviewPages::GetCurPosition()
{
    TfrxXMLItem* page = PageItem(FCurPage);
    // Returns the object count, which is used as the position for CutObjects.
    return page ? page->GetCount() : 0;
}

double TfrxPreviewPages::GetLastY(double ColumnPosition)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    double result = 0;
    if (page) {
        FXMLDoc.LoadItem(page);
        for (int i = 0; i < page->GetCount(); ++i) {
            const TfrxXMLItem* item = page->GetItems(i);
            const TfrxDictionary::Entry* entry = FDictionary.Find(item->GetName());
            const TfrxComponent* source = entry ? entry->Object : nullptr;
            // Only elements whose dictionary entry is a band count; other objects and full-form
            // elements are passed over.
            if (!source || !isAnyBand(*source))
                continue;
            const auto value = [&](const QString& name, double fallback) {
                // An attribute missing from the element equals the source copy's, because only
                // differences are written.
                return item->PropExists(name) ? item->GetProp(name).toDouble() : fallback;
            };
            // A non-zero ColumnPosition limits the search to bands whose left edge is within 0.001
            // of it.
            if (ColumnPosition != 0 &&
                std::abs(value(QStringLiteral("l"), source->GetLeft()) - ColumnPosition) > 0.001)
                continue;
            result = std::max(result, value(QStringLiteral("t"), source->GetTop()) +
                                          value(QStringLiteral("h"), source->GetHeight()));
        }
    }
    // FLastY, set by AddFrom, stands in when no band was found.
    return result == 0 && FLastY != 0 ? FLastY : result;
}

void TfrxPreviewPages::UpdatePageDimensions(TfrxReportPage* Page, double Height, double Width)
{
    TfrxReportPage* source = GetSourcePage(FSourcePageOf.value(Page, -1));
    if (!source)
        return;
    source->SetPaperSize(256);
    // Dimensions in drawing units are stored back in millimetres.
    source->SetPaperWidth(Width / kMillimetre);
    source->SetPaperHeight(Height / kMillimetre);
}

void TfrxPreviewPages::UpdatePageLastColumn(int Column, bool Reset, double Position)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    if (!page)
        return;
    // Reset stores column 0 at position 0.
    page->SetProp(QStringLiteral("c"), QString::number(Reset ? 0 : Column));
    page->SetProp(QStringLiteral("cp"), QString::number(Reset ? 0 : Position, 'g', 15));
}

double TfrxPreviewPages::GetLastColumnPos(int& Column)
{
    TfrxXMLItem* page = PageItem(FCurPage);
    Column = page ? page->GetProp(QStringLiteral("c")).toInt() : 0;
    return page ? page->GetProp(QStringLiteral("cp")).toDouble() : 0;
}

std::unique_ptr<TfrxReportPage> TfrxPreviewPages::BuildPage(TfrxXMLItem& Item)
{
    FXMLDoc.LoadItem(&Item);
    auto page = std::make_unique<TfrxReportPage>();
    // A page with a source starts as a copy of it and builds each object from the dictionary and
    // the picture cache. Any other page is stored whole and read by the serializer.
    if (const TfrxReportPage* source = SourcePageOf(Item)) {
        page->Assign(*source);
        page->SetName(source->GetName());
        for (int i = 0; i < Item.GetCount(); ++i)
            frxBuildPreparedObject(*Item.GetItems(i), *page, FDictionary, FPictureCache);
    } else {
        TfrxXMLSerializer serializer;
        serializer.ReadRootComponent(*page, &Item);
    }
    page->AlignChildren();
    return page;
}

TfrxReportPage* TfrxPreviewPages::GetPage(int Index)
{
    TfrxXMLItem* item = PageItem(Index);
    if (!item)
        return nullptr;
    // During a run the cache is bypassed, so a page is always rebuilt from the XML being written.
    if (!IsRunning())
        for (auto it = FPageCache.begin(); it != FPageCache.end(); ++it)
            if (it->Index == Index) {
                // A hit moves to the front, which keeps the list ordered from most to least
                // recently used.
                FPageCache.splice(FPageCache.begin(), FPageCache, it);
                return FPageCache.front().Page.get();
            }
    FPageCache.push_front(CachedPage{Index, BuildPage(*item)});
    TfrxReportPage* page = FPageCache.front().Page.get();
    const int limit = FReport.GetPreviewOptions()->GetPagesInCache();
    // Keeps at most PagesInCache pages, but never fewer than the one just built. With a limit of
    // 3, a fourth page drops the least recently used one.
    while (FPageCache.size() > 1 && int(FPageCache.size()) > limit)
        ReleaseLastCachedPage();
    return page;
}

void TfrxPreviewPages::ReleaseLastCachedPage()
{
    const CachedPage& last = FPageCache.back();
    // With the file cache on, the dropped page's XML is unloaded too, unless it is not marked
    // unloadable, as with the first two pages and replaced ones.
    if (FReport.GetEngineOptions()->GetUseFileCache())
        if (TfrxXMLItem* item = PageItem(last.Index); item && item->GetUnloadable())
            FXMLDoc.UnloadItem(item);
    // FLastObjectOver may point into the page being dropped.
    FLastObjectOver = nullptr;
    FPageCache.pop_back();
}

QSize TfrxPreviewPages::GetPageSize(int Index)
{
    TfrxXMLItem* item = PageItem(Index);
    if (!item)
        return {0, 0};
    const TfrxReportPage* page = SourcePageOf(*item);
    // A page with a source copy takes its size from that copy without building the page.
    if (!page)
        page = GetPage(Index);
    return page ? QSize(roundInt(page->GetWidth()), roundInt(page->GetHeight())) : QSize(0, 0);
}

void TfrxPreviewPages::DrawPage(int Index, QPainter& Canvas, double ScaleX, double ScaleY, double OffsetX,
                                double OffsetY)
{
    TfrxReportPage* page = GetPage(Index);
    if (!page)
        return;
    const bool printer = TfrxPrinterCanvas::IsPrinterCanvas(&Canvas);
    const double left = page->GetLeftMargin();
    const double right = page->GetRightMargin();
    // With mirrored margins, the margins swap on odd indexes (the second, fourth and later
    // even-numbered pages). They are put back after drawing, also when drawing throws.
    if (page->GetMirrorMargins() && Index % 2 == 1) {
        page->SetLeftMargin(right);
        page->SetRightMargin(left);
    }
    Canvas.save();
    // Screen drawing clips to the paper. For example, 210 mm at scale 1 and offset 0 spans 793.7
    // units, rounded to 794, so the right edge is 793.
    if (!printer) {
        const QRect paper(QPoint(roundInt(OffsetX), roundInt(OffsetY)),
                          QPoint(roundInt(page->GetPaperWidth() * kMillimetre * ScaleX + OffsetX) - 1,
                                 roundInt(page->GetPaperHeight() * kMillimetre * ScaleY + OffsetY) - 1));
        Canvas.setClipRect(paper, Canvas.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    try {
        // Printing is flagged for the background only; objects get their own flag in DrawObjects.
        page->SetIsPrinting(printer);
        DrawPageBackground(*page, Canvas, ScaleX, ScaleY, OffsetX, OffsetY);
        page->SetIsPrinting(false);
        // Objects are placed relative to the top-left margin corner.
        DrawObjects(*page, Canvas, ScaleX, ScaleY, OffsetX + page->GetLeftMargin() * kMillimetre * ScaleX,
                    OffsetY + page->GetTopMargin() * kMillimetre * ScaleY);
    } catch (...) {
        page->SetIsPrinting(false);
        page->SetLeftMargin(left);
        page->SetRightMargin(right);
        Canvas.restore();
        throw;
    }
    page->SetLeftMargin(left);
    page->SetRightMargin(right);
    Canvas.restore();
}

void TfrxPreviewPages::DrawObjects(TfrxReportPage& Page, QPainter& Canvas, double ScaleX, double ScaleY,
                                   double OffsetX, double OffsetY)
{
    // The visible area in page coordinates is the device rectangle mapped back through the
    // painter's transform and then narrowed by any clip.
    QRectF visible;
    if (Canvas.device())
        visible = Canvas.transform().inverted().mapRect(
            QRectF(0, 0, Canvas.device()->width(), Canvas.device()->height()));
    if (Canvas.hasClipping())
        visible =
            visible.isNull() ? Canvas.clipBoundingRect() : visible.intersected(Canvas.clipBoundingRect());
    const int totalPages = GetCount();
    for (TfrxComponent* obj : Page.GetAllObjects()) {
        auto* view = dynamic_cast<TfrxView*>(obj);
        if (!view || !IsVisibleOn(*view, Canvas))
            continue;
        // Each object's rectangle is widened by 20 units on every side before testing, so an
        // object just outside the visible area is still drawn.
        const QRectF rect(view->GetAbsLeft() * ScaleX + OffsetX - 20,
                          view->GetAbsTop() * ScaleY + OffsetY - 20, view->GetWidth() * ScaleX + 40,
                          view->GetHeight() * ScaleY + 40);
        if (!visible.isNull() && !visible.intersects(rect))
            continue;
        view->SetIsPrinting(true);
        try {
            if (auto* memo = dynamic_cast<TfrxCustomMemoView*>(view)) {
                // The memo's text is changed only while this state exists and is put back after
                // drawing.
                const MemoDrawingState state(*memo, totalPages, FCopyNo);
                Draw(*view, Canvas, ScaleX, ScaleY, OffsetX, OffsetY, FPrintScale);
            } else {
                Draw(*view, Canvas, ScaleX, ScaleY, OffsetX, OffsetY, FPrintScale);
            }
        } catch (...) {
            view->SetIsPrinting(false);
            throw;
        }
        view->SetIsPrinting(false);
    }
}

void TfrxPreviewPages::ObjectOver(int Index, int X, int Y, Qt::MouseButton Button,
                                  Qt::KeyboardModifiers Shift, double Scale, int OffsetX, int OffsetY,
                                  Qt::CursorShape& Cursor, TfrxMouseIntEvents MouseEvent)
{
    Q_UNUSED(Button);
    Q_UNUSED(Shift);
    if (IsRunning() || !PageItem(Index))
        return;
    TfrxReportPage* page = GetPage(Index);
    if (!page)
        return;
    const double margin =
        page->GetMirrorMargins() && Index % 2 == 1 ? page->GetRightMargin() : page->GetLeftMargin();
    // Objects are placed from the margin corner; on mirrored odd-indexed pages the right margin
    // stands on the left, as in DrawPage.
    const int originX = roundInt(OffsetX + margin * kMillimetre * Scale);
    const int originY = roundInt(OffsetY + page->GetTopMargin() * kMillimetre * Scale);
    // Both status texts are cleared on every move, so they only show while the pointer is over a
    // link.
    SetStatusText(0, QString());
    SetStatusText(1, QString());
    const QList<TfrxComponent*> objects = page->GetAllObjects();
    TfrxView* hit = nullptr;
    // Searches from the last object, which is drawn on top, and stops at the first hit.
    for (auto it = objects.crbegin(); it != objects.crend() && !hit; ++it) {
        auto* view = dynamic_cast<TfrxView*>(*it);
        if (!view)
            continue;
        // The rectangle's right and bottom edges are one pixel inside the scaled extent.
        const QRect rect(QPoint(roundInt(view->GetAbsLeft() * Scale) + originX,
                                roundInt(view->GetAbsTop() * Scale) + originY),
                         QPoint(roundInt((view->GetAbsLeft() + view->GetWidth()) * Scale) + originX - 1,
                                roundInt((view->GetAbsTop() + view->GetHeight()) * Scale) + originY - 1));
        if (rect.contains(X, Y))
            hit = view;
    }
    if (!hit) {
        FLastObjectOver = nullptr;
        return;
    }
    FLastObjectOver = hit;
    const QString link = hit->GetHyperlink()->GetValue();
    if (!link.isEmpty()) {
        SetStatusText(0, link);
        Cursor = Qt::PointingHandCursor;
        // Only a click or double click follows the link; moving over it changes just the cursor
        // and status.
        if (MouseEvent == meClick || MouseEvent == meDbClick)
            FollowHyperlink(*hit);
    }
}

void TfrxPreviewPages::FollowHyperlink(TfrxView& View)
{
    const QString value = View.GetHyperlink()->GetValue();
    switch (View.GetHyperlink()->GetKind()) {
    case hkURL:
        // QUrl::fromUserInput turns text without a scheme into a URL before it is opened.
        QDesktopServices::openUrl(QUrl::fromUserInput(value));
        break;
    case hkAnchor: {
        TfrxXMLItem* anchors = Section(kAnchors);
        for (int i = anchors->GetCount() - 1; i >= 0; --i) {
            const TfrxXMLItem* item = anchors->GetItems(i);
            if (item->GetProp(QStringLiteral("text")).compare(value, Qt::CaseInsensitive) == 0) {
                // The last anchor with that text is used, as in GetAnchorPage; navigation gets its
                // 1-based page and stored top.
                if (GetOnNavigate())
                    GetOnNavigate()(item->GetProp(QStringLiteral("page")).toInt() + 1,
                                    item->GetProp(QStringLiteral("top")).toDouble());
                break;
            }
        }
        break;
    }
    case hkPageNumber:
        // The hyperlink value is taken as the 1-based page number itself; text that is not a
        // number gives 0.
        if (GetOnNavigate())
            GetOnNavigate()(value.toInt(), 0);
        break;
    default:
        break;
    }
}

void TfrxPreviewPages::AddEmptyPage(int Index)
{
    TfrxXMLItem* item = PageItem(Index);
    if (!item)
        return;
    ClearPageCache();
    auto empty = std::make_unique<TfrxXMLItem>();
    // The new element is inserted before Index with the same name, and so the same source page,
    // but has no objects.
    empty->SetName(item->GetName());
    Section(kPreviewPages)->InsertItem(Index, std::move(empty));
}

void TfrxPreviewPages::DeletePage(int Index)
{
    TfrxXMLItem* item = PageItem(Index);
    // The last remaining page is never deleted.
    if (!item || GetCount() < 2)
        return;
    ClearPageCache();
    delete item;
    // FCurPage is clamped so it still names a page.
    FCurPage = std::min(FCurPage, GetCount() - 1);
}

void TfrxPreviewPages::ModifyPage(int Index, TfrxReportPage* Page)
{
    TfrxXMLItem* item = PageItem(Index);
    if (!item || !Page)
        return;
    auto whole = std::make_unique<TfrxXMLItem>();
    // The page is stored whole and named "TfrxReportPage", which has no source index, so BuildPage
    // reads it with the serializer.
    TfrxXMLSerializer().WriteRootComponent(*Page, true, whole.get());
    whole->SetName(QStringLiteral("TfrxReportPage"));
    // A replaced page is never unloaded to the file cache.
    whole->SetUnloadable(false);
    ClearPageCache();
    TfrxXMLItem* pages = Section(kPreviewPages);
    delete item;
    pages->InsertItem(Index, std::move(whole));
}

void TfrxPreviewPages::AddFrom(TfrxReport& Report)
{
    TfrxCustomPreviewPages* other = Report.GetPreviewPages();
    // Adding a report to itself, or one without pages, does nothing.
    if (!other || other == this)
        return;
    ClearPageCache();
    TfrxXMLItem* pages = Section(kPreviewPages);
    const int shift = pages->GetCount();
    for (int i = 0; i < other->GetCount(); ++i)
        if (TfrxReportPage* page = other->GetPage(i)) {
            TfrxXMLItem* item = pages->Add();
            TfrxXMLSerializer().WriteRootComponent(*page, true, item);
            item->SetName(QStringLiteral("TfrxReportPage"));
            // The other report's page cache is cleared after each copy, so only one built page is
            // held there at a time.
            other->ClearPageCache();
        }
    if (auto* store = dynamic_cast<TfrxPreviewPages*>(other)) {
        TfrxXMLItem* anchors = store->Section(kAnchors);
        for (int i = 0; i < anchors->GetCount(); ++i) {
            const TfrxXMLItem* source = anchors->GetItems(i);
            TfrxXMLItem* item = Section(kAnchors)->Add(QStringLiteral("item"));
            item->SetProp(QStringLiteral("text"), source->GetProp(QStringLiteral("text")));
            // Anchor pages move past the pages already here. With 5 pages here, an anchor stored
            // on page 2 of the other report lands on page 7.
            item->SetProp(QStringLiteral("page"),
                          QString::number(source->GetProp(QStringLiteral("page")).toInt() + shift));
            item->SetProp(QStringLiteral("top"), source->GetProp(QStringLiteral("top")));
        }
        // The other report's last page becomes current so its GetLastY measures where it ended.
        store->SetCurPage(store->GetCount() - 1);
        FLastY = store->GetLastY();
    }
    FCurPage = GetCount() - 1;
}

void TfrxPreviewPages::WriteSections()
{
    TfrxXMLItem* report = Section(kReport);
    report->Clear();
    // The report element keeps only the properties listed here; ReadSections reads them back onto
    // the report.
    TfrxXMLItem* reportItem = report->Add(FReport.GetClassName());
    reportItem->SetProp(QStringLiteral("DotMatrixReport"), boolText(FReport.GetDotMatrixReport()));
    reportItem->SetProp(QStringLiteral("PreviewOptions.OutlineVisible"),
                        boolText(FReport.GetPreviewOptions()->GetOutlineVisible()));
    reportItem->SetProp(QStringLiteral("PreviewOptions.OutlineWidth"),
                        QString::number(FReport.GetPreviewOptions()->GetOutlineWidth()));
    reportItem->SetProp(QStringLiteral("ReportOptions.Name"), FReport.GetReportOptions()->GetName());

    TfrxXMLItem* sources = Section(kSourcePages);
    sources->Clear();
    for (const auto& page : FSourcePages)
        TfrxXMLSerializer().WriteRootComponent(*page, true, sources->Add());

    TfrxXMLItem* dictionary = Section(kDictionary);
    dictionary->Clear();
    for (int i = 0; i < FDictionary.GetCount(); ++i)
        dictionary->Add(FDictionary.GetItem(i).Alias)
            ->SetProp(QStringLiteral("name"), FDictionary.GetItem(i).SourceName);

    TfrxXMLItem* pictures = Section(kPictureCache);
    pictures->Clear();
    // Pictures are written in entry order as upper-case hex, so their positions match the image
    // indexes on the pages.
    for (int i = 1; i <= FPictureCache.GetCount(); ++i)
        pictures->Add(QStringLiteral("item"))
            ->SetProp(QStringLiteral("stream"),
                      QString::fromLatin1(FPictureCache.GetBytes(i).toHex().toUpper()));
}

void TfrxPreviewPages::SaveToStream(QIODevice& Stream)
{
    WriteSections();
    try {
        FXMLDoc.SaveToStream(Stream);
    } catch (...) {
        // The copies in the sections are only wanted in the file.
        Section(kSourcePages)->Clear();
        Section(kPictureCache)->Clear();
        throw;
    }
    Section(kSourcePages)->Clear();
    Section(kPictureCache)->Clear();
}

void TfrxPreviewPages::SaveToFile(const QString& FileName)
{
    // The whole document is built in memory first, so the file is written only from complete
    // bytes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    writeFileSafely(FileName, bytes);
}

void TfrxPreviewPages::ReadSections()
{
    TfrxXMLItem* report = Section(kReport);
    if (report->GetCount() > 0)
        TfrxXMLSerializer().XMLToObj(report->GetItems(0)->GetText(), FReport);

    TfrxXMLItem* sources = Section(kSourcePages);
    for (int i = 0; i < sources->GetCount(); ++i) {
        auto page = std::make_unique<TfrxReportPage>();
        TfrxXMLSerializer().ReadRootComponent(*page, sources->GetItems(i));
        FSourcePages.push_back(std::move(page));
    }
    sources->Clear();

    TfrxXMLItem* dictionary = Section(kDictionary);
    for (int i = 0; i < dictionary->GetCount(); ++i) {
        const TfrxXMLItem* item = dictionary->GetItems(i);
        const QString name = item->GetProp(QStringLiteral("name"));
        const qsizetype dot = name.indexOf(u'.');
        // In "Page3.Memo1" the dot is at 5, which gives page 3 and object Memo1. A name without a
        // dot past the prefix gives no page and no object.
        TfrxReportPage* page = GetSourcePage(dot > 4 ? name.mid(4, dot - 4).toInt() : -1);
        TfrxComponent* object = page ? page->FindObject(name.mid(dot + 1)) : nullptr;
        // Entries are added even without an object, so the aliases keep their order.
        TfrxDictionary::Entry& entry = FDictionary.Add(item->GetName(), name, object);
        if (object) {
            entry.BaseAttributes = frxStoredAttributes(*object);
        }
    }
    dictionary->Clear();

    TfrxXMLItem* pictures = Section(kPictureCache);
    for (int i = 0; i < pictures->GetCount(); ++i)
        FPictureCache.AddBytes(
            QByteArray::fromHex(pictures->GetItems(i)->GetProp(QStringLiteral("stream")).toLatin1()));
    pictures->Clear();
}

void TfrxPreviewPages::LoadFromStream(QIODevice& Stream, bool AllowPartialLoading)
{
    // Loading replaces everything, and a failure clears again so no half-read state remains.
    Clear();
    FAllowPartialLoading = AllowPartialLoading;
    try {
        FXMLDoc.LoadFromStream(Stream);
        if (FXMLDoc.GetRoot()->GetName().compare(QLatin1String("preparedreport"), Qt::CaseInsensitive) != 0)
            throw Exception(QStringLiteral("The file is not a prepared report"));
        FOutlineObject.SetRoot(Section(kOutline));
        ReadSections();
    } catch (...) {
        Clear();
        throw;
    }
    FCurPage = GetCount() - 1;
}

bool TfrxPreviewPages::LoadFromFile(const QString& FileName, bool ExceptionIfNotFound)
{
    // A missing file returns false only when no exception was asked for; otherwise opening it
    // fails and throws.
    if (!QFile::exists(FileName) && !ExceptionIfNotFound)
        return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, file.errorString()));
    LoadFromStream(file, false);
    return true;
}

bool TfrxPreviewPages::Print()
{
    const TfrxReportParts& parts = frxReportParts();
    // Printing is left to the registered PrintPages; without one, nothing prints and false is
    // returned.
    return parts.PrintPages ? parts.PrintPages(*this) : false;
}

bool TfrxPreviewPages::Export(QObject* Filter)
{
    auto* filter = qobject_cast<TfrxCustomExportFilter*>(Filter);
    if (!filter || GetCount() == 0)
        return false;
    // A termination left from earlier is cleared, so only a cancel during this export stops it.
    FReport.SetTerminated(false);
    FReport.InternalOnProgressStart(1);
    bool written = false;
    try {
        filter->Start();
        for (int index = 0; index < GetCount() && !FReport.GetTerminated(); ++index) {
            filter->ExportPage(*this, index);
            FReport.InternalOnProgress(1, index + 1);
        }
        // Cancelled in the progress window: no partial file.
        written = !FReport.GetTerminated() && filter->Finish();
    } catch (...) {
        // On any error, the filter discards its output and progress stops before the error is
        // passed on.
        filter->Abort();
        FReport.InternalOnProgressStop(1);
        throw;
    }
    // A cancelled export or a failed finish also discards the output.
    if (!written)
        filter->Abort();
    FReport.InternalOnProgressStop(1);
    return written;
}
