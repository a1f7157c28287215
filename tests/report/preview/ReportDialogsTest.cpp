// The windows the report model asks for without showing them itself: the password dialog of a protected
// template and the error box, which the preview library registers in the report's parts.

#include "report/model/TfrxReport.h"
#include "report/model/TfrxReportPage.h"
#include "report/model/TfrxReportParts.h"
#include "report/preview/RegisterPreview.h"
#include "report/preview/TfrxPasswordForm.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

class ReportDialogsTest : public QObject {
    Q_OBJECT

private:
    static QByteArray protectedTemplate()
    {
        TfrxReport report;
        new TfrxReportPage(&report);
        report.GetReportOptions()->SetPassword(QStringLiteral("Secret"));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        report.SaveToStream(buffer);
        return bytes;
    }
    static void load(TfrxReport& report, const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        report.LoadFromStream(buffer);
    }
    // Answers the next modal window of that class once it is shown; counts the windows answered.
    template <class Window> void whenShown(std::function<void(Window&)> answer)
    {
        QTimer::singleShot(10, this, [this, answer] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window) {
                whenShown<Window>(answer);
                return;
            }
            ++FAnswered;
            answer(*window);
        });
    }
    int FAnswered = 0;

private slots:
    void init() { FAnswered = 0; }

    void thePasswordIsTypedIntoTheRegisteredDialog()
    {
        // Typed where the focus is, as the window system delivers keys; a dialog that gave the focus to
        // anything but the input is cancelled, and the load then fails.
        whenShown<TfrxPasswordForm>([](TfrxPasswordForm& dialog) {
            QTest::qWaitForWindowActive(&dialog);
            QWidget* focused = QApplication::focusWidget();
            if (!qobject_cast<QLineEdit*>(focused)) {
                dialog.reject();
                return;
            }
            QTest::keyClicks(focused, QStringLiteral("Secret"));
            QTest::keyClick(focused, Qt::Key_Return);
        });
        TfrxReport report;
        load(report, protectedTemplate());
        QCOMPARE(FAnswered, 1);
        QVERIFY(report.GetErrors().isEmpty());
        QCOMPARE(report.GetPagesCount(), 2); // the data page and the page
    }

    void errorsAreShownInTheRegisteredBox()
    {
        QString shown;
        whenShown<QMessageBox>([&shown](QMessageBox& box) {
            shown = box.text();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        TfrxReport report;
        load(report, "no template");
        QCOMPARE(FAnswered, 1);
        QCOMPARE(shown, QStringLiteral("The following error(s) have occured:\nInvalid file format"));
    }

    // Without the preview library the model shows nothing: the password question counts as cancelled.
    void withNothingRegisteredNoWindowIsShown()
    {
        TfrxReportParts& parts = frxReportParts();
        const auto askPassword = std::exchange(parts.AskPassword, nullptr);
        const auto showErrorBox = std::exchange(parts.ShowErrorBox, nullptr);
        TfrxReport report;
        load(report, protectedTemplate());
        parts.AskPassword = askPassword;
        parts.ShowErrorBox = showErrorBox;
        QCOMPARE(report.GetErrors(), QStringList{QStringLiteral("Invalid password")});
        QCOMPARE(report.GetPagesCount(), 0);
        QCOMPARE(FAnswered, 0);
    }
};

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    frxRegisterPreview();
    ReportDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReportDialogsTest.moc"
