// The floor of a start-up: the least a Qt 6 Widgets program does to show a window like the program's (a fixed-size
// tool window with only a close box) and end. bench/startup.sh times the program against it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the program once its window has been painted, which is when a person would see it.
class FloorWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FloorWindow window;
    window.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(396, 195);
    window.move(198, 122);
    window.show();
    return QApplication::exec();
}
