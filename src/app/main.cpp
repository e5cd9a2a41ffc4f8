#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavik"));
    QApplication::setOrganizationName(QStringLiteral("Tavik"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavik"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tavik")));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
