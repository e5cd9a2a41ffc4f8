#pragma once

// The pieces entered after their period was prepared or filed: each says what it calls for
// (reopening and recalculating the period, or a regularisation on a later one) and whether the
// right to deduct its VAT has expired. A piece is never moved to the next period.

#include "features/admin/editeur/models/editeur_document_tardif.h"

#include <QWidget>

#include <functional>

namespace tavik::editeur {

class EditeurDocumentTardifBandeau : public QWidget {
    Q_OBJECT
  public:
    using Action = std::function<void(const EditeurDocumentTardif&)>;

    EditeurDocumentTardifBandeau(const QList<EditeurDocumentTardif>& documents, Action recalculer,
                                 Action regulariser, Action ouvrirPiece, QWidget* parent = nullptr);
};

}  // namespace tavik::editeur
