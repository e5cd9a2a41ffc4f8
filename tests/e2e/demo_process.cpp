#include "e2e/demo_process.h"

#include "backend/demo_secrets.h"

#include "support/async_test.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tavik::e2e {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The tests' own databases take the tests' rounds: OWASP's would make each start seal the seed's
// secrets for seconds.
DemoProcess::DemoProcess(QStringList arguments)
    : arguments_(std::move(arguments) + QStringList{QStringLiteral("--secret-iterations"),
                                                    QString::number(demo::secrets::kTestIterations)}) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&process_, &QProcess::readyRead, &process_, [this] { read(); });
}

DemoProcess::~DemoProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString DemoProcess::program() {
    const QString given = qEnvironmentVariable("TAVIK_DEMO_BACKEND_PROGRAM");
    return !given.isEmpty() ? given
                            : QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(u"../demo/tavik-demo-backend"_s);
}

void DemoProcess::read() {
    output_ += QString::fromUtf8(process_.readAll());
    if (baseUrl_.isEmpty()) {
        static const QRegularExpression listening(u"tavik-demo-backend listening on (\\S+)"_s);
        const QRegularExpressionMatch match = listening.match(output_);
        if (match.hasMatch()) {
            baseUrl_ = QUrl(match.captured(1));
        }
    }
}

bool DemoProcess::start() {
    baseUrl_ = QUrl();
    output_.clear();
    process_.start(program(), QStringList{u"--port"_s, u"0"_s} + arguments_);
    const bool listening =
        test::waitUntil([&] { return !baseUrl_.isEmpty() || process_.state() == QProcess::NotRunning; }, 20s);
    EXPECT_TRUE(listening && !baseUrl_.isEmpty()) << output_.toStdString();
    return !baseUrl_.isEmpty();
}

namespace {

// libfaketime, as Debian's faketime package installs it; empty when it is not installed.
QString libfaketime() {
    const QDir lib(u"/usr/lib"_s);
    QStringList folders{u"/usr/lib/faketime"_s};
    for (const QString& triplet : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        folders << lib.filePath(triplet + u"/faketime"_s);
    }
    for (const QString& folder : std::as_const(folders)) {
        const QString library = QDir(folder).filePath(u"libfaketime.so.1"_s);
        if (QFileInfo::exists(library)) {
            return library;
        }
    }
    return {};
}

}  // namespace

bool DemoProcess::startAt(const QString& moment) {
    const QString library = libfaketime();
    if (library.isEmpty()) {
        return false;
    }
    baseUrl_ = QUrl();
    output_.clear();
    // The library preloaded into the program itself (not the faketime wrapper, which runs it as a
    // child of its own that would outlive a kill): its clock starts at `moment` and runs on; the
    // timers and the event loop keep the machine's monotonic clock.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LD_PRELOAD"_s, library);
    environment.insert(u"FAKETIME"_s, u"@"_s + moment);
    environment.insert(u"FAKETIME_DONT_FAKE_MONOTONIC"_s, u"1"_s);
    // In the sanitised build, AddressSanitizer's allocator reads the monotonic clock, to time its
    // returns of memory to the system, while it holds its own lock: that first call of the clock
    // is libfaketime's, which looks up the C library's functions as it starts, and the look-up
    // allocates, so the program waited on itself before it listened. Never returning memory to the
    // system reads no clock there and changes nothing the sanitiser finds; without the sanitiser,
    // nothing reads the setting.
    const QString sanitizer = environment.value(u"ASAN_OPTIONS"_s);
    environment.insert(u"ASAN_OPTIONS"_s, (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                                              u"allocator_release_to_os_interval_ms=-1"_s);
    process_.setProcessEnvironment(environment);
    process_.start(program(), QStringList{u"--port"_s, u"0"_s} + arguments_);
    const bool listening =
        test::waitUntil([&] { return !baseUrl_.isEmpty() || process_.state() == QProcess::NotRunning; }, 30s);
    EXPECT_TRUE(listening && !baseUrl_.isEmpty()) << output_.toStdString();
    return true;
}

int DemoProcess::runToExit() {
    output_.clear();
    process_.start(program(), QStringList{u"--port"_s, u"0"_s} + arguments_);
    EXPECT_TRUE(test::waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 20s))
        << output_.toStdString();
    read();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void DemoProcess::kill() {
    process_.kill();
    process_.waitForFinished(5000);
    read();
}

}  // namespace tavik::e2e
