/*
 * Property editors that turn a property of one or more instances into text and back. The base
 * class reads the first instance's value through GetFirstValue and writes every instance through
 * SetAllValues. For each write it uses the instance's own TfrxPropertyInfo, found by name, so
 * objects of different classes are written through their own descriptions. Subclasses override
 * GetValue, SetValue, GetValues and GetAttributes for each kind of value. Text that names no valid
 * value throws Exception.
 */
#include "report/designer/TfrxPropertyEditor.h"

#include "common/Exception.h"
#include "common/NumberText.h"
#include "report/model/PropertyText.h"
#include "report/model/TfrxComponent.h"
#include "report/model/TfrxReport.h"
#include "report/model/resources/TfrxResources.h"

#include <QApplication>
#include <QInputDialog>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TfrxPropertyEditor::TfrxPropertyEditor(const TfrxPropertyInfo& property, QList<TfrxPersistent*> instances,
                                       const TfrxPropertyEditorContext& context)
    : FProperty(property), FInstances(std::move(instances)), FContext(context)
{
}

bool TfrxPropertyEditor::IsReadOnly() const
{
    // A property of object type is not made read-only by its own read-only flag; only the editor's
    // paReadOnly attribute makes it so.
    return GetAttributes().contains(paReadOnly) || (!FProperty.IsObject() && FProperty.IsReadOnly());
}

QString TfrxPropertyEditor::GetValue() const
{
    // The base editor shows "(Unknown)" and refuses every typed text.
    return QStringLiteral("(Unknown)");
}

void TfrxPropertyEditor::SetValue(const QString&)
{
    throw Exception(frxInvalidPropertyValue());
}

bool TfrxPropertyEditor::Edit()
{
    const TfrxPropertyAttributes attributes = GetAttributes();
    // Only a value list without a dialog is cycled through.
    if (!attributes.contains(paValueList) || attributes.contains(paDialog))
        return false;
    const QStringList values = GetSortedValues();
    if (values.isEmpty())
        return false;
    // With the values {"A","B","C"} and "C" current, index 2 gives (2+1)%3 = 0, so "A" is chosen.
    // A value missing from the list gives -1, so the first value is chosen.
    const qsizetype current = values.indexOf(GetValue());
    SetValue(values[(current + 1) % values.size()]);
    return true;
}

void TfrxPropertyEditor::DrawValue(QPainter& painter, const QRect& rect) const
{
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     GetValue());
}

QStringList TfrxPropertyEditor::GetSortedValues() const
{
    QStringList values = GetValues();
    if (GetAttributes().contains(paSortList))
        values.sort(Qt::CaseInsensitive);
    return values;
}

QVariant TfrxPropertyEditor::GetFirstValue() const
{
    // With no instances the result is an invalid QVariant, which the editors' conversions turn
    // into 0, an empty text or false.
    return FInstances.isEmpty() ? QVariant() : FProperty.GetValue(*FInstances.first());
}

void TfrxPropertyEditor::SetAllValues(const QVariant& value) const
{
    for (TfrxPersistent* instance : FInstances)
        PropertyOf(*instance).SetValue(*instance, value);
}

const TfrxPropertyInfo& TfrxPropertyEditor::PropertyOf(const TfrxPersistent& instance) const
{
    // When the instance has no property of this name, the editor's own property is used.
    const TfrxPropertyInfo* own = instance.GetProperties().Find(FProperty.GetName());
    return own ? *own : FProperty;
}

QString frxInvalidPropertyValue()
{
    return frxGet(QStringLiteral("prInvProp"));
}

// Integers

QString TfrxIntegerProperty::GetValue() const
{
    return QString::number(GetFirstValue().toInt());
}

void TfrxIntegerProperty::SetValue(const QString& Value)
{
    bool ok = false;
    // Spaces are removed before parsing, so "1 000" gives 1000; the error message quotes the text
    // as it was typed.
    const int value = QString(Value).remove(u' ').toInt(&ok);
    if (!ok)
        throw Exception(formatMessage(QStringLiteral("'%s' is not a valid integer value"), Value));
    SetAllValues(value);
}

// Floating-point numbers

QString TfrxFloatProperty::GetValue() const
{
    // The decimal separator shown is the current locale's.
    return formatGeneral(GetFirstValue().toDouble(), QLocale().decimalPoint().front());
}

void TfrxFloatProperty::SetValue(const QString& Value)
{
    SetAllValues(parseUnitValue(Value));
}

// Strings

QString TfrxStringProperty::GetValue() const
{
    return GetFirstValue().toString();
}

void TfrxStringProperty::SetValue(const QString& Value)
{
    SetAllValues(Value);
}

// Enumerations

TfrxPropertyAttributes TfrxEnumProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList, paSortList};
}

QString TfrxEnumProperty::GetValue() const
{
    const int ordinal = GetFirstValue().toInt();
    const QStringList& names = GetProperty().GetValueNames();
    // An ordinal outside the names is shown as its number: 7 with three names shows "7".
    return ordinal >= 0 && ordinal < names.size() ? names[ordinal] : QString::number(ordinal);
}

void TfrxEnumProperty::SetValue(const QString& Value)
{
    const QStringList& names = GetProperty().GetValueNames();
    for (qsizetype ordinal = 0; ordinal < names.size(); ++ordinal)
        if (names[ordinal].compare(Value.trimmed(), Qt::CaseInsensitive) == 0)
            return SetAllValues(static_cast<int>(ordinal));
    throw Exception(frxInvalidPropertyValue());
}

// Booleans

TfrxPropertyAttributes TfrxBooleanProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList, paOwnerDraw};
}

void TfrxBooleanProperty::DrawValue(QPainter& painter, const QRect& rect) const
{
    QStyleOptionButton box;
    // A 13×13 box sits one pixel from the left and is centred vertically; the text starts after
    // MarkWidth, which is 15 pixels.
    box.rect = QRect(rect.left() + 1, rect.top() + (rect.height() - 13) / 2, 13, 13);
    box.state = QStyle::State_Enabled | (GetFirstValue().toBool() ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
    TfrxPropertyEditor::DrawValue(painter, rect.adjusted(MarkWidth(), 0, 0, 0));
}

void TfrxBooleanProperty::Toggle()
{
    // The negation of the first instance's value goes to every instance, so a mixed selection
    // becomes all the same.
    SetAllValues(!GetFirstValue().toBool());
}

// Sets

TfrxPropertyAttributes TfrxSetProperty::GetAttributes() const
{
    return {paMultiSelect, paSubProperties, paReadOnly};
}

QString TfrxSetProperty::GetValue() const
{
    const qulonglong bits = GetFirstValue().toULongLong();
    const QStringList& names = GetProperty().GetValueNames();
    QStringList present;
    // Bit i set means names[i] is in the set, with at most 64 bits checked: bits 0b101 with the
    // names a, b, c give "[a,c]".
    for (qsizetype i = 0; i < names.size() && i < 64; ++i)
        if (bits & (qulonglong{1} << i))
            present.append(names[i]);
    return u'[' + present.join(u',') + u']';
}

TfrxSetElementProperty::TfrxSetElementProperty(const TfrxPropertyInfo& property,
                                               QList<TfrxPersistent*> instances,
                                               const TfrxPropertyEditorContext& context, int element)
    : TfrxPropertyEditor(property, std::move(instances), context), FElement(element)
{
}

QString TfrxSetElementProperty::GetName() const
{
    return GetProperty().GetValueNames().at(FElement);
}

TfrxPropertyAttributes TfrxSetElementProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList};
}

QString TfrxSetElementProperty::GetValue() const
{
    const bool present = GetFirstValue().toULongLong() & (qulonglong{1} << FElement);
    return present ? QStringLiteral("True") : QStringLiteral("False");
}

void TfrxSetElementProperty::SetValue(const QString& Value)
{
    const QString text = Value.trimmed();
    // Only "True" or "False" are accepted, with any case and surrounding spaces.
    const bool truth = text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (!truth && text.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)
        throw Exception(frxInvalidPropertyValue());
    const qulonglong element = qulonglong{1} << FElement;
    // Each instance's own bits are changed, so the other elements of each set stay as they were
    // instead of being copied from the first instance.
    for (TfrxPersistent* instance : GetInstances()) {
        const TfrxPropertyInfo& property = PropertyOf(*instance);
        const qulonglong bits = property.GetValue(*instance).toULongLong();
        property.SetValue(*instance, truth ? bits | element : bits & ~element);
    }
}

QStringList TfrxSetElementProperty::GetValues() const
{
    return {QStringLiteral("False"), QStringLiteral("True")};
}

// Nested objects

TfrxPropertyAttributes TfrxClassProperty::GetAttributes() const
{
    return {paMultiSelect, paSubProperties, paReadOnly};
}

QString TfrxClassProperty::GetValue() const
{
    return u'(' + GetProperty().GetTypeName() + u')';
}

// References

namespace {

TfrxReport* reportOf(const TfrxPersistent* instance)
{
    const auto* component = dynamic_cast<const TfrxComponent*>(instance);
    return component ? component->GetReport() : nullptr;
}

} // namespace

TfrxPropertyAttributes TfrxComponentProperty::GetAttributes() const
{
    return {paMultiSelect, paValueList, paSortList};
}

QString TfrxComponentProperty::GetValue() const
{
    const TfrxComponent* reference = GetFirstValue().value<TfrxComponent*>();
    return reference ? reference->GetName() : QString();
}

void TfrxComponentProperty::SetValue(const QString& Value)
{
    const QString name = Value.trimmed();
    TfrxComponent* reference = nullptr;
    // An empty name clears the reference. Any other name must be found in the first instance's
    // report, or the call throws before anything changes.
    if (!name.isEmpty()) {
        TfrxReport* report = GetInstances().isEmpty() ? nullptr : reportOf(GetInstances().first());
        reference = report ? report->FindObject(name) : nullptr;
        if (!reference)
            throw Exception(frxInvalidPropertyValue());
    }
    // The setters drop an object of the wrong kind; such a name is refused before anything changes.
    TfrxPersistent& first = *GetInstances().first();
    const QVariant previous = GetProperty().GetValue(first);
    GetProperty().SetValue(first, QVariant::fromValue(reference));
    // The first instance is tried alone: if the setter did not take the reference, its previous
    // value is put back and the call throws.
    if (GetProperty().GetValue(first).value<TfrxComponent*>() != reference) {
        GetProperty().SetValue(first, previous);
        throw Exception(frxInvalidPropertyValue());
    }
    SetAllValues(QVariant::fromValue(reference));
}

QStringList TfrxComponentProperty::GetValues() const
{
    QStringList names;
    // Every object of the first instance's report that has a name is listed; sorting comes later
    // from GetSortedValues.
    if (const TfrxReport* report = GetInstances().isEmpty() ? nullptr : reportOf(GetInstances().first()))
        for (const TfrxComponent* object : report->GetAllObjects())
            if (!object->GetName().isEmpty())
                names.append(object->GetName());
    return names;
}

// Lists of lines

TfrxPropertyAttributes TfrxStringsProperty::GetAttributes() const
{
    // paReadOnly means the text cannot be typed; the lines change only through the dialog.
    return {paDialog, paReadOnly};
}

bool TfrxStringsProperty::Edit()
{
    bool accepted = false;
    // The lines are joined with newlines for the dialog. Cancel returns false and changes nothing;
    // an accepted text is split back into lines and written to every instance.
    const QString text =
        QInputDialog::getMultiLineText(GetContext().DialogParent, GetName(), GetName(),
                                       GetFirstValue().toStringList().join(u'\n'), &accepted);
    if (!accepted)
        return false;
    SetAllValues(splitLines(text));
    return true;
}
