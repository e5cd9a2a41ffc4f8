#pragma once

// Asks for the reason of a reversal before anything is sent. It closes with the reason trimmed (3
// characters at least), or with nothing on "Annuler" or a click outside.

#include "shared/forms/reason_sheet.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tavik::comptabilite {

class ContrePassationMotifDialog : public ReasonSheet {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 460;
    static constexpr int kMotifMax = 500;
    static const QString kMotifTropCourt;

    ContrePassationMotifDialog(const QString& identite, const QString& libelle, QWidget* parent = nullptr);

    QPlainTextEdit* motif() const { return reasonField()->textEdit(); }
};

// Opens the dialog centred over the window of `context`; the trimmed reason, or nothing.
QCoro::Task<std::optional<QString>> demanderMotifContrePassation(QWidget* context, QString identite,
                                                                 QString libelle);

}  // namespace tavik::comptabilite
