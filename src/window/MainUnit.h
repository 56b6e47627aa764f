#pragma once

#include "Forms.h"
#include "store/DateText.h"
#include "store/IniFile.h"

#include <array>
#include <memory>

class QLineEdit;
class QPainter;
class QPushButton;

// The program's one window: it asks for the day's glasses, records them in the log beside the executable and
// reviews the last ten days. Its controls keep their designed object names, which is how tests and assistive
// technologies find them; everything else it keeps to itself.
class TMainForm : public TForm
{
    Q_OBJECT

public:
    // The clock and the folder of the program's files default to the system clock and the executable's folder.
    explicit TMainForm(TClock clock = SystemClock(), const QString &programFolder = QString(),
                       QWidget *parent = nullptr);
    ~TMainForm() override;

protected:
    // The day's start-up and closing (src/day).
    void FormShow() override;
    void FormClose() override;
    // A carriage return typed anywhere in the window closes it, as Ok does (src/window).
    void FormKeyPress(QChar &key) override;

private:
    // The window's design and the routing of its events (src/window).
    void CreateControls();
    void EditNbBeerChange();
    void EditNbWineChange();
    void EditNbAlcoolChange();
    void OkClick();
    void BtnHelpClick();
    // A right-click on the chart offers the report of the whole history, which starts beside this program.
    void PaintBox1ContextMenu(QPoint at);
    void ShowReportClick();
    // A field's count by the integer-text rule, 0 when it is not a number.
    static qint32 Count(const QLineEdit *field);
    qint64 CountsSum() const;

    // The day: creation, recording and the month's roll-over (src/day).
    void FormCreate();
    void FormDestroy();
    // The start-up's steps after the focus: the settings, the month and its roll-over, the once-a-day test and the
    // opening of the day. False when the window is to close at once.
    bool OpenDay(const TDateTime &now);
    // Records the three counts under today's day key.
    void SaveToday();
    void RollOver(const QByteArray &storedDayKey, qint32 storedMonth);
    QList<IniWrite> CarryOverLastDays(const IniDocument &archive) const;

    // The settings: captions and tolerance from "Setup.ini" (src/window/Settings.cpp).
    void LoadSettings();

    // The review of the last ten days (src/review).
    // Reads the last ten days, shows their average and redraws the chart.
    void UpdateAnalysis();
    void DrawChart();
    void PaintBox1Paint(QPainter &painter);
    // Counts the whole days since the stop date and shows them.
    void UpdateAbstinence();

    // The controls, named as designed.
    TLabel *Label8 = nullptr;
    TPanel *PanelAbstinence = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label5 = nullptr;
    QLineEdit *EditNbBeer = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label6 = nullptr;
    QLineEdit *EditNbWine = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    QLineEdit *EditNbAlcool = nullptr;
    QPushButton *Ok = nullptr;
    TLabel *Label7 = nullptr;
    TPanel *Panel1 = nullptr;
    TPanel *Panel2 = nullptr;
    TPaintBox *PaintBox1 = nullptr;
    QPushButton *BtnHelp = nullptr;

    // The program's files, in the executable's folder ending with its separator.
    QString ProgramFolder;
    QString ConsoFileName;
    QString SetupFileName;
    std::unique_ptr<TIniFile> ConsoIni;

    // Glasses of the ten days ending today, oldest first. Sums are kept in 64 bits: three 32-bit counts can add up
    // past what 32 bits hold, and a wrapped total would show a negative number of glasses.
    std::array<qint64, 10> DayTotals{};
    qint32 Tolerance = 0;
    qint32 AbstinenceDays = 0;
    bool DayOpened = false;

    TClock Clock;
};
