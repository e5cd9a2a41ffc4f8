/*
 * Shows one page's position in a list, fixed at construction: the range text and the state of both
 * buttons come from the offset, limit and total passed in. The footer changes no offset itself; a
 * click only runs the caller's callback, which must not be empty.
 */
#include "features/admin/widgets/admin_pagination_footer.h"

#include "features/admin/utils/admin_formats.h"
#include "shared/components/kit_icon.h"
#include "shared/components/tavik_button_styles.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tavik::admin {

AdminPaginationFooter::AdminPaginationFooter(int offset, int limit, qint64 total,
                                             std::function<void()> onPrevious, std::function<void()> onNext,
                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("adminPaginationFooter"));
    const AppColors& c = colors(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    range_ = new QLabel(adminPageRange(offset, limit, total), this);
    range_->setObjectName(QStringLiteral("adminPageRange"));
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(range_);
    row->addWidget(range_);
    row->addSpacing(space::s16);
    // Capturing the colours by reference is fine because this helper is only called while the
    // constructor runs.
    const auto button = [&c](const QString& text, KitIcon icon, QWidget* parent) {
        auto* b = new QPushButton(text, parent);
        TavikButtonStyles::small().applyTo(b, ButtonKind::text);
        b->setIcon(kitIconForButton(icon, 18, c.textPrimary, c.textTertiary));
        b->setIconSize(QSize(18, 18));
        return b;
    };
    previous_ = button(QStringLiteral("Précédent"), KitIcon::chevronLeft, this);
    previous_->setObjectName(QStringLiteral("adminPagePrevious"));
    previous_->setEnabled(offset >= 1);
    connect(previous_, &QPushButton::clicked, this, [onPrevious = std::move(onPrevious)] { onPrevious(); });
    row->addWidget(previous_);
    row->addSpacing(space::s4);
    next_ = button(QStringLiteral("Suivant"), KitIcon::chevronRight, this);
    next_->setObjectName(QStringLiteral("adminPageNext"));
    // Reversing the direction puts the chevron after the text, so that it points away from it.
    next_->setLayoutDirection(Qt::RightToLeft);
    // With 25 rows a page and 60 in total, offset 25 gives 50 < 60 and enables the button, while
    // offset 50 gives 75 and disables it. Widening to 64 bits before the addition keeps the sum
    // from overflowing an int.
    next_->setEnabled(qint64(offset) + limit < total);
    connect(next_, &QPushButton::clicked, this, [onNext = std::move(onNext)] { onNext(); });
    row->addWidget(next_);
}

}  // namespace tavik::admin
