#pragma once

// The help dialogs of the employees and terminals area: what a terminal is, what an employee
// account is, and what the access channels show. Each opens as a centred dialog.

#include "shared/components/help_cards.h"

#include <QCoro/QCoroTask>

namespace tavik::etablissement {

class InfoAppareilsSheet : public TwoPartHelpCard {
    Q_OBJECT
  public:
    explicit InfoAppareilsSheet(QWidget* parent = nullptr);
};

class InfoEmployesSheet : public TwoPartHelpCard {
    Q_OBJECT
  public:
    explicit InfoEmployesSheet(QWidget* parent = nullptr);
};

class InfoCanauxWSSheet : public NoteHelpCard {
    Q_OBJECT
  public:
    explicit InfoCanauxWSSheet(QWidget* parent = nullptr);
};

// The information icon beside a channel box, opening InfoCanauxWSSheet.
QWidget* canauxInfoButton(QWidget* context, const QString& objectName);

}  // namespace tavik::etablissement
