#pragma once

// The detail of one code: its state, label, token and table, then archiving, the one-code PDF and,
// while the code is alive, its replacement on its table, its loss and a new token, each behind a
// confirmation. Successful actions reload the page's list and counters and close the sheet.

#include "features/staff/qr_codes/models/qr_code.h"
#include "platform/state/scope.h"
#include "shared/widgets/kit_card.h"

#include <QCoro/QCoroTask>

#include <functional>

class QPushButton;

namespace tavik {
enum class KitIcon;
}

namespace tavik::qr_codes {

class InfosQrSheet : public KitCard {
    Q_OBJECT
  public:
    InfosQrSheet(Scope scope, QrCode code, QWidget* parent = nullptr);

  private:
    void onArchive();

    Scope scope_;
    QrCode code_;
};

// "Télécharger le QR Code en PDF": a one-code page saved where the user chooses.
class DownloadQrPdfButton : public QWidget {
    Q_OBJECT
  public:
    DownloadQrPdfButton(Scope scope, QrCode code, QWidget* parent = nullptr);
    QPushButton* button() const { return button_; }

  private:
    void onDownload();
    void setBusy(bool busy);

    Scope scope_;
    QrCode code_;
    QPushButton* button_;
    QWidget* spinner_;
};

// Replace, lose or regenerate a live code; nothing for a lost, replaced or archived one.
class QrCycleDeVieActions : public QWidget {
    Q_OBJECT
  public:
    QrCycleDeVieActions(Scope scope, QrCode code, QWidget* parent = nullptr);

  private:
    QPushButton* addButton(KitIcon icon, const QString& label, const QString& name,
                           std::function<void()> action);
    void onRemplacer();
    void onPerdu();
    void onRegenerer();
    QCoro::Task<bool> confirmer(QString message, QString confirmLabel, QString title);
    QCoro::Task<> executer(std::function<QCoro::Task<>()> action, QString titreSucces,
                           std::optional<QString> descriptionSucces);
    void setBusy(bool busy);

    Scope scope_;
    QrCode code_;
    bool busy_ = false;
    QList<QPushButton*> buttons_;
};

QCoro::Task<> showInfosQrSheet(QWidget* context, Scope scope, QrCode code);

}  // namespace tavik::qr_codes
