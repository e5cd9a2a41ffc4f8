/*
 * Captures the calling thread's stack through execinfo and turns each line of text into a frame.
 * CrashStackTrace::current collects the addresses and parseFrame takes each line apart, demangling
 * the name. Where those headers do not exist, the trace is empty.
 */
#include "platform/crash/crash_event.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

#if __has_include(<execinfo.h>) && __has_include(<cxxabi.h>)
#include <cxxabi.h>
#include <execinfo.h>
#define TAVIK_HAS_BACKTRACE 1
#endif

namespace tavik {
namespace {

#ifdef TAVIK_HAS_BACKTRACE
QString demangle(const QByteArray& symbol) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(symbol.constData(), nullptr, nullptr, &status), std::free);
    // Names that are not mangled, such as "main", fail to demangle and are returned as they are.
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromLatin1(symbol);
}

// One line of backtrace_symbols(): "/usr/bin/tavik(_ZN5tavik3fooEv+0x1a) [0x55d0c2a4b1e9]";
// the name is missing for symbols the binary does not export: "/usr/bin/tavik(+0x1234) [...]".
CrashFrame parseFrame(const QByteArray& line, const QString& executable) {
    CrashFrame frame;
    const qsizetype open = line.indexOf('(');
    const qsizetype close = line.indexOf(')', open);
    const qsizetype bracket = line.lastIndexOf('[');
    // Without a parenthesis the whole line serves as the path, so the frame is still kept.
    const QByteArray path = open > 0 ? line.left(open) : line;
    frame.absPath = QString::fromLocal8Bit(path);
    frame.module = QFileInfo(frame.absPath).fileName();
    frame.inApp = !executable.isEmpty() && frame.absPath == executable;
    if (open > 0 && close > open) {
        const QByteArray inside = line.mid(open + 1, close - open - 1);
        // "_ZN5tavik3fooEv+0x1a" is cut at the plus and gives "tavik::foo()". For "+0x1234" the
        // plus is at 0, the symbol is empty and `function` stays unset.
        const qsizetype plus = inside.indexOf('+');
        const QByteArray symbol = plus >= 0 ? inside.left(plus) : inside;
        if (!symbol.isEmpty()) {
            frame.function = demangle(symbol);
        }
    }
    if (bracket >= 0) {
        const qsizetype end = line.indexOf(']', bracket);
        frame.instructionAddress = QString::fromLatin1(line.mid(bracket + 1, end - bracket - 1));
    }
    return frame;
}
#endif

}  // namespace

CrashStackTrace CrashStackTrace::current(int skip) {
    CrashStackTrace trace;
#ifdef TAVIK_HAS_BACKTRACE
    // On a deeper stack the outermost calls are lost, as the addresses start with the most recent.
    constexpr int kMaxFrames = 64;
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    // The strings share one allocation with the pointer array, so freeing the array frees them
    // all.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    if (!symbols) {
        return trace;
    }
    // applicationFilePath() needs an application object; without one, no frame is marked as in the
    // application.
    const QString executable =
        QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath() : QString();
    // Frame 0 is this function; the list is read from the most recent call outwards.
    for (int i = count - 1; i >= 1 + skip; --i) {
        // With 10 addresses and a skip of 1, `i` runs from 9 down to 2 and gives 8 frames.
        trace.frames.append(parseFrame(QByteArray(symbols.get()[i]), executable));
    }
#else
    (void)skip;
#endif
    return trace;
}

}  // namespace tavik
