#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tavik {

// Measures the start-up for the start-up benchmark: once the root view has drawn its first frame,
// writes one line to the standard output,
//   tavik-startup first-frame-ms=<since the process started> rss-kb=<resident memory>
// and quits the application.
class StartupProbe : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kFlag = "--startup-probe";

    explicit StartupProbe(QWidget* root);

    // Milliseconds since the process started, from the kernel's record of its start.
    static std::optional<double> millisecondsSinceProcessStart();
    // The resident memory of this process in kB.
    static std::optional<qint64> residentKilobytes();

  private:
    static void report();
};

}  // namespace tavik
