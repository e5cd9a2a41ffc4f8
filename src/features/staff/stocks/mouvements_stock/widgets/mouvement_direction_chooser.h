#pragma once

// What the movements page's "+" opens until the receipt flows exist: the direction of the new
// movement, then the manual exit sheet or the manual entry sheet, without an article.

#include "platform/state/scope.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace tavik::stocks {

QCoro::Task<> choisirMouvementManuel(QWidget* context, Scope scope);

}  // namespace tavik::stocks
