#include "MessageBox.h"

#include "platform/QtPlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

namespace {

DialogHandler &handler()
{
    static DialogHandler installed;
    return installed;
}

QuestionAnswerer &answerer()
{
    static QuestionAnswerer installed;
    return installed;
}

// QMessageBox places itself before it knows its size, which it settles only as it is shown; a box without a window
// under it centres itself on the screen once it has, before it appears. One over a window is centred on it by Qt.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen *shownOn = screen(); shownOn && !parentWidget()) {
            move(shownOn->availableGeometry().center() - rect().center());
        }
    }
};

QString titleFor(const QWidget *parent)
{
    if (parent && !parent->window()->windowTitle().isEmpty()) {
        return parent->window()->windowTitle();
    }
    return ApplicationTitle();
}

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &text, QWidget *parent,
                                    QMessageBox::StandardButtons buttons)
{
    // With no screen, a box would wait for ever for a click nobody can make; the words go where they can be read,
    // and a question gets its safe answer.
    if (RunsWithoutDisplay()) {
        std::fputs(qPrintable(titleFor(parent) + QStringLiteral(" : ") + text + QLatin1Char('\n')), stderr);
        return buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
    }
    // Wayland places a box itself, and only a box that belongs to a window can be placed over it; elsewhere a box
    // without a window under it stands at the screen's centre.
    if (!parent && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        parent = QApplication::activeWindow();
    }
    CentredMessageBox box(icon, titleFor(parent), text, buttons, parent);
    // Messages quote what files hold and file names; a date or a name that happens to look like markup must show as
    // the characters it is.
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton *ok = box.button(QMessageBox::Ok)) {
        ok->setText(QStringLiteral("OK"));
    }
    if (QAbstractButton *yes = box.button(QMessageBox::Yes)) {
        yes->setText(QStringLiteral("&Oui"));
    }
    if (QAbstractButton *no = box.button(QMessageBox::No)) {
        no->setText(QStringLiteral("&Non"));
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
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
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void SetDialogHandler(DialogHandler newHandler)
{
    handler() = std::move(newHandler);
}

void SetQuestionAnswerer(QuestionAnswerer newAnswerer)
{
    answerer() = std::move(newAnswerer);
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

void ShowErrorBox(const QString &message, QWidget *parent)
{
    const QString text = ErrorBoxText(message);
    if (handler()) {
        handler()(DialogKind::Error, titleFor(parent), text);
        return;
    }
    showBox(QMessageBox::Critical, text, parent, QMessageBox::Ok);
}

void ShowInformationBox(const QString &text, QWidget *parent)
{
    if (handler()) {
        handler()(DialogKind::Information, titleFor(parent), text);
        return;
    }
    showBox(QMessageBox::NoIcon, text, parent, QMessageBox::Ok);
}

bool AskQuestion(const QString &text, QWidget *parent)
{
    if (handler()) {
        handler()(DialogKind::Question, titleFor(parent), text);
        return answerer() && answerer()(titleFor(parent), text);
    }
    return showBox(QMessageBox::Question, text, parent, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
