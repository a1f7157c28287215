/*
 * Drives TfrxObjectInspector through real mouse and key events on a template loaded fresh for each
 * test, and checks what its grid shows and what it writes back to the objects. init loads the
 * report, takes its first report page, hands the inspector pointers to the fixture's object and
 * selection lists, and routes error boxes into FErrors so refusals can be checked without a modal
 * box. Tests change FSelected and notify the inspector through select, click a row's name to focus
 * its value box, then type into it. Modal dialogs are answered by answerModal, which must be armed
 * before the click or key that opens them.
 */
#include "report/designer/TfrxInspectorGrid.h"
#include "report/designer/TfrxMemoEditorForm.h"
#include "report/designer/TfrxObjectInspector.h"
#include "report/model/ReportErrors.h"
#include "report/model/TfrxMemoView.h"
#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

// Lets TfrxDesignerUnits be a QTest data column, as conversionsPerUnit_data uses it.
Q_DECLARE_METATYPE(TfrxDesignerUnits)

namespace {

// Answers the next modal dialog of type Dialog once it is up (polled, so no timing is assumed).
template <class Dialog> void answerModal(std::function<void(Dialog*)> answer, int triesLeft = 500)
{
    // Each try waits 10 ms and re-arms itself, for at most 500 tries, about five seconds. Being
    // set before the blocking call, the timer fires inside the modal's own event loop. If no
    // matching dialog shows up in time the answer is silently dropped.
    QTimer::singleShot(10, [answer, triesLeft] {
        // Only the active modal widget is looked at; a modal of another type just counts as a
        // failed try.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            answer(dialog);
        else if (triesLeft > 0)
            answerModal<Dialog>(answer, triesLeft - 1);
    });
}

QByteArray templateText(TfrxReport& report)
{
    // Serialises the whole report into memory, so tests can compare the bytes before and after an
    // action to prove nothing changed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    report.SaveToStream(buffer);
    return buffer.data();
}

} // namespace

// The inspector standalone on the certificate template: the object list is the page's objects
// and the selection a list of the test's own, as the designer window keeps them.
class ObjectInspectorTest : public QObject {
    Q_OBJECT

private:
    // Owned here and rebuilt in init, so every test starts from the template as loaded.
    std::unique_ptr<TfrxReport> FReport;
    // First page of the report that is a TfrxReportPage; it points into FReport, so cleanup clears
    // it before FReport is reset.
    TfrxReportPage* FPage = nullptr;
    // The page's objects, copied once in init; the inspector keeps a pointer to this list, so the
    // list must outlive FInspector.
    QList<TfrxComponent*> FObjects;
    // The selection the inspector reads through its pointer; select replaces it and then asks the
    // inspector to update.
    QList<TfrxComponent*> FSelected;
    std::unique_ptr<TfrxObjectInspector> FInspector;
    // Texts passed to the error box handler during one test, in order.
    QStringList FErrors;
    // The handler in place before init, put back in cleanup.
    TfrxErrorBoxHandler FPreviousHandler;

    TfrxInspectorGrid* grid() const { return FInspector->GetGrid(); }
    TfrxMemoView* memo(const char* name) const
    {
        return dynamic_cast<TfrxMemoView*>(FReport->FindObject(QString::fromLatin1(name)));
    }
    void select(std::initializer_list<TfrxComponent*> objects)
    {
        // The inspector only reads the list through its pointer, so it must be told after every
        // replacement.
        FSelected = objects;
        FInspector->UpdateSelection();
    }
    // Row index for a path, or -1 when no row shows it, as when its parent is collapsed or the
    // selected objects don't share it.
    int row(const QString& path) const { return grid()->FindRow(path); }
    QPoint namePoint(const QString& path) const
    {
        // A point 5 px left of the split, inside the row's name column and vertically centred on
        // the row.
        const QRect rect = grid()->GetRowRect(row(path));
        return QPoint(grid()->GetEffectiveSplitPos() - 5, rect.center().y());
    }
    // Clicks the row's name, which makes it current and puts the focus into its value box.
    void clickRow(const QString& path)
    {
        QVERIFY2(row(path) >= 0, qPrintable(path));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, namePoint(path));
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString shownValue() const { return grid()->GetValueEdit()->text(); }
    // Types into whatever has the focus, as the keyboard would.
    void type(const QString& text, bool enter = true)
    {
        QWidget* target = focused();
        // Fails if the last click didn't move the focus into the value box, which every typing
        // step depends on.
        QVERIFY(target == grid()->GetValueEdit());
        // Ctrl+A first, so the typed text replaces the current value instead of being added to it.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        // With enter false the text stays in the box unwritten, for the steps about Esc, arrow
        // keys and focus loss.
        if (enter)
            QTest::keyClick(target, Qt::Key_Return);
    }
    void setValue(const QString& path, const QString& text)
    {
        clickRow(path);
        type(text);
    }
    QString description() const { return FInspector->GetDescription()->text(); }

private slots:
    void init()
    {
        FReport = std::make_unique<TfrxReport>();
        // The template path comes from the build; a failed load stops the test here.
        QVERIFY(FReport->LoadFromFile(QStringLiteral(CERTPRINT_TEMPLATE)));
        for (int i = 0; i < FReport->GetPagesCount() && !FPage; ++i)
            FPage = dynamic_cast<TfrxReportPage*>(FReport->GetPages(i));
        QVERIFY(FPage);
        FObjects = FPage->GetObjects();
        FSelected.clear();
        // Fixed so Memo1's Left shows as 0,80 in centimetres: 30.2362 / 96 * 2.54 = 0.80.
        memo("Memo1")->SetLeft(30.2362);
        FErrors.clear();
        // Refusals land in FErrors instead of a box, so no modal window blocks the test.
        FPreviousHandler = frxSetErrorBoxHandler([this](const QString& text) { FErrors << text; });
        FInspector = std::make_unique<TfrxObjectInspector>();
        FInspector->resize(280, 640);
        FInspector->SetObjects(&FObjects);
        FInspector->SetSelectedObjects(&FSelected);
        // Centimetres by default; conversionsPerUnit and the pixel test switch units themselves.
        FInspector->SetUnits(duCM);
        FInspector->show();
        FInspector->activateWindow();
        // Key clicks and focus checks need the inspector's window to be active.
        QVERIFY(QTest::qWaitForWindowActive(FInspector.get()));
    }
    void cleanup()
    {
        // Restored first, before the inspector goes, so later tests see the old handler again.
        frxSetErrorBoxHandler(FPreviousHandler);
        FInspector.reset();
        FPage = nullptr;
        FReport.reset();
    }

    void showsAMemoInCentimetres()
    {
        select({memo("Memo1")});
        QCOMPARE(FInspector->windowTitle(), QStringLiteral("Object Inspector"));
        QCOMPARE(FInspector->GetObjectSelector()->currentText(), QStringLiteral("Memo1: TfrxMemoView"));
        // Picture1 comes first in the selector even though Memo1 sorts before it by name.
        QCOMPARE(FInspector->GetObjectSelector()->itemText(0), QStringLiteral("Picture1: TfrxPictureView"));
        QCOMPARE(FInspector->GetTabs()->tabText(0), QStringLiteral("Properties"));
        QCOMPARE(FInspector->GetTabs()->tabText(1), QStringLiteral("Events"));
        clickRow(QStringLiteral("Left"));
        // A comma, because main makes Russian the default locale, and Russian uses the comma as
        // its decimal separator.
        QCOMPARE(shownValue(), QStringLiteral("0,80"));
        QVERIFY(!grid()->GetValueEdit()->isReadOnly());
        QCOMPARE(description(), QStringLiteral("<b>Left</b><br>The left coordinate of the object"));
        // Sorted by name; events elsewhere.
        QVERIFY(row(QStringLiteral("AllowExpressions")) < row(QStringLiteral("Font")));
        QVERIFY(row(QStringLiteral("Font")) < row(QStringLiteral("HAlign")));
        QVERIFY(row(QStringLiteral("Width")) < row(QStringLiteral("WordWrap")));
        QCOMPARE(row(QStringLiteral("OnBeforePrint")), -1);
        for (const char* path :
             {"Frame", "Fill", "Name", "Visible", "AutoWidth", "ParentFont", "VAlign", "Memo"})
            QVERIFY2(row(QString::fromLatin1(path)) >= 0, path);
    }

    void typedLeftAcceptsEitherSeparator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("comma") << QStringLiteral("1,2");
        QTest::newRow("point") << QStringLiteral("1.2");
        // Blanks around the digits and the separator are ignored too.
        QTest::newRow("blanks") << QStringLiteral(" 1 ,2 ");
    }
    void typedLeftAcceptsEitherSeparator()
    {
        QFETCH(QString, typed);
        select({memo("Memo1")});
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        setValue(QStringLiteral("Left"), typed);
        // 1.2 cm in pixels: 1.2 / 2.54 * 96 ≈ 45.354, checked exactly here and to three decimals
        // on the next line.
        QCOMPARE(memo("Memo1")->GetLeft(), 1.2 / 2.54 * 96);
        QCOMPARE(qRound(memo("Memo1")->GetLeft() * 1000), 45354);
        // One write, so one Modified signal, whichever separator was typed.
        QCOMPARE(modified.count(), 1);
        QCOMPARE(shownValue(), QStringLiteral("1,20"));
        // The box is ready for the next value.
        QCOMPARE(grid()->GetValueEdit()->selectedText(), QStringLiteral("1,20"));
    }

    void conversionsPerUnit_data()
    {
        QTest::addColumn<TfrxDesignerUnits>("units");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("written");
        // Pixels per centimetre at 96 per inch. Coordinates such as Left and Top are stored in
        // pixels, while paper sizes and margins are stored in millimetres, as the rows below show.
        const double cm = 96 / 2.54;
        QTest::newRow("cm left") << duCM << "Left" << 30.2362 << "0,80"
                                 << "1,2" << 1.2 * cm;
        // A whole result is shown without decimals: 2 * cm shows just 2.
        QTest::newRow("cm whole") << duCM << "Top" << 2 * cm << "2"
                                  << "3" << 3 * cm;
        QTest::newRow("cm paper") << duCM << "PaperWidth" << 148.0 << "14,80"
                                  << "21" << 210.0;
        QTest::newRow("cm margin") << duCM << "TopMargin" << 5.0 << "0,50"
                                   << "1,25" << 12.5;
        // In inches, 30.2362 / 96 ≈ 0.315 shows as 0,31, and 0.5 typed writes 0.5 * 96 = 48
        // pixels.
        QTest::newRow("in left") << duInches << "Left" << 30.2362 << "0,31"
                                 << "0.5" << 48.0;
        QTest::newRow("in whole") << duInches << "Height" << 192.0 << "2"
                                  << "1,5" << 144.0;
        // 210 mm / 25.4 ≈ 8.27 inches; 10 inches typed is written back as 254 mm.
        QTest::newRow("in paper") << duInches << "PaperHeight" << 210.0 << "8,27"
                                  << "10" << 254.0;
        QTest::newRow("px width") << duPixels << "Width" << 445.98454 << "445,98"
                                  << "446" << 446.0;
        // In pixels a margin of 25.4 mm is 96 px; 48 px typed becomes 12.7 mm.
        QTest::newRow("px paper") << duPixels << "LeftMargin" << 25.4 << "96"
                                  << "48" << 12.7;
        // Characters count as 9.6 px wide and 16 px high. Left 96 shows 10, Top 40 shows 2,50, 2,5
        // characters write 24 px, and Top 3 writes 48.
        QTest::newRow("chars left") << duChars << "Left" << 96.0 << "10"
                                    << "2,5" << 24.0;
        QTest::newRow("chars top") << duChars << "Top" << 40.0 << "2,50"
                                   << "3" << 48.0;
        // Paper in characters goes through pixels: 25.4 mm = 96 px = 10 characters, so 20
        // characters is 50.8 mm. Likewise 148 mm shows 58,27, and 0,5 writes 1.27 mm.
        QTest::newRow("chars paper") << duChars << "PaperWidth" << 25.4 << "10"
                                     << "20" << 50.8;
        QTest::newRow("chars width") << duChars << "PaperWidth" << 148.0 << "58,27"
                                     << "0,5" << 1.27;
    }
    void conversionsPerUnit()
    {
        QFETCH(TfrxDesignerUnits, units);
        QFETCH(QString, property);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(double, written);
        // Paper and margin properties belong to the page; the rest are tried on Memo5.
        const bool paper =
            property.contains(QLatin1String("Paper")) || property.contains(QLatin1String("Margin"));
        TfrxComponent* object = paper ? static_cast<TfrxComponent*>(FPage) : memo("Memo5");
        const TfrxPropertyInfo* info = object->GetProperties().Find(property);
        // The stored value is set through the property's own info, in the model's units, before
        // the inspector shows it.
        info->SetValue(*object, stored);
        FInspector->SetUnits(units);
        select({object});
        clickRow(property);
        QCOMPARE(shownValue(), shown);
        type(typed);
        // A conversion must never be refused.
        QVERIFY(FErrors.isEmpty());
        QCOMPARE(info->GetValue(*object).toDouble(), written);
    }

    void pixelsShowTwoDecimalsAndTakeWholeNumbersExactly()
    {
        FInspector->SetUnits(duPixels);
        memo("Memo1")->SetWidth(445.98454);
        select({memo("Memo1")});
        setValue(QStringLiteral("Width"), QStringLiteral("446"));
        // Plain == instead of QCOMPARE's fuzzy compare, so 446 typed must be stored as exactly
        // 446.0.
        QVERIFY(memo("Memo1")->GetWidth() == 446.0);
        QCOMPARE(shownValue(), QStringLiteral("446"));
        // More decimals are accepted, but the box shows them rounded to two.
        setValue(QStringLiteral("Width"), QStringLiteral("445,98454"));
        QCOMPARE(shownValue(), QStringLiteral("445,98"));
    }

    void registeredEditorsReadAndWriteTheirTexts_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");
        // Colour names are matched regardless of case and shown back in their usual spelling.
        QTest::newRow("colour by name") << "Memo1"
                                        << "Color"
                                        << "clNone"
                                        << "clred"
                                        << "clRed";
        // A value with no name is shown in the $ hexadecimal form it was typed in.
        QTest::newRow("colour by number") << "Memo1"
                                          << "Color"
                                          << "clNone"
                                          << "$00123456"
                                          << "$00123456";
        // A decimal number is accepted too and shown by name when one matches: 16711680 is
        // $00FF0000, shown as clBlue.
        QTest::newRow("colour by decimal") << "Memo1"
                                           << "Color"
                                           << "clNone"
                                           << "16711680"
                                           << "clBlue";
        QTest::newRow("charset by identifier") << "Memo1"
                                               << "Font.Charset"
                                               << "RUSSIAN_CHARSET"
                                               << "ANSI_CHARSET"
                                               << "ANSI_CHARSET";
        // A charset given as a number is shown back as that number.
        QTest::newRow("charset by number") << "Memo1"
                                           << "Font.Charset"
                                           << "RUSSIAN_CHARSET"
                                           << "7"
                                           << "7";
        QTest::newRow("font size") << "Memo1"
                                   << "Font.Size"
                                   << "8"
                                   << "12"
                                   << "12";
        // References are looked up by name regardless of case and shown by the object's real name.
        QTest::newRow("reference") << "Memo1"
                                   << "FlowTo"
                                   << ""
                                   << "memo2"
                                   << "Memo2";
        QTest::newRow("paper by name") << "Page1"
                                       << "PaperSize"
                                       << "148 × 210 mm"
                                       << "210 × 297 mm"
                                       << "210 × 297 mm";
        // The page's 5 mm margin shows as 0,50 cm; 1 typed is shown as 1.
        QTest::newRow("paper margin") << "Page1"
                                      << "LeftMargin"
                                      << "0,50"
                                      << "1"
                                      << "1";
    }
    void registeredEditorsReadAndWriteTheirTexts()
    {
        QFETCH(QString, object);
        QFETCH(QString, property);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        select({FReport->FindObject(object)});
        // A dotted path names a sub-row, which exists only once its parent row is expanded by a
        // click at x = 5, left of the name.
        if (property.contains(u'.'))
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                              QPoint(5, grid()->GetRowRect(row(property.section(u'.', 0, 0))).center().y()));
        clickRow(property);
        QCOMPARE(shownValue(), shown);
        type(typed);
        QVERIFY2(FErrors.isEmpty(), qPrintable(FErrors.join(u'\n')));
        QCOMPARE(shownValue(), shownAfter);
    }

    void registeredEditorsChangeTheObjects()
    {
        select({FPage});
        setValue(QStringLiteral("PaperSize"), QStringLiteral("210 × 297 mm"));
        // Picking a paper by name sets PaperSize and the page's width too; 210 mm then shows as 21
        // cm.
        QCOMPARE(FPage->GetPaperSize(), 9);
        QCOMPARE(FPage->GetPaperWidth(), 210.0);
        clickRow(QStringLiteral("PaperWidth"));
        QCOMPARE(shownValue(), QStringLiteral("21"));
        select({memo("Memo1")});
        setValue(QStringLiteral("Color"), QStringLiteral("clRed"));
        QCOMPARE(memo("Memo1")->GetColor(), clRed);
        // Armed before the edit button is clicked, since that click blocks in the colour dialog
        // until it is answered.
        answerModal<QColorDialog>([](QColorDialog* dialog) {
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
        QTest::mouseClick(grid()->findChild<QToolButton*>(QStringLiteral("EditButton")), Qt::LeftButton);
        // QColor(1, 2, 3) is stored with red in the low byte: 0x030201, shown as $00030201.
        QCOMPARE(memo("Memo1")->GetColor(), 0x030201);
        QCOMPARE(shownValue(), QStringLiteral("$00030201"));
        // As the window system does when a dialog closes.
        FInspector->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FInspector.get()));
        QCOMPARE(focused(), grid()->GetValueEdit());
        // A reference to an object of the wrong kind is refused.
        setValue(QStringLiteral("FlowTo"), QStringLiteral("Picture1"));
        QCOMPARE(FErrors, QStringList{QStringLiteral("Invalid property value")});
        // The refused reference leaves FlowTo empty.
        QCOMPARE(memo("Memo1")->GetFlowTo(), nullptr);
        setValue(QStringLiteral("FlowTo"), QStringLiteral("Memo2"));
        QCOMPARE(memo("Memo1")->GetFlowTo(), memo("Memo2"));
        // The font names come from the installed fonts, sorted.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          QPoint(5, grid()->GetRowRect(row(QStringLiteral("Font"))).center().y()));
        // Font.Name exists only after the Font row is expanded by the click above.
        clickRow(QStringLiteral("Font.Name"));
        QTest::mouseClick(grid()->findChild<QToolButton*>(QStringLiteral("DropDownButton")), Qt::LeftButton);
        QListWidget* list = grid()->GetDropDownList();
        QVERIFY(list->count() > 1);
        // Only the first two names are compared, regardless of case.
        QVERIFY(list->item(0)->text().compare(list->item(1)->text(), Qt::CaseInsensitive) <= 0);
        QTest::keyClick(list, Qt::Key_Escape);
    }

    void twoMemosShareTheirCommonProperties()
    {
        select({memo("Memo1"), memo("Memo2")});
        // Name and Memo have no rows with two objects selected, and the selector shows no object.
        QCOMPARE(row(QStringLiteral("Name")), -1);
        QCOMPARE(row(QStringLiteral("Memo")), -1);
        QCOMPARE(FInspector->GetObjectSelector()->currentIndex(), -1);
        clickRow(QStringLiteral("Left"));
        QCOMPARE(shownValue(), QStringLiteral("0,80"));
        // The typed value is written to every selected object.
        type(QStringLiteral("2"));
        QCOMPARE(memo("Memo1")->GetLeft(), 2 / 2.54 * 96);
        QCOMPARE(memo("Memo2")->GetLeft(), 2 / 2.54 * 96);
        // A memo and the picture: the memo's own properties go.
        select({memo("Memo1"), FReport->FindObject(QStringLiteral("Picture1"))});
        QVERIFY(row(QStringLiteral("Left")) >= 0);
        // HAlign is a memo property the picture lacks, so with both selected its row goes.
        QCOMPARE(row(QStringLiteral("HAlign")), -1);
    }

    void refusedValuesRestoreTheOldValue_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shownAgain");
        QTest::newRow("letters in Left") << "Left"
                                         << "abc"
                                         << "'abc' is not a valid floating point value"
                                         << "0,80";
        // Only one separator may appear; mixing a comma and a point is refused.
        QTest::newRow("two separators") << "Left"
                                        << "1,2.3"
                                        << "'1,2.3' is not a valid floating point value"
                                        << "0,80";
        QTest::newRow("no such alignment") << "HAlign"
                                           << "haMiddle"
                                           << "Invalid property value"
                                           << "haCenter";
        // Set elements take only True or False, in any case, so Yes is refused.
        QTest::newRow("set element") << "Restrictions.rfDontMove"
                                     << "Yes"
                                     << "Invalid property value"
                                     << "False";
        // Names are compared regardless of case, so memo2 clashes with Memo2.
        QTest::newRow("name taken") << "Name"
                                    << "memo2"
                                    << "Duplicate name"
                                    << "Memo1";
        QTest::newRow("integer") << "Tag"
                                 << "1x"
                                 << "'1x' is not a valid integer value"
                                 << "0";
    }
    void refusedValuesRestoreTheOldValue()
    {
        QFETCH(QString, property);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, shownAgain);
        select({memo("Memo1")});
        if (property.contains(u'.'))
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                              QPoint(5, grid()->GetRowRect(row(property.section(u'.', 0, 0))).center().y()));
        // The template's bytes before the edit, to show a refused value leaves no trace in the
        // model.
        const QByteArray before = templateText(*FReport);
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        setValue(property, typed);
        // Exactly one message, the refusal's own text.
        QCOMPARE(FErrors, QStringList{message});
        QCOMPARE(shownValue(), shownAgain);
        // A refused value sends no Modified signal.
        QCOMPARE(modified.count(), 0);
        QCOMPARE(templateText(*FReport), before);
    }

    void anInvalidNameShowsTheModelsMessage()
    {
        select({memo("Memo1")});
        // A name starting with a digit is refused by the model. Only that some message came is
        // checked, not its text.
        setValue(QStringLiteral("Name"), QStringLiteral("1st"));
        QCOMPARE(FErrors.size(), 1);
        QVERIFY(!FErrors.first().isEmpty());
        QCOMPARE(memo("Memo1")->GetName(), QStringLiteral("Memo1"));
        QCOMPARE(shownValue(), QStringLiteral("Memo1"));
    }

    void renamingRefreshesTheObjectSelector()
    {
        select({memo("Memo1")});
        setValue(QStringLiteral("Name"), QStringLiteral("MemoFamily"));
        // The object keeps its place in the list; only its name changes, and the selector text
        // follows it.
        QCOMPARE(memo("MemoFamily"), static_cast<TfrxMemoView*>(FObjects[1]));
        QCOMPARE(FInspector->GetObjectSelector()->currentText(), QStringLiteral("MemoFamily: TfrxMemoView"));
    }

    void doubleClickStepsThroughTheSortedValues()
    {
        // Starts at haBlock, the first value in sorted order.
        memo("Memo1")->SetHAlign(haBlock);
        select({memo("Memo1")});
        clickRow(QStringLiteral("HAlign"));
        QCOMPARE(shownValue(), QStringLiteral("haBlock"));
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        QStringList seen;
        // Each double-click on the value box writes the next value in sorted order, wrapping from
        // the last back to the first. Four clicks therefore come back to haBlock with four
        // Modified signals.
        for (int step = 0; step < 4; ++step) {
            QTest::mouseDClick(grid()->GetValueEdit(), Qt::LeftButton);
            seen << shownValue();
        }
        QCOMPARE(seen, (QStringList{"haCenter", "haLeft", "haRight", "haBlock"}));
        QCOMPARE(memo("Memo1")->GetHAlign(), haBlock);
        QCOMPARE(modified.count(), 4);
    }

    void checkBoxTogglesABoolean()
    {
        select({memo("Memo1")});
        QVERIFY(memo("Memo1")->GetWordWrap());
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        const QRect rect = grid()->GetRowRect(row(QStringLiteral("WordWrap")));
        // A click 7 px right of the split lands on the check box in the value column, which flips
        // the value at once, with no dialog.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          QPoint(grid()->GetEffectiveSplitPos() + 7, rect.center().y()));
        QVERIFY(!memo("Memo1")->GetWordWrap());
        QCOMPARE(shownValue(), QStringLiteral("False"));
        QCOMPARE(modified.count(), 1);
        QVERIFY(!QApplication::activeModalWidget());
        // Clicking the name only makes the row current.
        clickRow(QStringLiteral("WordWrap"));
        QVERIFY(!memo("Memo1")->GetWordWrap());
    }

    void fontAndMemoShowTheirTypes()
    {
        select({memo("Memo1")});
        clickRow(QStringLiteral("Font"));
        // Object-valued properties show their class name in brackets, read-only, with an edit
        // button.
        QCOMPARE(shownValue(), QStringLiteral("(TFont)"));
        QVERIFY(grid()->GetValueEdit()->isReadOnly());
        QVERIFY(grid()->findChild<QToolButton*>(QStringLiteral("EditButton"))->isVisible());
        // Sub-rows stay hidden until the row is expanded.
        QCOMPARE(row(QStringLiteral("Font.Name")), -1);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          QPoint(5, grid()->GetRowRect(row(QStringLiteral("Font"))).center().y()));
        // All six font sub-rows appear below the Font row.
        for (const char* sub : {"Charset", "Color", "Height", "Name", "Size", "Style"})
            QVERIFY2(row(QStringLiteral("Font.") + QLatin1String(sub)) > row(QStringLiteral("Font")), sub);
        clickRow(QStringLiteral("Font.Color"));
        QCOMPARE(description(), QStringLiteral("<b>Color</b><br>The colour of the font"));
        clickRow(QStringLiteral("Font.Style"));
        // Sets show as a bracketed list of their members; the template's Memo1 font is italic.
        QCOMPARE(shownValue(), QStringLiteral("[fsItalic]"));
        clickRow(QStringLiteral("Memo"));
        QCOMPARE(shownValue(), QStringLiteral("(TWideStrings)"));
        QVERIFY(grid()->GetValueEdit()->isReadOnly());
        // Typing into the read-only box changes nothing.
        QTest::keyClicks(focused(), QStringLiteral("typed"));
        QCOMPARE(shownValue(), QStringLiteral("(TWideStrings)"));
        QCOMPARE(description(), QStringLiteral("<b>Memo</b><br>The text of the object"));
    }

    void setElementsEditTheSet()
    {
        select({memo("Memo1")});
        // Double-clicking a name expands the row, and again collapses it.
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, namePoint(QStringLiteral("Font")));
        QVERIFY(row(QStringLiteral("Font.Style")) >= 0);
        // A click at x = 17, further right than the x = 5 used for Font, expands the nested
        // Font.Style row.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          QPoint(17, grid()->GetRowRect(row(QStringLiteral("Font.Style"))).center().y()));
        // Set elements accept True and false regardless of case; here bold is added and italic
        // removed.
        setValue(QStringLiteral("Font.Style.fsBold"), QStringLiteral("True"));
        setValue(QStringLiteral("Font.Style.fsItalic"), QStringLiteral("false"));
        clickRow(QStringLiteral("Font.Style"));
        QCOMPARE(shownValue(), QStringLiteral("[fsBold]"));
        QCOMPARE(memo("Memo1")->GetFont()->GetStyle(), TFontStyles{fsBold});
        clickRow(QStringLiteral("Font.Charset"));
        QCOMPARE(shownValue(), QStringLiteral("RUSSIAN_CHARSET"));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, namePoint(QStringLiteral("Font")));
        QCOMPARE(row(QStringLiteral("Font.Style")), -1);
        // Collapsing leaves Font as the current row.
        QCOMPARE(grid()->GetCurrentRow(), row(QStringLiteral("Font")));
    }

    void theCurrentRowFollowsFromObjectToObject()
    {
        select({memo("Memo1")});
        clickRow(QStringLiteral("HAlign"));
        select({memo("Memo2")});
        // The current row is kept by property name when the new selection has that property.
        QCOMPARE(grid()->GetCurrentRow(), row(QStringLiteral("HAlign")));
        // The picture has no HAlign: the first row.
        select({FReport->FindObject(QStringLiteral("Picture1"))});
        QCOMPARE(grid()->GetCurrentRow(), 0);
        // Picked in the object selector.
        QSignalSpy changed(FInspector.get(), &TfrxObjectInspector::SelectionChanged);
        QComboBox* selector = FInspector->GetObjectSelector();
        // activated is emitted by hand because setCurrentIndex alone doesn't emit it, and
        // selecting through the selector answers to activated. Index 2 is Memo2.
        selector->setCurrentIndex(2);
        emit selector->activated(2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(FSelected, QList<TfrxComponent*>{memo("Memo2")});
    }

    void keysMoveBetweenRowsAndLeavingWritesTheTypedValue()
    {
        select({memo("Memo1")});
        clickRow(QStringLiteral("Left"));
        // The 3 stays unwritten in the box until Down leaves the row, which writes it.
        type(QStringLiteral("3"), false);
        QTest::keyClick(focused(), Qt::Key_Down);
        QCOMPARE(memo("Memo1")->GetLeft(), 3 / 2.54 * 96);
        QCOMPARE(grid()->GetCurrentRow(), row(QStringLiteral("Left")) + 1);
        QTest::keyClick(focused(), Qt::Key_Up);
        QCOMPARE(grid()->GetCurrentRow(), row(QStringLiteral("Left")));
        // Esc throws the typing away.
        type(QStringLiteral("7"), false);
        QTest::keyClick(focused(), Qt::Key_Escape);
        // Esc brings back the last written value, 3, not the template's value.
        QCOMPARE(shownValue(), QStringLiteral("3"));
        QCOMPARE(memo("Memo1")->GetLeft(), 3 / 2.54 * 96);
        // Page Down moves by the rows that fit.
        const int first = grid()->GetCurrentRow();
        // Rows that fit in the viewport. PageDown moves by that many and stops at the last row;
        // PageUp moves back as many and stops at row 0.
        const int page = grid()->viewport()->height() / grid()->GetRowHeight();
        QTest::keyClick(focused(), Qt::Key_PageDown);
        QCOMPARE(grid()->GetCurrentRow(), std::min(first + page, grid()->GetRowCount() - 1));
        QTest::keyClick(focused(), Qt::Key_PageUp);
        QCOMPARE(grid()->GetCurrentRow(),
                 std::max(0, std::min(first + page, grid()->GetRowCount() - 1) - page));
        // A value typed and not yet written goes in when the designer asks, or when the focus leaves.
        clickRow(QStringLiteral("Top"));
        type(QStringLiteral("1"), false);
        // CommitPendingEdit writes the typed 1 cm as 96 / 2.54 pixels.
        FInspector->CommitPendingEdit();
        QCOMPARE(memo("Memo1")->GetTop(), 96 / 2.54);
        QLineEdit outside;
        outside.show();
        clickRow(QStringLiteral("Height"));
        type(QStringLiteral("1"), false);
        // Activating another window takes the focus from the inspector, which writes the pending
        // Height.
        outside.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&outside));
        QCOMPARE(memo("Memo1")->GetHeight(), 96 / 2.54);
    }

    void dropDownListsTheValues()
    {
        select({memo("Memo1")});
        clickRow(QStringLiteral("HAlign"));
        auto* button = grid()->findChild<QToolButton*>(QStringLiteral("DropDownButton"));
        QVERIFY(button->isVisible());
        QCOMPARE(button->width(), 15);
        QTest::mouseClick(button, Qt::LeftButton);
        QListWidget* list = grid()->GetDropDownList();
        QVERIFY(list->isVisible());
        // The four alignments sorted by name; the current item is the memo's own value, haCenter.
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QStringLiteral("haBlock"));
        QCOMPARE(list->currentItem()->text(), QStringLiteral("haCenter"));
        // The list spans at least the value column, from the split to the viewport's right edge.
        QVERIFY(list->width() >= grid()->viewport()->width() - grid()->GetEffectiveSplitPos() - 1);
        // Item 2 in sorted order is haLeft; picking it writes the value and closes the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QVERIFY(!list->isVisible());
        QCOMPARE(memo("Memo1")->GetHAlign(), haLeft);
        // Long lists show eight rows and scroll.
        clickRow(QStringLiteral("Color"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(list->count() > 8);
        // Height for exactly eight rows plus the frame on both sides.
        QCOMPARE(list->height(), 8 * list->sizeHintForRow(0) + 2 * list->frameWidth());
        QCOMPARE(list->currentItem()->text(), QStringLiteral("clNone"));
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!list->isVisible());
    }

    void fontDialogAppliesToEverySelectedMemo()
    {
        // Memo1, the first selected, gets size 9, so the dialog's starting font can be seen to
        // come from it.
        memo("Memo1")->GetFont()->SetSize(9);
        select({memo("Memo1"), memo("Memo2")});
        clickRow(QStringLiteral("Font"));
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        int initialSize = 0;
        answerModal<QFontDialog>([&initialSize](QFontDialog* dialog) {
            initialSize = dialog->currentFont().pointSize();
            QFont chosen(QStringLiteral("Liberation Serif"));
            chosen.setPointSize(14);
            chosen.setBold(true);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        QTest::mouseClick(grid()->findChild<QToolButton*>(QStringLiteral("EditButton")), Qt::LeftButton);
        QCOMPARE(initialSize, 9);
        for (TfrxMemoView* target : {memo("Memo1"), memo("Memo2")}) {
            QCOMPARE(target->GetFont()->GetName(), QStringLiteral("Liberation Serif"));
            QCOMPARE(target->GetFont()->GetSize(), 14);
            QVERIFY(target->GetFont()->GetStyle().contains(fsBold));
            // Choosing a font in the dialog also clears ParentFont.
            QVERIFY(!target->GetParentFont());
        }
        // Memo3 is not selected and keeps its font.
        QCOMPARE(memo("Memo3")->GetFont()->GetName(), QStringLiteral("Times New Roman"));
        // One Modified signal for the whole dialog, however many memos it changed.
        QCOMPARE(modified.count(), 1);
    }

    void memoEditButtonOpensTheTextEditor()
    {
        select({memo("Memo1")});
        clickRow(QStringLiteral("Memo"));
        QSignalSpy modified(FInspector.get(), &TfrxObjectInspector::Modified);
        answerModal<TfrxMemoEditorForm>([](TfrxMemoEditorForm* form) {
            form->GetTextEdit()->setPlainText(QStringLiteral("Иванов\nИван"));
            form->accept();
        });
        // Return on the read-only Memo row opens the text editor.
        QTest::keyClick(focused(), Qt::Key_Return);
        // The edited text is split into lines at the newline.
        QCOMPARE(memo("Memo1")->GetMemo(), (QStringList{"Иванов", "Иван"}));
        QCOMPARE(modified.count(), 1);
    }

    void memoEditorOkReplacesTheTextAndCancelKeepsIt()
    {
        TfrxMemoView* target = memo("Memo2");
        target->SetText(QStringLiteral("old"));
        answerModal<TfrxMemoEditorForm>([](TfrxMemoEditorForm* form) {
            QCOMPARE(form->windowTitle(), QStringLiteral("Memo"));
            auto* pages = form->findChild<QTabWidget*>(QStringLiteral("PagesPC"));
            QCOMPARE(pages->tabText(0), QStringLiteral("Text"));
            QCOMPARE(pages->tabText(1), QStringLiteral("Format"));
            QCOMPARE(pages->tabText(2), QStringLiteral("Highlight"));
            QCOMPARE(form->GetTextEdit()->toPlainText(), QStringLiteral("old"));
            form->GetTextEdit()->setPlainText(QStringLiteral("discarded"));
            form->findChild<QPushButton*>(QStringLiteral("CancelB"))->click();
        });
        // frxEditMemoText returns false on Cancel and leaves the text alone.
        QVERIFY(!frxEditMemoText(*target, FInspector.get()));
        // Reading the text back gives each line followed by CR LF.
        QCOMPARE(target->GetText(), QStringLiteral("old\r\n"));
        const QByteArray before = templateText(*FReport);
        answerModal<TfrxMemoEditorForm>([](TfrxMemoEditorForm* form) {
            form->GetTextEdit()->setPlainText(QStringLiteral("new"));
            form->findChild<QPushButton*>(QStringLiteral("OkB"))->click();
        });
        QVERIFY(frxEditMemoText(*target, FInspector.get()));
        QCOMPARE(target->GetMemo(), QStringList{QStringLiteral("new")});
        // Untouched format and highlight pages add nothing to the template.
        target->SetText(QStringLiteral("old"));
        QCOMPARE(templateText(*FReport), before);
    }

    void expressionButtonOffersObjectsAndVariables()
    {
        TfrxMemoView* target = memo("Memo2");
        target->SetText(QString());
        answerModal<TfrxMemoEditorForm>([](TfrxMemoEditorForm* form) {
            // Armed from inside the memo editor, so it answers the expression dialog that the
            // toolbar click below opens.
            answerModal<QDialog>([](QDialog* expressions) {
                auto* items = expressions->findChild<QTreeWidget*>(QStringLiteral("ItemsTV"));
                QCOMPARE(items->topLevelItem(0)->text(0), QStringLiteral("Objects"));
                QCOMPARE(items->topLevelItem(1)->text(0), QStringLiteral("Variables"));
                QCOMPARE(items->topLevelItem(2)->text(0), QStringLiteral("System variables"));
                QTreeWidgetItem* objects = items->topLevelItem(0);
                QTreeWidgetItem* memo1 = nullptr;
                for (int i = 0; i < objects->childCount(); ++i)
                    if (objects->child(i)->text(0) == QLatin1String("Memo_day"))
                        memo1 = objects->child(i);
                QVERIFY(memo1);
                QVERIFY(!items->findItems(QStringLiteral("Page#"), Qt::MatchExactly | Qt::MatchRecursive)
                             .isEmpty());
                // Double-clicking the item inserts it in brackets into the memo text, as the last
                // check shows.
                emit items->itemDoubleClicked(memo1, 0);
                expressions->accept();
            });
            QTest::mouseClick(form->findChild<QToolBar*>(QStringLiteral("ToolBar"))
                                  ->widgetForAction(form->findChild<QAction*>(QStringLiteral("ExprB"))),
                              Qt::LeftButton);
            form->accept();
        });
        QVERIFY(frxEditMemoText(*target, FInspector.get()));
        QCOMPARE(target->GetMemo(), QStringList{QStringLiteral("[Memo_day]")});
    }

    void eventsHaveTheirOwnTab()
    {
        select({memo("Memo1")});
        // Tab 1 holds the events; switching there replaces the property rows, so Left disappears.
        FInspector->GetTabs()->setCurrentIndex(1);
        QVERIFY(row(QStringLiteral("OnBeforePrint")) >= 0);
        QCOMPARE(row(QStringLiteral("Left")), -1);
        setValue(QStringLiteral("OnBeforePrint"), QStringLiteral("Memo1OnBeforePrint"));
        QCOMPARE(memo("Memo1")->GetOnBeforePrint(), QStringLiteral("Memo1OnBeforePrint"));
        FInspector->GetTabs()->setCurrentIndex(0);
        QVERIFY(row(QStringLiteral("Left")) >= 0);
    }

    void inspectingChangesNothing()
    {
        // Reading every editor's value on every object must not change the report at all.
        const QByteArray before = templateText(*FReport);
        for (TfrxComponent* object : FObjects) {
            select({object});
            for (int r = 0; r < grid()->GetRowCount(); ++r)
                grid()->GetItem(r)->GetEditor().GetValue();
        }
        select({memo("Memo1"), memo("Memo2")});
        QCOMPARE(templateText(*FReport), before);
    }

    void editsSurviveSavingTheTemplate()
    {
        select({memo("Memo1")});
        setValue(QStringLiteral("Left"), QStringLiteral("1,2"));
        setValue(QStringLiteral("Top"), QStringLiteral("0.7"));
        clickRow(QStringLiteral("Font"));
        answerModal<QFontDialog>([](QFontDialog* dialog) {
            QFont chosen(QStringLiteral("Liberation Serif"));
            chosen.setPointSize(12);
            chosen.setBold(true);
            dialog->setCurrentFont(chosen);
            dialog->accept();
        });
        // Return on the Font row opens the font dialog answered above.
        QTest::keyClick(focused(), Qt::Key_Return);
        // Kept beside the screenshots, for printing it through the program.
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        const QString saved = QStringLiteral(CERTPRINT_SCREENSHOTS "/inspector-edited-shablon.fr3");
        FReport->SaveToFile(saved);
        TfrxReport reloaded;
        QVERIFY(reloaded.LoadFromFile(saved));
        auto* copy = dynamic_cast<TfrxMemoView*>(reloaded.FindObject(QStringLiteral("Memo1")));
        QVERIFY(copy);
        // Compared to hundredths of a pixel after rounding, not exactly.
        QCOMPARE(qRound(copy->GetLeft() * 100), qRound(1.2 / 2.54 * 9600));
        QCOMPARE(qRound(copy->GetTop() * 100), qRound(0.7 / 2.54 * 9600));
        QCOMPARE(copy->GetFont()->GetName(), QStringLiteral("Liberation Serif"));
        QCOMPARE(copy->GetFont()->GetSize(), 12);
        QCOMPARE(copy->GetFont()->GetStyle(), TFontStyles{fsBold});
    }

    void splitPositionsFallBack()
    {
        const int width = grid()->viewport()->width();
        FInspector->SetSplitPos(0);
        // A split of 0, or one 5 px short of the right edge, falls back to half the viewport
        // width; 90 is kept as set.
        QCOMPARE(grid()->GetEffectiveSplitPos(), width / 2);
        FInspector->SetSplitPos(width - 5);
        QCOMPARE(grid()->GetEffectiveSplitPos(), width / 2);
        FInspector->SetSplitPos(90);
        QCOMPARE(grid()->GetEffectiveSplitPos(), 90);
        FInspector->SetSplit1Pos(5);
        // The description has a height floor of 65: asking for 5 gives 65, while 100 is kept.
        QCOMPARE(FInspector->GetSplit1Pos(), 65);
        QCOMPARE(FInspector->GetDescription()->height(), 65);
        FInspector->SetSplit1Pos(100);
        QCOMPARE(FInspector->GetDescription()->height(), 100);
        // Rows are the font height plus 3 px.
        QCOMPARE(grid()->GetRowHeight(), grid()->fontMetrics().height() + 3);
    }

    void screenshots()
    {
        QDir().mkpath(QStringLiteral(CERTPRINT_SCREENSHOTS));
        FInspector->SetSplitPos(120);
        select({memo("Memo1")});
        clickRow(QStringLiteral("Left"));
        // Saved beside the other screenshots; only a successful save is checked.
        QVERIFY(FInspector->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/inspector-memo-cm.png")));
        select({memo("Memo1"), memo("Memo2")});
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          QPoint(5, grid()->GetRowRect(row(QStringLiteral("Font"))).center().y()));
        QVERIFY(FInspector->grab().save(QStringLiteral(CERTPRINT_SCREENSHOTS "/inspector-two-memos.png")));
    }
};

int main(int argc, char** argv)
{
    // Nothing listens here, so the printer layer offers its virtual printer alone.
    qputenv("CUPS_SERVER", "/nonexistent/frx-inspector-tests/cups.sock");
    QApplication application(argc, argv);
    // Russian as the default locale makes the comma the decimal separator in every value these
    // tests expect to see.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ObjectInspectorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ObjectInspectorTest.moc"
