// tavik-lottie-frames LONGEST_SIDE OUTPUT_DIR DOCUMENT.json...
//
// Draws every frame of each Lottie document with the desktop's own engine (rlottie, through the
// animation module's source compiled in) into OUTPUT_DIR, two files per document (in its own
// colours, in two tones) named by what it holds (shared/utils/lottie_frame_sequence.h), for the web
// program, which cannot run rlottie.
// Built in the desktop's build, run by the web program's (web/web_program.cmake).

#include "shared/utils/lottie_engine.h"
#include "shared/utils/lottie_frame_sequence.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

extern "C" void* tavikLottieEngine();

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tavik-lottie-frames LONGEST_SIDE OUTPUT_DIR DOCUMENT.json...\n");
        return 2;
    }
    bool sideRead = false;
    const int longestSide = QByteArray(argv[1]).toInt(&sideRead);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!sideRead || !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tavik-lottie-frames: bad side %s or folder %s\n", argv[1], argv[2]);
        return 2;
    }
    auto& engine = *static_cast<tavik::LottieEngine*>(tavikLottieEngine());
    for (int arg = 3; arg < argc; ++arg) {
        const QString path = QString::fromLocal8Bit(argv[arg]);
        QFile document(path);
        if (!document.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "tavik-lottie-frames: cannot read %s\n", argv[arg]);
            return 1;
        }
        const QByteArray json = document.readAll();
        // In its own colours, and in two tones for a page that gives it the theme's.
        for (const bool twoTone : {false, true}) {
            QString error;
            const std::optional<tavik::LottieFrameSequence> frames =
                tavik::drawLottieFrames(engine, json, path.toStdString(), longestSide, twoTone, &error);
            if (!frames) {
                std::fprintf(stderr, "tavik-lottie-frames: %s: %s\n", argv[arg], qPrintable(error));
                return 1;
            }
            QSaveFile file(out.filePath(tavik::lottieFramesFileName(json, twoTone)));
            if (!file.open(QIODevice::WriteOnly) || file.write(tavik::encodeLottieFrames(*frames)) < 0 ||
                !file.commit()) {
                std::fprintf(stderr, "tavik-lottie-frames: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
