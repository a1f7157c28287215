/*
 * A Qt Test suite drives the design workspace through a WorkspaceHost fixture, building a fresh
 * host in each test with an optional scale and viewport size. Each test finds template objects by
 * name, sends synthetic presses, moves, releases, clicks, wheel events or typed text, and checks
 * object bounds, the selected names, page guides, signal counts from QSignalSpy and grabbed
 * pixels. Data-driven tests pair a _data slot, which adds columns and rows, with a slot that
 * QFETCHes the same columns by name. Offsets are given in report pixels, and kMm turns grid
 * millimetres into them. The anonymous-namespace helpers snapshot bounds, compare doubles with a
 * tolerance and count decimals.
 */
#include "WorkspaceHost.h"

#include "report/designer/TfrxInplaceEditor.h"
#include "report/designer/TfrxRuler.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <tuple>

namespace {

// Report pixels in one millimetre. With grid alignment on, a move or resize lands on whole
// multiples of it, so expectations are written as steps times kMm.
constexpr double kMm = 3.77953;

// Snapshot of an object's geometry, taken by value before an action so it can be compared with the
// bounds afterwards.
struct Bounds {
    double left, top, width, height;
};

Bounds boundsOf(const TfrxComponent& o)
{
    return {o.GetLeft(), o.GetTop(), o.GetWidth(), o.GetHeight()};
}

// Used where the expectation is built from kMm products, which need not match the stored value to
// the last bit; exact QCOMPARE is kept for values the workspace must store already rounded.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// Digits after the point that a value needs (up to 12).
int decimalsOf(double value)
{
    // Scales by growing powers of ten until the product is an integer within 1e-6. For example,
    // 34.01576756 first passes at 8 digits. A value that needs more than 12 digits returns 13, so
    // it still fails the at-most-8 check.
    for (int digits = 0; digits <= 12; ++digits) {
        const double scaled = value * std::pow(10.0, digits);
        if (std::abs(scaled - std::round(scaled)) < 1e-6)
            return digits;
    }
    return 13;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry modifier flags in data rows.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

// The mouse on the design workspace, with the certificate template loaded.
class WorkspaceMouseTest : public QObject {
    Q_OBJECT

private slots:
    // Alt inverts grid alignment: with alignment on it frees the drag, and with alignment off it
    // aligns it. A 9.5-pixel drag is 2.51 mm, so an aligned drag moves by 2 whole mm (7.559) and a
    // free drag moves by the full 9.5.
    void dragMovesByWholeGridSteps_data()
    {
        QTest::addColumn<bool>("gridAlign");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<double>("expected");
        // 2.5 mm at a scale of 2 is 19 screen pixels, 9.5 report pixels.
        QTest::newRow("aligned: 2 whole mm") << true << Qt::KeyboardModifiers() << 2 * kMm;
        QTest::newRow("Alt: free") << true << Qt::KeyboardModifiers(Qt::AltModifier) << 9.5;
        QTest::newRow("alignment off: free") << false << Qt::KeyboardModifiers() << 9.5;
        QTest::newRow("alignment off, Alt: aligned")
            << false << Qt::KeyboardModifiers(Qt::AltModifier) << 2 * kMm;
    }

    void dragMovesByWholeGridSteps()
    {
        QFETCH(bool, gridAlign);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(double, expected);
        WorkspaceHost w(2);
        w.Host().SetGridAlign(gridAlign);
        TfrxComponent* memo = w.Object("Memo4");
        const Bounds before = boundsOf(*memo);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        const QPointF from = centreOf(*memo);
        // Alt comes after the press, so that the press itself selects and does not edit in place.
        w.Hover(from);
        w.Press(from);
        // The drag passes through an intermediate position before its final one, yet only one
        // Modified is expected, so a whole drag counts as a single change.
        w.MoveTo(from + QPointF(4, 0), modifiers);
        w.MoveTo(from + QPointF(9.5, 0), modifiers);
        w.Release(from + QPointF(9.5, 0), modifiers);
        QVERIFY(near(memo->GetLeft(), before.left + expected));
        QCOMPARE(memo->GetTop(), before.top);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(w.SelectedNames(), QStringList{"Memo4"});
    }

    // A plain click normalises the clicked memo's geometry to 8 decimals, for example 34.015767564
    // to 34.01576756 and 15.123456789012 to 15.12345679. It does so without emitting Modified, so
    // merely selecting never marks the report as changed.
    void clickRoundsTo8DecimalsWithoutModifying()
    {
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo4");
        memo->SetLeft(34.015767564);
        memo->SetHeight(15.123456789012);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Click(centreOf(*memo));
        QCOMPARE(memo->GetLeft(), 34.01576756);
        QCOMPARE(memo->GetHeight(), 15.12345679);
        QCOMPARE(modified.count(), 0);
    }

    void dragKeepsAtMost8Decimals()
    {
        // Scale 1.37 with alignment off makes the screen-to-report conversion yield long
        // fractions, which every stored bound must still cut to 8 decimals or fewer.
        WorkspaceHost w(1.37);
        TfrxComponent* memo = w.Object("Memo5");
        w.Host().SetGridAlign(false);
        w.Drag(centreOf(*memo), centreOf(*memo) + QPointF(10.3, 7.7));
        for (double value : {memo->GetLeft(), memo->GetTop(), memo->GetWidth(), memo->GetHeight()})
            QVERIFY2(decimalsOf(value) <= 8, qPrintable(QString::number(value, 'g', 17)));
    }

    // Memo6 spans 83.15 to 105.83, so a drag from x 90 starts on it, while one from x 120 starts
    // past it and leaves it outside the rectangle.
    void ctrlDragSelectsEveryTouchedObject_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("from an object") << "Memo6";
        QTest::newRow("from an object not yet selected, over a selection") << "Memo7";
    }

    void ctrlDragSelectsEveryTouchedObject()
    {
        QFETCH(QString, start);
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo1")));
        const QPointF from = start == "Memo6" ? QPointF(90, 190) : QPointF(120, 190);
        // With Ctrl the drag draws a selection rectangle instead of moving. Memo1, selected just
        // before, is absent from the expected names, so the rectangle's result replaces the
        // earlier selection.
        w.Drag(from, QPointF(190, 195), Qt::ControlModifier);
        QStringList names = w.SelectedNames();
        names.sort();
        QStringList expected{"Memo6", "Memo7", "Memo8", "Picture1"};
        if (start == "Memo7")
            expected.removeOne("Memo6");
        QCOMPARE(names, expected);
        // Memo6 keeps its left edge, showing that the Ctrl-drag did not move it.
        QCOMPARE(w.Object("Memo6")->GetLeft(), 83.15);
    }

    // Shift-click toggles membership. Removing the last selected memo leaves the page itself
    // (Page1) selected, and each of the four clicks emits one SelectionChanged.
    void shiftClickAddsAndRemoves()
    {
        WorkspaceHost w;
        QSignalSpy changed(&w.Host(), &TDesignerWorkspace::SelectionChanged);
        w.Click(centreOf(*w.Object("Memo1")));
        w.Click(centreOf(*w.Object("Memo2")), Qt::ShiftModifier);
        QCOMPARE(w.SelectedNames(), (QStringList{"Memo1", "Memo2"}));
        w.Click(centreOf(*w.Object("Memo1")), Qt::ShiftModifier);
        QCOMPARE(w.SelectedNames(), QStringList{"Memo2"});
        w.Click(centreOf(*w.Object("Memo2")), Qt::ShiftModifier);
        QCOMPARE(w.SelectedNames(), QStringList{"Page1"});
        QCOMPARE(changed.count(), 4);
    }

    void draggingASelectedMemoMovesTheWholeSelection()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo1")));
        w.Click(centreOf(*w.Object("Memo2")), Qt::ShiftModifier);
        w.Click(centreOf(*w.Object("Memo3")), Qt::ShiftModifier);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        const QPointF from = centreOf(*w.Object("Memo2"));
        // The offset (8, 4) is about 2.12 mm by 1.06 mm, so each selected memo moves by 2 grid
        // steps across and 1 down, and the three moves count as one modification.
        w.Drag(from, from + QPointF(8, 4));
        QCOMPARE(w.SelectedNames(), (QStringList{"Memo1", "Memo2", "Memo3"}));
        QVERIFY(near(w.Object("Memo1")->GetLeft(), 30.24 + 2 * kMm));
        QVERIFY(near(w.Object("Memo2")->GetLeft(), 71.81 + 2 * kMm));
        QVERIFY(near(w.Object("Memo3")->GetTop(), 67.03 + kMm));
        QCOMPARE(modified.count(), 1);
    }

    void groupMembersAreSelectedTogether()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo6")));
        w.Click(centreOf(*w.Object("Memo8")), Qt::ShiftModifier);
        // Memo6 and Memo8 are grouped while both are selected. Afterwards, a click on one member
        // selects the whole group with the clicked object listed first.
        w.Host().GroupObjects();
        w.Click(centreOf(*w.Object("Memo1")));
        w.Click(centreOf(*w.Object("Memo8")));
        QCOMPARE(w.SelectedNames(), (QStringList{"Memo8", "Memo6"}));
        w.Host().UngroupObjects();
        w.Click(centreOf(*w.Object("Memo8")));
        w.Click(centreOf(*w.Object("Memo1")));
        // Clicking Memo1 in between clears the earlier selection, so the last click on the now
        // ungrouped Memo8 selects it alone.
        w.Click(centreOf(*w.Object("Memo8")));
        QCOMPARE(w.SelectedNames(), QStringList{"Memo8"});
    }

    void resizeHandles_data()
    {
        // Changes of Left, Top, Width and Height in grid steps for a drag of the handle by (+2, +2) steps.
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("handlePoint"); // as fractions of the memo's width and height
        QTest::addColumn<QList<int>>("steps");
        // Each handle keeps the opposite side fixed. Dragging the top-left corner by +2 steps
        // moves Left and Top by +2 and shrinks Width and Height by the same 2.
        QTest::newRow("1 top-left") << 1 << QPointF(0, 0) << QList<int>{2, 2, -2, -2};
        QTest::newRow("2 bottom-right") << 2 << QPointF(1, 1) << QList<int>{0, 0, 2, 2};
        QTest::newRow("3 top-right") << 3 << QPointF(1, 0) << QList<int>{0, 2, 2, -2};
        QTest::newRow("4 bottom-left") << 4 << QPointF(0, 1) << QList<int>{2, 0, -2, 2};
        QTest::newRow("5 right") << 5 << QPointF(1, 0.5) << QList<int>{0, 0, 2, 0};
        QTest::newRow("6 left") << 6 << QPointF(0, 0.5) << QList<int>{2, 0, -2, 0};
        QTest::newRow("7 top") << 7 << QPointF(0.5, 0) << QList<int>{0, 2, 0, -2};
        QTest::newRow("8 bottom") << 8 << QPointF(0.5, 1) << QList<int>{0, 0, 0, 2};
    }

    // The memo is clicked first so its handles exist. The handle point is built in report pixels
    // from the bounds, and the (8, 8) drag of about 2.12 mm aligns to 2 grid steps on each moved
    // side.
    void resizeHandles()
    {
        QFETCH(QPointF, handlePoint);
        QFETCH(QList<int>, steps);
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo5");
        w.Click(centreOf(*memo));
        const Bounds before = boundsOf(*memo);
        const QPointF at(before.left + before.width * handlePoint.x(),
                         before.top + before.height * handlePoint.y());
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Drag(at, at + QPointF(8, 8));
        const Bounds after = boundsOf(*memo);
        QVERIFY(near(after.left, before.left + steps[0] * kMm));
        QVERIFY(near(after.top, before.top + steps[1] * kMm));
        QVERIFY(near(after.width, before.width + steps[2] * kMm));
        QVERIFY(near(after.height, before.height + steps[3] * kMm));
        QCOMPARE(modified.count(), 1);
    }

    void negativeLeftFromALeftHandleBecomesZero()
    {
        WorkspaceHost w;
        w.Host().SetGridAlign(false);
        TfrxComponent* memo = w.Object("Memo42"); // 26.46 from the left edge
        w.Click(centreOf(*memo));
        const QPointF at(memo->GetLeft(), centreOf(*memo).y());
        // Memo42's left edge is at 26.46, so the 30-pixel drag would put it at -3.54. Left is
        // clamped to 0, while Width still grows by the full 30, from 147.4 to 177.4.
        w.Drag(at, at - QPointF(30, 0));
        QCOMPARE(memo->GetLeft(), 0.0);
        QCOMPARE(memo->GetWidth(), 147.4 + 30);
    }

    void multipleSelectionScalesFromItsGrip()
    {
        WorkspaceHost w;
        w.Host().SetGridAlign(false);
        TfrxComponent* a = w.Object("Memo6");
        TfrxComponent* b = w.Object("Memo8");
        w.Click(centreOf(*a));
        w.Click(centreOf(*b), Qt::ShiftModifier);
        // Memo8's bottom-right corner is the grip; the selection spans 83.15 … 230.55.
        const QPointF grip(b->GetLeft() + b->GetWidth(), b->GetTop() + b->GetHeight());
        // The selection is 230.55 - 83.15 = 147.4 wide. Pulling the grip 100 to the right gives k
        // = 247.4 / 147.4 ≈ 1.678. Each object's left offset from 83.15 and each width scale by k,
        // while heights stay the same because the drag is horizontal.
        const double width = grip.x() - a->GetLeft();
        w.Drag(grip, grip + QPointF(100, 0));
        const double k = (width + 100) / width;
        QVERIFY(near(a->GetLeft(), 83.15));
        QVERIFY(near(a->GetWidth(), 22.68 * k));
        QVERIFY(near(b->GetLeft(), 83.15 + (181.42 - 83.15) * k));
        QVERIFY(near(b->GetWidth(), 49.13 * k));
        QVERIFY(near(b->GetHeight(), 15.12));
    }

    void restrictionsHoldObjects()
    {
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo4");
        // The first drag, from the centre, tries to move the memo, and the second tries to resize
        // it from the corner. Both are refused and neither emits Modified.
        memo->SetRestrictions(TfrxRestrictions{rfDontMove, rfDontSize});
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Drag(centreOf(*memo), centreOf(*memo) + QPointF(20, 20));
        // Inside the corner's handle zone, which does not take the pointer.
        const QPointF corner(memo->GetLeft() + memo->GetWidth() - 1, memo->GetTop() + memo->GetHeight() - 1);
        w.Drag(corner, corner + QPointF(20, 20));
        QCOMPARE(memo->GetLeft(), 75.59);
        QCOMPARE(memo->GetWidth(), 49.13);
        QCOMPARE(modified.count(), 0);
    }

    void guidesPullEdgesWithinSixPixels_data()
    {
        QTest::addColumn<double>("drag");
        QTest::addColumn<double>("expectedLeft");
        // Memo4's left edge starts at 75.59 and the guide is at 160. A drag of 80 would leave it
        // at 155.59, 4.41 short, so it is pulled onto the guide. A drag of 78 leaves it 6.41 short
        // and free. A drag of 89 would reach 164.59, 4.59 past, so it is pulled back.
        QTest::newRow("4.41 short of the guide: pulled onto it") << 80.0 << 160.0;
        QTest::newRow("6.41 short: free") << 78.0 << 153.59;
        QTest::newRow("4.59 past the guide: pulled back") << 89.0 << 160.0;
    }

    void guidesPullEdgesWithinSixPixels()
    {
        QFETCH(double, drag);
        QFETCH(double, expectedLeft);
        WorkspaceHost w;
        w.Page().SetVGuides({"160"});
        TfrxComponent* memo = w.Object("Memo4"); // left edge at 75.59
        const QPointF from = centreOf(*memo);
        w.Hover(from);
        w.Press(from);
        // Alt frees the drag from the grid, which is on by default, so only the guide can pull the
        // edge.
        w.MoveTo(from + QPointF(drag, 0), Qt::AltModifier);
        w.Release(from + QPointF(drag, 0), Qt::AltModifier);
        QVERIFY(near(memo->GetLeft(), expectedLeft));
    }

    void edgesLiningUpShowAlignmentLines()
    {
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo4"); // 1 mm left of Memo5's left edge, within 0.001
        const QPointF from = centreOf(*memo);
        w.Hover(from);
        w.Press(from);
        // A 4-pixel drag aligns to one millimetre, putting Memo4's left edge on Memo5's at about
        // 79.37. A single vertical line (x1 equal to x2) marks the match while dragging, and
        // releasing clears it.
        w.MoveTo(from + QPointF(4, 0));
        QCOMPARE(w.Surface().GetAlignmentLines().size(), 1);
        const QLineF line = w.Surface().GetAlignmentLines().first();
        QVERIFY(std::abs(line.x1() - 79.37) < 0.001);
        QCOMPARE(line.x1(), line.x2());
        w.Release(from + QPointF(4, 0));
        QVERIFY(w.Surface().GetAlignmentLines().isEmpty());
    }

    void guidesComeOutOfTheRulers_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<double>("drop"); // report pixels from the printable area's origin
        QTest::addColumn<bool>("kept");
        QTest::newRow("top ruler, on the page") << true << 200.0 << true;
        QTest::newRow("left ruler, on the page") << false << 150.0 << true;
        // A drop 2 pixels in is within 3 pixels of the printable edge and is discarded. So is a
        // drop at -30, back over the ruler, and only kept guides emit Modified.
        QTest::newRow("within 3 pixels of the edge") << true << 2.0 << false;
        QTest::newRow("back on the ruler") << false << -30.0 << false;
    }

    void guidesComeOutOfTheRulers()
    {
        QFETCH(bool, horizontal);
        QFETCH(double, drop);
        QFETCH(bool, kept);
        WorkspaceHost w;
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        TfrxRuler* ruler = w.Host().GetRuler(horizontal ? Qt::Horizontal : Qt::Vertical);
        // The ruler is a separate widget, so the press starts at its centre in window coordinates
        // and the drop point is converted from report pixels to the same space.
        const QPoint start = ruler->mapTo(w.Host().window(), ruler->rect().center());
        const QPoint end = w.WindowPoint(horizontal ? QPointF(100, drop) : QPointF(drop, 100));
        w.PressWindow(start);
        w.MoveWindow((start + end) / 2);
        w.MoveWindow(end);
        w.ReleaseWindow(end);
        const QStringList guides = horizontal ? w.Page().GetHGuides() : w.Page().GetVGuides();
        QCOMPARE(guides.size(), kept ? 1 : 0);
        // The guide is stored as text, and its parsed value must equal the drop position exactly.
        if (kept)
            QCOMPARE(guides.first().toDouble(), drop);
        QCOMPARE(modified.count(), kept ? 1 : 0);
    }

    void guideDraggedOffThePageIsDeleted()
    {
        WorkspaceHost w;
        w.Page().SetHGuides({"200"});
        w.Page().SetVGuides({"150"});
        // Pressing on the horizontal guide at y 200 drags it to 250 instead of selecting an
        // object.
        w.Drag(QPointF(300, 200), QPointF(300, 250));
        QCOMPARE(w.Page().GetHGuides(), QStringList{"250"});
        // The vertical guide dragged to x -15, off the page, is removed rather than moved.
        w.Drag(QPointF(150, 400), QPointF(-15, 400));
        QVERIFY(w.Page().GetVGuides().isEmpty());
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // DeleteGuides clears the remaining horizontal guide with a single Modified.
        w.Host().DeleteGuides();
        QVERIFY(w.Page().GetHGuides().isEmpty());
        QCOMPARE(modified.count(), 1);
    }

    // A double-click selects the memo and asks the host for the editor through EditRequested,
    // without changing the report.
    void doubleClickAsksForTheEditor()
    {
        WorkspaceHost w;
        QSignalSpy edit(&w.Host(), &TDesignerWorkspace::EditRequested);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.DoubleClick(centreOf(*w.Object("Memo3")));
        QCOMPARE(edit.count(), 1);
        QCOMPARE(w.SelectedNames(), QStringList{"Memo3"});
        QCOMPARE(modified.count(), 0);
    }

    void altClickEditsInPlace_data()
    {
        QTest::addColumn<bool>("discard");
        QTest::newRow("click away keeps the text") << false;
        QTest::newRow("Esc discards it") << true;
    }

    void altClickEditsInPlace()
    {
        QFETCH(bool, discard);
        WorkspaceHost w(2);
        TfrxCustomMemoView* memo = w.Memo("Memo4");
        memo->SetText(QStringLiteral("Старый"));
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // Alt-click opens the in-place editor with focus and all existing text selected. At scale
        // 2 its geometry covers the memo's screen rectangle.
        w.Click(centreOf(*memo), Qt::AltModifier);
        TfrxInplaceEditor* editor = w.Surface().GetInplaceEditor();
        QVERIFY(editor);
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Старый"));
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("Старый"));
        QCOMPARE(editor->geometry(), QRect(151, 265, 98, 30)); // the memo at a scale of 2
        const QSize start = editor->size();
        // Typing replaces the selected text; a long second line makes the box grow both ways.
        w.Type(QStringLiteral("Иванов Иван Иванович\nПетрович"));
        QVERIFY(editor->width() > start.width());
        QVERIFY(editor->height() > start.height());
        const QSize grown = editor->size();
        if (discard) {
            w.Key(Qt::Key_Escape);
            // Esc leaves the old text, stored with a trailing CRLF as each line is, and the old
            // width, and emits no Modified.
            QCOMPARE(memo->GetText(), QStringLiteral("Старый\r\n"));
            QCOMPARE(memo->GetWidth(), 49.13);
            QCOMPARE(modified.count(), 0);
        } else {
            // Clicking elsewhere commits: lines are stored CRLF-terminated, and the memo takes the
            // editor's grown pixel size plus 5 divided by the scale of 2. For example, a
            // 201-pixel-wide editor would give a width of 103.
            w.Click(QPointF(300, 300));
            QCOMPARE(memo->GetText(), QStringLiteral("Иванов Иван Иванович\r\nПетрович\r\n"));
            QCOMPARE(memo->GetWidth(), (grown.width() + 5) / 2.0);
            QCOMPARE(memo->GetHeight(), (grown.height() + 5) / 2.0);
            QCOMPARE(modified.count(), 1);
        }
        // In both cases the editor is gone and focus is back on the surface.
        QVERIFY(!w.Surface().GetInplaceEditor());
        QCOMPARE(QApplication::focusWidget(), &w.Surface());
    }

    void handleSizeFollowsTheScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("size");
        // Handle size in pixels steps with the scale: 3 at 0.5, 5 from 0.7 through 1.7, and 7 at
        // 2.0.
        QTest::newRow("0.5") << 0.5 << 3;
        QTest::newRow("0.7") << 0.7 << 5;
        QTest::newRow("1.7") << 1.7 << 5;
        QTest::newRow("2.0") << 2.0 << 7;
    }

    void handleSizeFollowsTheScale()
    {
        QFETCH(double, scale);
        QFETCH(int, size);
        WorkspaceHost w(scale);
        TfrxComponent* memo = w.Object("Memo5");
        // Memo1 is selected in both images, so its handles cancel out in the comparison and only
        // Memo5's handles differ.
        w.Click(centreOf(*w.Object("Memo1")));
        const QImage unselected = w.Surface().grab().toImage();
        // With two objects selected only the corners have handles, far enough apart to be told apart.
        w.Click(centreOf(*memo), Qt::ShiftModifier);
        const QImage selected = w.Surface().grab().toImage();
        // The handle at the top-left corner: the pixels that selecting the memo inverted there.
        const QPoint corner(std::lround(memo->GetLeft() * scale), std::lround(memo->GetTop() * scale));
        QRect changed;
        // The 9×9 window around the corner is wide enough for the largest, 7-pixel handle. The
        // changed pixels must form a square of the expected size centred exactly on the corner.
        for (int y = corner.y() - 4; y <= corner.y() + 4; ++y)
            for (int x = corner.x() - 4; x <= corner.x() + 4; ++x)
                if (selected.pixel(x, y) != unselected.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        QCOMPARE(changed.size(), QSize(size, size));
        QCOMPARE(changed.center(), corner);
    }

    void multipleSelectionShowsTheTealGrip()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo6")));
        w.Click(centreOf(*w.Object("Memo8")), Qt::ShiftModifier);
        const QImage image = w.Surface().grab().toImage();
        const TfrxComponent* grip = w.Object("Memo8");
        // At scale 1, report pixels equal image pixels. The teal grip is drawn only at the
        // bottom-right of Memo8, the object added to the selection last.
        const QPoint corner(std::lround(grip->GetLeft() + grip->GetWidth()),
                            std::lround(grip->GetTop() + grip->GetHeight()));
        QCOMPARE(image.pixelColor(corner), QColor(0, 128, 128));
        const TfrxComponent* other = w.Object("Memo6");
        const QPoint otherCorner(std::lround(other->GetLeft() + other->GetWidth()),
                                 std::lround(other->GetTop() + other->GetHeight()));
        QVERIFY(image.pixelColor(otherCorner) != QColor(0, 128, 128));
    }

    void gridOfEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("step");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QColor>("colour");
        // On the centimetre grid, 5 mm lines are light, whole-centimetre lines are darker and 2 mm
        // positions stay white. For inches, with a 9.6 step, x 29 (9.6 × 3 rounded) is on a drawn
        // tenth line.
        QTest::newRow("centimetres: every 5 mm")
            << int(gt1cm) << kMm << QPoint(std::lround(5 * kMm), 3) << QColor(248, 248, 248);
        QTest::newRow("centimetres: the centimetre line")
            << int(gt1cm) << kMm << QPoint(std::lround(10 * kMm), 3) << QColor(232, 232, 232);
        QTest::newRow("centimetres: no millimetre line")
            << int(gt1cm) << kMm << QPoint(std::lround(2 * kMm), 3) << QColor(Qt::white);
        QTest::newRow("inches: tenth")
            << int(gt1in) << 9.6 << QPoint(std::lround(9.6 * 3), 3) << QColor(248, 248, 248);
        // The pixel grid draws grey dots at multiples of the step, so (8, 12) is a dot at step 4
        // and (9, 12) is not. The dialog type draws black dots, and at a step of 2 no dots are
        // drawn at all.
        QTest::newRow("pixels: a dot") << int(gt1pt) << 4.0 << QPoint(8, 12) << QColor(128, 128, 128);
        QTest::newRow("pixels: between dots") << int(gt1pt) << 4.0 << QPoint(9, 12) << QColor(Qt::white);
        QTest::newRow("dialog: black dot") << int(gtDialog) << 4.0 << QPoint(8, 12) << QColor(Qt::black);
        QTest::newRow("2 pixels apart: no dots") << int(gt1pt) << 2.0 << QPoint(8, 12) << QColor(Qt::white);
    }

    void gridOfEachType()
    {
        QFETCH(int, type);
        QFETCH(double, step);
        QFETCH(QPoint, point);
        QFETCH(QColor, colour);
        WorkspaceHost w;
        // Without the template's objects, the grid alone.
        for (TfrxComponent* object : w.Page().GetAllObjects())
            delete object;
        // The fixture's name list is cleared after the objects are deleted, so it holds no deleted
        // pointers. The back picture is hidden so only the grid and the page remain.
        w.Objects().clear();
        w.Page().SetBackPictureVisible(false);
        // The type travels through the data rows as int and is cast back here.
        w.Host().SetGridType(TfrxGridType(type));
        w.Host().SetGridStep(step, step);
        const QImage image = w.Surface().grab().toImage();
        QCOMPARE(image.pixelColor(point), colour);
    }

    void rightButtonOpensTheContextMenu()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo1")));
        // A right-button press on the selected memo opens a QMenu as the active popup. The memo's
        // left edge must not move, and the menu is closed so it does not outlast the test.
        w.Press(centreOf(*w.Object("Memo1")), {}, Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items.append(action->text());
        QVERIFY(items.contains("Copy"));
        QVERIFY(items.contains("Bring to Front"));
        menu->close();
        QCOMPARE(w.Object("Memo1")->GetLeft(), 30.24);
    }

    void draggingPastTheVisibleAreaScrolls()
    {
        // At scale 2 in a 400×300 viewport, the first move stays within the visible area and must
        // not scroll. The second goes below it, and the view must scroll while the memo follows
        // the pointer by more than 60 report pixels.
        WorkspaceHost w(2, QSize(400, 300));
        QScrollBar* bar = w.Host().GetScrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        // On Memo2, then below the visible part of the page, over the horizontal scroll bar.
        const QPointF from(100, 50);
        w.Hover(from);
        w.Press(from);
        w.MoveTo(from + QPointF(0, 30));
        QCOMPARE(bar->value(), 0);
        w.MoveTo(from + QPointF(0, 65));
        QVERIFY(bar->value() > 0);
        w.Release(from + QPointF(0, 65));
        QVERIFY(w.Object("Memo2")->GetTop() > 43.35 + 60);
    }

    void wheel_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("notches");
        QTest::addColumn<double>("requested"); // -1: none, the area scrolls
        // Each Ctrl notch changes the requested scale by 5 %: up 1 gives 1.05 and down 2 gives
        // 0.9. At 0.3, a notch down still requests 0.3, and a plain wheel emits no request but
        // scrolls the area by 48 for three notches down.
        QTest::newRow("Ctrl, up") << 1.0 << Qt::KeyboardModifiers(Qt::ControlModifier) << 1 << 1.05;
        QTest::newRow("Ctrl, two down") << 1.0 << Qt::KeyboardModifiers(Qt::ControlModifier) << -2 << 0.9;
        QTest::newRow("Ctrl, down at 30 %") << 0.3 << Qt::KeyboardModifiers(Qt::ControlModifier) << -1 << 0.3;
        QTest::newRow("plain wheel scrolls") << 1.0 << Qt::KeyboardModifiers() << -3 << -1.0;
    }

    void wheel()
    {
        QFETCH(double, scale);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, notches);
        QFETCH(double, requested);
        WorkspaceHost w(scale, QSize(400, 300));
        QSignalSpy zoom(&w.Host(), &TDesignerWorkspace::ScaleChangeRequested);
        QScrollBar* bar = w.Host().GetScrollArea()->verticalScrollBar();
        // Over the page, where the window system would deliver it.
        const QPoint at(100, 100);
        // One notch is an angle delta of 120, and positive means up. The event goes straight to
        // the surface at a point over the page.
        QWheelEvent event(at, w.Surface().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w.Surface(), &event);
        if (requested < 0) {
            QCOMPARE(zoom.count(), 0);
            QCOMPARE(bar->value(), 48);
        } else {
            QCOMPARE(zoom.count(), 1);
            QCOMPARE(zoom.first().first().toDouble(), requested);
        }
    }

    void screenshots()
    {
        // Images go to the directory given by CERTPRINT_SCREENSHOTS, which is created first. Each
        // save must succeed for the test to pass.
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        auto save = [](QWidget& widget, const char* name) {
            return widget.grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/") + QLatin1String(name));
        };
        {
            WorkspaceHost w(1, QSize(640, 860));
            w.Click(centreOf(*w.Object("Memo6")));
            w.Click(centreOf(*w.Object("Memo7")), Qt::ShiftModifier);
            w.Click(centreOf(*w.Object("Memo8")), Qt::ShiftModifier);
            QVERIFY(save(w.Host(), "workspace-selection.png"));
        }
        for (const auto& [type, step, name] : {std::tuple{gt1cm, kMm, "workspace-grid-cm.png"},
                                               std::tuple{gt1pt, 4.0, "workspace-grid-pixels.png"}}) {
            WorkspaceHost w(2, QSize(640, 480));
            // The blank's picture would hide the grid.
            w.Object("Picture1")->SetVisible(false);
            // After Picture1 is deleted, the name list is rebuilt from the page so later lookups
            // see only live objects.
            delete w.Object("Picture1");
            w.Objects() = w.Page().GetAllObjects();
            w.Host().SetGridType(type);
            w.Host().SetGridStep(step, step);
            w.Click(centreOf(*w.Object("Memo2")));
            QVERIFY(save(w.Host(), name));
        }
        {
            WorkspaceHost w(2, QSize(640, 480));
            // Alt-click opens the in-place editor, and the typed text is captured while editing is
            // still open.
            w.Click(centreOf(*w.Object("Memo4")), Qt::AltModifier);
            w.Type(QStringLiteral("Иванов Иван\nИванович"));
            QVERIFY(save(w.Host(), "workspace-inplace-edit.png"));
        }
    }
};

// Creates the application object and runs every private slot in order. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(WorkspaceMouseTest)
#include "WorkspaceMouseTest.moc"
