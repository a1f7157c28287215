#pragma once

#include "common/EnumSet.h"
#include "report/designer/DesignerUnits.h"
#include "report/model/TfrxPropertyInfo.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;
class QWidget;

enum TfrxPropertyAttribute {
    paValueList,     // a drop-down list of values
    paSortList,      // the list is sorted
    paDialog,        // an edit button opens a dialog
    paMultiSelect,   // shown for multiple selections
    paSubProperties, // expandable
    paReadOnly,      // the value cannot be typed
    paOwnerDraw      // the editor draws its value
};
using TfrxPropertyAttributes = TSet<TfrxPropertyAttribute>;

// What the editors take from the inspector: the designer's units and where dialogs belong.
struct TfrxPropertyEditorContext {
    TfrxDesignerUnits Units = duCM;
    TfrxCharCell CharCell;
    QWidget* DialogParent = nullptr;
};

// One row of the object inspector: shows a property of the selected objects as text and writes a
// typed or picked text back to all of them. Instances are the objects that own the property (the
// selected objects, or their fonts, frames … for a sub-property); the first one's value is shown.
class TfrxPropertyEditor {
public:
    TfrxPropertyEditor(const TfrxPropertyInfo& property, QList<TfrxPersistent*> instances,
                       const TfrxPropertyEditorContext& context);
    virtual ~TfrxPropertyEditor() = default;
    TfrxPropertyEditor(const TfrxPropertyEditor&) = delete;
    TfrxPropertyEditor& operator=(const TfrxPropertyEditor&) = delete;

    virtual QString GetName() const { return FProperty.GetName(); }
    const TfrxPropertyInfo& GetProperty() const { return FProperty; }
    const QList<TfrxPersistent*>& GetInstances() const { return FInstances; }

    virtual TfrxPropertyAttributes GetAttributes() const { return {paMultiSelect}; }
    bool IsReadOnly() const;
    virtual QString GetValue() const;
    // Converts the text and sets the property of every instance; throws Exception with the
    // operator's message and changes nothing when the text is no value of the property.
    virtual void SetValue(const QString& Value);
    virtual QStringList GetValues() const { return {}; }
    // The edit button and double-click: a dialog, or else the next value of the list. True when
    // something was changed.
    virtual bool Edit();
    // Owner-drawn editors draw a mark (check box, swatch) into the first 15 pixels of the value.
    virtual void DrawValue(QPainter& painter, const QRect& rect) const;
    virtual QIcon GetValueIcon(const QString& Value) const { return {}; }

    // The values of the list in the order the operator sees them.
    QStringList GetSortedValues() const;

protected:
    QVariant GetFirstValue() const;
    void SetAllValues(const QVariant& value) const;
    // The instance's own description of the property: objects of different classes describe a
    // property of the same name each in their own table.
    const TfrxPropertyInfo& PropertyOf(const TfrxPersistent& instance) const;
    const TfrxPropertyEditorContext& GetContext() const { return FContext; }
    static int MarkWidth() { return 15; }

private:
    const TfrxPropertyInfo& FProperty;
    QList<TfrxPersistent*> FInstances;
    const TfrxPropertyEditorContext& FContext;
};

class TfrxIntegerProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
};

class TfrxFloatProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
};

// Strings, event handler names and variants, as typed.
class TfrxStringProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
};

// An enumeration by its identifiers.
class TfrxEnumProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override { return GetProperty().GetValueNames(); }
};

// "False" or "True", drawn as a check box.
class TfrxBooleanProperty : public TfrxEnumProperty {
public:
    using TfrxEnumProperty::TfrxEnumProperty;
    TfrxPropertyAttributes GetAttributes() const override;
    void DrawValue(QPainter& painter, const QRect& rect) const override;
    void Toggle();
};

// "[" + the identifiers of the elements present + "]"; one row per element below it.
class TfrxSetProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
};

// One element of a set: "True" while the set holds it.
class TfrxSetElementProperty : public TfrxPropertyEditor {
public:
    TfrxSetElementProperty(const TfrxPropertyInfo& property, QList<TfrxPersistent*> instances,
                           const TfrxPropertyEditorContext& context, int element);
    QString GetName() const override;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override;

private:
    int FElement;
};

// A nested object: "(" + type name + ")", its own properties as sub-rows.
class TfrxClassProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
};

// A reference to another object of the report, picked by name.
class TfrxComponentProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override;
};

// A list of lines other than a memo's text, edited as one text.
class TfrxStringsProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override;
    bool Edit() override;
};

// The message of a text that names no value of a list.
QString frxInvalidPropertyValue();
