#include "Dialogs.h"

#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>

namespace {

DialogHandler &handler()
{
    static DialogHandler installed;
    return installed;
}

// QMessageBox places itself before it knows its size, which it settles only as it is shown; this box centres itself
// on the screen once it has, before it appears.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen *shownOn = screen()) {
            move(shownOn->availableGeometry().center() - rect().center());
        }
    }
};

void showBox(QMessageBox::Icon icon, const QString &text)
{
    // With no screen, a box would wait for ever for a click nobody can make; the words go where they can be read.
    if (RunsWithoutDisplay()) {
        std::fputs(qPrintable(ApplicationTitle() + QStringLiteral(" : ") + text + QLatin1Char('\n')), stderr);
        return;
    }
    // Wayland places a box itself, and only a box that belongs to a window can be placed over it; elsewhere the
    // box has no owner and stands at the screen's centre.
    QWidget *owner = nullptr;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        owner = QApplication::activeWindow();
    }
    CentredMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok, owner);
    // Messages quote what files hold; a date that happens to look like markup must show as the characters it is.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        // The text wraps at half the screen's width. QMessageBox alone would wrap it at about 500 pixels, its own
        // limit, but it never makes the box narrower than its contents ask for: a label as wide as the wrapped text
        // needs, up to half the screen, widens the box to that.
        label->setWordWrap(true);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const int halfScreen = screen->availableGeometry().width() / 2;
            const QRect wrapped = label->fontMetrics().boundingRect(
                QRect(0, 0, halfScreen, screen->availableGeometry().height()), Qt::TextWordWrap, text);
            label->setFixedWidth(qMin(wrapped.width(), halfScreen));
        }
    }
    box.exec();
}

} // namespace

void SetDialogHandler(DialogHandler newHandler)
{
    handler() = std::move(newHandler);
}

QString ApplicationTitle()
{
    return ApplicationTitleOf(QCoreApplication::applicationFilePath());
}

QString ApplicationTitleOf(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName();
    const QString stem = name.section(QLatin1Char('.'), 0, 0);
    return stem.left(1) + stem.mid(1).toLower();
}

QString ErrorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    if (handler()) {
        handler()(DialogKind::Error, ApplicationTitle(), text);
        return;
    }
    showBox(QMessageBox::Critical, text);
}

void ShowInformationBox(const QString &text)
{
    if (handler()) {
        handler()(DialogKind::Information, ApplicationTitle(), text);
        return;
    }
    showBox(QMessageBox::NoIcon, text);
}
