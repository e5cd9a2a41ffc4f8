#include "features/staff/etablissement/widgets/account_activation_prompt.h"

#include "shared/widgets/sheets/avertissement_sheets.h"

using namespace Qt::StringLiterals;

namespace tavik::etablissement {

QCoro::Task<std::optional<bool>> askAccountActivation(QWidget* page, bool active,
                                                      const QString& desactivation) {
    return active ? showAvertissementMsgSheet(page,
                                              u"Voulez-vous réactiver le compte ? Celui-ci sera de nouveau "
                                              u"accessible."_s,
                                              u"Réactiver le compte ?"_s)
                  : showAvertissementMsgSheet(page, desactivation, u"Désactiver le compte ?"_s);
}

}  // namespace tavik::etablissement
