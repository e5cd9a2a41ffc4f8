#pragma once

// The body of the happy-hour page's tables card: "TOUT SÉLECTIONNER", then every table and counter
// in order with its own switch. It loads the tables when it is created; the card destroys it when
// closed, so reopening the card fetches them again.

#include "core/models/table_entity.h"
#include "platform/state/state.h"
#include "shared/widgets/kit_page_states.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace tavik::etablissement {

class HappyHourGlobalTableSwitch;
class HappyHourTableSwitch;

class HappyHourTablesContent : public QWidget {
    Q_OBJECT

  public:
    explicit HappyHourTablesContent(Scope scope, QWidget* parent = nullptr);

    HappyHourGlobalTableSwitch* globalSwitch() const { return global_; }
    HappyHourTableSwitch* tableSwitch(const QString& tableId) const;

  private:
    void render(const AsyncValue<QList<TableEntity>>& value);
    void showTables(const QList<TableEntity>& tables);
    void buildRows(const QList<TableEntity>& ordered);

    Scope scope_;
    QString restoId_;
    KitPageStates* stack_;
    QWidget* loading_;
    QWidget* error_;
    QWidget* data_;
    QVBoxLayout* rows_ = nullptr;
    HappyHourGlobalTableSwitch* global_ = nullptr;
    QHash<QString, HappyHourTableSwitch*> switches_;
    QStringList shownIds_;
};

}  // namespace tavik::etablissement
