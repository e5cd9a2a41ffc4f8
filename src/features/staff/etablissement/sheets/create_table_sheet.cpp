#include "features/staff/etablissement/sheets/create_table_sheet.h"

#include "core/api/app_exception.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/state/create_table_form_notifier.h"
#include "platform/async/launch.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

// A signed decimal integer, or nothing.
std::optional<qint64> readInteger(const QLineEdit* field) {
    bool ok = false;
    const qint64 value = field->text().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QLabel* caption(const QString& text, QWidget* context) {
    auto* label = new QLabel(text);
    textStyles(context).labelMedium.weight(700).withColor(colors(context).textSecondary).applyTo(label);
    return label;
}

QFrame* framedBox(QWidget* context) {
    auto* box = new QFrame;
    box->setObjectName(u"createTableBox"_s);
    box->setStyleSheet(u"#createTableBox { border: 1px solid %1; border-radius: 12px; }"_s.arg(
        colors(context).border.name(QColor::HexArgb)));
    return box;
}

}  // namespace

CreateTableSheet::CreateTableSheet(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"createTableSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    setStyleSheet(
        u"#createTableSheet { background: %1; border-radius: 20px; }"_s.arg(c.surfaceRaised.name()));
    setMaximumWidth(900);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 20);
    outer->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(u"Créer emplacement"_s);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* subtitle = new QLabel(u"Enregistrer un nouvel emplacement"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    auto* close = new QPushButton(u"✕"_s);
    close->setObjectName(u"createTableClose"_s);
    close->setToolTip(u"Fermer"_s);
    TavikButtonStyles::small().applyTo(close, ButtonKind::text);
    header->addWidget(close, 0, Qt::AlignTop);
    outer->addLayout(header);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(480);
    scroll->setStyleSheet(u"QScrollArea, #createTableBody { background: transparent; }"_s);
    auto* body = new QWidget;
    body->setObjectName(u"createTableBody"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 12, 0);
    column->setSpacing(10);

    column->addWidget(caption(u"TYPE D'EMPLACEMENT"_s, this));
    auto* toggles = new QHBoxLayout;
    tableToggle_ = new QPushButton(u"Table"_s);
    tableToggle_->setObjectName(u"typeTable"_s);
    comptoirToggle_ = new QPushButton(u"Comptoir"_s);
    comptoirToggle_->setObjectName(u"typeComptoir"_s);
    for (QPushButton* toggle : {tableToggle_, comptoirToggle_}) {
        toggle->setCheckable(true);
        toggles->addWidget(toggle, 1);
    }
    column->addLayout(toggles);

    const auto field = [&](const QString& label, const QString& name, const QString& hint) {
        column->addWidget(caption(label, this));
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setPlaceholderText(hint);
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setMaximumWidth(300);
        edit->setMinimumHeight(36);
        column->addWidget(edit);
        return edit;
    };
    numero_ = field(u"NUMÉRO"_s, u"tableNumero"_s, u"Ex: 1"_s);
    etage_ = field(u"NUMÉRO DE L'ÉTAGE"_s, u"tableEtage"_s, u"Ex: 0"_s);
    places_ = field(u"NOMBRE DE PLACES"_s, u"tablePlaces"_s, u"Ex: 4"_s);

    const auto checks = [&](const QString& label, const QString& first, const QString& second) {
        column->addWidget(caption(label, this));
        QFrame* box = framedBox(this);
        auto* boxColumn = new QVBoxLayout(box);
        auto* a = new QCheckBox(first);
        auto* b = new QCheckBox(second);
        boxColumn->addWidget(a);
        boxColumn->addWidget(b);
        column->addWidget(box);
        return std::pair{a, b};
    };
    std::tie(paiementFin_, paiementDebut_) = checks(
        u"MODE DE PAIEMENT"_s, u"Payer à la fin, après avoir consommé"_s, u"Payer avant de commander"_s);
    std::tie(serviceTable_, selfService_) =
        checks(u"MODE DE SERVICE"_s, u"Service à table"_s, u"Service au comptoir"_s);

    QFrame* happyBox = framedBox(this);
    auto* happyColumn = new QVBoxLayout(happyBox);
    happyHour_ = new QCheckBox(u"Cette emplacement est éligible à l'happy hours (si configuré)"_s);
    happyHour_->setObjectName(u"tableHappyHour"_s);
    happyColumn->addWidget(happyHour_);
    auto* happyText = new QLabel(
        u"Lorsqu'un client scannera un QR code sur une table éligible, celui-ci aura accès au menu "
        u"normal + les éventuelles promotions dû à l'happy hour."_s);
    happyText->setWordWrap(true);
    t.bodySmall.withColor(c.textSecondary).applyTo(happyText);
    happyText->setMaximumHeight(int(t.bodySmall.lineHeightPixels() * 4.2));
    happyColumn->addWidget(happyText);
    column->addWidget(happyBox);
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer"_s,
                                    .onPrimary = [this] { create(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    outer->addWidget(footer_);

    auto& form = scope_.notifier(createTableFormNotifierProvider);
    connect(close, &QPushButton::clicked, this, [this] { closeTavikModal(this); });
    connect(tableToggle_, &QPushButton::clicked, this, [&form] { form.setIsComptoir(false); });
    connect(comptoirToggle_, &QPushButton::clicked, this, [&form] { form.setIsComptoir(true); });
    connect(paiementFin_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementFin(on); });
    connect(paiementDebut_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementDebut(on); });
    connect(serviceTable_, &QCheckBox::clicked, this, [&form](bool on) { form.setServiceTable(on); });
    connect(selfService_, &QCheckBox::clicked, this, [&form](bool on) { form.setSelfService(on); });
    connect(happyHour_, &QCheckBox::clicked, this, [&form](bool on) { form.setHappyHour(on); });
    scope_.listen(
        createTableFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

void CreateTableSheet::render() {
    const CreateTableFormState s = scope_.read(createTableFormNotifierProvider);
    const TavikButtonStyle style = TavikButtonStyles::standard();
    style.applyTo(tableToggle_, s.isComptoir ? ButtonKind::outlined : ButtonKind::filled);
    style.applyTo(comptoirToggle_, s.isComptoir ? ButtonKind::filled : ButtonKind::outlined);
    tableToggle_->setChecked(!s.isComptoir);
    comptoirToggle_->setChecked(s.isComptoir);
    // The boxes always show the state (a refused click is put back).
    paiementFin_->setChecked(s.paiementFin);
    paiementDebut_->setChecked(s.paiementDebut);
    serviceTable_->setChecked(s.serviceTable);
    selfService_->setChecked(s.selfService);
    for (QCheckBox* box : {paiementFin_, paiementDebut_, serviceTable_, selfService_}) {
        box->setEnabled(!s.blockModes);
    }
    happyHour_->setChecked(s.happyHour);
    footer_->setSubmitting(s.isSubmitting);
}

void CreateTableSheet::create() {
    if (scope_.read(createTableFormNotifierProvider).isSubmitting) {
        return;
    }
    std::optional<qint64> numero = readInteger(numero_);
    if (numero && *numero < 0) {
        numero.reset();
    }
    std::optional<qint64> places = readInteger(places_);
    if (places && *places < 1) {
        places.reset();
    }
    const qint64 etage = std::max<qint64>(readInteger(etage_).value_or(0), 0);
    const QString restoId = scope_.read(currentRestoIdProvider).value_or(QString());
    launch(this, [this, numero, places, etage, restoId]() -> QCoro::Task<> {
        QPointer<CreateTableSheet> guard(this);
        const Scope scope = scope_;
        try {
            auto submitting =
                scope.notifier(createTableFormNotifierProvider).submit(etage, restoId, places, numero);
            const std::optional<QString> id = co_await submitting;
            if (!guard) {
                co_return;
            }
            if (id) {
                closeTavikModal(this, *id);
            } else {
                closeTavikModal(this);
            }
        } catch (const AppException& e) {
            if (!guard) {
                co_return;
            }
            const QString code = e.code().value_or(QString());
            if (e.kind() == AppErrorKind::validation) {
                Toast::error(
                    this, u"Valeurs invalides"_s,
                    u"Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de places "
                    u"doit être d'au moins 1)."_s);
            } else if (code == u"TABLE_NUMERO_ALREADY_EXISTS"_s || code == u"TABLE_ALREADY_EXISTS"_s) {
                Toast::error(this, u"Numéro déjà utilisé"_s, u"Un emplacement porte déjà ce numéro."_s);
            } else {
                Toast::error(this, u"Impossible"_s, u"Veuillez vérifier les informations puis réessayez."_s);
            }
        }
    });
}

}  // namespace tavik::etablissement
