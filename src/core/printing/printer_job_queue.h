#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace tavik {

template <typename T>
class OneShot;

// One job at a time per printer: many receipt printers take a single connection, so a second
// job to the same printer waits until the first has ended (well or not). Jobs to different
// printers run side by side.
class PrinterJobQueue {
  public:
    PrinterJobQueue();
    ~PrinterJobQueue();

    // Waits for the jobs queued before on `printerKey`, then runs `job`; its failure is passed on.
    QCoro::Task<> run(QString printerKey, std::function<QCoro::Task<>()> job);

    // Jobs running or waiting for the printer.
    int pending(const QString& printerKey) const;

  private:
    void release(const QString& printerKey);

    struct Lane;
    QHash<QString, Lane*> lanes_;
};

}  // namespace tavik
