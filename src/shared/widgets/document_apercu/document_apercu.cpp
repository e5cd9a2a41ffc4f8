#include "shared/widgets/document_apercu/document_apercu.h"

#include "shared/pdf/pdf_pages_view.h"
#include "shared/widgets/document_apercu/document_apercu_repli.h"
#include "shared/widgets/zoomable_image_view.h"

#include <QImage>
#include <QVBoxLayout>

namespace tavik {

using namespace Qt::StringLiterals;

GenreApercu genreApercu(const QByteArray& octets, const QString& nomFichier,
                        const std::optional<QString>& mimeType) {
    if (octets.isEmpty()) {
        return GenreApercu::vide;
    }
    const QString mime = mimeType.value_or(QString()).toLower();
    const QString nom = nomFichier.toLower();
    if (mime.contains(u"pdf"_s) || nom.endsWith(u".pdf"_s)) {
        return GenreApercu::pdf;
    }
    if (mime.startsWith(u"image/"_s)) {
        return GenreApercu::image;
    }
    for (const QString& extension : {u".png"_s, u".jpg"_s, u".jpeg"_s, u".webp"_s}) {
        if (nom.endsWith(extension)) {
            return GenreApercu::image;
        }
    }
    return GenreApercu::autre;
}

PdfPagesView* DocumentApercu::pages() const {
    return pages_;
}

DocumentApercu::DocumentApercu(QByteArray octets, QString nomFichier, std::optional<QString> mimeType,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"documentApercu"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setDocument(std::move(octets), std::move(nomFichier), std::move(mimeType));
}

void DocumentApercu::setDocument(QByteArray octets, QString nomFichier, std::optional<QString> mimeType) {
    const GenreApercu genre = genreApercu(octets, nomFichier, mimeType);
    const bool memesOctets = vue_ != nullptr && octets.isSharedWith(octets_) && genre == genre_;
    nomFichier_ = std::move(nomFichier);
    mimeType_ = std::move(mimeType);
    if (memesOctets && nomFichier_ == vue_->property("nomFichier").toString()) {
        return;
    }
    if (memesOctets && pages_ && pages_->state() != PdfPagesView::State::failed) {
        return;  // the same PDF: its pages stay as read
    }
    octets_ = std::move(octets);
    genre_ = genre;
    display();
}

void DocumentApercu::display() {
    QWidget* vue = nullptr;
    switch (genre_) {
        case GenreApercu::pdf: {
            auto* pages = new PdfPagesView(octets_, this);
            connect(pages, &PdfPagesView::failed, this, [this] { showFallback(); });
            vue = pages;
            break;
        }
        case GenreApercu::image: {
            QImage image = QImage::fromData(octets_);
            if (!image.isNull()) {
                vue = new ZoomableImageView(std::move(image), ZoomableImageView::kDefaultMaxScale, this);
            }
            break;
        }
        case GenreApercu::vide:
        case GenreApercu::autre:
            break;
    }
    if (vue == nullptr) {
        vue = new DocumentApercuRepli(nomFichier_, std::nullopt, std::nullopt, {}, this);
    }
    vue->setProperty("nomFichier", nomFichier_);
    if (vue_ != nullptr) {
        delete layout()->replaceWidget(vue_, vue);
        vue_->deleteLater();
    } else {
        layout()->addWidget(vue);
    }
    vue_ = vue;
    pages_ = qobject_cast<PdfPagesView*>(vue);
}

void DocumentApercu::showFallback() {
    auto* repli = new DocumentApercuRepli(nomFichier_, std::nullopt, std::nullopt, {}, this);
    repli->setProperty("nomFichier", nomFichier_);
    delete layout()->replaceWidget(vue_, repli);
    vue_->hide();
    vue_->deleteLater();
    vue_ = repli;
    pages_ = nullptr;
}

}  // namespace tavik
