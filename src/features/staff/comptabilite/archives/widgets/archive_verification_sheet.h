#pragma once

// The result of an archive's integrity check: whether the stored file is still the one that was
// sealed, the server's explanation, the fingerprints and sizes at sealing and read now.

#include "features/staff/comptabilite/archives/models/archive_comptable.h"
#include "features/staff/comptabilite/widgets/coffre_sheet_card.h"

#include <QCoro/QCoroTask>

namespace tavik::comptabilite {

class ArchiveVerificationSheet : public CoffreSheetCard {
    Q_OBJECT
  public:
    static constexpr int kLargeur = 460;

    ArchiveVerificationSheet(const ArchiveComptable& archive, const ArchiveVerification& verification,
                             QWidget* parent = nullptr);

    const ArchiveVerification& verification() const { return verification_; }

  private:
    ArchiveVerification verification_;
};

// Shows the sheet as a centred dialog and completes once it is closed.
QCoro::Task<> showArchiveVerification(QWidget* context, ArchiveComptable archive,
                                      ArchiveVerification verification);

}  // namespace tavik::comptabilite
