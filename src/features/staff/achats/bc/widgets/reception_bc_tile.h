#pragma once

// One stock entry recorded against a purchase order: a one-line summary (number, date, author,
// draft or gap) that unfolds into its lines, totals, notes and attached documents.

#include "features/staff/achats/receptions_core/models/reception.h"
#include "platform/state/scope.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace tavik::achats {

// A quantity the French way: whole numbers without decimals, others to two decimals without
// trailing zeros, a decimal comma (3, 2,5, 0,33, 2, -1,5); none counts 0.
QString qteReception(std::optional<double> quantite);

class ReceptionBcTile : public QWidget {
    Q_OBJECT
  public:
    ReceptionBcTile(Scope scope, Reception reception, QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    bool isBrouillon() const { return reception_.statut != u"VALIDEE"; }
    bool hasEcart() const { return !isBrouillon() && reception_.totalEcart != 0.0; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void toggle();
    void buildBody();
    void showDocuments();
    void download(const QString& documentId);
    // The document's download is over: its row is shown ready again.
    void documentClosed(const QString& documentId);

    Scope scope_;
    Reception reception_;
    bool expanded_ = false;
    QSet<QString> ouverts_;
    QWidget* body_ = nullptr;
    QWidget* chevron_ = nullptr;
    QVBoxLayout* documents_ = nullptr;
};

}  // namespace tavik::achats
