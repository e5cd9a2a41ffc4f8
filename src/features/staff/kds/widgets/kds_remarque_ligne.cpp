#include "features/staff/kds/widgets/kds_remarque_ligne.h"

#include "shared/components/kit_icon.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tavik::kds {
namespace {

QLabel* kdsIconLabel(KitIcon icon, int size, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(kitIconPixmap(icon, size, color));
    label->setFixedSize(size, size);
    return label;
}

// A fully rounded pill with an optional icon and a bold caption; its fill and edge are rules of
// `kdsRemarqueRules`, under `name`.
void kdsFillPill(QFrame* pill, const char* name, const QString& text, std::optional<KitIcon> icon,
                 const QColor& foreground) {
    pill->setObjectName(QLatin1String(name));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(space::s8, space::badgeInset, space::s8, space::badgeInset);
    row->setSpacing(space::s4);
    if (icon) {
        row->addWidget(kdsIconLabel(*icon, 12, foreground, pill));
    }
    auto* label = new QLabel(text, pill);
    textStyles(pill).labelSmall.weight(700).withColor(foreground).applyTo(label);
    row->addWidget(label);
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace

QString kdsRemarqueRules(const AppColors& c) {
    const auto frame = [](const QString& selector, const QColor& background, const QColor& border,
                          const QString& width, int radius) {
        return QStringLiteral("%1 { background: %2; border: %3px solid %4; border-radius: %5px; }\n")
            .arg(selector, sheetColor(background), width, sheetColor(border), QString::number(radius));
    };
    return frame(QStringLiteral("QFrame#kdsRemarqueLigne"), c.warningSurface, c.warningBorder,
                 QStringLiteral("1"), 8) +
           frame(QStringLiteral("QFrame#kdsRemarqueLigne[corrigee=\"true\"]"), c.errorSurface, c.errorText,
                 QStringLiteral("1.5"), 8) +
           QStringLiteral("QLabel#kdsRemarqueLegende { color: %1; }\n").arg(sheetColor(c.errorText)) +
           frame(QStringLiteral("QFrame#kdsRemarqueCorrigeeBadge"), c.errorSurface, c.errorText,
                 QStringLiteral("1.5"), 11) +
           frame(QStringLiteral("QFrame#kdsEmporterBadge"), c.warningSurface, c.warningBorder,
                 QStringLiteral("1"), 11);
}

KdsRemarqueLigne::KdsRemarqueLigne(const QString& remarques, bool remarqueCorrigee, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("kdsRemarqueLigne"));
    if (remarques.isEmpty() && !remarqueCorrigee) {
        hide();
        setFixedHeight(0);
        return;
    }
    const AppColors& c = colors(this);
    const QColor foreground = remarqueCorrigee ? c.errorText : c.warningText;
    // Its fill and edge, in the alert colours once corrected: rules of `kdsRemarqueRules`.
    setProperty("corrigee", remarqueCorrigee);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(space::s8, space::s6, space::s8, space::s6);
    row->setSpacing(space::s6);
    row->addWidget(kdsIconLabel(remarqueCorrigee ? KitIcon::notificationBell : KitIcon::speechBubble, 16,
                                foreground, this),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(space::s2);
    if (remarqueCorrigee) {
        auto* caption = new QLabel(QStringLiteral("REMARQUE MODIFIÉE"), this);
        QFont f = textStyles(this).labelSmall.weight(900).withColor(foreground).font();
        f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        caption->setFont(f);
        caption->setObjectName(QStringLiteral("kdsRemarqueLegende"));
        column->addWidget(caption);
    }
    const QString text = remarqueCorrigee && remarques.isEmpty()
                             ? QStringLiteral("La remarque a été retirée.")
                             : QStringLiteral("Remarque : ") + remarques;
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("kdsRemarqueTexte"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    textStyles(this).bodySmall.withColor(foreground).applyTo(body);
    column->addWidget(body);
    row->addLayout(column, 1);
}

QFrame* newKdsRemarqueCorrigeeBadge(QWidget* parent) {
    auto* pill = new QFrame(parent);
    kdsFillPill(pill, "kdsRemarqueCorrigeeBadge", QStringLiteral("REMARQUE MODIFIÉE"),
                KitIcon::notificationBell, colors(pill).errorText);
    return pill;
}

QFrame* newKdsEmporterBadge(QWidget* parent) {
    auto* pill = new QFrame(parent);
    kdsFillPill(pill, "kdsEmporterBadge", QStringLiteral("À EMPORTER"), std::nullopt,
                colors(pill).warningText);
    return pill;
}

}  // namespace tavik::kds
