// The start-up benchmark's baseline: a minimal Qt window (one label), linked with Qt only and
// probed like the application (--startup-probe: one line at its first frame, then it quits).

#include "app/startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1280, 800);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Tavik"), &window), 0, Qt::AlignCenter);
    if (QApplication::arguments().contains(QString::fromLatin1(tavik::StartupProbe::kFlag))) {
        new tavik::StartupProbe(&window);
    }
    window.show();
    return QApplication::exec();
}
