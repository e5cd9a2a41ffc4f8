#include "features/staff/achats/factures/widgets/nouvelle_facture_import_modal.h"

#include "core/api/app_exception.h"
#include "core/observability/log_names.h"
#include "core/state/current_context_providers.h"
#include "features/staff/achats/documents/data/document_stock_api.h"
#include "features/staff/achats/factures/data/factures_api.h"
#include "features/staff/achats/factures/utils/facturx_import_messages.h"
#include "features/staff/achats/factures/widgets/facturx_recap.h"
#include "platform/async/launch.h"
#include "shared/components/kit_icon.h"
#include "shared/components/media/media_picker.h"
#include "shared/components/modal_busy_guard.h"
#include "shared/components/spinner.h"
#include "shared/components/tavik_modal.h"
#include "shared/components/tavik_sheet_footer.h"
#include "shared/utils/rounded_drawing.h"
#include "shared/widgets/icon_button.h"
#include "theme/app_metrics.h"
#include "theme/context_extensions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavik::achats {

namespace {

const QString kAucunEtablissement = QStringLiteral("Aucun établissement sélectionné.");
const QString kEnvoiEchoue = QStringLiteral("L'envoi de la pièce jointe a échoué. Réessayez.");

// The dashed area that opens the picker when tapped (not while a file is sent).
class DropZone : public QWidget {
  public:
    DropZone(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("importDropZone"));
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(150);
        const AppColors& c = colors(this);
        const AppTextStyles& t = textStyles(this);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(space::s16, space::s20, space::s16, space::s20);
        column->setSpacing(space::s8);
        column->addStretch(1);
        icon_ = new QLabel(this);
        icon_->setPixmap(kitIconPixmap(KitIcon::upload, 32, c.primary));
        icon_->setAlignment(Qt::AlignCenter);
        column->addWidget(icon_);
        spinner_ = new Spinner(28, 3, this);
        spinner_->setColor(c.primary);
        spinner_->hide();
        column->addWidget(spinner_, 0, Qt::AlignHCenter);
        titre_ = new QLabel(QStringLiteral("Cliquez pour choisir un fichier"), this);
        titre_->setAlignment(Qt::AlignCenter);
        titre_->setWordWrap(true);
        t.titleSmall.weight(600).withColor(c.textPrimary).applyTo(titre_);
        column->addWidget(titre_);
        sousTitre_ = new QLabel(QStringLiteral("PDF, PNG ou JPG — 10 Mo maximum"), this);
        sousTitre_->setAlignment(Qt::AlignCenter);
        sousTitre_->setWordWrap(true);
        t.bodySmall.withColor(c.textSecondary).applyTo(sousTitre_);
        column->addWidget(sousTitre_);
        column->addStretch(1);
    }

    void setSending(bool sending) {
        setEnabled(!sending);
        icon_->setVisible(!sending);
        spinner_->setVisible(sending);
        sousTitre_->setVisible(!sending);
        titre_->setText(sending ? QStringLiteral("Envoi de la pièce jointe…")
                                : QStringLiteral("Cliquez pour choisir un fichier"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        addRounded(box, QRectF(rect()).adjusted(1, 1, -1, -1), radius::control);
        p.fillPath(box, c.primaryWash);
        QPen pen(c.primaryBorder, 1.5, Qt::DashLine);
        p.setPen(pen);
        p.drawPath(box);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (isEnabled() && event->button() == Qt::LeftButton &&
            rect().contains(event->position().toPoint())) {
            onTap_();
        }
    }

  private:
    std::function<void()> onTap_;
    QLabel* icon_;
    Spinner* spinner_;
    QLabel* titre_;
    QLabel* sousTitre_;
};

// The red box under the body that holds the last error.
class ErreurBox : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        const AppColors& c = colors(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        addRounded(box, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip);
        p.fillPath(box, c.errorSurface);
        p.setPen(QPen(c.errorBorder, 1));
        p.drawPath(box);
    }
};

}  // namespace

NouvelleFactureImportModal::NouvelleFactureImportModal(Scope scope, AchatDocumentKind natureDemandee,
                                                       bool recapFacturx, QWidget* parent)
    : NouvelleFactureImportModal(scope, natureDemandee, recapFacturx, new QWidget, new QWidget, parent) {}

NouvelleFactureImportModal::NouvelleFactureImportModal(Scope scope, AchatDocumentKind natureDemandee,
                                                       bool recapFacturx, QWidget* body, QWidget* footerPlace,
                                                       QWidget* parent)
    : KitDialogCard(body, footerPlace, 520, 860, parent),
      scope_(scope),
      natureDemandee_(natureDemandee),
      recapFacturx_(recapFacturx),
      footerPlace_(footerPlace) {
    setObjectName(QStringLiteral("nouvelleFactureImportModal"));
    const AppColors& c = colors(this);
    const AppTextStyles& t = textStyles(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::s16);

    auto* header = new QHBoxLayout;
    header->setSpacing(space::s8);
    title_ = new QLabel(body);
    title_->setObjectName(QStringLiteral("importModalTitle"));
    title_->setWordWrap(true);
    t.titleLarge.weight(700).withColor(c.textPrimary).applyTo(title_);
    header->addWidget(title_, 1);
    close_ = new IconButton(KitIcon::close, QStringLiteral("Fermer"), body);
    close_->setObjectName(QStringLiteral("importModalClose"));
    connect(close_, &QToolButton::clicked, this, [this] { closeTavikModal(this); });
    header->addWidget(close_, 0, Qt::AlignTop);
    column->addLayout(header);

    avantEnvoi_ = new QWidget(body);
    auto* avant = new QVBoxLayout(avantEnvoi_);
    avant->setContentsMargins(0, 0, 0, 0);
    avant->setSpacing(space::s16);
    auto* intro =
        new QLabel(QStringLiteral("La pièce jointe est obligatoire : elle restera affichée à côté du "
                                  "formulaire pendant toute votre saisie."),
                   avantEnvoi_);
    intro->setWordWrap(true);
    t.bodyMedium.withColor(c.textSecondary).applyTo(intro);
    avant->addWidget(intro);
    dropZone_ = new DropZone([this] { chooseAndSend(); }, avantEnvoi_);
    avant->addWidget(dropZone_);
    column->addWidget(avantEnvoi_);

    recapPlace_ = new QWidget(body);
    recapLayout_ = new QVBoxLayout(recapPlace_);
    recapLayout_->setContentsMargins(0, 0, 0, 0);
    recapPlace_->hide();
    column->addWidget(recapPlace_);

    erreur_ = new ErreurBox(body);
    erreur_->setObjectName(QStringLiteral("importModalErreur"));
    auto* erreurRow = new QHBoxLayout(erreur_);
    erreurRow->setContentsMargins(space::s12, space::s10, space::s12, space::s10);
    erreurRow->setSpacing(space::s10);
    auto* erreurIcon = new QLabel(erreur_);
    erreurIcon->setPixmap(kitIconPixmap(KitIcon::errorCircle, 18, c.errorText));
    erreurIcon->setFixedSize(18, 18);
    erreurRow->addWidget(erreurIcon, 0, Qt::AlignTop);
    erreurText_ = new QLabel(erreur_);
    erreurText_->setObjectName(QStringLiteral("importModalErreurText"));
    erreurText_->setWordWrap(true);
    t.bodySmall.withColor(c.errorText).applyTo(erreurText_);
    erreurRow->addWidget(erreurText_, 1);
    erreur_->hide();
    column->addWidget(erreur_);
    column->addStretch(1);

    auto* footerLayout = new QVBoxLayout(footerPlace_);
    footerLayout->setContentsMargins(0, 0, 0, 0);
    guard_ = new ModalBusyGuard(this);
    render();
}

std::optional<QString> NouvelleFactureImportModal::restoId() {
    const std::optional<QString> id = scope_.read(currentRestoIdProvider);
    if (!id || id->isEmpty()) {
        error_ = kAucunEtablissement;
        render();
        return std::nullopt;
    }
    return id;
}

void NouvelleFactureImportModal::render() {
    const AchatDocumentKind nature =
        importee_ ? natureFacturx(importee_->document, natureDemandee_) : natureDemandee_;
    const bool avoir = nature == AchatDocumentKind::avoir;
    if (importee_) {
        title_->setText(avoir ? QStringLiteral("Avoir électronique lu")
                              : QStringLiteral("Facture électronique lue"));
    } else {
        title_->setText(natureDemandee_ == AchatDocumentKind::avoir ? QStringLiteral("Importer l'avoir")
                                                                    : QStringLiteral("Importer la facture"));
    }
    close_->setEnabled(!sending_ && !creating_);
    guard_->setBusy(sending_ || creating_);
    avantEnvoi_->setVisible(!importee_);
    recapPlace_->setVisible(importee_.has_value());
    static_cast<DropZone*>(dropZone_)->setSending(sending_);
    erreur_->setVisible(error_.has_value());
    erreurText_->setText(error_.value_or(QString()));
    showFooter();
}

void NouvelleFactureImportModal::showFooter() {
    TavikSheetFooter::Config config;
    if (!importee_) {
        config.primaryLabel = sending_ ? QStringLiteral("Envoi…") : QStringLiteral("Choisir un fichier");
        config.onPrimary = [this] { chooseAndSend(); };
        config.cancelLabel = QStringLiteral("Annuler");
        config.onCancel = [this] { closeTavikModal(this); };
        config.isSubmitting = sending_;
    } else if (incertain_) {
        const bool avoir = natureFacturx(importee_->document, natureDemandee_) == AchatDocumentKind::avoir;
        config.primaryLabel = avoir ? QStringLiteral("Voir mes avoirs") : QStringLiteral("Voir mes factures");
        config.onPrimary = [this] {
            FactureImportee result = *importee_;
            result.openList = true;
            finish(result);
        };
        config.cancelLabel = QStringLiteral("Fermer");
        config.onCancel = [this] { closeTavikModal(this); };
    } else {
        const bool avoir = natureFacturx(importee_->document, natureDemandee_) == AchatDocumentKind::avoir;
        config.primaryLabel = avoir ? QStringLiteral("Créer l'avoir") : QStringLiteral("Créer la facture");
        const bool possible = importee_->document.facturxPreview &&
                              facturxCreationPossible(*importee_->document.facturxPreview);
        if (possible) {
            config.onPrimary = [this] { createFromFacturx(); };
        }
        config.isSubmitting = creating_;
        config.cancelLabel = QStringLiteral("Saisir moi-même");
        if (!creating_) {
            config.onCancel = [this] {
                FactureImportee seul;
                seul.document = importee_->document;
                seul.fichier = importee_->fichier;
                finish(seul);
            };
        }
    }
    if (footer_) {
        footer_->hide();
        footer_->deleteLater();
    }
    footer_ = new TavikSheetFooter(config, footerPlace_);
    footer_->setObjectName(QStringLiteral("importModalFooter"));
    footerPlace_->layout()->addWidget(footer_);
}

void NouvelleFactureImportModal::finish(const FactureImportee& importee) {
    closeTavikModal(this, importee);
}

void NouvelleFactureImportModal::chooseAndSend() {
    if (sending_ || picking_) {
        return;
    }
    const std::optional<QString> resto = restoId();
    if (!resto) {
        return;
    }
    launch(this, [this, resto]() -> QCoro::Task<> {
        QPointer<NouvelleFactureImportModal> self(this);
        picking_ = true;
        auto picking = MediaPicker::pickDocumentNative(this);
        const PickedDocumentResult picked = co_await picking;
        if (!self) {
            co_return;
        }
        picking_ = false;
        if (picked.refus) {
            error_ = *picked.refus == PickedMediaRefus::tailleDepassee
                         ? messageFichierTropLourd(picked.tailleOctets.value_or(0))
                         : messageFormatRefuse();
            render();
            co_return;
        }
        if (!picked.media) {
            co_return;
        }
        const PickedMedia media = *picked.media;
        sending_ = true;
        error_.reset();
        render();
        const QString type = natureDemandee_ == AchatDocumentKind::avoir
                                 ? QStringLiteral("AVOIR")
                                 : QStringLiteral("FACTURE_FOURNISSEUR");
        std::optional<DocumentStock> document;
        std::optional<QString> echec;
        try {
            const std::shared_ptr<DocumentStockApi> api = scope_.read(documentStockApiProvider);
            auto uploading = api->upload(media.bytes, media.filename, *resto, type);
            document = co_await uploading;
        } catch (const AppException& e) {
            echec = messageErreurEnvoiPiece(e, natureDemandee_);
        } catch (const std::exception& e) {
            // An answer that cannot be read: the file may or may not be stored, the user may retry.
            qCWarning(log_names::category(log_names::kTavik))
                << "Unhandled exception in NouvelleFactureImportModal::chooseAndSend:" << e.what();
            echec = kEnvoiEchoue;
        }
        if (!self) {
            co_return;
        }
        if (!document) {
            sending_ = false;
            error_ = echec;
            render();
            co_return;
        }
        FactureImportee importee;
        importee.document = *document;
        importee.fichier = media;
        if (recapFacturx_ && document->isFacturx && document->facturxPreview) {
            sending_ = false;
            importee_ = importee;
            recapLayout_->addWidget(new FacturxRecap(*document, natureDemandee_, recapPlace_));
            render();
            co_return;
        }
        sending_ = false;
        finish(importee);
    });
}

void NouvelleFactureImportModal::createFromFacturx() {
    if (creating_ || !importee_) {
        return;
    }
    const std::optional<QString> resto = restoId();
    if (!resto) {
        return;
    }
    launch(this, [this, resto]() -> QCoro::Task<> {
        QPointer<NouvelleFactureImportModal> self(this);
        creating_ = true;
        error_.reset();
        render();
        const FactureImportee base = *importee_;
        std::optional<AchatFromFacturxResult> resultat;
        bool coupure = false;
        std::optional<QString> dejaImporte;
        std::optional<QString> echec;
        try {
            const std::shared_ptr<FacturesApi> api = scope_.read(facturesApiProvider);
            auto creating = api->createFromFacturx(base.fichier.bytes, base.fichier.filename, *resto);
            resultat = co_await creating;
        } catch (const NetworkException&) {
            coupure = true;
        } catch (const AppException& e) {
            dejaImporte = achatDejaImporteDepuis(e);
            echec = messageErreurCreationFacturx(e);
        } catch (const std::exception& e) {
            qCWarning(log_names::category(log_names::kTavik))
                << "Unhandled exception in NouvelleFactureImportModal::createFromFacturx:" << e.what();
            echec = QStringLiteral(
                "La création a échoué. Réessayez, ou saisissez la pièce vous-même : le fichier est déjà "
                "envoyé.");
        }
        if (!self) {
            co_return;
        }
        if (resultat) {
            FactureImportee out;
            out.document = base.document;
            out.fichier = base.fichier;
            out.resultat = resultat;
            finish(out);
            co_return;
        }
        if (dejaImporte) {
            FactureImportee out;
            out.document = base.document;
            out.fichier = base.fichier;
            out.achatDejaImporteId = dejaImporte;
            finish(out);
            co_return;
        }
        creating_ = false;
        if (coupure) {
            incertain_ = true;
            error_ = QStringLiteral(
                "La connexion s’est interrompue avant la réponse. La pièce a PEUT-ÊTRE été créée : ouvrez la "
                "liste de vos pièces d’achat et vérifiez avant de la déposer à nouveau ou de la saisir à la "
                "main.");
        } else {
            error_ = echec;
        }
        render();
    });
}

}  // namespace tavik::achats
