/*
 * Shows a picture on a report page: the view owns a TfrxPicture, lists the properties a template
 * stores for it, and keeps its bounds at the picture's size while AutoSize is on. Each change of
 * the graphic comes back through the picture's change handler to PictureChanged, which flags the
 * change and applies AutoSize again.
 */
#include "report/model/TfrxPictureView.h"

#include "report/model/TfrxPropertyTable.h"
#include "report/model/resources/TfrxResources.h"

TfrxPictureView::TfrxPictureView(TfrxComponent* AOwner) : TfrxView(AOwner)
{
    ExcludeComponentStyle(csDefaultDiff);
    // Set once here, so that loading, clearing or assigning the picture each mark the view changed
    // and resize it.
    FPicture.SetOnChange([this] { PictureChanged(); });
}

const TfrxPropertyList& TfrxPictureView::ClassProperties()
{
    using P = TfrxPictureView;
    const TfrxPropertyList& shared = TfrxView::SharedProperties();
    static const TfrxPropertyList list =
        TfrxPropertyTable<P>(TfrxView::ClassProperties())
            .Take(shared, {"Cursor"})
            .Boolean("AutoSize", &P::GetAutoSize, &P::SetAutoSize)
            .Default(false)
            .Boolean("Center", &P::GetCenter, &P::SetCenter)
            .Default(false)
            .Take(shared, {"DataField", "DataSet", "DataSetName", "Frame", "FillType", "Fill"})
            .String("FileLink", &P::GetFileLink, &P::SetFileLink)
            .Integer("ImageIndex", &P::GetImageIndex, &P::SetImageIndex)
            .StoredWhen([](const P& p) { return p.GetIsImageIndexStored(); })
            .Boolean("KeepAspectRatio", &P::GetKeepAspectRatio, &P::SetKeepAspectRatio)
            .Default(true)
            .Object(pkPicture, "Picture", "TPicture", &P::GetPicture)
            .StoredWhen([](const P& p) { return p.GetIsPictureStored(); })
            .Boolean("Stretched", &P::GetStretched, &P::SetStretched)
            .Default(true)
            .Take(shared, {"TagStr", "URL"})
            .Boolean("HightQuality", &P::GetHightQuality, &P::SetHightQuality)
            .Boolean("Transparent", &P::GetTransparent, &P::SetTransparent)
            .Color("TransparentColor", &P::GetTransparentColor, &P::SetTransparentColor)
            .Build();
    return list;
}

QString TfrxPictureView::GetDescription() const
{
    return frxGet(QStringLiteral("obPicture"));
}

void TfrxPictureView::SetAutoSize(bool value)
{
    // Applied at once, so turning AutoSize on with a picture already loaded resizes the view
    // without waiting for the next picture change.
    FAutoSize = value;
    ApplyAutoSize();
}

void TfrxPictureView::PictureChanged()
{
    FPictureChanged = true;
    ApplyAutoSize();
}

void TfrxPictureView::ApplyAutoSize()
{
    // A picture that cannot be drawn (a metafile among them) leaves the bounds as they are.
    if (FAutoSize && FPicture.IsDrawable()) {
        // The size comes from the picture's header, not from a decoded image: a 10000 by 5000
        // picture lies above kMaxPixels and is not decoded whole, yet it is drawable through its
        // small probe and still sets the bounds to 10000 by 5000.
        SetWidth(FPicture.GetWidth());
        SetHeight(FPicture.GetHeight());
    }
}
