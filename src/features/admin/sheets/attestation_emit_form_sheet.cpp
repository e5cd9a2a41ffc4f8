/*
 * Asks for the options of an attestation to emit, an optional city and a force flag, and hands
 * them back through the modal's closing. Confirming closes with what result() reads from the
 * fields at that moment, while cancelling closes without a value. The sheet emits nothing itself.
 * Its height follows its width, capped to a share of the window, and it paints its own rounded
 * card.
 */
#include "features/admin/sheets/attestation_emit_form_sheet.h"

#include "features/admin/widgets/admin_text_field.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toggle_switch.h"
#include "shared/components/wrap_label.h"
#include "shared/widgets/tap_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::admin {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEmitSheetWidth = 480;
// Also the distance by which paintEvent() pushes the bottom edge out of view on a phone.
constexpr qreal kCornerRadius = radius::panel;
// At most this share of the window's height.
constexpr double kHeightShare = 0.85;

}  // namespace

AttestationEmitFormSheet::AttestationEmitFormSheet(QWidget* parent) : QWidget(parent) {
    setObjectName(u"attestationEmitFormSheet"_s);
    // As wide as the window allows up to 480: the whole width of a phone's, and it follows the
    // window across that width while it is open.
    setMaximumWidth(kEmitSheetWidth);
    // Layouts ask for heightForWidth() only when the policy carries this flag; without it the
    // wrapped texts would not make a narrow sheet taller.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const AppColors& c = colors(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::s24, space::s24, space::s24, space::s24);
    column->setSpacing(space::s12);
    auto* title = new WrapLabel(u"Émettre l'attestation 286"_s, this);
    title->setWordWrap(true);
    textStyles(this).titleMedium.weight(700).applyTo(title);
    column->addWidget(title);
    auto* intro = new WrapLabel(
        u"Acte juridique signé par l'éditeur Tavik. La ville d'émission est optionnelle "
        "(par défaut : ville du siège éditeur configurée)."_s,
        this);
    intro->setWordWrap(true);
    textStyles(this).bodySmall.withColor(c.textSecondary).applyTo(intro);
    column->addWidget(intro);
    // Input stops at 100 characters. The field may stay empty: result() then reports no city.
    city_ = new KitTextField(adminFieldConfig(u"Ville d'émission (optionnel)"_s, u"Ex : Paris"_s,
                                              {.objectName = u"attestationEmitCity"_s, .maxLength = 100}),
                             this);
    column->addWidget(city_);
    force_ = new ToggleSwitch(this);
    force_->setObjectName(u"attestationEmitForce"_s);
    // Both the row's toggle() and the isChecked() read by result() rely on the switch being
    // checkable.
    force_->setCheckable(true);
    // A click anywhere on the row toggles the flag.
    auto* row = new TapArea([this] { force_->toggle(); }, this);
    row->setObjectName(u"attestationEmitForceRow"_s);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(space::s8);
    // The switch is created before the row, with the sheet as its parent, and moves into the row
    // here so that it is placed and hidden along with it.
    force_->setParent(row);
    rowLayout->addWidget(force_, 0, Qt::AlignTop);
    auto* label = new WrapLabel(
        u"Forcer la ré-émission (si une attestation active existe déjà pour la version courante)"_s, row);
    label->setWordWrap(true);
    textStyles(this).bodyMedium.withColor(c.textPrimary).applyTo(label);
    rowLayout->addWidget(label, 1);
    column->addWidget(row);
    TavikSheetFooter::Config footer;
    footer.primaryLabel = u"Émettre"_s;
    // The result is read at the click, before the sheet closes and its fields go away.
    footer.onPrimary = [this] { closeTavikModal(this, result()); };
    footer.onCancel = [this] { closeTavikModal(this); };
    column->addWidget(new TavikSheetFooter(footer, this));
}

void AttestationEmitFormSheet::paintEvent(QPaintEvent*) {
    // The card colour under corners of 18, with the kit's border; on a phone the sheet rises from
    // the bottom edge, so only its top corners are rounded.
    const AppColors& c = colors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path, so the half-pixel inset keeps the border inside the
    // widget: at a width of 480 the path runs from 0.5 to 479.5.
    const QRectF bord = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    // On a phone the shape is longer than the widget by one radius: at a height of 300 and a
    // radius of 18 its bottom lies at 317.5, so the lower curves are clipped and the sides run
    // straight down.
    forme.addRoundedRect(isMobile(this) ? bord.adjusted(0, 0, 0, kCornerRadius) : bord, kCornerRadius,
                         kCornerRadius);
    painter.fillPath(forme, c.card);
    painter.setPen(QPen(c.border, 1));
    painter.drawPath(forme);
}

// The layout's height for this width, cut to the window's share: in a window 1000 high, content of
// 900 gets 850.
int AttestationEmitFormSheet::heightForWidth(int width) const {
    return std::min(QWidget::heightForWidth(width), windowHeightShare(this, kHeightShare));
}

// The same cap as heightForWidth(), for callers that read the hint instead; the width is left as
// the layout gives it.
QSize AttestationEmitFormSheet::sizeHint() const {
    const QSize own = QWidget::sizeHint();
    return {own.width(), std::min(own.height(), windowHeightShare(this, kHeightShare))};
}

QLineEdit* AttestationEmitFormSheet::city() const {
    return city_->lineEdit();
}

// The city is trimmed, and a blank one becomes nullopt rather than an empty string: "  Paris "
// gives "Paris", while spaces alone give no city.
AttestationEmitRequest AttestationEmitFormSheet::result() const {
    const QString city = city_->text().trimmed();
    return {force_->isChecked(), city.isEmpty() ? std::nullopt : std::optional<QString>(city)};
}

}  // namespace tavik::admin
