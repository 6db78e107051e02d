// The floor of the start-up figures: an empty Qt Quick window of the application's size,
// with the same graphics API, and nothing else.
#include <QGuiApplication>
#include <QQuickWindow>

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(1280, 720);
    window.show();
    return QGuiApplication::exec();
}
