#include "platform/modules/program_module.h"

#include "platform/async/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

using ModuleEntry = void* (*)();

struct LoadedModule {
    void* engine = nullptr;
    QString error;
    // Never unloaded: what the engine made lives until the program ends.
    QLibrary* library = nullptr;
};

// Where the build and an installed program keep a module: in the "modules" folder beside the
// program, or in that of the build tree the program runs from (the program, the tests and the
// benchmarks sit one or two folders below it).
QStringList moduleCandidates(const QString& module) {
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList paths;
    for (const QString& folder : {u"modules"_s, u"../modules"_s, u"../../modules"_s}) {
        paths << QDir(programDir).absoluteFilePath(folder + u'/' + module);
    }
    return paths;
}

LoadedModule loadModule(const QString& module, const char* entryName) {
    QStringList reasons;
    for (const QString& path : moduleCandidates(module)) {
        auto* library = new QLibrary(path);
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (!library->load()) {
            reasons << library->errorString();
            delete library;
            continue;
        }
        const auto entry = reinterpret_cast<ModuleEntry>(library->resolve(entryName));
        if (!entry) {
            reasons << u"%1: no function %2"_s.arg(library->fileName(), QLatin1StringView(entryName));
            delete library;
            continue;
        }
        if (void* engine = entry()) {
            return {engine, {}, library};
        }
        reasons << u"%1: no engine"_s.arg(path);
        delete library;
    }
    return {nullptr, reasons.join(u"; "_s)};
}

}  // namespace

void* programModuleEngine(const char* module, const char* entry, QString* error) {
    static QMutex mutex;
    // Kept to the very end, past the static objects' destruction: the modules outlive them.
    static auto* const loaded = new QHash<QString, LoadedModule>;
    const QString name = QString::fromLatin1(module);
    const QString key = name + u'/' + QString::fromLatin1(entry);
    const QMutexLocker lock(&mutex);
    auto found = loaded->constFind(key);
    if (found == loaded->constEnd()) {
        LoadedModule l = loadModule(name, entry);
        if (!l.engine) {
            qCWarning(lcTavik).noquote() << u"Module %1 indisponible :"_s.arg(name) << l.error;
        }
        found = loaded->insert(key, std::move(l));
    }
    if (error) {
        *error = found->error;
    }
    return found->engine;
}

}  // namespace tavik
