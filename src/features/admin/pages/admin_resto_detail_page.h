#pragma once

#include "features/admin/models/admin_resto_detail.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace tavik::admin {

class AdminConformiteActions;

// One client restaurant: identity (SIRET, group, owner), activity over 30 days with its terminals,
// conformity with its actions. Reloaded on a retry, after an emission, or when opened anew.
class AdminRestoDetailPage : public QWidget {
    Q_OBJECT
  public:
    AdminRestoDetailPage(Scope scope, QString restoId, QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<AdminRestoDetail>& value);
    void setBody(QWidget* body);
    QWidget* buildBody(const AdminRestoDetail& detail);
    QWidget* identity(const AdminRestoDetail& detail, QWidget* parent);
    QWidget* activite(const AdminRestoDetail& detail, QWidget* parent);
    QWidget* conformite(const AdminRestoDetail& detail, QWidget* parent);
    void back();

    Scope scope_;
    QString restoId_;
    QVBoxLayout* column_;
    QPointer<QWidget> body_;
    QPointer<AdminConformiteActions> actions_;
};

}  // namespace tavik::admin
