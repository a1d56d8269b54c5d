// The floor for a Qt Widgets program like ours: one label window and a tray
// icon, nothing else. Its window is filled with the verse window's default
// background, so start_probe can tell when it has been painted.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Strofiki: the minimal Qt window"));
    label.setWindowTitle(QStringLiteral("Minimal Qt window"));
    label.setMargin(20);
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 145));
    label.setPalette(palette);
    label.move(400, 300);
    label.show();

    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    QSystemTrayIcon tray{QIcon(pixmap)};
    tray.setToolTip(QStringLiteral("Minimal Qt window"));
    tray.show();
    return QApplication::exec();
}
