#include "Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

DialogHandler &handler()
{
    static DialogHandler installed;
    return installed;
}

void showBox(QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    // Messages quote what files hold; a date that happens to look like markup must show as the characters it is.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        label->setWordWrap(true);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            label->setMaximumWidth(screen->availableGeometry().width() / 2);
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
