#pragma once

// Wraps a staff page's body with the permission it needs. The body shows while the permission set
// loads and when it failed; once the set is loaded without the code, an access-denied view
// ("Accès non autorisé") takes the page's place, without navigation, and gives way again if the
// set changes (after an establishment switch).
//
//   auto* page = new GatedPage(scope, PermissionCode::stockRead, new StockPage(scope));

#include "core/permissions/permission_code.h"
#include "platform/state/scope.h"

#include <QString>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace tavik {

class GatedPage : public QWidget {
    Q_OBJECT

  public:
    // "Vous n'avez pas l'autorisation d'accéder à cette section."
    static const QString kDefaultDeniedMessage;

    GatedPage(Scope scope, PermissionCode permission, QWidget* child,
              std::optional<QString> deniedMessage = std::nullopt, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    bool isDenied() const;

  private:
    void update(bool denied);

    Scope scope_;
    PermissionCode permission_;
    QWidget* child_;
    QWidget* denied_;
    QStackedLayout* stack_;
};

// Shows `child` only to users who hold the code (strict answer: not while the set loads nor after
// a failure); the others see `fallback`, by default nothing that takes space.
class PermissionGuard : public QWidget {
    Q_OBJECT

  public:
    PermissionGuard(Scope scope, PermissionCode permission, QWidget* child, QWidget* fallback = nullptr,
                    QWidget* parent = nullptr);

    bool isGranted() const { return granted_; }

  private:
    void update(bool granted);

    QWidget* child_;
    QWidget* fallback_;
    bool granted_ = false;
    bool hiddenByGuard_ = false;
};

}  // namespace tavik
