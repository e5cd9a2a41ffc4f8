#pragma once

// The happy-hour switches of tables: one table's (`HappyHourTableSwitch`, placed on the happy-hour
// page and on the rows of the tables list) and "TOUT SÉLECTIONNER" for every listed table
// (`HappyHourGlobalTableSwitch`). A change shows at once and links or unlinks the tables under the
// restaurant; a refusal shows the previous position again with a toast. While a change is being
// sent the switch ignores further changes and keeps the position chosen, whatever its owner
// gives it; once sent, the tables are fetched again.
//
//   auto* sw = new HappyHourTableSwitch(scope, table.happyHour, table.id, restoId, row);
//   sw->setTable(table.happyHour, table.id);   // when the row shows a newer record

#include "core/models/table_entity.h"
#include "platform/state/state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tavik {
class AppException;
class ToggleSwitch;
}  // namespace tavik

namespace tavik::etablissement {

struct HappyHourErrorToast;

class HappyHourLinkSwitch : public QWidget {
    Q_OBJECT

  public:
    bool value() const;
    bool isSending() const { return sending_; }
    ToggleSwitch* toggle() const { return switch_; }

  Q_SIGNALS:
    // The server took the change (the tables now carry `value`).
    void saved(bool value);

  protected:
    HappyHourLinkSwitch(Scope scope, bool value, QString restoId, QWidget* parent);

    // Shows `value` unless a change is being sent.
    void follow(bool value);
    void setTableIds(QStringList ids) { tableIds_ = std::move(ids); }

    virtual HappyHourErrorToast refusalToast(const AppException& error) const = 0;
    virtual QString logContext() const = 0;

  private:
    void onChanged(bool value);
    void showValue(bool value);

    Scope scope_;
    QString restoId_;
    QStringList tableIds_;
    ToggleSwitch* switch_;
    bool sending_ = false;
};

class HappyHourTableSwitch : public HappyHourLinkSwitch {
    Q_OBJECT

  public:
    HappyHourTableSwitch(Scope scope, bool happyHour, QString tableId, QString restoId,
                         QWidget* parent = nullptr);

    // A newer record of the table (or another table): shown unless a change is being sent.
    void setTable(bool happyHour, QString tableId);

  protected:
    HappyHourErrorToast refusalToast(const AppException& error) const override;
    QString logContext() const override;

  private:
    bool happyHour_;
    QString tableId_;
};

// On when there are tables and every one has the happy hour.
class HappyHourGlobalTableSwitch : public HappyHourLinkSwitch {
    Q_OBJECT

  public:
    // `tables` in the order shown; their ids are what is sent.
    HappyHourGlobalTableSwitch(Scope scope, const QList<TableEntity>& tables, QString restoId,
                               QWidget* parent = nullptr);

    void setTables(const QList<TableEntity>& tables);

  protected:
    HappyHourErrorToast refusalToast(const AppException& error) const override;
    QString logContext() const override;

  private:
    bool allOn_;
};

}  // namespace tavik::etablissement
