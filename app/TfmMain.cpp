/*
 * Main window of the certificate program. It builds the menu, a splitter with the scrollable blank
 * of entry controls left of the command buttons, and an exit panel below. It also owns the report
 * and its designer. Menu actions and panel buttons run member commands through guarded, which
 * wraps each in runGuarded. The print and clear buttons trigger the menu actions, so both paths
 * run one command. Certificates go to and from files through PrivateProfile, and the template is
 * found by name through DataFiles each time it is printed or designed. An event filter on the ten
 * hours fields normalises them and the total when the focus leaves one.
 */
#include "app/TfmMain.h"

#include "app/BlankArea.h"
#include "app/CertificateFile.h"
#include "app/CertificateTemplate.h"
#include "app/CertificateValidation.h"
#include "app/CommandButton.h"
#include "app/CommandGuard.h"
#include "app/DataFiles.h"
#include "app/Dialogs.h"
#include "app/EntryControls.h"
#include "app/PrinterCalibrationDialog.h"
#include "app/TAboutBox.h"
#include "app/TemplateFill.h"
#include "app/TemplateSaving.h"
#include "app/TestPrint.h"
#include "app/profile/PrivateProfile.h"
#include "common/Exception.h"
#include "common/NumberText.h"
#include "report/designer/TfrxDesigner.h"
#include "report/model/TfrxReport.h"
#include "report/preview/printers/TfrxPrinters.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The client area's size; the window adds the menu bar's height to it.
const QSize kClientSize(1005, 647);
constexpr int kBottomPanelHeight = 41;
constexpr int kCommandPanelWidth = 101;
constexpr int kSplitterWidth = 3;
const QString kSaveFilter = QStringLiteral("файл свидетельства о профессии водителя|*.vod");
const QString kTemplateName = QStringLiteral("shablon.fr3");
const QString kMockupName = QStringLiteral("шаблон.pdf");

// Where the template was looked for, for the operator.
QString missingTemplateText()
{
    QStringList places;
    // Lists every place DataFiles looks for the name, with native separators, one per line.
    for (const QString& place : DataFiles().places(kTemplateName))
        places << QDir::toNativeSeparators(place);
    return QStringLiteral("Не найден файл шаблона печати %1. Искали:\n").arg(kTemplateName) +
           places.join(u'\n');
}

QChar decimalSeparator()
{
    return QLocale().decimalPoint().at(0);
}

QString executableFolder()
{
    return QCoreApplication::applicationDirPath();
}

// Only a move of the focus to another control of the window leaves a field. A menu, the menu bar and
// another window (a message box among them) take the focus only for a while and give it back to the
// same field: the value being typed stays as typed, and the box of a failed normalisation does not
// count as a second leave.
bool leavesTheField(Qt::FocusReason reason)
{
    // Only these three reasons count as temporary; a focus move by Tab, click or any other reason
    // counts as leaving.
    return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
           reason != Qt::ActiveWindowFocusReason;
}

QFont commandFont(int pixelHeight)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

// frxDesigner1: new report pages take Arial, 13 pixels (10 points), in the window text colour.
void setupDesignerOptions(TfrxDesigner& designer)
{
    TfrxFont& font = *designer.GetDefaultFont();
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-13);
    font.SetCharset(1);
    font.SetColor(static_cast<TColor>(0xFF000008u)); // system colour 8: window text
    font.SetStyle({});
    // The designer's Save and Save As both go through saveCertificateTemplate.
    designer.SetOnSaveReport(saveCertificateTemplate);
}

} // namespace

TfmMain::TfmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(QStringLiteral("Свидетельство о профессии водителя (А5- формат 2019)"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icons/program.png")));
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    // The menu must be built before createCommandPanel, whose buttons connect to FPrintAction and
    // FClearAction.
    createMenu();
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSplitter = new QSplitter(Qt::Horizontal, client);
    FSplitter->setHandleWidth(kSplitterWidth);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(createEntryArea());
    FSplitter->addWidget(createCommandPanel());
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 0);
    // Starts the entry area at 1005 − 101 − 3 = 901 pixels and the panel at 101. The stretch
    // factors give any later growth to the entry area.
    FSplitter->setSizes({kClientSize.width() - kCommandPanelWidth - kSplitterWidth, kCommandPanelWidth});
    layout->addWidget(FSplitter, 1);
    layout->addWidget(createBottomPanel());
    setCentralWidget(client);

    setDatesToToday();
    FReport = std::make_unique<TfrxReport>();
    FReport->SetName(QStringLiteral("frxReport1"));
    setupCertificateReport(*FReport);
    FDesigner = std::make_unique<TfrxDesigner>();
    setupDesignerOptions(*FDesigner);
    FAboutBox = new TAboutBox(this);
    move(0, 0);
    // Height is 647 plus the menu bar, so the client area keeps its size.
    resize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
}

TfmMain::~TfmMain() = default;

std::function<void()> TfmMain::guarded(void (TfmMain::*command)())
{
    // Each call of the returned function runs the member command under runGuarded, so one function
    // serves both menu actions and button connections.
    return [this, command] { runGuarded(this, [this, command] { (this->*command)(); }); };
}

void TfmMain::createMenu()
{
    QMenuBar* bar = menuBar();
    // Keeps the menu bar inside the window instead of a platform-wide bar.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    FOpenAction = file->addAction(QStringLiteral("Открыть"), this, guarded(&TfmMain::openCommand));
    FSaveAsAction =
        file->addAction(QStringLiteral("Сохранить как..."), this, guarded(&TfmMain::saveAsCommand));
    FSaveAction = file->addAction(QStringLiteral("Сохранить"), this, guarded(&TfmMain::saveCommand));
    // Only openCertificate enables Save, and Save As writes without changing the file name Save
    // uses.
    FSaveAction->setEnabled(false);
    FExitAction = file->addAction(QStringLiteral("Выход"), this, &QWidget::close);
    QMenu* print = bar->addMenu(QStringLiteral("Печать"));
    FClearAction = print->addAction(QStringLiteral("Очистить форму"), this, guarded(&TfmMain::clearCommand));
    FPrintAction =
        print->addAction(QStringLiteral("Печать свидетельства"), this, guarded(&TfmMain::printCommand));
    FCalibrationAction = print->addAction(QStringLiteral("Калибровка принтера..."), this,
                                          guarded(&TfmMain::calibrationCommand));
    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    // Shown modally and kept for reuse; it is created once in the constructor.
    FAboutAction = help->addAction(QStringLiteral("О программе"), this, [this] { FAboutBox->exec(); });
}

QWidget* TfmMain::createEntryArea()
{
    FEntryArea = new QScrollArea;
    FEntryArea->setObjectName(QStringLiteral("ScrollBox1"));
    FEntryArea->setFrameShape(QFrame::NoFrame);
    FEntryArea->setWidgetResizable(true);
    auto* blank = new BlankArea(FEntryArea);
    blank->setObjectName(QStringLiteral("Image1"));
    blank->setMinimumSize(entryControlsExtent());
    FControls = createEntryControls(blank);
    FEntryArea->setWidget(blank);

    // Every change of the eighth edit field is copied to all category labels, each resized to fit.
    connect(FControls.edits[7], &QLineEdit::textChanged, this, &TfmMain::mirrorCategory);
    // The filter goes on the ten hours fields only; eventFilter reacts to their focus-out.
    for (int n = 0; n < 10; ++n)
        FControls.hours[n]->installEventFilter(this);
    return FEntryArea;
}

QWidget* TfmMain::createCommandPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setMinimumWidth(1);
    const auto icon = [](const char* name) {
        return QIcon(QStringLiteral(":/assets/icons/%1.png").arg(QLatin1String(name)));
    };
    // Each button's geometry, caption font height and icon offset, laid out by absolute position.
    const struct {
        const char* name;
        const char* caption;
        QRect bounds;
        int fontHeight;
        const char* icon;
        int iconTop;
    } buttons[] = {
        {"Button1", "ПЕЧАТЬ", {6, 12, 91, 69}, 13, "print", 3},
        {"Button2", "ОЧИСТИТЬ ПОЛЯ", {6, 87, 91, 78}, 13, "clear", 3},
        {"Button3", "НАСТРОЙКА МАКЕТА", {6, 171, 91, 86}, 11, "layout", 5},
        {"Button4", "МАКЕТ ШАБЛОНА", {6, 263, 91, 75}, 11, "mockup", -1},
    };
    for (const auto& b : buttons) {
        auto* button = new CommandButton(QString::fromUtf8(b.caption), icon(b.icon), b.iconTop, panel);
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.bounds);
        button->setFont(commandFont(b.fontHeight));
    }
    // These lookups find the buttons only through the object names set from the table above.
    auto* printButton = panel->findChild<QPushButton*>(QStringLiteral("Button1"));
    // The button activates the menu item so that both run exactly the same command.
    connect(printButton, &QPushButton::clicked, FPrintAction, &QAction::trigger);
    connect(panel->findChild<QPushButton*>(QStringLiteral("Button2")), &QPushButton::clicked, FClearAction,
            &QAction::trigger);
    // The layout and mockup buttons have no menu item and run their commands guarded directly.
    connect(panel->findChild<QPushButton*>(QStringLiteral("Button3")), &QPushButton::clicked, this,
            guarded(&TfmMain::layoutCommand));
    connect(panel->findChild<QPushButton*>(QStringLiteral("Button4")), &QPushButton::clicked, this,
            guarded(&TfmMain::mockupCommand));
    return panel;
}

QWidget* TfmMain::createBottomPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(kBottomPanelHeight);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addStretch(1);
    auto* exitButton =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Выход"), panel);
    exitButton->setObjectName(QStringLiteral("BitBtn1"));
    exitButton->setFixedSize(185, 33);
    layout->addWidget(exitButton);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    return panel;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving any hours field normalises all ten fields and the total, not only the one left.
    if (event->type() == QEvent::FocusOut && leavesTheField(static_cast<QFocusEvent*>(event)->reason()))
        runGuarded(this, [this] { normalizeHours(); });
    // The event is passed on and never consumed, so the field still handles its own focus-out.
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::normalizeHours()
{
    const QChar separator = decimalSeparator();
    for (int n = 0; n < 10; ++n) {
        QLineEdit* field = FControls.hours[n];
        // An emptied field becomes 0 before it is formatted.
        if (field->text().isEmpty())
            field->setText(QStringLiteral("0"));
        field->setText(formatOneDecimalText(field->text(), separator));
    }
    // The total is the sum of the fields just formatted, written with one decimal.
    FControls.total()->setText(formatOneDecimal(sumOfHours(FControls), separator));
}

void TfmMain::mirrorCategory(const QString& category)
{
    for (QLabel* label : FControls.categoryLabels) {
        label->setText(category);
        label->adjustSize();
    }
}

void TfmMain::setDatesToToday()
{
    for (QDateEdit* picker : FControls.dates)
        picker->setDate(QDate::currentDate());
}

void TfmMain::clearCommand()
{
    for (int n = 0; n < 10; ++n) {
        FControls.edits[n]->clear();
        FControls.hours[n]->setText(QStringLiteral("0"));
        // Index −1 leaves the choice with no item selected.
        FControls.choices[n]->setCurrentIndex(-1);
    }
    setDatesToToday();
    FControls.transmission->setCurrentIndex(-1);
    FControls.total()->setText(QStringLiteral("0"));
}

QString TfmMain::dialogFolder() const
{
    // File dialogs open beside the current certificate, or in the executable's folder before any
    // file is open.
    return FCertificateFileName.isEmpty() ? executableFolder()
                                          : QFileInfo(FCertificateFileName).absolutePath();
}

void TfmMain::openCommand()
{
    // Cancelling still rewrites the total in general format from the current hours.
    const QString fileName = dialogs().getOpenFileName(this, dialogFolder());
    if (!fileName.isEmpty())
        openCertificate(fileName);
    else
        FControls.total()->setText(formatGeneral(sumOfHours(FControls), decimalSeparator()));
}

void TfmMain::openFileCommand(const QString& fileName)
{
    // Runs under runGuarded itself. A path that is not an existing file gives an error box;
    // otherwise the file opens by absolute path, so dialogFolder and Save get a full path.
    runGuarded(this, [this, fileName] {
        if (!QFileInfo(fileName).isFile()) {
            dialogs().showError(this,
                                QStringLiteral("Файл не найден: ") + QDir::toNativeSeparators(fileName));
            return;
        }
        openCertificate(QFileInfo(fileName).absoluteFilePath());
    });
}

void TfmMain::openCertificate(const QString& fileName)
{
    const PrivateProfile file(fileName);
    // If readCertificate throws, the lines below are not reached, so the previous file stays the
    // Save target and Save keeps its state.
    setWindowTitle(readCertificate(file, FControls));
    FCertificateFileName = fileName;
    FSaveAction->setEnabled(true);
    FControls.total()->setText(formatGeneral(sumOfHours(FControls), decimalSeparator()));
}

void TfmMain::writeCertificate(const QString& fileName)
{
    // The free function ::writeCertificate fills the profile, not this member of the same name.
    // updateFile then writes it out, and the message follows only if both return normally.
    PrivateProfile file(fileName);
    ::writeCertificate(file, FControls);
    file.updateFile();
    dialogs().showMessage(this, QStringLiteral("Файл сохранен : ") + fileName);
}

void TfmMain::saveAsCommand()
{
    const QString fileName = dialogs().getSaveFileName(this, dialogFolder(), kSaveFilter);
    if (fileName.isEmpty()) {
        dialogs().showMessage(this, QStringLiteral("Файл не сохранен!"));
        return;
    }
    writeCertificate(fileName);
}

void TfmMain::saveCommand()
{
    // Without a file name nothing happens, the state in which the Save action is disabled.
    if (!FCertificateFileName.isEmpty())
        writeCertificate(FCertificateFileName);
}

void TfmMain::printCommand()
{
    // Only a complete fill shows the report; the other outcomes have already shown their message.
    if (fillCertificateReport() == CertificateFill::Filled)
        FReport->ShowReport(true);
}

TfmMain::CertificateFill TfmMain::fillCertificateReport()
{
    // Missing values are reported before the template is looked for, so an incomplete record never
    // loads it.
    if (const auto missing = findMissingValue(FControls)) {
        dialogs().showMessage(this, *missing);
        return CertificateFill::RecordInvalid;
    }
    if (!loadTemplate()) {
        dialogs().showMessage(this, missingTemplateText());
        return CertificateFill::TemplateMissing;
    }
    fillTemplate(*FReport, FControls);
    return CertificateFill::Filled;
}

bool TfmMain::loadTemplate()
{
    // Nothing found still clears the report and forgets its file, as loading a missing file does.
    return FReport->LoadFromFile(DataFiles().find(kTemplateName));
}

void TfmMain::layoutCommand()
{
    // A missing template leaves an empty report, on which the designer starts a new one.
    loadTemplate();
    FReport->DesignReport();
}

void TfmMain::mockupCommand()
{
    const QString path = DataFiles().find(kMockupName);
    // The mockup is opened as a document when found; otherwise the operator is told it is missing.
    if (!path.isEmpty())
        dialogs().openDocument(path);
    else
        dialogs().showMessage(this, QStringLiteral("Файл шаблона не найден!"));
}

void TfmMain::calibrationCommand()
{
    const TfrxPrinters& printers = *frxPrinters();
    // Without any physical printer the dialog is not opened.
    if (!printers.GetHasPhysicalPrinters()) {
        dialogs().showMessage(this, QStringLiteral("В системе нет ни одного принтера: калибровать нечего."));
        return;
    }
    PrinterCalibrationDialog dialog(
        printers.GetPrinters(), frxDefaultPrinterName(),
        [this](const QString& printer, const TfrxPrinterOffset& offset) {
            // The template is looked up at each test print, so one added while the dialog is open
            // is used. The window's current values fill it, and the empty PDF name sends the sheet
            // to the printer.
            const QString templateFile = DataFiles().find(kTemplateName);
            if (templateFile.isEmpty())
                throw Exception(missingTemplateText());
            printTestSheet(FControls, {templateFile, printer, offset, QString()});
        },
        this);
    // Modal; the dialog stores the offsets itself on OK, so its result is not read here.
    dialog.exec();
}
