#include "features/staff/etablissement/tables_comptoirs/pages/details_table_page.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/state/current_context_providers.h"
#include "core/utils/date_format.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "features/staff/etablissement/data/tables_api.h"
#include "features/staff/etablissement/sheets/bottom_sheet_type_table.h"
#include "features/staff/etablissement/sheets/table_help_sheets.h"
#include "features/staff/etablissement/state/table_form_notifier.h"
#include "features/staff/etablissement/tables_comptoirs/state/tables_providers.h"
#include "features/staff/etablissement/tables_comptoirs/utils/table_detail_feedback.h"
#include "features/staff/etablissement/tables_comptoirs/widgets/table_mode_badge.h"
#include "features/staff/etablissement/utils/async_shown.h"
#include "features/staff/etablissement/utils/table_field_errors.h"
#include "features/staff/etablissement/widgets/etablissement_blocks.h"
#include "features/staff/etablissement/widgets/etablissement_detail_stack.h"
#include "features/staff/etablissement/widgets/etablissement_other_area_screens.h"
#include "features/staff/etablissement/widgets/table_form_pieces.h"
#include "features/staff/qr_codes/data/qr_codes_api.h"
#include "features/staff/qr_codes/state/qr_codes_by_table_provider.h"
#include "platform/async/launch.h"
#include "router/app_router.h"
#include "router/route_names.h"
#include "shared/components/kit_button.h"
#include "shared/components/kit_divider.h"
#include "shared/components/kit_icon.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/once_per_double_click.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/layouts/flow_layout.h"
#include "shared/widgets/empty_state_widget.h"
#include "shared/widgets/kit_tab_bar.h"
#include "shared/widgets/sheets/avertissement_sheets.h"
#include "shared/widgets/table_drawing.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_breakpoints.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <functional>

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDetailPreviewSide = 200;

QString detailNumberText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QString();
}

QString detailTitle(const RestoTable& table) {
    if (table.isComptoir) {
        return table.numeroComptoir ? u"Comptoir "_s + QString::number(*table.numeroComptoir) : u"Comptoir"_s;
    }
    return table.numero ? u"Table "_s + QString::number(*table.numero) : u"Table"_s;
}

QString detailInstant(const QDateTime& instant) {
    return instant.isValid() ? formatFRDateHourMin(instant.toUTC().toString(Qt::ISODate)) : u"—"_s;
}

}  // namespace

namespace {

// The page's one sheet: its summary and form cards, the summary's icon tile and the form's framed
// boxes.
QString detailsTablePageSheet(const QWidget* page) {
    const AppColors& c = colors(page);
    return u"#tableSummaryCard, #tableFormCard { background: %1; border: 1px solid %2; border-radius: " TAVIK_SHEET_RADIUS(tile) "; "
           u"}\n"
           u"#tableSummaryIcon { background: %3; border-radius: " TAVIK_SHEET_RADIUS(card) "; }\n"_s.arg(
               sheetColor(c.surface), sheetColor(c.border), sheetColor(withAlpha(c.primaryWash, 255))) +
           tableFramedBoxRules(c) + etablissementCardRules(c) + tableModeBadgeRules(page);
}

}  // namespace

DetailsTablePage::DetailsTablePage(Scope scope, QString tableId, QWidget* parent)
    : QWidget(parent), scope_(scope), tableId_(std::move(tableId)) {
    setObjectName(u"detailsTablePage"_s);
    setStyleSheet(detailsTablePageSheet(this));

    auto* column = etablissementPageColumn(this);
    auto* header = new QWidget(this);
    header->setMinimumHeight(62);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, space::s16, 0);
    auto* title = new QLabel(u"Détails emplacement"_s, header);
    title->setObjectName(u"pageTitle"_s);
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    headerRow->addWidget(title);
    followEtablissementHeader(header, headerRow, title,
                              [](int width) { return width < 479 ? 16 : (width <= 990 ? 18 : 22); });
    column->addWidget(header);
    column->addWidget(new KitDivider(this, &AppColors::border));

    stack_ = new EtablissementDetailStack(
        u"Impossible de charger cet emplacement"_s,
        [scope, id = tableId_] { scope.invalidate(tableDetailProvider(id)); }, 50, 4.0, this);
    stack_->errorState()->setObjectName(u"tableDetailError"_s);
    column->addWidget(stack_, 1);

    // The form's boxes live as long as the page.
    scope_.listen(
        tableFormNotifierProvider, this, [this](const TableFormState& state) { renderForm(state); },
        FireImmediately);
    scope_.listen(
        tableDetailProvider(tableId_), this,
        [this](const AsyncValue<RestoTable>& value) {
            stack_->showRecord(
                value, table_, [this](const RestoTable& table) { return build(table); },
                [this](const RestoTable& table) { fillSummary(table); });
        },
        FireImmediately);
    // The badges and the QR icons are left out on a phone width: lay them out again when it changes.
    new WidthClassWatcher(this, [this](WidthClass) {
        if (table_ && content_) {
            fillSummary(*table_);
            renderQr(scope_.read(qr_codes::qrCodesByTableProvider(tableId_)));
        }
    });
}

DetailsTablePage::~DetailsTablePage() = default;

QWidget* DetailsTablePage::build(const RestoTable& table) {
    auto* scroll = verticalScrollArea(stack_);
    auto* inner = new QWidget(scroll);
    inner->setMaximumWidth(1500);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s24);
    column->setSpacing(space::s16);
    auto* summaryCard = new QFrame(inner);
    summaryCard->setObjectName(u"tableSummaryCard"_s);
    summary_ = new QVBoxLayout(summaryCard);
    summary_->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->addWidget(summaryCard);

    auto* tabs = new KitTabBar(inner);
    tabs->addTab(u"Général"_s);
    tabs->setExpanding(false);
    column->addWidget(tabs);
    column->addWidget(buildForm());
    column->addWidget(buildQrCard());
    dates_ = new QLabel(inner);
    dates_->setObjectName(u"tableDates"_s);
    dates_->setAlignment(Qt::AlignCenter);
    dates_->setWordWrap(true);
    textStyles(this).bodySmall.withColor(colors(this).textSecondary).applyTo(dates_);
    column->addWidget(dates_);
    column->addStretch();
    scroll->setWidget(inner);
    content_ = scroll;

    if (!filled_) {
        filled_ = true;
        numero_->setText(detailNumberText(table.isComptoir ? table.numeroComptoir : table.numero));
        etage_->setText(QString::number(table.etage));
        places_->setText(detailNumberText(table.nbPlaces));
        scope_.notifier(tableFormNotifierProvider).initFrom(table);
    }
    scope_.listen(
        qr_codes::qrCodesByTableProvider(tableId_), this,
        [this](const AsyncValue<QList<qr_codes::QrCode>>& value) { renderQr(value); }, FireImmediately);
    return content_;
}

void DetailsTablePage::fillSummary(const RestoTable& table) {
    // The rows are nested layouts: their widgets belong to the card and go with them.
    const std::function<void(QLayout*)> empty = [&empty](QLayout* layout) {
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget()) {
                w->hide();
                w->deleteLater();
            } else if (QLayout* inner = item->layout()) {
                empty(inner);
            }
            delete item;
        }
    };
    empty(summary_);
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* top = new QHBoxLayout;
    top->setSpacing(space::s12);
    auto* icon = new QLabel;
    icon->setFixedSize(50, 50);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(kitIconPixmap(KitIcon::table, 26, c.primary));
    icon->setObjectName(u"tableSummaryIcon"_s);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    QLabel* title = etablissementLabel(detailTitle(table), t.titleLarge.weight(700).withColor(c.textPrimary),
                                       nullptr, u"tableSummaryTitle"_s);
    title->setMaximumHeight(int(t.titleLarge.lineHeightPixels() * 2.3));
    texts->addWidget(title);
    QString line = u"Étage : "_s + QString::number(table.etage);
    if (!table.isComptoir) {
        line += u" • Places : "_s + (table.nbPlaces ? QString::number(*table.nbPlaces) : u"Code"_s);
    }
    texts->addWidget(
        etablissementLabel(line, t.bodyMedium.withColor(c.textSecondary), nullptr, u"tableSummaryLine"_s));
    top->addLayout(texts, 1);
    summary_->addLayout(top);
    if (!isMobile(this)) {
        auto* badges = new QHBoxLayout;
        badges->setSpacing(space::s8);
        if (const auto payment = paymentModeLook(table.paymentMode, this)) {
            badges->addWidget(newTableModeBadge(*payment));
        }
        badges->addWidget(newTableModeBadge(serviceModeLook(table.isTableService, this)));
        badges->addStretch();
        summary_->addLayout(badges);
    }
    dates_->setText(u"Date de création : "_s + detailInstant(table.createdAt) +
                    u"\nDernière modification : "_s + detailInstant(table.updatedAt));
}

QWidget* DetailsTablePage::buildForm() {
    auto* card = new QFrame;
    card->setObjectName(u"tableFormCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(space::s16, space::s16, space::s16, space::s16);
    column->setSpacing(space::s10);

    auto* photoFields = new QWidget(card);
    auto* flow = new FlowLayout(photoFields, 32, 16);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QWidget(photoFields);
    auto* pictureColumn = new QVBoxLayout(picture);
    pictureColumn->setContentsMargins(0, 0, 0, 0);
    preview_ = new TableDrawingPreview(kDetailPreviewSide, picture);
    preview_->setObjectName(u"tablePicturePreview"_s);
    pictureColumn->addWidget(preview_);
    auto* change = new QPushButton(u"Modifier l'image"_s, picture);
    change->setObjectName(u"tablePictureChange"_s);
    change->setFixedWidth(kDetailPreviewSide);
    TavikButtonStyles::standard().applyTo(change, ButtonKind::outlined);
    connect(change, &QPushButton::clicked, this, [this] { changePicture(); });
    pictureColumn->addWidget(change);
    flow->addWidget(picture);
    auto* fields = new QWidget(photoFields);
    auto* fieldsColumn = new QVBoxLayout(fields);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    fieldsColumn->setSpacing(space::s8);
    fields_.clear();
    const auto field = [&](const QString& key, const QString& label, const QString& name,
                           const QString& hint) {
        fieldsColumn->addWidget(tableFormCaption(label, this));
        KitTextField* edit = tableNumberField(name, hint);
        // Named by the caption above it, which stands beside the other fields' in the column.
        edit->lineEdit()->setAccessibleName(label);
        edit->lineEdit()->setMinimumWidth(240);
        fieldsColumn->addWidget(edit);
        fields_.append({key, edit});
        // A refused field's message goes once the user mends it.
        connect(edit->lineEdit(), &QLineEdit::textEdited, this, [this, key] {
            if (fieldErrors_.remove(key) > 0) {
                showFieldErrors(fields_, fieldErrors_);
            }
        });
        return edit->lineEdit();
    };
    numero_ = field(table_keys::numero, u"NUMÉRO"_s, u"tableNumero"_s, u"ex: 1"_s);
    etage_ = field(table_keys::etage, u"ÉTAGE"_s, u"tableEtage"_s, u"ex: 0"_s);
    places_ = field(table_keys::nbPlaces, u"NOMBRE DE PLACES"_s, u"tablePlaces"_s, u"ex: 4"_s);
    fieldsColumn->addStretch();
    flow->addWidget(fields);
    column->addWidget(photoFields);

    std::tie(paiementFin_, paiementDebut_) =
        addTableModeChecks(column,
                           tableSectionHeader(u"MODE DE PAIEMENT"_s, u"infoModesPaiement"_s, this,
                                              [](QWidget* from) { showInfoModesPaiementTablesHelp(from); }),
                           u"Payer à la fin, après avoir consommé"_s, u"Payer avant de commander"_s);
    std::tie(serviceTable_, selfService_) =
        addTableModeChecks(column,
                           tableSectionHeader(u"MODE DE SERVICE"_s, u"infoModesService"_s, this,
                                              [](QWidget* from) { showInfoModesServiceTablesHelp(from); }),
                           u"Service à table"_s, u"Service au comptoir"_s);
    column->addWidget(tableHappyHourBox(u"Cet emplacement est éligible à l'happy hour (si configuré)"_s,
                                        u"tableHappyHour"_s, this, &happyHour_));
    auto& form = scope_.notifier(tableFormNotifierProvider);
    connect(paiementFin_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementFin(on); });
    connect(paiementDebut_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementDebut(on); });
    connect(serviceTable_, &QCheckBox::clicked, this, [&form](bool on) { form.setServiceTable(on); });
    connect(selfService_, &QCheckBox::clicked, this, [&form](bool on) { form.setSelfService(on); });
    connect(happyHour_, &ToggleSwitch::clicked, this, [&form](bool on) { form.setHappyHour(on); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* supprimer = new QPushButton(u"Supprimer"_s, card);
    supprimer->setObjectName(u"tableSupprimer"_s);
    TavikButtonStyle danger = TavikButtonStyles::standard();
    danger.foreground = colors(this).error;
    danger.border = colors(this).error;
    danger.applyTo(supprimer, ButtonKind::outlined);
    connect(supprimer, &QPushButton::clicked, this, [this] { remove(); });
    buttons->addWidget(supprimer);
    enregistrer_ = new KitButton(u"Enregistrer"_s, card);
    enregistrer_->setObjectName(u"tableEnregistrer"_s);
    actOncePerDoubleClick(enregistrer_);
    TavikButtonStyles::standard().applyTo(enregistrer_, ButtonKind::filled);
    connect(enregistrer_, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(enregistrer_);
    column->addLayout(buttons);
    renderForm(scope_.read(tableFormNotifierProvider));
    return card;
}

QWidget* DetailsTablePage::buildQrCard() {
    auto* card = new EtablissementCard(u"QR Codes liés"_s);
    card->setObjectName(u"tableQrCard"_s);
    auto* link = new QPushButton(u"Lier un QR"_s, card);
    link->setObjectName(u"tableQrLier"_s);
    link->setIcon(kitIconForButton(KitIcon::plus, 16, colors(this).white, colors(this).textTertiary));
    TavikButtonStyles::small().applyTo(link, ButtonKind::filled);
    connect(link, &QPushButton::clicked, this, [this] { linkQr(); });
    card->header()->addWidget(link);
    auto* host = new QWidget(card);
    qrList_ = new QVBoxLayout(host);
    qrList_->setContentsMargins(0, 0, 0, 0);
    qrList_->setSpacing(space::s8);
    card->body()->addWidget(host);
    return card;
}

void DetailsTablePage::renderForm(const TableFormState& state) {
    if (!paiementFin_) {
        return;
    }
    paiementFin_->setChecked(state.paiementFin);
    paiementDebut_->setChecked(state.paiementDebut);
    serviceTable_->setChecked(state.serviceTable);
    selfService_->setChecked(state.selfService);
    happyHour_->setChecked(state.happyHour);
    const std::optional<QString> picture = state.urlNewPhoto && !state.urlNewPhoto->isEmpty()
                                               ? state.urlNewPhoto
                                               : (table_ ? table_->photoUrl : std::nullopt);
    preview_->setPicture(picture, scope_.read(mediaBaseUrlProvider));
}

void DetailsTablePage::renderQr(const AsyncValue<QList<qr_codes::QrCode>>& value) {
    if (value.isLoading() && value.hasValue()) {
        return;
    }
    while (QLayoutItem* item = qrList_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    if (value.isLoading()) {
        auto* box = new QWidget;
        box->setFixedHeight(380);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->addWidget(new Spinner(36, 3.0, box), 0, Qt::AlignCenter);
        qrList_->addWidget(box);
        return;
    }
    if (value.hasError()) {
        QLabel* failed = etablissementLabel(u"Erreur de chargement des QR"_s, t.bodyMedium.withColor(c.error),
                                            nullptr, u"tableQrError"_s);
        failed->setAlignment(Qt::AlignCenter);
        failed->setFixedHeight(120);
        qrList_->addWidget(failed);
        return;
    }
    if (value.value().isEmpty()) {
        qrList_->addWidget(new EmptyStateWidget(KitIcon::qrCode, u"Aucun QR code"_s, u"Ajoutez en un !"_s));
        return;
    }
    for (const qr_codes::QrCode& code : value.value()) {
        auto* row = new QFrame;
        row->setObjectName(u"tableQrRow"_s);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, space::s4, 0, space::s4);
        layout->setSpacing(space::s12);
        if (!isMobile(this)) {
            auto* icon = new QLabel(row);
            icon->setPixmap(kitIconPixmap(KitIcon::qrCode, 28, c.textPrimary));
            layout->addWidget(icon);
        }
        auto* texts = new QVBoxLayout;
        auto* label = new QLabel(code.label.value_or(QString()), row);
        label->setObjectName(u"tableQrLabel"_s);
        t.bodyMedium.weight(600).withColor(c.textPrimary).applyTo(label);
        texts->addWidget(label);
        texts->addWidget(
            etablissementLabel(u"Token : "_s + code.token, t.bodySmall.withColor(c.textSecondary), row));
        layout->addLayout(texts, 1);
        auto* unassign = new QPushButton(u"Désassigner"_s, row);
        unassign->setObjectName(u"tableQrUnassign"_s);
        TavikButtonStyles::standard().applyTo(unassign, ButtonKind::outlined);
        connect(unassign, &QPushButton::clicked, this, [this, id = code.id] { this->unassign(id); });
        layout->addWidget(unassign);
        qrList_->addWidget(row);
    }
}

void DetailsTablePage::changePicture() {
    if (!table_) {
        return;
    }
    const bool comptoir = table_->isComptoir;
    launch(this, [this, comptoir]() -> QCoro::Task<> {
        QPointer<DetailsTablePage> alive(this);
        const Scope scope = scope_;
        auto picking = showBottomSheetTypeTable(this, comptoir);
        const std::optional<QString> path = co_await picking;
        if (alive && path && !path->isEmpty()) {
            scope.notifier(tableFormNotifierProvider).setPhoto(*path);
        }
    });
}

void DetailsTablePage::save() {
    if (!table_ || (enregistrer_ && enregistrer_->isBusy())) {
        return;
    }
    const RestoTable table = *table_;
    const TableFormState form = scope_.read(tableFormNotifierProvider);
    const TableFieldNumbers typed = readTableFieldNumbers(numero_, etage_, places_);
    const TableUpdate update{
        .numero = typed.numero,
        .nbPlaces = typed.nbPlaces,
        .xx = table.xx,
        .yy = table.yy,
        .rotation = table.rotation,
        .photoUrl = form.urlNewPhoto ? form.urlNewPhoto : table.photoUrl,
        .paymentMode = form.paiementDebut ? PaymentMode::payBeforeOrder : PaymentMode::payAtEnd,
        .isTableService = form.serviceTable,
        .isComptoir = table.isComptoir,
        .numeroComptoir = typed.numero,
        .etage = typed.etage,
        .idResto = scope_.read(currentRestoIdProvider).value_or(QString()),
    };
    if (enregistrer_) {
        enregistrer_->setBusy(true);
    }
    launch(this, [this, table, form, update]() -> QCoro::Task<> {
        QPointer<DetailsTablePage> alive(this);
        QPointer<KitButton> button(enregistrer_);
        const auto done = qScopeGuard([button] {
            if (button) {
                button->setBusy(false);
            }
        });
        const Scope scope = scope_;
        try {
            auto saving = scope.read(tablesApiProvider)->update(table.id, update);
            co_await saving;
            if (form.happyHour != table.happyHour) {
                const QString restoId = scope.read(currentRestoIdProvider).value_or(QString());
                const std::shared_ptr<HappyHourApi> happyHours = scope.read(happyHourApiProvider);
                auto linking = form.happyHour ? happyHours->linkTables(restoId, {table.id})
                                              : happyHours->unlinkTables(restoId, {table.id});
                co_await linking;
            }
        } catch (const AppException& e) {
            if (alive) {
                // The fields the refusal is about are marked under them, beside the toast.
                fieldErrors_ = tableFieldErrors(e);
                showFieldErrors(fields_, fieldErrors_);
                toastFeedback(e);
            }
            co_return;
        }
        if (!alive) {
            co_return;
        }
        fieldErrors_.clear();
        showFieldErrors(fields_, fieldErrors_);
        Toast::success(this, u"Enregistré"_s, u"Modification(s) enregistrée(s) avec succès"_s);
        scope.invalidate(tableDetailProvider(table.id));
        // The list of tables and its seat count, still held by the page under this one, read the
        // saved table too.
        if (const std::optional<QString> restoId = scope.read(currentRestoIdProvider);
            restoId && !restoId->isEmpty()) {
            scope.invalidate(tablesByRestoProvider(*restoId));
            scope.invalidate(tableStatsProvider(*restoId));
        }
    });
}

void DetailsTablePage::remove() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsTablePage> alive(this);
        const Scope scope = scope_;
        auto asking = showAvertissementMsgSheet(this,
                                                u"Cette action est irréversible. La suppresion peut échouer "
                                                u"s'il y a des commandes en cours sur cet "
                                                u"emplacement."_s,
                                                u"Supprimer cet emplacement ?"_s);
        const std::optional<bool> answer = co_await asking;
        if (!alive || answer != true) {
            co_return;
        }
        try {
            auto deleting = scope.read(tablesApiProvider)->deleteTable(tableId_);
            co_await deleting;
        } catch (const AppException& e) {
            if (alive) {
                toastFeedback(e);
            }
            co_return;
        }
        if (!alive) {
            co_return;
        }
        Toast::success(this, u"Succès"_s, u"Emplacement supprimé"_s);
        if (navigate_) {
            navigate_(RouteNames::staffEtablissementTablesComptoirs);
            co_return;
        }
        auto going =
            scope.read(appRouterProvider)->router().go(RouteNames::staffEtablissementTablesComptoirs);
        co_await going;
    });
}

void DetailsTablePage::linkQr() {
    launch(this, [this]() -> QCoro::Task<> {
        QPointer<DetailsTablePage> alive(this);
        const Scope scope = scope_;
        const QString tableId = tableId_;
        auto linking = openScanAssignSheet(this, scope, tableId);
        co_await linking;
        if (alive) {
            scope.invalidate(qr_codes::qrCodesByTableProvider(tableId));
        }
    });
}

void DetailsTablePage::unassign(const QString& qrId) {
    launch(this, [this, qrId]() -> QCoro::Task<> {
        QPointer<DetailsTablePage> alive(this);
        const Scope scope = scope_;
        try {
            auto sending = scope.read(qr_codes::qrCodesApiProvider)->unassignFromTable({qrId});
            co_await sending;
        } catch (const AppException& e) {
            if (alive) {
                toastFeedback(e);
            }
            co_return;
        }
        if (!alive) {
            co_return;
        }
        Toast::success(this, u"Enregistré"_s, u"QR code désassigné"_s);
        scope.invalidate(qr_codes::qrCodesByTableProvider(tableId_));
    });
}

void DetailsTablePage::toastFeedback(const AppException& error) {
    const TableDetailFeedback feedback = tableDetailErrorFeedback(error);
    if (feedback.tone == TableDetailFeedbackTone::info) {
        Toast::info(this, feedback.title, feedback.message);
    } else {
        Toast::error(this, feedback.title, feedback.message);
    }
}

void DetailsTablePage::mousePressEvent(QMouseEvent* event) {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tavik::etablissement
