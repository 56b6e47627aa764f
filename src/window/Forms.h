#pragma once

#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <functional>

class QPushButton;

// A top-level window that behaves like the classic Windows dialog-style form the program was designed for: the
// start-up runs before the window appears and may close it; the window stands where it was designed on the screen,
// in the screen's own pixels, and an empty title stays empty; Enter is a dialog key that clicks the focused button
// or else the default one; typed characters are previewed by the form before the focused control sees them; and an
// error in any handler is shown in the error box instead of unwinding through Qt.
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);

    // Runs the start-up, then shows the window unless the start-up closed it.
    void StartUpAndShow();
    // Closes the window now, or, when asked during the start-up, as soon as the start-up has ended.
    void RequestClose();
    bool IsClosed() const { return m_closed; }

    void SetDefaultButton(QPushButton *button);
    // Where the window's frame stands on the screen, in the screen's pixels: a scaled screen scales the window's
    // contents, not its place.
    void SetScreenPosition(QPoint devicePixels);

    // The error boundary: runs handler, shows any exception it throws in the error box, and reports success.
    static bool Guarded(const std::function<void()> &handler);

signals:
    // The window has closed for good; the program ends.
    void Closed();

protected:
    virtual void FormShow() {}
    virtual void FormClose() {}
    virtual void FormKeyPress(QChar &key) { Q_UNUSED(key); }
    // False when the program has no screen to show the window on.
    static bool CanShowWindow();

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PlaceOnScreen();

    QPushButton *m_defaultButton = nullptr;
    QPoint m_screenPosition;
    bool m_inStartUp = false;
    bool m_closeRequested = false;
    bool m_closed = false;
};

// A label that sizes itself to its caption and always shows "&" as an accelerator mark ("&&" for a plain "&").
class TLabel : public QLabel
{
    Q_OBJECT

public:
    TLabel(const QString &caption, QWidget *parent);

    void SetCaption(const QString &caption);
    // Fits the width to the caption, keeping the left edge and the height.
    void AutoSize();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A bevelled panel with a centred caption.
class TPanel : public QLabel
{
    Q_OBJECT

public:
    TPanel(QFrame::Shadow bevel, QWidget *parent);
};

// A surface whose whole look comes from its paint handler.
class TPaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit TPaintBox(QWidget *parent);

    std::function<void(QPainter &)> OnPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};
