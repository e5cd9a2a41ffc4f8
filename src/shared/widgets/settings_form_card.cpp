/*
 * Assembles a bordered card as a column: a header line, the subtitle if there is one, then the
 * caller's widgets in list order. The header is a layout of its own and is kept as a member, so
 * that setHeaderAction() can add to it after construction; body() likewise lets a caller append
 * further rows.
 */
#include "shared/widgets/settings_form_card.h"

#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

SettingsFormCard::SettingsFormCard(const QString& title, const QString& subtitle, QList<QWidget*> children,
                                   QWidget* parent)
    : QFrame(parent) {
    setObjectName(u"settingsFormCard"_s);
    // These colours fill the sheet below. Its selector spells the C++ `::` as `--`, as Qt style
    // sheets require, so renaming the class or its namespace means changing the selector too.
    const AppColors& c = colors(this);
    // By class, so that a caller may name its card.
    setStyleSheet(
        u"tavik--SettingsFormCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(
            panel) "; }"_s.arg(sheetColor(c.surfaceRaised), sheetColor(c.border)));
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(space::s18, space::s16, space::s18, space::s16);
    body_->setSpacing(space::s10);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setWordWrap(true);
    textStyles(this).titleSmall.weight(700).applyTo(titleLabel);
    header_ = new QHBoxLayout();
    header_->setSpacing(space::s12);
    // The stretch of 1 gives the title the spare width, which pushes an action added later to the
    // right edge.
    header_->addWidget(titleLabel, 1);
    body_->addLayout(header_);
    if (!subtitle.isEmpty()) {
        auto* subtitleLabel = new QLabel(subtitle, this);
        subtitleLabel->setWordWrap(true);
        textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(subtitleLabel);
        body_->addWidget(subtitleLabel);
    }
    // The pointers must not be null. Each child is reparented, so the card deletes it with itself.
    for (QWidget* child : children) {
        child->setParent(this);
        body_->addWidget(child);
    }
}

// The card takes ownership of `action`. A second call does not replace the first action but adds
// another to its right.
void SettingsFormCard::setHeaderAction(QWidget* action) {
    action->setParent(this);
    header_->addWidget(action, 0, Qt::AlignVCenter);
}

}  // namespace tavik
