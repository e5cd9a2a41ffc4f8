#include "features/staff/etablissement/widgets/table_form_pieces.h"

#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/toggle_switch.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

QLabel* tableFormCaption(const QString& text, QWidget* context) {
    auto* label = new QLabel(text);
    textStyles(context).labelMedium.weight(700).withColor(colors(context).textSecondary).applyTo(label);
    return label;
}

QWidget* tableSectionHeader(const QString& text, const QString& infoName, QWidget* context,
                            std::function<void(QWidget*)> onInfo) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(space::s4);
    layout->addWidget(tableFormCaption(text, context));
    auto* info = new IconButton(KitIcon::infoCircle, u"En savoir plus"_s, row, 28, 16);
    info->setObjectName(infoName);
    QObject::connect(info, &QToolButton::clicked, info, [info, onInfo] { onInfo(info); });
    layout->addWidget(info);
    layout->addStretch();
    return row;
}

namespace {

std::optional<qint64> tableFieldInteger(const QLineEdit* field) {
    bool ok = false;
    const qint64 value = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

}  // namespace

TableFieldNumbers readTableFieldNumbers(const QLineEdit* numero, const QLineEdit* etage,
                                        const QLineEdit* places) {
    TableFieldNumbers read{.numero = tableFieldInteger(numero),
                           .nbPlaces = tableFieldInteger(places),
                           .etage = std::max<qint64>(tableFieldInteger(etage).value_or(0), 0)};
    if (read.numero && *read.numero < 0) {
        read.numero.reset();
    }
    if (read.nbPlaces && *read.nbPlaces < 1) {
        read.nbPlaces.reset();
    }
    return read;
}

QString tableFramedBoxRules(const AppColors& c) {
    return u"#tableFormBox { border: 1px solid %1; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
        sheetColor(c.border));
}

QFrame* tableFramedBox() {
    auto* box = new QFrame;
    box->setObjectName(u"tableFormBox"_s);
    return box;
}

KitTextField* tableNumberField(const QString& objectName, const QString& hint) {
    auto* field =
        new KitTextField({.objectName = objectName, .look = KitTextField::Look::standard, .bareEdit = true});
    QLineEdit* edit = field->lineEdit();
    edit->setPlaceholderText(hint);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setMaximumWidth(300);
    edit->setMinimumHeight(36);
    return field;
}

std::pair<QCheckBox*, QCheckBox*> addTableModeChecks(QBoxLayout* column, QWidget* header,
                                                     const QString& first, const QString& second) {
    column->addWidget(header);
    QFrame* box = tableFramedBox();
    auto* boxColumn = new QVBoxLayout(box);
    auto* a = new QCheckBox(first);
    auto* b = new QCheckBox(second);
    boxColumn->addWidget(a);
    boxColumn->addWidget(b);
    column->addWidget(box);
    return {a, b};
}

QFrame* tableHappyHourBox(const QString& title, const QString& switchName, QWidget* context,
                          ToggleSwitch** toggle) {
    const AppColors& c = colors(context);
    const AppTextStyles& t = textStyles(context);
    QFrame* box = tableFramedBox();
    auto* row = new QHBoxLayout(box);
    row->setSpacing(space::s12);
    *toggle = new ToggleSwitch;
    (*toggle)->setObjectName(switchName);
    row->addWidget(*toggle, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel(title);
    heading->setWordWrap(true);
    t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(heading);
    texts->addWidget(heading);
    auto* explanation = new QLabel(
        u"Lorsqu'un client scannera un QR code sur une table éligible, celui-ci aura accès au menu "
        u"normal + les éventuelles promotions dû à l'happy hour."_s);
    explanation->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(explanation);
    explanation->setMaximumHeight(int(t.bodySmall.lineHeightPixels() * 4.2));
    texts->addWidget(explanation);
    row->addLayout(texts, 1);
    return box;
}

}  // namespace tavik::etablissement
