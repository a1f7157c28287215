/*
 * Supplies the inspector's specialised property editors and picks an editor for each property.
 * frxCreatePropertyEditor tests kRegistrations in order against the property and the first
 * selected object, and the first match builds the editor; otherwise editorOfKind picks a general
 * editor by property kind. The editors show the first instance's value through GetFirstValue and
 * write edits to every instance through SetAllValues. Unit, paper, colour and charset editors
 * convert between stored numbers and the text shown, and the colour, font and memo editors open
 * dialogs parented to the context's DialogParent.
 */
#include "report/designer/TfrxRegisteredEditors.h"

#include "common/Exception.h"
#include "report/designer/TfrxMemoEditorForm.h"
#include "report/engine/ColorConversion.h"
#include "report/model/TfrxComponent.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxFont.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/resources/TfrxResources.h"
#include "report/preview/printers/TfrxCustomPrinter.h"
#include "report/preview/printers/TfrxPaperTable.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPainter>
#include <QPixmap>

#include <cmath>

// Positions and sizes

QString TfrxLocSizeXProperty::GetValue() const
{
    // The stored value is in pixels; it is converted to the context's units, with the character
    // cell width (height in TfrxLocSizeYProperty) passed to the conversion, then formatted.
    return formatUnitValue(pixelsToUnits(GetFirstValue().toDouble(), GetContext().Units, CharSize()));
}

void TfrxLocSizeXProperty::SetValue(const QString& Value)
{
    // The reverse path: the text is parsed in the current units and converted back to pixels for
    // every instance.
    SetAllValues(unitsToPixels(parseUnitValue(Value), GetContext().Units, CharSize()));
}

QString TfrxPaperXProperty::GetValue() const
{
    // Same pattern as the location editors, but the stored value is in millimetres.
    return formatUnitValue(millimetresToUnits(GetFirstValue().toDouble(), GetContext().Units, CharSize()));
}

void TfrxPaperXProperty::SetValue(const QString& Value)
{
    SetAllValues(unitsToMillimetres(parseUnitValue(Value), GetContext().Units, CharSize()));
}

// Paper sizes

namespace {

const NumberedNames* printerPapers()
{
    // Null without a current printer; callers then treat every paper as not listed.
    const TfrxCustomPrinter* printer = frxPrinters()->GetPrinter();
    return printer ? &printer->GetPapers() : nullptr;
}

} // namespace

QString TfrxPaperProperty::GetValue() const
{
    const int paper = GetFirstValue().toInt();
    const NumberedNames* papers = printerPapers();
    const int index = papers ? papers->IndexOfNumber(paper) : -1;
    if (index >= 0)
        return frxPaperCaption(papers->Name(index), paper);
    // A paper the printer does not list shows as the localised custom caption when it is
    // kfrxCustomPaper, else as its bare number; with no printer every other paper shows as a
    // number.
    return paper == kfrxCustomPaper ? frxGet(QStringLiteral("prCustom")) : QString::number(paper);
}

void TfrxPaperProperty::SetValue(const QString& Value)
{
    const QString text = Value.trimmed();
    // Matching order is an exact printer caption after trimming, then the custom caption, then a
    // positive integer, so "9" stores paper 9 unless a caption reads exactly "9"; zero, negatives
    // and other text throw.
    if (const NumberedNames* papers = printerPapers())
        for (int n = 0; n < papers->Count(); ++n)
            if (frxPaperCaption(papers->Name(n), papers->Number(n)) == text)
                return SetAllValues(papers->Number(n));
    if (text == frxGet(QStringLiteral("prCustom")))
        return SetAllValues(kfrxCustomPaper);
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number <= 0)
        throw Exception(frxInvalidPropertyValue());
    SetAllValues(number);
}

QStringList TfrxPaperProperty::GetValues() const
{
    QStringList names;
    if (const NumberedNames* papers = printerPapers())
        for (int n = 0; n < papers->Count(); ++n)
            names.append(frxPaperCaption(papers->Name(n), papers->Number(n)));
    // Empty without a printer, and the custom caption is never offered here, though SetValue
    // accepts it when typed.
    return names;
}

// Names

void TfrxNameProperty::SetValue(const QString& Value)
{
    // Only instances that are TfrxComponent are renamed; others are skipped.
    for (TfrxPersistent* instance : GetInstances())
        if (auto* component = dynamic_cast<TfrxComponent*>(instance))
            component->SetName(Value);
}

// Colours

namespace {

struct ColorName {
    TColor Value;
    const char* Name;
};

// Sets the top byte, which keeps system colours apart from the literal colours in the table, all
// of which fit in the lower 24 bits.
constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0xFF000000u | static_cast<uint32_t>(index));
}

// Serves both conversions and the drop-down list; lookups scan in order, so the first entry with a
// matching value or name wins.
const ColorName kColorNames[] = {
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {clNone, "clNone"},
    {systemColor(0), "clScrollBar"},
    {systemColor(1), "clBackground"},
    {systemColor(2), "clActiveCaption"},
    {systemColor(3), "clInactiveCaption"},
    {systemColor(4), "clMenu"},
    {systemColor(5), "clWindow"},
    {systemColor(6), "clWindowFrame"},
    {systemColor(7), "clMenuText"},
    {systemColor(8), "clWindowText"},
    {systemColor(9), "clCaptionText"},
    {systemColor(10), "clActiveBorder"},
    {systemColor(11), "clInactiveBorder"},
    {systemColor(12), "clAppWorkSpace"},
    {systemColor(13), "clHighlight"},
    {systemColor(14), "clHighlightText"},
    {systemColor(15), "clBtnFace"},
    {systemColor(16), "clBtnShadow"},
    {systemColor(17), "clGrayText"},
    {systemColor(18), "clBtnText"},
    {systemColor(19), "clInactiveCaptionText"},
    {systemColor(20), "clBtnHighlight"},
    {systemColor(21), "cl3DDkShadow"},
    {systemColor(22), "cl3DLight"},
    {systemColor(23), "clInfoText"},
    {systemColor(24), "clInfoBk"},
    {systemColor(26), "clHotLight"},
    {systemColor(27), "clGradientActiveCaption"},
    {systemColor(28), "clGradientInactiveCaption"},
    {systemColor(29), "clMenuHighlight"},
    {systemColor(30), "clMenuBar"},
};

QString colorToText(TColor color)
{
    for (const ColorName& entry : kColorNames)
        if (entry.Value == color)
            return QString::fromLatin1(entry.Name);
    // A colour without a name prints as "$" and eight upper-case hex digits, e.g. 0xABCDEF gives
    // "$00ABCDEF".
    return QStringLiteral("$%1").arg(static_cast<uint32_t>(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor textToColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const ColorName& entry : kColorNames)
        if (trimmed.compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return entry.Value;
    bool ok = false;
    // Names match case-insensitively, so "clred" gives clRed; other text is read as hex after a
    // "$", else as decimal.
    const qlonglong number =
        trimmed.startsWith(u'$') ? trimmed.mid(1).toLongLong(&ok, 16) : trimmed.toLongLong(&ok);
    // Both signed and unsigned 32-bit input is accepted, so "-1" and "$FFFFFFFF" store the same
    // bits; anything outside that range, or unparsable, throws.
    if (!ok || number < INT32_MIN || number > UINT32_MAX)
        throw Exception(frxInvalidPropertyValue());
    return static_cast<TColor>(static_cast<uint32_t>(number));
}

void drawSwatch(QPainter& painter, const QRect& rect, TColor color)
{
    // Saving and restoring keeps the caller's pen and brush for whatever it draws next; clNone is
    // drawn as a white box crossed by a diagonal.
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(color == clNone ? QBrush(Qt::white) : QBrush(toQColor(color)));
    painter.drawRect(rect);
    if (color == clNone)
        painter.drawLine(rect.bottomLeft(), rect.topRight());
    painter.restore();
}

} // namespace

TfrxPropertyAttributes TfrxColorProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList, paOwnerDraw, paDialog};
}

QString TfrxColorProperty::GetValue() const
{
    // Shows the first instance's colour, its stored integer taken as a TColor.
    return colorToText(GetFirstValue().toInt());
}

void TfrxColorProperty::SetValue(const QString& Value)
{
    SetAllValues(textToColor(Value));
}

QStringList TfrxColorProperty::GetValues() const
{
    QStringList names;
    for (const ColorName& entry : kColorNames)
        names.append(QString::fromLatin1(entry.Name));
    return names;
}

bool TfrxColorProperty::Edit()
{
    QColorDialog dialog(toQColor(GetFirstValue().toInt()), GetContext().DialogParent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    // Cancelling leaves every instance unchanged and reports false.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // Packs red into the low byte, e.g. pure red (255, 0, 0) becomes 0x0000FF, which GetValue then
    // shows as clRed.
    SetAllValues(static_cast<TColor>(chosen.red() | chosen.green() << 8 | chosen.blue() << 16));
    return true;
}

void TfrxColorProperty::DrawValue(QPainter& painter, const QRect& rect) const
{
    // The swatch fills the left MarkWidth pixels less a small inset, and the base class draws the
    // text in the rest of the cell.
    drawSwatch(painter, QRect(rect.left() + 1, rect.top() + 2, MarkWidth() - 4, rect.height() - 5),
               GetFirstValue().toInt());
    TfrxPropertyEditor::DrawValue(painter, rect.adjusted(MarkWidth(), 0, 0, 0));
}

QIcon TfrxColorProperty::GetValueIcon(const QString& Value) const
{
    QPixmap swatch(14, 14);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    // Values offered by GetValues are all names that textToColor accepts, so icons for listed
    // values do not throw.
    drawSwatch(painter, QRect(1, 1, 12, 12), textToColor(Value));
    return QIcon(swatch);
}

// Fonts

TfrxPropertyAttributes TfrxFontProperty::GetAttributes() const
{
    // Keeps the class editor's attributes and adds the dialog button.
    return TfrxClassProperty::GetAttributes() + TfrxPropertyAttributes{paDialog};
}

namespace {

QFont toQFont(const TfrxFont& font)
{
    QFont result(font.GetName());
    // QFont needs a positive point size, so a size of zero or less becomes 1.
    result.setPointSize(std::max(1, font.GetSize()));
    result.setBold(font.GetStyle().contains(fsBold));
    result.setItalic(font.GetStyle().contains(fsItalic));
    result.setUnderline(font.GetStyle().contains(fsUnderline));
    result.setStrikeOut(font.GetStyle().contains(fsStrikeOut));
    return result;
}

void assignQFont(TfrxFont& font, const QFont& chosen)
{
    // The style is rebuilt from the dialog's four flags and replaces the font's old style as a
    // whole.
    TFontStyles style;
    if (chosen.bold())
        style.include(fsBold);
    if (chosen.italic())
        style.include(fsItalic);
    if (chosen.underline())
        style.include(fsUnderline);
    if (chosen.strikeOut())
        style.include(fsStrikeOut);
    font.SetName(chosen.family());
    // pointSizeF is negative for a font sized in pixels, and the size is then left unchanged;
    // otherwise it is rounded, e.g. 10.5 becomes 11.
    if (chosen.pointSizeF() > 0)
        font.SetSize(static_cast<int>(std::lround(chosen.pointSizeF())));
    font.SetStyle(style);
}

} // namespace

bool TfrxFontProperty::Edit()
{
    // The dialog starts from the first instance's font; without one, or when it is not a TfrxFont,
    // nothing opens and false is returned.
    const TfrxPersistent* first =
        GetInstances().isEmpty() ? nullptr : GetProperty().GetObject(*GetInstances().first());
    const auto* font = dynamic_cast<const TfrxFont*>(first);
    if (!font)
        return false;
    QFontDialog dialog(toQFont(*font), GetContext().DialogParent);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The choice is applied to each instance's own font object; instances whose object is not a
    // TfrxFont are skipped.
    for (TfrxPersistent* instance : GetInstances())
        if (auto* target = dynamic_cast<TfrxFont*>(PropertyOf(*instance).GetObject(*instance)))
            assignQFont(*target, dialog.selectedFont());
    return true;
}

TfrxPropertyAttributes TfrxFontNameProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList, paSortList};
}

QStringList TfrxFontNameProperty::GetValues() const
{
    return QFontDatabase::families();
}

namespace {

struct CharsetName {
    int Value;
    const char* Name;
};

const CharsetName kCharsets[] = {
    {0, "ANSI_CHARSET"},      {1, "DEFAULT_CHARSET"},    {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},      {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},   {134, "GB2312_CHARSET"},   {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},   {162, "TURKISH_CHARSET"},  {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},  {178, "ARABIC_CHARSET"},   {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},     {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
};

} // namespace

QString TfrxFontCharsetProperty::GetValue() const
{
    const int charset = GetFirstValue().toInt();
    for (const CharsetName& entry : kCharsets)
        if (entry.Value == charset)
            return QString::fromLatin1(entry.Name);
    // A number without an identifier shows as the number itself.
    return QString::number(charset);
}

void TfrxFontCharsetProperty::SetValue(const QString& Value)
{
    for (const CharsetName& entry : kCharsets)
        if (Value.trimmed().compare(QLatin1String(entry.Name), Qt::CaseInsensitive) == 0)
            return SetAllValues(entry.Value);
    TfrxIntegerProperty::SetValue(Value);
}

QStringList TfrxFontCharsetProperty::GetValues() const
{
    QStringList names;
    for (const CharsetName& entry : kCharsets)
        names.append(QString::fromLatin1(entry.Name));
    return names;
}

// Memo text

bool TfrxMemoProperty::Edit()
{
    auto* memo =
        GetInstances().isEmpty() ? nullptr : dynamic_cast<TfrxCustomMemoView*>(GetInstances().first());
    // Only the first instance is edited; false when it is not a memo view or when the memo editor
    // reports false.
    return memo && frxEditMemoText(*memo, GetContext().DialogParent);
}

// Editor choice

namespace {

using EditorFactory = std::unique_ptr<TfrxPropertyEditor> (*)(const TfrxPropertyInfo&,
                                                              const QList<TfrxPersistent*>&,
                                                              const TfrxPropertyEditorContext&);

// One factory per editor class, which lets each class sit in the tables below as a plain function
// pointer.
template <class Editor>
std::unique_ptr<TfrxPropertyEditor> create(const TfrxPropertyInfo& property,
                                           const QList<TfrxPersistent*>& instances,
                                           const TfrxPropertyEditorContext& context)
{
    return std::make_unique<Editor>(property, instances, context);
}

bool named(const TfrxPropertyInfo& property, std::initializer_list<const char*> names)
{
    // Exact, case-sensitive comparison with each name.
    for (const char* name : names)
        if (property.GetName() == QLatin1String(name))
            return true;
    return false;
}

template <class Owner> bool ownedBy(const TfrxPersistent& owner)
{
    return dynamic_cast<const Owner*>(&owner) != nullptr;
}

// Matches sees the property and one owning object; Create builds the editor when it matches.
struct Registration {
    bool (*Matches)(const TfrxPropertyInfo& property, const TfrxPersistent& owner);
    EditorFactory Create;
};

// Order matters: the first matching entry wins, and only the first instance's class is checked.
// The name-specific entries come before the kind-only colour and font entries.
const Registration kRegistrations[] = {
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkFloat && named(p, {"Left", "Width"}) && ownedBy<TfrxComponent>(o);
     },
     create<TfrxLocSizeXProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkFloat && named(p, {"Top", "Height"}) && ownedBy<TfrxComponent>(o);
     },
     create<TfrxLocSizeYProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkFloat && named(p, {"PaperWidth", "LeftMargin", "RightMargin"}) &&
                ownedBy<TfrxReportPage>(o);
     },
     create<TfrxPaperXProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkFloat && named(p, {"PaperHeight", "TopMargin", "BottomMargin"}) &&
                ownedBy<TfrxReportPage>(o);
     },
     create<TfrxPaperYProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkInteger && named(p, {"PaperSize"}) && ownedBy<TfrxReportPage>(o);
     },
     create<TfrxPaperProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent&) {
         return p.GetTypeName() == QLatin1String("TComponentName") && named(p, {"Name"});
     },
     create<TfrxNameProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent&) { return p.GetKind() == pkColor; },
     create<TfrxColorProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent&) { return p.GetKind() == pkFont; },
     create<TfrxFontProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkString && named(p, {"Name"}) && ownedBy<TfrxFont>(o);
     },
     create<TfrxFontNameProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkInteger && named(p, {"Charset"}) && ownedBy<TfrxFont>(o);
     },
     create<TfrxFontCharsetProperty>},
    {[](const TfrxPropertyInfo& p, const TfrxPersistent& o) {
         return p.GetKind() == pkStrings && named(p, {"Memo"}) && ownedBy<TfrxCustomMemoView>(o);
     },
     create<TfrxMemoProperty>},
};

EditorFactory editorOfKind(TfrxPropertyKind kind)
{
    switch (kind) {
    case pkInteger:
        return create<TfrxIntegerProperty>;
    case pkFloat:
        return create<TfrxFloatProperty>;
    case pkString:
    case pkEvent:
    case pkVariant:
        // Event handlers are edited as plain strings.
        return create<TfrxStringProperty>;
    case pkBoolean:
        return create<TfrxBooleanProperty>;
    case pkEnum:
        return create<TfrxEnumProperty>;
    case pkSet:
        return create<TfrxSetProperty>;
    case pkReference:
        return create<TfrxComponentProperty>;
    case pkStrings:
        return create<TfrxStringsProperty>;
    case pkColor:
    case pkFont:
    case pkFrame:
    case pkFill:
    case pkPicture:
    case pkObject:
        // These kinds, and any kind not named in the switch, get the class editor unless a
        // registration claimed the property first.
        break;
    }
    return create<TfrxClassProperty>;
}

} // namespace

std::unique_ptr<TfrxPropertyEditor> frxCreatePropertyEditor(const TfrxPropertyInfo& property,
                                                            const QList<TfrxPersistent*>& instances,
                                                            const TfrxPropertyEditorContext& context)
{
    // With no instances there is no object to match against, so no editor is made, and buildList
    // then skips the property.
    if (instances.isEmpty())
        return nullptr;
    for (const Registration& registration : kRegistrations)
        if (registration.Matches(property, *instances.first()))
            return registration.Create(property, instances, context);
    return editorOfKind(property.GetKind())(property, instances, context);
}
