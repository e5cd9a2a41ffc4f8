#pragma once

// How the customer pages work, shown from the welcome page: one sheet for a table that pays at the
// end, one for counter service. A card at most 500 wide with a title, the paragraphs and "Fermer".

#include "features/client_web/widgets/client_web_card_sheet.h"

#include <QCoro/QCoroTask>

namespace tavik::client_web {

class InfoFonctionnementSheet : public ClientWebCardSheet {
    Q_OBJECT
  public:
    InfoFonctionnementSheet(const QString& objectName, const char* titleKey, const char* bodyKey,
                            QWidget* parent = nullptr);
};

// Counter service ("Comment ça marche ?").
class InfoFonctionnementBarTavikSheet : public InfoFonctionnementSheet {
    Q_OBJECT
  public:
    explicit InfoFonctionnementBarTavikSheet(QWidget* parent = nullptr);
};

// A table that pays at the end ("Besoin d’aide ?").
class InfoFonctionnementRestoTavikSheet : public InfoFonctionnementSheet {
    Q_OBJECT
  public:
    explicit InfoFonctionnementRestoTavikSheet(QWidget* parent = nullptr);
};

QCoro::Task<> showInfoFonctionnementBarTavikSheet(QWidget* context);
QCoro::Task<> showInfoFonctionnementRestoTavikSheet(QWidget* context);

}  // namespace tavik::client_web
