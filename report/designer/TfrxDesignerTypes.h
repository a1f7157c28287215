#pragma once

// Measurement units of the designer: how positions and sizes are shown and typed.
enum TfrxDesignerUnits { duCM, duInches, duPixels, duChars };

// Grid of the design workspace; the units choose it.
enum TfrxGridType { gt1pt, gt1cm, gt1in, gtDialog, gtChar, gtNone };

// The Alignment Palette's operations on a selection of two or more objects; the first selected
// object is the reference.
enum TfrxAlignOperation {
    aoLefts, aoHorzCenters, aoRights, aoTops, aoVertCenters, aoBottoms,
    aoSpaceHorz, aoSpaceVert, aoCenterHorzInParent, aoCenterVertInParent, aoSameWidth, aoSameHeight
};
