#pragma once

#include "report/designer/TfrxPropertyEditor.h"

#include <memory>

// The editors registered for particular properties, which take precedence over the editors of
// the general kinds.

// Left and Width of report objects in the designer's units.
class TfrxLocSizeXProperty : public TfrxFloatProperty {
public:
    using TfrxFloatProperty::TfrxFloatProperty;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;

protected:
    virtual double CharSize() const { return GetContext().CharCell.Width; }
};

// Top and Height: as Left and Width, with the character cell's height.
class TfrxLocSizeYProperty : public TfrxLocSizeXProperty {
public:
    using TfrxLocSizeXProperty::TfrxLocSizeXProperty;

protected:
    double CharSize() const override { return GetContext().CharCell.Height; }
};

// Paper width and the left and right margins, kept in millimetres, shown in the designer's units.
class TfrxPaperXProperty : public TfrxFloatProperty {
public:
    using TfrxFloatProperty::TfrxFloatProperty;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;

protected:
    virtual double CharSize() const { return GetContext().CharCell.Width; }
};

class TfrxPaperYProperty : public TfrxPaperXProperty {
public:
    using TfrxPaperXProperty::TfrxPaperXProperty;

protected:
    double CharSize() const override { return GetContext().CharCell.Height; }
};

// The page's paper by the names the current printer gives its papers.
class TfrxPaperProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return {paValueList}; }
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override;
};

// An object's name; the report model decides what it accepts.
class TfrxNameProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return {}; }
    void SetValue(const QString& Value) override;
};

// A colour by its name or as "$00BBGGRR"; the list shows swatches, the edit button the colour
// dialog.
class TfrxColorProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override;
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override;
    bool Edit() override;
    void DrawValue(QPainter& painter, const QRect& rect) const override;
    QIcon GetValueIcon(const QString& Value) const override;
};

// A font: its sub-properties below it, the font dialog behind the edit button.
class TfrxFontProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override;
    bool Edit() override;
};

class TfrxFontNameProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override;
    QStringList GetValues() const override;
};

// A character set by its identifier (RUSSIAN_CHARSET), or its number where it has none.
class TfrxFontCharsetProperty : public TfrxIntegerProperty {
public:
    using TfrxIntegerProperty::TfrxIntegerProperty;
    TfrxPropertyAttributes GetAttributes() const override { return {paValueList}; }
    QString GetValue() const override;
    void SetValue(const QString& Value) override;
    QStringList GetValues() const override;
};

// A memo's text, edited in the memo text editor.
class TfrxMemoProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override { return {paDialog, paReadOnly}; }
    bool Edit() override;
};

// The editor of a property of the instances: a registered one for its type, owner class and name,
// else the one of its kind; none without instances.
std::unique_ptr<TfrxPropertyEditor> frxCreatePropertyEditor(const TfrxPropertyInfo& property,
                                                            const QList<TfrxPersistent*>& instances,
                                                            const TfrxPropertyEditorContext& context);
