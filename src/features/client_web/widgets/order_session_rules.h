#pragma once

// The rules run before anything goes into the table's shared cart, and the three ways of adding:
// a plain product, a customised product, a menu. The first addition of a session joins or opens
// the table's order (or asks the staff to open it) and creates the guest's customer record; each
// later one makes a single check request. Only one addition at a time runs those opening steps: a
// second quick tap waits and reads what the first one stored.
//
//   if (co_await runAddNoCustomItemToCart(this, scope_, produitId, false)) { ... }

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace tavik::client_web {

// True when the guest may add now, with an order and a customer in the session; false after the
// guest was shown why not. Request failures reach the calling add routine. `context` is the
// calling page: once it is gone the routine answers false.
QCoro::Task<bool> runHandleConditionsAddToCart(QWidget* context, Scope scope);

// Never throw: a failure ends in a toast (or nothing once `context` is gone) and false.
QCoro::Task<bool> runAddNoCustomItemToCart(QWidget* context, Scope scope, QString produitId, bool isMenu,
                                           bool addPanierSecondaire = false,
                                           std::optional<QString> remarques = std::nullopt);
// The composition in progress (customizationStateProvider); with `addPanierSecondaire` the first
// created line moves to the wish list.
QCoro::Task<bool> runAddMenuToCart(QWidget* context, Scope scope, bool addPanierSecondaire, QString menuId);
// On success closes the sheet `context` sits in.
QCoro::Task<bool> runAddCustomizableItemToCart(QWidget* context, Scope scope, bool addPanierSecondaire,
                                               QString produitId, QString remarques);

}  // namespace tavik::client_web
