/*
 * Exercises the design workspace's keyboard handling and Edit commands on the certificate
 * template. Each test builds a fresh WorkspaceHost, selects objects by clicking their centres or
 * by assigning the selection list directly, and then acts either by key or by calling the
 * workspace's command methods. Results are checked on the model objects' geometry, on the host's
 * object and selection lists, and on how many times Modified, SelectionChanged, EditRequested and
 * ObjectInserted fire. The signal counts pin down that refused or empty actions emit nothing.
 * Positions and sizes are in report pixels.
 */
#include "WorkspaceHost.h"

#include "report/model/ReportErrors.h"
#include "report/model/TfrxCustomMemoView.h"
#include "report/model/TfrxCustomPreviewPages.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// One millimetre in report pixels, as the row names below use it; grid steps and expected sizes
// are written as multiples of it.
constexpr double kMm = 3.77953;

bool near(double a, double b)
{
    // Positions built from millimetre steps are not exact in binary, so equality is checked to a
    // small absolute tolerance rather than with QCOMPARE.
    return std::abs(a - b) < 1e-9;
}

} // namespace

// Needed so that test data columns and QFETCH can carry Qt::KeyboardModifiers values.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

// The keyboard and the Edit commands on the design workspace, with the certificate template loaded.
class WorkspaceKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Ctrl nudges by one pixel, and Ctrl+Shift by a millimetre on the centimetre grid; on the
    // character grid even plain Ctrl moves a whole step of kMm.
    void ctrlArrowsMoveTheSelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("gridType");
        QTest::addColumn<QPointF>("shift");
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        const Qt::KeyboardModifiers ctrlShift(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Right: 1 pixel") << int(Qt::Key_Right) << ctrl << int(gt1cm) << QPointF(1, 0);
        QTest::newRow("Ctrl+Up: 1 pixel") << int(Qt::Key_Up) << ctrl << int(gt1cm) << QPointF(0, -1);
        QTest::newRow("Ctrl+Shift+Right: 1 mm")
            << int(Qt::Key_Right) << ctrlShift << int(gt1cm) << QPointF(kMm, 0);
        QTest::newRow("Ctrl+Shift+Down: 1 mm")
            << int(Qt::Key_Down) << ctrlShift << int(gt1cm) << QPointF(0, kMm);
        QTest::newRow("Ctrl+Left, character grid: a step")
            << int(Qt::Key_Left) << ctrl << int(gtChar) << QPointF(-kMm, 0);
    }

    void ctrlArrowsMoveTheSelection()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, gridType);
        QFETCH(QPointF, shift);
        WorkspaceHost w;
        w.Host().SetGridType(TfrxGridType(gridType));
        TfrxComponent* a = w.Object("Memo1");
        TfrxComponent* b = w.Object("Memo2");
        // Click and then Shift+click select both memos, so one key moves two objects by the same
        // amount. Ctrl+Shift+Right, for example, takes Memo1 from 30.24 to 34.01953.
        w.Click(centreOf(*a));
        w.Click(centreOf(*b), Qt::ShiftModifier);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Key(key, modifiers);
        QVERIFY(near(a->GetLeft(), 30.24 + shift.x()));
        QVERIFY(near(a->GetTop(), 25.46 + shift.y()));
        QVERIFY(near(b->GetLeft(), 71.81 + shift.x()));
        // Only one Modified fires for the key, however many objects moved.
        QCOMPARE(modified.count(), 1);
    }

    void plainArrowSelectsTheNearestObject_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::newRow("right along a row") << "Memo6" << int(Qt::Key_Right) << "Memo7";
        QTest::newRow("left along a row") << "Memo28" << int(Qt::Key_Left) << "Memo13";
        QTest::newRow("down a column") << "Memo13" << int(Qt::Key_Down) << "Memo14";
        QTest::newRow("up a column") << "Memo29" << int(Qt::Key_Up) << "Memo28";
    }

    // A plain arrow only changes which object is selected: every object's left and top are
    // compared before and after, with one SelectionChanged and no Modified.
    void plainArrowSelectsTheNearestObject()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        WorkspaceHost w;
        w.Click(centreOf(*w.Object(from)));
        QList<double> before;
        for (const TfrxComponent* o : w.Page().GetAllObjects())
            before << o->GetLeft() << o->GetTop();
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        QSignalSpy changed(&w.Host(), &TDesignerWorkspace::SelectionChanged);
        w.Key(key);
        QCOMPARE(w.SelectedNames(), QStringList{to});
        QList<double> after;
        for (const TfrxComponent* o : w.Page().GetAllObjects())
            after << o->GetLeft() << o->GetTop();
        QCOMPARE(after, before);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(modified.count(), 0);
    }

    void shiftArrowsResizeByGridStepsNeverBelowZero()
    {
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo4");
        w.Click(centreOf(*memo));
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Key(Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(near(memo->GetHeight(), 15.12 + kMm));
        QCOMPARE(QString::number(memo->GetHeight(), 'f', 2), QStringLiteral("18.90"));
        // Memo4's height after Shift+Down is 18.89953. Five steps of 3.77953 bring it to 0.00188,
        // and a sixth would go below zero, so the last three presses are refused.
        for (int i = 0; i < 8; ++i)
            w.Key(Qt::Key_Up, Qt::ShiftModifier);
        QVERIFY(memo->GetHeight() >= 0);
        QVERIFY(memo->GetHeight() < kMm);
        // One notification per change, none for the refused ones.
        QCOMPARE(modified.count(), 1 + 5);
        // Shift+Right widens the memo by one step, just as Shift+Down made it taller.
        w.Key(Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(near(memo->GetWidth(), 49.13 + kMm));
    }

    void altArrowSlidesUntilItTouches_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("key");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        // Each expected position is the neighbour's edge offset by the moving memo's own extent.
        // Memo7 starts at 109.61, so Memo6 stops with its left at 86.93; Memo14's top at 398.41
        // leaves Memo13's top at 383.29.
        QTest::newRow("right to Memo7") << "Memo6" << int(Qt::Key_Right) << 109.61 - 22.68 << 184.42;
        QTest::newRow("left to Memo13") << "Memo28" << int(Qt::Key_Left) << 351.5 + 37.8 << 377.95;
        QTest::newRow("down to Memo14") << "Memo13" << int(Qt::Key_Down) << 351.5 << 398.41 - 15.12;
    }

    void altArrowSlidesUntilItTouches()
    {
        QFETCH(QString, memo);
        QFETCH(int, key);
        QFETCH(double, left);
        QFETCH(double, top);
        WorkspaceHost w;
        TfrxComponent* object = w.Object(memo);
        w.Click(centreOf(*object));
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Key(key, Qt::AltModifier);
        QVERIFY(near(object->GetLeft(), left));
        QVERIFY(near(object->GetTop(), top));
        // The whole slide is one change, however far the object travels.
        QCOMPARE(modified.count(), 1);
    }

    void keysOnThePageAloneDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Del") << int(Qt::Key_Delete) << Qt::KeyboardModifiers();
        QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    }

    void keysOnThePageAloneDoNothing()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        WorkspaceHost w;
        // Nothing was clicked here, so the surface is given focus explicitly for the key to reach
        // it while only the page is selected.
        w.Surface().setFocus();
        const double width = w.Page().GetWidth();
        const int count = w.Page().GetAllObjects().size();
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        QSignalSpy edit(&w.Host(), &TDesignerWorkspace::EditRequested);
        w.Key(key, modifiers);
        // With only the page selected, Delete, nudge, resize and Enter all leave the page
        // selected, unmoved and unresized, with its objects intact and no signals sent.
        QCOMPARE(w.SelectedNames(), QStringList{"Page1"});
        QCOMPARE(w.Page().GetAllObjects().size(), count);
        QCOMPARE(w.Page().GetLeft(), 0.0);
        QCOMPARE(w.Page().GetWidth(), width);
        QCOMPARE(modified.count(), 0);
        QCOMPARE(edit.count(), 0);
    }

    void delRemovesTheSelection_data()
    {
        QTest::addColumn<bool>("dontDelete");
        QTest::newRow("deleted") << false;
        QTest::newRow("rfDontDelete stays") << true;
    }

    void delRemovesTheSelection()
    {
        QFETCH(bool, dontDelete);
        WorkspaceHost w;
        TfrxComponent* memo = w.Object("Memo3");
        if (dontDelete)
            memo->SetRestrictions(TfrxRestrictions{rfDontDelete});
        w.Click(centreOf(*memo));
        w.Click(centreOf(*w.Object("Memo2")), Qt::ShiftModifier);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Key(Qt::Key_Delete);
        QVERIFY(!w.Object("Memo2"));
        QCOMPARE(bool(w.Object("Memo3")), dontDelete);
        QCOMPARE(w.SelectedNames(), dontDelete ? QStringList{"Memo3"} : QStringList{"Page1"});
        QCOMPARE(w.Objects(), w.Page().GetAllObjects());
        QCOMPARE(modified.count(), 1);
    }

    void deletingAnInheritedObjectStopsWithAnError()
    {
        WorkspaceHost w;
        QStringList errors;
        const TfrxErrorBoxHandler previous =
            frxSetErrorBoxHandler([&errors](const QString& text) { errors << text; });
        w.Object("Memo3")->SetIsAncestor(true);
        w.Click(centreOf(*w.Object("Memo2")));
        w.Click(centreOf(*w.Object("Memo3")), Qt::ShiftModifier);
        w.Click(centreOf(*w.Object("Memo1")), Qt::ShiftModifier);
        w.Key(Qt::Key_Delete);
        // The previous handler is restored before any check, because a failing QCOMPARE returns at
        // once and would leave the handler capturing a destroyed local list.
        frxSetErrorBoxHandler(previous);
        QCOMPARE(errors, QStringList{"Could not delete Memo3, it was introduced in the ancestor report"});
        // The selection order is Memo2, Memo3, Memo1, and deletion stops at the ancestor object
        // Memo3: Memo2, before it, is gone, while Memo1, after it, stays.
        QVERIFY(!w.Object("Memo2"));
        QVERIFY(w.Object("Memo3"));
        QVERIFY(w.Object("Memo1"));
    }

    void enterAndTab()
    {
        WorkspaceHost w;
        QSignalSpy edit(&w.Host(), &TDesignerWorkspace::EditRequested);
        w.Click(centreOf(*w.Object("Memo1")));
        // Return asks for the editor through EditRequested rather than changing anything.
        w.Key(Qt::Key_Return);
        QCOMPARE(edit.count(), 1);
        // Tab moves the selection to the next object in page order while keyboard focus stays on
        // the surface.
        w.Key(Qt::Key_Tab);
        QCOMPARE(w.SelectedNames(), QStringList{"Memo2"});
        QCOMPARE(QApplication::focusWidget(), &w.Surface());
        w.Click(centreOf(*w.Object("Memo_kval")));
        w.Key(Qt::Key_Tab);
        // The last object of the page: round to the first, the blank's picture.
        QCOMPARE(w.SelectedNames(), QStringList{"Picture1"});
    }

    void selectAllSelectsThePagesObjects()
    {
        WorkspaceHost w;
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().SelectAll();
        // Select All takes the page's direct objects, 49 in this template, in page order, and
        // sends no Modified.
        QCOMPARE(w.Selection(), w.Page().GetObjects());
        QCOMPARE(w.Selection().size(), 49);
        QCOMPARE(modified.count(), 0);
    }

    void moveEverythingTwoMillimetresRight()
    {
        // What an operator does to shift the whole print on a printer that prints 2 mm too far left.
        WorkspaceHost w;
        QList<double> before;
        for (const TfrxComponent* o : w.Page().GetObjects())
            before << o->GetLeft();
        w.Surface().setFocus();
        w.Host().SelectAll();
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // Each press moves every selected object one millimetre with one Modified, so two presses
        // give 2 * kMm and a count of 2.
        w.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        w.Key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(modified.count(), 2);
        const QList<TfrxComponent*> objects = w.Page().GetObjects();
        for (qsizetype i = 0; i < objects.size(); ++i)
            QVERIFY(near(objects[i]->GetLeft(), before[i] + 2 * kMm));
        // Saved and loaded again, the next print lays every memo out 2 mm further right.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("shablon.fr3"));
        w.Report().SaveToFile(file);
        TfrxReport printed;
        printed.LoadFromFile(file, true);
        // The report must prepare successfully before preview page 0 exists to be searched.
        QVERIFY(printed.PrepareReport());
        TfrxReportPage* page = printed.GetPreviewPages()->GetPage(0);
        QVERIFY(page);
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const TfrxComponent* output = page->FindObject(objects[i]->GetName());
            QVERIFY2(output, qPrintable(objects[i]->GetName()));
            // The values are read back from the saved file, so a looser tolerance than near() is
            // used here.
            QVERIFY(std::abs(output->GetLeft() - (before[i] + 2 * kMm)) < 1e-6);
        }
    }

    void copyPasteFollowsThePointerUntilAClick()
    {
        WorkspaceHost w;
        TfrxCustomMemoView* memo = w.Memo("Memo4");
        memo->SetText(QStringLiteral("Категория"));
        w.Click(centreOf(*memo));
        w.Host().CopyObjects();
        // The copy goes to the clipboard as text holding the memo's element with its name.
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("<TfrxMemoView Name=\"Memo4\"")));
        QVERIFY(w.Host().CanPaste());
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // Hovering before the paste sets the point from which the pasted copy then follows the
        // pointer.
        w.Hover(QPointF(200, 400));
        w.Host().PasteObjects();
        QCOMPARE(modified.count(), 1);
        // The copy gets a new name, Memo43, becomes the sole selection and joins the host's object
        // list.
        QCOMPARE(w.SelectedNames(), QStringList{"Memo43"});
        auto* copy = dynamic_cast<TfrxCustomMemoView*>(w.Object("Memo43"));
        QVERIFY(copy);
        QCOMPARE(copy->GetText(), memo->GetText());
        QCOMPARE(copy->GetWidth(), memo->GetWidth());
        QVERIFY(w.Objects().contains(copy));
        // The copy follows the pointer by whole grid steps, then the click drops it.
        w.Hover(QPointF(208, 400));
        // A move of 8 pixels is 2.12 steps of kMm, so the copy moves by only 2 whole steps from
        // Memo4's left of 75.59.
        QVERIFY(near(copy->GetLeft(), 75.59 + 2 * kMm));
        w.Click(QPointF(208, 400));
        QCOMPARE(modified.count(), 2);
        w.Hover(QPointF(250, 400));
        // After the click has dropped the copy, with a second Modified, later pointer moves no
        // longer drag it.
        QVERIFY(near(copy->GetLeft(), 75.59 + 2 * kMm));
        QCOMPARE(memo->GetLeft(), 75.59);
    }

    void escRemovesPastedObjects()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo4")));
        w.Host().CopyObjects();
        w.Host().PasteObjects();
        QVERIFY(w.Object("Memo43"));
        // Escape while pasting removes the pasted copy, returns the selection to the page and
        // leaves pasting mode.
        w.Key(Qt::Key_Escape);
        QVERIFY(!w.Object("Memo43"));
        QCOMPARE(w.SelectedNames(), QStringList{"Page1"});
        QVERIFY(!w.Surface().IsPasting());
    }

    void cutAndPasteKeepsTheNames()
    {
        WorkspaceHost w;
        w.Click(centreOf(*w.Object("Memo6")));
        w.Click(centreOf(*w.Object("Memo7")), Qt::ShiftModifier);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // Cut removes both memos with one Modified.
        w.Host().CutObjects();
        QVERIFY(!w.Object("Memo6"));
        QCOMPARE(modified.count(), 1);
        w.Host().PasteObjects();
        // Pasting back reuses the freed names and the original positions; Memo7 returns to 109.61.
        QCOMPARE(w.SelectedNames(), (QStringList{"Memo6", "Memo7"}));
        QCOMPARE(w.Object("Memo7")->GetLeft(), 109.61);
        QCOMPARE(modified.count(), 2);
    }

    void pasteIgnoresOtherText()
    {
        WorkspaceHost w;
        QApplication::clipboard()->setText(QStringLiteral("Иванов"));
        // Clipboard text that holds no objects cannot be pasted, and a paste attempt leaves all 49
        // objects in place.
        QVERIFY(!w.Host().CanPaste());
        w.Host().PasteObjects();
        QCOMPARE(w.Page().GetAllObjects().size(), 49);
    }

    void bringToFrontAndSendToBack()
    {
        WorkspaceHost w;
        TfrxComponent* picture = w.Object("Picture1");
        w.Click(QPointF(5, 5)); // the blank's picture, under no memo
        QCOMPARE(w.SelectedNames(), QStringList{"Picture1"});
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().BringToFront();
        // Bring to front moves the picture to the end of both the page's list and the host's list;
        // send to back puts it first, ahead of Memo1.
        QCOMPARE(w.Page().GetObjects().last(), picture);
        QCOMPARE(w.Objects().last(), picture);
        w.Host().SendToBack();
        QCOMPARE(w.Page().GetObjects().first(), picture);
        QCOMPARE(w.Page().GetObjects().at(1)->GetName(), QStringLiteral("Memo1"));
        QCOMPARE(modified.count(), 2);
        picture->SetRestrictions(TfrxRestrictions{rfDontMove});
        // Once the picture has rfDontMove, the reorder is refused and no third Modified fires.
        w.Host().BringToFront();
        QCOMPARE(w.Page().GetObjects().first(), picture);
        QCOMPARE(modified.count(), 2);
    }

    void groupTakesTheSmallestFreeNumber()
    {
        WorkspaceHost w;
        w.Object("Memo40")->SetGroupIndex(1);
        w.Object("Memo41")->SetGroupIndex(3);
        w.Click(centreOf(*w.Object("Memo6")));
        w.Click(centreOf(*w.Object("Memo7")), Qt::ShiftModifier);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().GroupObjects();
        // Group indices 1 and 3 are taken, so the new group gets 2, the smallest free one;
        // ungrouping sets 0 again.
        QCOMPARE(w.Object("Memo6")->GetGroupIndex(), 2);
        QCOMPARE(w.Object("Memo7")->GetGroupIndex(), 2);
        w.Host().UngroupObjects();
        QCOMPARE(w.Object("Memo6")->GetGroupIndex(), 0);
        QCOMPARE(modified.count(), 2);
    }

    void alignmentPalette_data()
    {
        // A (the reference, selected first) at 10, 10, 100 × 20; B at 300, 40, 40 × 10; C at 150, 100, 60
        // × 30.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QRectF>("b");
        QTest::addColumn<QRectF>("c");
        const double pageWidth = (148 - 10) * kMm, pageHeight = (210 - 10) * kMm;
        QTest::newRow("lefts") << int(aoLefts) << QRectF(10, 40, 40, 10) << QRectF(10, 100, 60, 30);
        // For example, A's centre is at 60, so B (40 wide) starts at 40 and C (60 wide) at 30;
        // vertically, A's centre at 20 puts B at 15 and C at 5.
        QTest::newRow("horizontal centres")
            << int(aoHorzCenters) << QRectF(40, 40, 40, 10) << QRectF(30, 100, 60, 30);
        QTest::newRow("rights") << int(aoRights) << QRectF(70, 40, 40, 10) << QRectF(50, 100, 60, 30);
        QTest::newRow("tops") << int(aoTops) << QRectF(300, 10, 40, 10) << QRectF(150, 10, 60, 30);
        QTest::newRow("vertical centres")
            << int(aoVertCenters) << QRectF(300, 15, 40, 10) << QRectF(150, 5, 60, 30);
        QTest::newRow("bottoms") << int(aoBottoms) << QRectF(300, 20, 40, 10) << QRectF(150, 0, 60, 30);
        QTest::newRow("same width") << int(aoSameWidth) << QRectF(300, 40, 100, 10)
                                    << QRectF(150, 100, 100, 30);
        QTest::newRow("same height") << int(aoSameHeight) << QRectF(300, 40, 40, 20)
                                     << QRectF(150, 100, 60, 20);
        // Ordered A, C, B across: 330 wide holding 200 of objects, two gaps of 65.
        QTest::newRow("space horizontally")
            << int(aoSpaceHorz) << QRectF(300, 40, 40, 10) << QRectF(175, 100, 60, 30);
        // Ordered A, B, C down: 120 high holding 60, two gaps of 30.
        QTest::newRow("space vertically")
            << int(aoSpaceVert) << QRectF(300, 60, 40, 10) << QRectF(150, 100, 60, 30);
        // The centring rows put each object at half the difference between the area's extent and
        // its own size.
        QTest::newRow("centre horizontally")
            << int(aoCenterHorzInParent) << QRectF((pageWidth - 40) / 2, 40, 40, 10)
            << QRectF((pageWidth - 60) / 2, 100, 60, 30);
        QTest::newRow("centre vertically")
            << int(aoCenterVertInParent) << QRectF(300, (pageHeight - 10) / 2, 40, 10)
            << QRectF(150, (pageHeight - 30) / 2, 60, 30);
    }

    void alignmentPalette()
    {
        QFETCH(int, operation);
        QFETCH(QRectF, b);
        QFETCH(QRectF, c);
        WorkspaceHost w;
        TfrxComponent* objects[] = {w.Object("Memo40"), w.Object("Memo12"), w.Object("Memo39")};
        objects[0]->SetBounds(10, 10, 100, 20);
        objects[1]->SetBounds(300, 40, 40, 10);
        objects[2]->SetBounds(150, 100, 60, 30);
        // The selection is set directly so that Memo40 is first and serves as the reference.
        w.Selection() = {objects[0], objects[1], objects[2]};
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().AlignObjects(TfrxAlignOperation(operation));
        QCOMPARE(modified.count(), 1);
        auto rectOf = [](const TfrxComponent* o) {
            return QRectF(o->GetLeft(), o->GetTop(), o->GetWidth(), o->GetHeight());
        };
        const bool centring = operation == aoCenterHorzInParent || operation == aoCenterVertInParent;
        if (!centring)
            QCOMPARE(rectOf(objects[0]), QRectF(10, 10, 100, 20));
        QCOMPARE(rectOf(objects[1]), b);
        QCOMPARE(rectOf(objects[2]), c);
    }

    void alignmentPaletteHonoursRestrictions()
    {
        WorkspaceHost w;
        TfrxComponent* a = w.Object("Memo1");
        TfrxComponent* b = w.Object("Memo2");
        TfrxComponent* c = w.Object("Memo3");
        b->SetRestrictions(TfrxRestrictions{rfDontMove});
        c->SetRestrictions(TfrxRestrictions{rfDontSize});
        w.Selection() = {a, b, c};
        w.Host().AlignObjects(aoLefts);
        w.Host().AlignObjects(aoSameWidth);
        // rfDontMove keeps B at its left of 71.81 but still lets its width change; rfDontSize
        // keeps C at 283.46 wide but still lets it move.
        QCOMPARE(b->GetLeft(), 71.81);
        QCOMPARE(b->GetWidth(), a->GetWidth());
        QCOMPARE(c->GetLeft(), a->GetLeft());
        QCOMPARE(c->GetWidth(), 283.46);
        // One object alone has nothing to align to.
        w.Selection() = {a};
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().AlignObjects(aoRights);
        QCOMPARE(modified.count(), 0);
    }

    void fitToGrid()
    {
        WorkspaceHost w;
        TfrxComponent* a = w.Object("Memo1"); // 30.24, 25.46, 445.98 × 15.12
        TfrxComponent* b = w.Object("Memo2");
        b->SetHeight(1);
        w.Selection() = {a, b};
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        // Fits to the millimetre grid. Left 30.24 is 8.001 mm, so 8; top 25.46 is 6.74 mm, so 7;
        // width 445.98 is 118.0 mm; height 15.12 is 4.0 mm. B's height of 1 pixel, only 0.26 mm,
        // still comes out as one whole step, not zero.
        w.Host().FitToGrid();
        QCOMPARE(modified.count(), 1);
        QVERIFY(near(a->GetLeft(), 8 * kMm));
        QVERIFY(near(a->GetTop(), 7 * kMm));
        QVERIFY(near(a->GetWidth(), 118 * kMm));
        QVERIFY(near(a->GetHeight(), 4 * kMm));
        QVERIFY(near(b->GetHeight(), kMm));
    }

    void insertingAMemoOrAPicture_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<QString>("name");
        // A click gives the default memo size, 2.5 by 0.5 in steps of ten kMm; a drag gives the
        // dragged rectangle. A drag only 3 pixels across, though 40 down, still gives the default
        // size, and a picture defaults to 20 mm square.
        QTest::newRow("memo, click") << "TfrxMemoView" << QPointF(100, 300)
                                     << QRectF(100, 300, 2.5 * 10 * kMm, 0.5 * 10 * kMm) << "Memo43";
        QTest::newRow("memo, drag") << "TfrxMemoView" << QPointF(180, 330) << QRectF(100, 300, 80, 30)
                                    << "Memo43";
        QTest::newRow("memo, 3 pixels: the default size")
            << "TfrxMemoView" << QPointF(103, 340) << QRectF(100, 300, 2.5 * 10 * kMm, 0.5 * 10 * kMm)
            << "Memo43";
        QTest::newRow("picture, click")
            << "TfrxPictureView" << QPointF(100, 300) << QRectF(100, 300, 20 * kMm, 20 * kMm) << "Picture2";
    }

    void insertingAMemoOrAPicture()
    {
        QFETCH(QString, className);
        QFETCH(QPointF, to);
        QFETCH(QRectF, bounds);
        QFETCH(QString, name);
        WorkspaceHost w;
        QSignalSpy inserted(&w.Host(), &TDesignerWorkspace::ObjectInserted);
        QSignalSpy modified(&w.Host(), &TDesignerWorkspace::Modified);
        w.Host().SetInsertClass(className);
        // One drag from (100, 300) inserts the object; the expected name is the next free one of
        // its kind.
        w.Drag(QPointF(100, 300), to);
        TfrxComponent* object = w.Object(name);
        QVERIFY(object);
        QCOMPARE(object->GetClassName(), className);
        QVERIFY(near(object->GetLeft(), bounds.left()) && near(object->GetTop(), bounds.top()));
        QVERIFY(near(object->GetWidth(), bounds.width()) && near(object->GetHeight(), bounds.height()));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(modified.count(), 1);
        QCOMPARE(w.SelectedNames(), QStringList{name});
        QVERIFY(w.Objects().contains(object));
        // Back to selecting: the next click inserts nothing.
        w.Click(QPointF(300, 500));
        // After an insert the workspace is back to selecting, so the page holds 49 + 1 objects and
        // the later click adds none.
        QCOMPARE(w.Page().GetAllObjects().size(), 50);
    }
};

// Provides main and the application the widgets need; the moc include follows because the test
// class is declared in this source file.
QTEST_MAIN(WorkspaceKeyboardTest)
#include "WorkspaceKeyboardTest.moc"
