#pragma once

#include "history/History.h"

#include <QDate>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// The three counts of one past day, entered afterwards or corrected. Each field takes a whole number from 0 to 99 in
// digits and nothing else. OK is offered only once all three hold one: an empty field is never taken for no glass,
// since a day without alcohol is a record that counts, and the dialog says to write 0 for none.
class TFillInDialog : public QDialog
{
    Q_OBJECT

public:
    // A past day filled in, or today's record corrected, which says that a daily window still open would write over it.
    enum class Purpose
    {
        FillIn,
        CorrectToday,
    };

    // recorded: the day's counts as the history holds them, which fill the fields (any out of range must be mended
    // before OK is offered); nothing leaves them empty.
    TFillInDialog(QDate day, const std::optional<DayCounts> &recorded, QWidget *parent,
                  Purpose purpose = Purpose::FillIn);

    // The counts the fields hold; meaningful once the dialog is accepted.
    DayCounts Counts() const;

private:
    void UpdateOk();

    QLabel *LabelRecorded = nullptr;
    QLineEdit *EditNbBeer = nullptr;
    QLineEdit *EditNbWine = nullptr;
    QLineEdit *EditNbAlcool = nullptr;
    QLabel *LabelHint = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
};
