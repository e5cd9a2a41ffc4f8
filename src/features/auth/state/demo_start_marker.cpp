#include "features/auth/state/demo_start_marker.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QtGlobal>

namespace tavik::auth {

DemoStartMarker::DemoStartMarker(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {
    if (path_.isEmpty()) {
        return;
    }
    // The folder is watched as well as the file: the file's removal is what says the demo answers,
    // and a watcher of a removed file alone stops watching.
    watcher_ = new QFileSystemWatcher(this);
    watcher_->addPath(path_);
    watcher_->addPath(QFileInfo(path_).absolutePath());
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { read(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { read(); });
    read();
}

QString DemoStartMarker::pathFromEnvironment() {
    return qEnvironmentVariable("TAVIK_DEMO_STARTING").trimmed();
}

void DemoStartMarker::read() {
    Stage next = Stage::ready;
    QFile marker(path_);
    if (marker.exists()) {
        next = marker.open(QIODevice::ReadOnly) && marker.read(64).trimmed() == "failed" ? Stage::failed
                                                                                         : Stage::building;
        if (!watcher_->files().contains(path_)) {
            watcher_->addPath(path_);
        }
    }
    if (next != stage_) {
        stage_ = next;
        Q_EMIT stageChanged(stage_);
    }
}

}  // namespace tavik::auth
