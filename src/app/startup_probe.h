#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tavik {

// Measures the start-up for the start-up benchmark: once the root view has drawn its first frame,
// writes one line to the standard output,
//   tavik-startup first-frame-ms=<since the process started> rss-kb=<resident memory>
//       minor-faults=<pages the kernel mapped in for it> major-faults=<pages read from the disk>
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
    // The page faults of this process so far: minor (a page the kernel had) and major (read in).
    struct PageFaults {
        qint64 minor = -1;
        qint64 major = -1;
    };
    static PageFaults pageFaults();

  private:
    static void report();
};

}  // namespace tavik
