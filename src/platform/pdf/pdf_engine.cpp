#include "platform/pdf/pdf_engine.h"

#include "platform/async/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace tavik {

using namespace Qt::StringLiterals;

namespace {

using EngineEntry = PdfEngine* (*)();

// Where the build and an installed program keep the module: beside the program, or in the
// "modules" folder of the build tree the program runs from (the program, the tests and the
// benchmarks sit one or two folders below it).
QStringList moduleCandidates() {
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList paths;
    for (const QString& relative : {u"modules"_s, u"../modules"_s, u"../../modules"_s}) {
        paths << QDir(programDir).absoluteFilePath(relative + u"/tavik_pdf"_s);
    }
    return paths;
}

struct LoadedEngine {
    PdfEngine* engine = nullptr;
    QString error;
};

LoadedEngine load() {
    QStringList reasons;
    for (const QString& path : moduleCandidates()) {
        // Never unloaded: documents and dialogs of the engine live until the program ends.
        auto* library = new QLibrary(path);
        library->setLoadHints(QLibrary::PreventUnloadHint);
        if (!library->load()) {
            reasons << library->errorString();
            delete library;
            continue;
        }
        auto entry = reinterpret_cast<EngineEntry>(library->resolve("tavikPdfEngine"));
        if (!entry) {
            reasons << library->errorString();
            continue;
        }
        if (PdfEngine* engine = entry()) {
            return {engine, {}};
        }
        reasons << u"%1: no engine"_s.arg(path);
    }
    return {nullptr, reasons.join(u"; "_s)};
}

}  // namespace

PdfEngine* pdfEngine(QString* error) {
    static const LoadedEngine loaded = [] {
        LoadedEngine l = load();
        if (!l.engine) {
            qCWarning(lcTavik).noquote() << "Module PDF indisponible :" << l.error;
        }
        return l;
    }();
    if (error) {
        *error = loaded.error;
    }
    return loaded.engine;
}

}  // namespace tavik
