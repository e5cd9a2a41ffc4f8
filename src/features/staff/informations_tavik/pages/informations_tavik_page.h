#pragma once

#include "features/staff/informations_tavik/models/tavik_infos.h"
#include "platform/state/scope.h"

#include <QWidget>

class QStackedWidget;
class QScrollArea;
class QTabBar;
class QVBoxLayout;

namespace tavik {
class WidthClassWatcher;
}

namespace tavik::informations_tavik {

// The six sections, in rail and tab order.
enum class InfoSection { attestation, apropos, isca, mentions, support, changelog };

// Who publishes the software and under which commitments: the establishment's anti-fraud VAT
// attestation with its PDF, the software, the ISCA requirements, the legal mentions, support and
// the change log. One section at a time, chosen on a rail from 1100 px wide or on a tab bar below;
// every visit opens on the attestation.
class InformationsTavikPage : public QWidget {
    Q_OBJECT
  public:
    explicit InformationsTavikPage(Scope scope, QWidget* parent = nullptr);

    InfoSection currentSection() const { return section_; }
    void selectSection(InfoSection section);

  private:
    void layOutForWidth();
    // Scrolls the narrow tab strip so the current section's tab is in view.
    void revealCurrentTab();
    QWidget* buildSection(InfoSection section);
    QWidget* attestationSection();
    QWidget* aproposSection();
    QWidget* iscaSection();
    QWidget* mentionsSection();
    QWidget* supportSection();
    QWidget* changelogSection();
    QWidget* attestationCard(const Attestation286Cgi& attestation);
    void downloadAttestation(const Attestation286Cgi& attestation);

    Scope scope_;
    InfoSection section_ = InfoSection::attestation;
    QWidget* headerTitle_ = nullptr;
    QWidget* rail_ = nullptr;
    QList<QWidget*> railEntries_;
    QWidget* tabs_ = nullptr;
    QScrollArea* tabScroll_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QWidget* sectionHost_ = nullptr;
    QWidget* sectionView_ = nullptr;
    WidthClassWatcher* widthWatcher_ = nullptr;
};

// "attestation-editeur-<numéro>.pdf", path separators and other characters a file name may not
// hold replaced, so that the document stays one file in the temporary folder.
QString attestationPdfFileName(const QString& numeroAttestation);

}  // namespace tavik::informations_tavik
