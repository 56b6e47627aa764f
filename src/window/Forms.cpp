#include "Forms.h"

#include "NativeWindow.h"
#include "dialogs/MessageBox.h"
#include "platform/QtPlatform.h"
#include "store/Errors.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

TForm::TForm(QWidget *parent) : QWidget(parent) {}

bool TForm::Guarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const Exception &error) {
        ShowErrorBox(error.Message());
    } catch (const std::exception &error) {
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowErrorBox(QString());
    }
    return false;
}

bool TForm::CanShowWindow()
{
    return !RunsWithoutDisplay();
}

void TForm::SetDefaultButton(QPushButton *button)
{
    m_defaultButton = button;
    button->setDefault(true);
}

void TForm::SetScreenPosition(QPoint devicePixels)
{
    m_screenPosition = devicePixels;
    move(devicePixels);
}

void TForm::PlaceOnScreen()
{
    // Qt places a window in scaled pixels and rounds what it scales, so on some scales no position of its own lands
    // on the designed screen pixel; where the window system can be told in its own pixels, it is.
    const qreal ratio = devicePixelRatioF();
    move(qRound(m_screenPosition.x() / ratio), qRound(m_screenPosition.y() / ratio));
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && minimumSize() == maximumSize()) {
        // Wayland compositors draw no frame here, and Qt's own offers maximize whatever the window asks: a fixed-size
        // window that a compositor then maximizes breaks the protocol, and the program ends unsaved. Without a frame
        // there is nothing to click but the window's own controls, and Ok and Enter save the day.
        // (Qt drops the frameless hint of a window that also asks for a title bar's parts.)
        setWindowFlags((windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    }
    PlaceNativeWindow(this, m_screenPosition);
}

void TForm::StartUpAndShow()
{
    // Key preview: the form sees every key before the control that has the focus. Only the controls are watched:
    // a key they leave unused travels on to the form, and must not be previewed twice.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            child->installEventFilter(this);
        }
    }

    m_inStartUp = true;
    Guarded([this] { FormShow(); });
    m_inStartUp = false;
    if (m_closeRequested) {
        close();
        if (m_closed) {
            return;
        }
    }
    PlaceOnScreen();
    show();
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")) {
        // A Wayland compositor gives the keyboard to a window that asks with the token its launcher passed
        // (XDG_ACTIVATION_TOKEN, which Qt reads); on X11 the window manager decides as the window maps, and Qt
        // hands it the launcher's DESKTOP_STARTUP_ID. Windows shows a tool window without activating it (Qt shows it
        // with SW_SHOWNOACTIVATE), so the window asks for the foreground itself, which Windows grants to a process
        // that the foreground one started: Explorer for a shortcut, the installer, a command prompt.
        activateWindow();
    }
}

void TForm::RequestClose()
{
    if (m_inStartUp) {
        m_closeRequested = true;
        return;
    }
    close();
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!Guarded([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    emit Closed();
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || m_closed) {
        return QWidget::eventFilter(watched, event);
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // A plain Enter never becomes a character: it goes to the focused button, or else to the default one.
        QPushButton *button = qobject_cast<QPushButton *>(focusWidget());
        if (!button) {
            button = m_defaultButton;
        }
        if (button && button->isEnabled()) {
            button->click();
        }
        return true;
    }
    // With a modifier, Enter types what it types on Windows, whatever the keyboard layout here says: Alt+Enter no
    // character, Ctrl+Enter a line feed, Shift+Enter a carriage return.
    QChar typed;
    if (enter) {
        if (!(modifiers & Qt::AltModifier)) {
            typed = (modifiers & Qt::ControlModifier) ? QChar(10) : QChar(13);
        }
    } else if (!key->text().isEmpty()) {
        typed = key->text().front();
    }
    if (!typed.isNull()) {
        Guarded([&] { FormKeyPress(typed); });
    }
    // Buttons only react to a plain Enter; the others reach the form's key preview and stop there.
    if (enter && qobject_cast<QPushButton *>(watched)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    SetCaption(caption);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    AutoSize();
}

void TLabel::AutoSize()
{
    resize(sizeHint().width(), height());
}

QSize TLabel::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, this->text());
    const QMargins margins = contentsMargins();
    return {text.width() + margins.left() + margins.right(), text.height() + margins.top() + margins.bottom()};
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), foregroundRole());
}

TPanel::TPanel(QFrame::Shadow bevel, QWidget *parent) : QLabel(parent)
{
    setFrameStyle(QFrame::Panel | bevel);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

namespace {

// A plain widget is a "filler" to assistive technologies, which screen readers pass over; a paint box is a picture,
// named and described by its owner.
class TPaintBoxAccessible : public QAccessibleWidget
{
public:
    explicit TPaintBoxAccessible(QWidget *paintBox) : QAccessibleWidget(paintBox, QAccessible::Graphic) {}
};

QAccessibleInterface *paintBoxAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TPaintBox") && object && object->isWidgetType()) {
        return new TPaintBoxAccessible(static_cast<QWidget *>(object));
    }
    return nullptr;
}

} // namespace

TPaintBox::TPaintBox(QWidget *parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(paintBoxAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

void TPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint) {
        TForm::Guarded([&] { OnPaint(painter); });
    }
}
