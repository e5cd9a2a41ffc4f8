#pragma once

// The demo back-end as its own process (the program scripts/run-app starts), for the tests of
// what it keeps when it is stopped and started again.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavik::e2e {

class DemoProcess {
  public:
    // `arguments` go after the options every test gives (a free port, a receipts folder).
    explicit DemoProcess(QStringList arguments);
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    // The program, beside the tests' in the build (TAVIK_DEMO_BACKEND_PROGRAM overrides it).
    static QString program();
    // Starts it with its clock at `moment` ("2027-01-01 05:00:00", the machine's local time) through
    // libfaketime, so that its seed counts back from that moment as it does at a start then; false
    // when libfaketime is not installed (the test skips).
    [[nodiscard]] bool startAt(const QString& moment);

    // Starts it and waits until it listens; false (and the test failed) when it does not.
    [[nodiscard]] bool start();
    // Runs it to its end, for the starts that must fail; its exit code.
    int runToExit();
    // SIGKILL, as a machine's crash or an out-of-memory kill would stop it.
    void kill();

    QUrl baseUrl() const { return baseUrl_; }
    // What it wrote, both channels.
    QString output() const { return output_; }

  private:
    void read();

    QStringList arguments_;
    QProcess process_;
    QString output_;
    QUrl baseUrl_;
};

}  // namespace tavik::e2e
