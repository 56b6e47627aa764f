#include "MainUnit.h"

#include "Programs.h"
#include "dialogs/MessageBox.h"
#include "store/AnsiText.h"
#include "store/IntegerText.h"
#include "store/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

const QString helpText = QStringLiteral(
    "Verres est un logiciel libre, distribué sous la licence MIT, écrit par les auteurs de Verres. Il se lance une "
    "fois par jour, pour vous demander votre consommation d'alcool de la veille et vous indiquer la moyenne de ce que "
    "vous avez consommé les dix derniers jours, avec une indication en rouge pour chaque excès. Soyez sobre...");

QString folderWithSeparator(const QString &folder)
{
    const QString chosen = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    return QDir(chosen).absolutePath() + QLatin1Char('/');
}

template <typename Widget, typename... Args>
Widget *place(QWidget *parent, const char *name, QRect geometry, Args &&...args)
{
    auto *widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

} // namespace

TMainForm::TMainForm(TClock clock, const QString &programFolder, QWidget *parent)
    : TForm(parent), ProgramFolder(folderWithSeparator(programFolder)), Clock(std::move(clock))
{
    CreateControls();
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::CreateControls()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    // Designed for 96 dpi and an 8-point sans-serif 13 pixels high. Sizes are in device-independent pixels, so Qt
    // scales the whole window on a high-density screen. Liberation Sans at 11 pixels is the closest match, but runs
    // a pixel wider on the longest questions, into their entry fields; two percent less letter spacing brings every
    // designed caption inside its room.
    QFont designFont(QStringLiteral("Liberation Sans"));
    designFont.setPixelSize(11);
    designFont.setLetterSpacing(QFont::PercentageSpacing, 98);
    setFont(designFont);
    setFixedSize(396, 195);
    SetScreenPosition({198, 122});

    // Created in the designed order: a later control lies above an earlier one it overlaps.
    Label8 = place<TLabel>(this, "Label8", {72, 21, 142, 13}, QStringLiteral("Nombre de jours sans alcool : "));
    PanelAbstinence = place<TPanel>(this, "PanelAbstinence", {224, 16, 41, 21}, QFrame::Sunken);
    Label1 = place<TLabel>(this, "Label1", {16, 58, 131, 13}, DecodeAnsiText(BeerComment.defaultText));
    Label5 = place<TLabel>(this, "Label5", {18, 70, 71, 13}, DecodeAnsiText(BeerCc.defaultText));
    EditNbBeer = place<QLineEdit>(this, "EditNbBeer", {152, 56, 49, 21});
    Label2 = place<TLabel>(this, "Label2", {16, 90, 122, 13}, DecodeAnsiText(WineComment.defaultText));
    Label6 = place<TLabel>(this, "Label6", {18, 102, 71, 13}, DecodeAnsiText(WineCc.defaultText));
    EditNbWine = place<QLineEdit>(this, "EditNbWine", {152, 88, 49, 21});
    Label3 = place<TLabel>(this, "Label3", {16, 122, 129, 13}, DecodeAnsiText(AlcoolComment.defaultText));
    Label4 = place<TLabel>(this, "Label4", {18, 134, 65, 13}, DecodeAnsiText(AlcoolCc.defaultText));
    EditNbAlcool = place<QLineEdit>(this, "EditNbAlcool", {152, 120, 49, 21});
    Ok = place<QPushButton>(this, "Ok", {152, 160, 49, 25}, QStringLiteral("Ok"));
    Label7 = place<TLabel>(this, "Label7", {224, 42, 150, 13}, DecodeAnsiText(AnalyzeComment.defaultText));
    Panel1 = place<TPanel>(this, "Panel1", {224, 56, 153, 21}, QFrame::Sunken);
    Panel2 = place<TPanel>(this, "Panel2", {224, 80, 153, 105}, QFrame::Raised);
    PaintBox1 = place<TPaintBox>(Panel2, "PaintBox1", {1, 1, 151, 103});
    BtnHelp = place<QPushButton>(this, "BtnHelp", {2, 2, 21, 21}, QStringLiteral("?"));

    // Labels fit their captions, and lie beneath every other control so that an entry field a long caption
    // reaches covers it.
    for (TLabel *label : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8}) {
        label->AutoSize();
        label->lower();
    }
    // The captions of the three questions name their fields, for screen readers and for Alt+letter.
    Label1->setBuddy(EditNbBeer);
    Label2->setBuddy(EditNbWine);
    Label3->setBuddy(EditNbAlcool);
    // What the panels' and the chart's numbers are, for screen readers: the captions beside them are not tied to
    // them the way a question is to its field.
    PanelAbstinence->setAccessibleDescription(QStringLiteral("Nombre de jours sans alcool"));
    Panel1->setAccessibleDescription(QStringLiteral("Moyenne des verres par jour sur les dix derniers jours"));
    PaintBox1->setAccessibleName(QStringLiteral("Graphique des dix derniers jours"));
    // The window's title is empty and the help button's caption a "?": a screen reader needs words.
    setAccessibleName(QStringLiteral("Verres"));
    BtnHelp->setAccessibleName(QStringLiteral("Aide"));

    QPalette black = Panel2->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel2->setPalette(black);
    Panel2->setAutoFillBackground(true);

    PaintBox1->OnPaint = [this](QPainter &painter) { PaintBox1Paint(painter); };

    SetDefaultButton(Ok);
    for (QPushButton *button : {Ok, BtnHelp}) {
        button->setAutoDefault(false);
    }
    setTabOrder(EditNbBeer, EditNbWine);
    setTabOrder(EditNbWine, EditNbAlcool);
    setTabOrder(EditNbAlcool, Ok);
    setTabOrder(Ok, BtnHelp);

    connect(EditNbBeer, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditNbBeerChange(); }); });
    connect(EditNbWine, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditNbWineChange(); }); });
    connect(EditNbAlcool, &QLineEdit::textChanged, this, [this] { Guarded([this] { EditNbAlcoolChange(); }); });
    connect(Ok, &QPushButton::clicked, this, [this] { Guarded([this] { OkClick(); }); });
    connect(BtnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { BtnHelpClick(); }); });
    // The menu itself is built when it is asked for: the start of the day pays nothing for it.
    PaintBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](QPoint at) { Guarded([this, at] { PaintBox1ContextMenu(at); }); });
}

qint32 TMainForm::Count(const QLineEdit *field)
{
    return IntegerTextOr(field->text().toUtf8(), 0);
}

qint64 TMainForm::CountsSum() const
{
    return qint64(Count(EditNbBeer)) + Count(EditNbWine) + Count(EditNbAlcool);
}

void TMainForm::EditNbBeerChange()
{
    SaveToday();
    UpdateAnalysis();
}

void TMainForm::EditNbWineChange()
{
    SaveToday();
    UpdateAnalysis();
}

void TMainForm::EditNbAlcoolChange()
{
    SaveToday();
    UpdateAnalysis();
}

void TMainForm::OkClick()
{
    RequestClose();
}

void TMainForm::BtnHelpClick()
{
    ShowInformationBox(helpText);
}

void TMainForm::PaintBox1ContextMenu(QPoint at)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PaintBox1Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *showReport = menu->addAction(QStringLiteral("Voir le bilan…"));
    showReport->setObjectName(QStringLiteral("ActionShowReport"));
    connect(showReport, &QAction::triggered, this, [this] { Guarded([this] { ShowReportClick(); }); });
    menu->popup(PaintBox1->mapToGlobal(at));
}

void TMainForm::ShowReportClick()
{
    // Installed beside this program, and started by its full path: no search path and no shell decide which.
    const QString report = ProgramFolder + QStringLiteral("verres-bilan");
    if (!StartProgram(report)) {
        ShowErrorBox(QStringLiteral("Impossible de lancer %1").arg(QDir::toNativeSeparators(report)));
    }
}

void TMainForm::FormKeyPress(QChar &key)
{
    if (key == QChar(13)) {
        OkClick();
    }
}
