#pragma once

// The restaurant's blank codes on no table, as the replacement and scan-and-assign sheets list
// them: a spinner while they load, a failure with "Réessayer", the empty state, or a scrolling
// column of tappable lines.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/async_value.h"
#include "platform/state/scope.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavik::qr_codes {

class VirginQrList : public QWidget {
    Q_OBJECT
  public:
    struct Texts {
        QString loadFailure;
        QString emptyMessage;
        // The failure's icon in the alert colour and a text button (the replacement picker), or
        // in the error colour and an outlined button.
        bool alertLook = false;
    };

    VirginQrList(Scope scope, Texts texts, std::function<void(const QrCode&)> onPick,
                 QWidget* parent = nullptr);

  private:
    void show(const AsyncValue<QList<QrCode>>& value);

    Scope scope_;
    Texts texts_;
    std::function<void(const QrCode&)> onPick_;
    QVBoxLayout* column_;
    QWidget* shown_ = nullptr;
};

// Puts `next` in `shown`'s place in `column`; the former one is dropped.
void replaceShownWidget(QVBoxLayout* column, QWidget*& shown, QWidget* next);

}  // namespace tavik::qr_codes
