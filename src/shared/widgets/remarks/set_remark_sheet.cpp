/*
 * Builds the card in which the remark of one order line is typed, and the coroutine that shows it
 * and hands back the answer. The footer's callbacks close the modal, either with the editor's text
 * through validate() or without a value. The awaiting caller receives that as a filled or an empty
 * optional.
 */
#include "shared/widgets/remarks/set_remark_sheet.h"

#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/widgets/remarks/pos_remark_editor.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

// The list is built on the first call and kept for the life of the program, so the returned
// reference can be held.
const QStringList& posRapidRemarks() {
    static const QStringList kRemarks{QStringLiteral("À point"),
                                      QStringLiteral("Saignant"),
                                      QStringLiteral("Bleue"),
                                      QStringLiteral("Sans sauce"),
                                      QStringLiteral("Sans oignons"),
                                      QStringLiteral("Sans coriandre"),
                                      QStringLiteral("Allergie fruits à coque")};
    return kRemarks;
}

SetRemarkSheet::SetRemarkSheet(const std::optional<QString>& remark, const QString& titre, QWidget* parent)
    : KitCard(Fill::card, kWidth, 20, parent) {
    setObjectName(QStringLiteral("setRemarkSheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(space::s20, space::s20, space::s20, space::s20);
    column->setSpacing(space::s12);

    auto* title = new QLabel(titre, body);
    title->setObjectName(QStringLiteral("setRemarkTitle"));
    title->setWordWrap(true);
    t.titleMedium.withColor(c.textPrimary).weight(600).applyTo(title);
    column->addWidget(title);

    // No remark and an empty remark open the editor the same way, with an empty text.
    editor_ = new PosRemarkEditor(QStringLiteral("Tapez ici..."), remark.value_or(QString()), body);
    column->addWidget(editor_);
    error_ = new QLabel(QStringLiteral("Une remarque est requise"), body);
    error_->setObjectName(QStringLiteral("setRemarkError"));
    t.bodySmall.withColor(c.error).applyTo(error_);
    // Hidden, the label takes no room in the column; validate() shows it when it refuses.
    error_->hide();
    column->addWidget(error_);

    TavikSheetFooter::Config config;
    config.primaryLabel = QStringLiteral("Valider");
    config.cancelLabel = QStringLiteral("Annuler");
    config.onPrimary = [this] { validate(); };
    config.onCancel = [this] { closeTavikModal(this); };
    footer_ = new TavikSheetFooter(config, body);
    column->addWidget(footer_);
    setContent(body);
}

// The width does not depend on the content: 500 plus the shadow's room on both sides. Only the
// height comes from the base card.
QSize SetRemarkSheet::sizeHint() const {
    return {kWidth + 2 * kShadowRoom, KitCard::sizeHint().height()};
}

// An empty text leaves the sheet open with the error under the editor; any other text closes it
// and becomes the answer.
void SetRemarkSheet::validate() {
    const QString text = editor_->text();
    if (text.isEmpty()) {
        error_->show();
        return;
    }
    closeTavikModal(this, text);
}

// `remark` and `titre` are taken by value, so they live in the coroutine's frame and not in the
// caller's temporaries.
QCoro::Task<std::optional<QString>> showSetRemarkSheet(QWidget* context, std::optional<QString> remark,
                                                       QString titre) {
    TavikModalOptions options;
    options.variant = TavikModalVariant::centeredDialog;
    // The QString asked for here is the type validate() closes with; change both together.
    co_return co_await showTavikModal<QString>(context, std::make_unique<SetRemarkSheet>(remark, titre),
                                               options);
}

}  // namespace tavik
