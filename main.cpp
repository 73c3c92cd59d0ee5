#include <QGuiApplication>
#include <QWindow>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("dorvak");
    QWindow window;
    window.resize(540, 960);
    window.show();
    return app.exec();
}
