#pragma once

#include "platform/state/scope.h"

#include <QWidget>

namespace tavik {
class KitButton;
}

namespace tavik::admin {

// The actions of a restaurant's conformity card: emit (or re-emit) its attestation, download the
// latest one (only once it is known to exist), verify its fiscal chains. Each has its own busy
// flag: one running leaves the others usable.
class AdminConformiteActions : public QWidget {
    Q_OBJECT
  public:
    AdminConformiteActions(Scope scope, QString restoId, QString restoNom, QWidget* parent = nullptr);

    // The name the toasts and the report use, after a reload.
    void setRestoNom(const QString& nom) { restoNom_ = nom; }

    KitButton* emitButton() const { return emit_; }
    KitButton* downloadButton() const { return download_; }
    KitButton* verifyButton() const { return verify_; }

  private:
    void refresh();
    QCoro::Task<> emitAttestation();
    QCoro::Task<> downloadAttestation();
    QCoro::Task<> verify();

    Scope scope_;
    QString restoId_;
    QString restoNom_;
    KitButton* emit_;
    KitButton* download_;
    KitButton* verify_;
    bool emitting_ = false;
    bool downloading_ = false;
    bool verifying_ = false;
    bool hasAttestation_ = false;
};

}  // namespace tavik::admin
