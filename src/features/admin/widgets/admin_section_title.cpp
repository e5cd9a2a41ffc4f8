#include "features/admin/widgets/admin_section_title.h"

#include "theme/context_extensions.h"

namespace tavik::admin {

AdminSectionTitle::AdminSectionTitle(const QString& text, QWidget* parent) : WrapLabel(text, parent) {
    setObjectName(QStringLiteral("adminSectionTitle"));
    setWordWrap(true);
    AppTextStyle style = textStyles(this).titleMedium.weight(700).withColor(colors(this).textPrimary);
    style.size = 16;
    style.applyTo(this);
}

}  // namespace tavik::admin
