#pragma once

// The vault's table: a bordered box with a header line and one 45-high row per document (type,
// title, period, size, import date, actions; the title and the actions alone on a phone). A
// placeholder table shows sample rows whose controls are disabled, for the loading look.

#include "features/staff/comptabilite/models/legacy_document.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace tavik {
struct AppColors;
}

namespace tavik::comptabilite {

// The rules of the table's box, its header and every row, for the sheet of the page that shows it.
QString legacyDocumentsTableRules(const AppColors& c);

struct LegacyDocumentsTableConfig {
    bool telephone = false;
    bool placeholder = false;
    // The row's download control and the menu's "Aperçu" and "Télécharger".
    bool peutTelecharger = false;
    // The menu's "Supprimer".
    bool peutSupprimer = false;
    std::function<void(const LegacyDocument&)> apercu{};
    std::function<void(const LegacyDocument&)> download{};
    std::function<void(const LegacyDocument&)> proprietes{};
    std::function<void(const LegacyDocument&)> supprimer{};
};

class LegacyDocumentsTable : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHauteurLigne = 45;

    LegacyDocumentsTable(const QList<LegacyDocument>& documents, LegacyDocumentsTableConfig config,
                         QWidget* parent = nullptr);

    // The four sample rows of the loading look.
    static QList<LegacyDocument> placeholderDocuments();

  private:
    QWidget* ligne(const LegacyDocument* document, int rang);

    LegacyDocumentsTableConfig config_;
};

}  // namespace tavik::comptabilite
