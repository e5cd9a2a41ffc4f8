#include "features/staff/etablissement/sheets/create_table_sheet.h"

#include "core/api/app_exception.h"
#include "core/api/media_base_url_provider.h"
#include "core/state/current_context_providers.h"
#include "features/staff/etablissement/catalogue/data/happy_hour_api.h"
#include "features/staff/etablissement/catalogue/utils/happy_hour_texts.h"
#include "features/staff/etablissement/sheets/bottom_sheet_type_table.h"
#include "features/staff/etablissement/sheets/table_help_sheets.h"
#include "features/staff/etablissement/state/create_table_form_notifier.h"
#include "features/staff/etablissement/utils/table_field_errors.h"
#include "features/staff/etablissement/widgets/table_form_pieces.h"
#include "platform/async/launch.h"
#include "shared/components/kit_text_field.h"
#include "shared/components/tavik_button_styles.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/components/toast/toast.h"
#include "shared/components/toggle_switch.h"
#include "shared/forms/field_errors.h"
#include "shared/widgets/icon_button.h"
#include "shared/widgets/table_drawing.h"
#include "shared/widgets/vertical_scroll_area.h"
#include "theme/app_colors.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavik::etablissement {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTableSheetMaxWidth = 900;
constexpr int kPreviewSide = 200;
// Below this width the picture and the fields stack.
constexpr int kTwoColumnsMinWidth = 620;
// The header and the footer take about this much of the sheet's height; the body gets the rest.
constexpr int kChromeHeight = 190;
constexpr int kMinScrollHeight = 160;

// False once the sheet is gone or its modal is closing: a late answer is then dropped.
bool stillShown(const QPointer<CreateTableSheet>& sheet) {
    if (!sheet) {
        return false;
    }
    const TavikModalOverlay* overlay = TavikModalOverlay::of(sheet);
    return !overlay || !overlay->isClosing();
}

}  // namespace

CreateTableSheet::CreateTableSheet(Scope scope, QWidget* parent) : QWidget(parent), scope_(scope) {
    setObjectName(u"createTableSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        u"#createTableSheet { background: %1; border-radius: " TAVIK_SHEET_RADIUS(block) "; }\n"
        u"#createTableScroll, #createTableBody { background: transparent; }\n"_s.arg(
            sheetColor(colors(this).surfaceRaised)) +
        tableFramedBoxRules(colors(this)));
    setMaximumWidth(kTableSheetMaxWidth);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s24, space::s20, space::s24, space::s20);
    outer->setSpacing(space::s16);
    outer->addWidget(buildHeader());

    auto* scroll = verticalScrollArea();
    scroll->setObjectName(u"createTableScroll"_s);
    scroll_ = scroll;
    scroll->setMinimumHeight(kMinScrollHeight);
    auto* body = new QWidget;
    body->setObjectName(u"createTableBody"_s);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, space::s12, 0);
    column->setSpacing(space::s10);
    buildTypeSection(column);
    buildPhotoFieldsSection(column);
    buildModesSection(column);
    buildHappyHourSection(column);
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    footer_ = new TavikSheetFooter({.primaryLabel = u"Créer"_s,
                                    .onPrimary = [this] { create(); },
                                    .onCancel = [this] { closeTavikModal(this); }});
    outer->addWidget(footer_);

    scope_.listen(
        createTableFormNotifierProvider, this, [this](const auto&) { render(); }, FireImmediately);
}

QWidget* CreateTableSheet::buildHeader() {
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout;
    auto* title = new QLabel(u"Créer emplacement"_s);
    t.headlineSmall.withColor(c.textPrimary).applyTo(title);
    titles->addWidget(title);
    auto* subtitle = new QLabel(u"Enregistrer un nouvel emplacement"_s);
    t.bodyMedium.withColor(c.textSecondary).applyTo(subtitle);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    // Usable while the request runs: its answer is then dropped.
    auto* close = new IconButton(KitIcon::close, u"Fermer"_s, header);
    close->setObjectName(u"createTableClose"_s);
    connect(close, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    row->addWidget(close, 0, Qt::AlignTop);
    return header;
}

void CreateTableSheet::buildTypeSection(QBoxLayout* column) {
    column->addWidget(tableSectionHeader(u"TYPE D'EMPLACEMENT"_s, u"infoTypeEmplacement"_s, this,
                                         [](QWidget* from) { showInfoTypeEmplacementHelp(from); }));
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
    auto& form = scope_.notifier(createTableFormNotifierProvider);
    connect(tableToggle_, &QPushButton::clicked, this, [&form] { form.setIsComptoir(false); });
    connect(comptoirToggle_, &QPushButton::clicked, this, [&form] { form.setIsComptoir(true); });
}

void CreateTableSheet::buildPhotoFieldsSection(QBoxLayout* column) {
    photoFields_ = new QBoxLayout(QBoxLayout::LeftToRight);
    photoFields_->setSpacing(space::s24);

    auto* picture = new QVBoxLayout;
    picture->setSpacing(space::s8);
    picture->addWidget(tableFormCaption(u"IMAGE SUR LE PLAN"_s, this));
    preview_ = new TableDrawingPreview(kPreviewSide);
    preview_->setObjectName(u"tablePicturePreview"_s);
    picture->addWidget(preview_);
    auto* change = new QPushButton(u"Modifier l'image"_s);
    change->setObjectName(u"tablePictureChange"_s);
    change->setFixedWidth(kPreviewSide);
    TavikButtonStyles::standard().applyTo(change, ButtonKind::outlined);
    connect(change, &QPushButton::clicked, this, [this] { changePicture(); });
    picture->addWidget(change);
    picture->addStretch();
    photoFields_->addLayout(picture);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(space::s8);
    const auto field = [&](const QString& key, const QString& label, const QString& name,
                           const QString& hint) {
        fields->addWidget(tableFormCaption(label, this));
        KitTextField* edit = tableNumberField(name, hint);
        // Named by the caption above it, which stands beside the other fields' in the column.
        edit->lineEdit()->setAccessibleName(label);
        fields->addWidget(edit);
        fields_.append({key, edit});
        // A refused field's message goes once the user mends it.
        connect(edit->lineEdit(), &QLineEdit::textEdited, this, [this, key] {
            if (fieldErrors_.remove(key) > 0) {
                showFieldErrors(fields_, fieldErrors_);
            }
        });
        return edit->lineEdit();
    };
    numero_ = field(table_keys::numero, u"NUMÉRO"_s, u"tableNumero"_s, u"Ex: 1"_s);
    etage_ = field(table_keys::etage, u"NUMÉRO DE L'ÉTAGE"_s, u"tableEtage"_s, u"Ex: 0"_s);
    places_ = field(table_keys::nbPlaces, u"NOMBRE DE PLACES"_s, u"tablePlaces"_s, u"Ex: 4"_s);
    fields->addStretch();
    photoFields_->addLayout(fields, 1);
    column->addLayout(photoFields_);
}

void CreateTableSheet::buildModesSection(QBoxLayout* column) {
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
    auto& form = scope_.notifier(createTableFormNotifierProvider);
    connect(paiementFin_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementFin(on); });
    connect(paiementDebut_, &QCheckBox::clicked, this, [&form](bool on) { form.setPaiementDebut(on); });
    connect(serviceTable_, &QCheckBox::clicked, this, [&form](bool on) { form.setServiceTable(on); });
    connect(selfService_, &QCheckBox::clicked, this, [&form](bool on) { form.setSelfService(on); });
}

void CreateTableSheet::buildHappyHourSection(QBoxLayout* column) {
    column->addWidget(tableHappyHourBox(u"Cette emplacement est éligible à l'happy hours (si configuré)"_s,
                                        u"tableHappyHour"_s, this, &happyHour_));
    auto& form = scope_.notifier(createTableFormNotifierProvider);
    connect(happyHour_, &ToggleSwitch::clicked, this, [&form](bool on) { form.setHappyHour(on); });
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
    preview_->setPicture(s.urlPhoto, scope_.read(mediaBaseUrlProvider));
    footer_->setSubmitting(s.isSubmitting);
}

void CreateTableSheet::changePicture() {
    const bool comptoir = scope_.read(createTableFormNotifierProvider).isComptoir;
    launch(this, [this, comptoir]() -> QCoro::Task<> {
        QPointer<CreateTableSheet> guard(this);
        const Scope scope = scope_;
        auto picking = showBottomSheetTypeTable(this, comptoir);
        const std::optional<QString> path = co_await picking;
        if (guard && path && !path->isEmpty()) {
            scope.notifier(createTableFormNotifierProvider).setPhoto(*path);
        }
    });
}

void CreateTableSheet::create() {
    if (scope_.read(createTableFormNotifierProvider).isSubmitting) {
        return;
    }
    const TableFieldNumbers typed = readTableFieldNumbers(numero_, etage_, places_);
    const std::optional<qint64> numero = typed.numero;
    const std::optional<qint64> places = typed.nbPlaces;
    const qint64 etage = typed.etage;
    const QString restoId = scope_.read(currentRestoIdProvider).value_or(QString());
    launch(this, [this, numero, places, etage, restoId]() -> QCoro::Task<> {
        QPointer<CreateTableSheet> guard(this);
        const Scope scope = scope_;
        try {
            auto submitting =
                scope.notifier(createTableFormNotifierProvider).submit(etage, restoId, places, numero);
            const std::optional<QString> id = co_await submitting;
            if (!stillShown(guard)) {
                co_return;
            }
            // The switch takes effect: the new location joins the happy hour. A refusal keeps the
            // location, and says so.
            if (id && scope.read(createTableFormNotifierProvider).happyHour) {
                try {
                    auto linking = scope.read(happyHourApiProvider)->linkTables(restoId, {*id});
                    co_await linking;
                } catch (const AppException& e) {
                    const HappyHourErrorToast toast = happyHourTableErrorToast(e);
                    Toast::show(scope, ToastConfig::error(toast.title, toast.description));
                }
                if (!stillShown(guard)) {
                    co_return;
                }
            }
            if (id) {
                closeTavikModal(this, *id);
            } else {
                closeTavikModal(this);
            }
        } catch (const AppException& e) {
            if (!stillShown(guard)) {
                co_return;
            }
            // The fields the refusal is about are marked under them, beside the toast.
            fieldErrors_ = tableFieldErrors(e);
            showFieldErrors(fields_, fieldErrors_);
            const QString code = e.code().value_or(QString());
            if (e.kind() == AppErrorKind::validation) {
                Toast::error(
                    this, u"Valeurs invalides"_s,
                    u"Vérifiez le numéro, l'étage et le nombre de places saisis (le nombre de places "
                    u"doit être d'au moins 1)."_s);
            } else if (code == u"TABLE_NUMERO_ALREADY_EXISTS"_s || code == u"TABLE_ALREADY_EXISTS"_s) {
                Toast::error(this, u"Numéro déjà utilisé"_s, kTableNumeroTaken);
            } else {
                Toast::error(this, u"Impossible"_s, u"Veuillez vérifier les informations puis réessayez."_s);
            }
        }
    });
}

void CreateTableSheet::fitToWindow() {
    QWidget* top = parentWidget() ? parentWidget()->window() : nullptr;
    if (!top) {
        return;
    }
    if (top != watchedWindow_) {
        if (watchedWindow_) {
            watchedWindow_->removeEventFilter(this);
        }
        watchedWindow_ = top;
        top->installEventFilter(this);
    }
    const int cap = top->width() >= 991 ? 1000 : 700;
    const int maxHeight = std::min(int(top->height() * 0.9), cap);
    setMaximumHeight(maxHeight);
    // The body scrolls inside whatever height the sheet may take.
    scroll_->setMinimumHeight(std::max(kMinScrollHeight, maxHeight - kChromeHeight));
}

void CreateTableSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitToWindow();
}

void CreateTableSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    photoFields_->setDirection(width() < kTwoColumnsMinWidth ? QBoxLayout::TopToBottom
                                                             : QBoxLayout::LeftToRight);
}

bool CreateTableSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        fitToWindow();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavik::etablissement
