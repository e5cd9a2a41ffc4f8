// The composition of the product form: sections of components (stock articles), their bounds, and
// the customisable mode. Positions outside their list change nothing.

#include "features/staff/catalogue/state/produit_form_notifier.h"

#include <cmath>

namespace tavik::catalogue {

namespace {

// The wide bounds, 0 to 50, make this the plain container of a product that is not customisable;
// togglePerso and addComponent fall back on it.
SectionComponentRequest defaultSection() {
    return SectionComponentRequest{.nom = QString::fromUtf16(kDefaultSectionName),
                                   .quantiteMax = 50,
                                   .quantiteMin = 0,
                                   .components = {}};
}

// Halves away from zero (2.5 gives 3, -2.5 gives -3).
qint64 roundedBound(double value) {
    return static_cast<qint64>(std::round(value));
}

}  // namespace

// Edits a copy of the state and puts it in place in one go. The callback receives the section by
// value and must return the one to keep; a position outside the list returns before setState.
void ProduitFormNotifier::patchSection(
    int index, const std::function<SectionComponentRequest(SectionComponentRequest)>& f) {
    if (index < 0 || index >= state().sections.size()) {
        return;
    }
    ProduitFormState next = state();
    next.sections[index] = f(next.sections[index]);
    setState(next);
}

// Goes through patchSection, so both positions are checked. With a valid section and a component
// position outside its list, the section comes back as it was, but setState still runs.
void ProduitFormNotifier::patchComponent(
    int sectionIndex, int componentIndex,
    const std::function<ProductComponentRequest(ProductComponentRequest)>& f) {
    patchSection(sectionIndex, [&](SectionComponentRequest section) {
        if (componentIndex >= 0 && componentIndex < section.components.size()) {
            section.components[componentIndex] = f(section.components[componentIndex]);
        }
        return section;
    });
}

// The name is stored trimmed, and one made of spaces adds nothing. The new section allows at most
// one choice and requires none.
void ProduitFormNotifier::addSection(const QString& nom) {
    const QString trimmed = nom.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    ProduitFormState next = state();
    next.sections.append(
        SectionComponentRequest{.nom = trimmed, .quantiteMax = 1, .quantiteMin = 0, .components = {}});
    setState(next);
}

void ProduitFormNotifier::removeSection(int index) {
    if (index < 0 || index >= state().sections.size()) {
        return;
    }
    ProduitFormState next = state();
    next.sections.removeAt(index);
    // Keeps the current position inside the shortened list: with three sections and the last one
    // current, removing it leaves two, and 2 is brought back to 1. The empty list is handled first
    // because clamp needs an upper bound not below the lower one, and it would be -1 here.
    next.currentSectionIndex =
        next.sections.isEmpty() ? 0 : std::clamp(next.currentSectionIndex, 0, int(next.sections.size()) - 1);
    setState(next);
}

void ProduitFormNotifier::setSectionQtyMin(int index, double value) {
    patchSection(index, [value](SectionComponentRequest section) {
        section.quantiteMin = roundedBound(value);
        return section;
    });
}

void ProduitFormNotifier::setSectionQtyMax(int index, double value) {
    patchSection(index, [value](SectionComponentRequest section) {
        section.quantiteMax = roundedBound(value);
        return section;
    });
}

// A customisable product takes the component in a chosen section, with an extra price starting at
// 0. Otherwise sectionIndex is ignored, the component has no price of its own, and it joins the
// first section, created if missing.
void ProduitFormNotifier::addComponent(int sectionIndex, const CatalogueInventoryItem& item) {
    ProductComponentRequest component{.libelle = item.libelle,
                                      .inventoryItemId = item.id,
                                      .prixUnitaire = std::nullopt,
                                      .quantite = 1.0,
                                      .unite = item.unite};
    // This is a reference to the live state, so it is read only before setState replaces that
    // state.
    const ProduitFormState& current = state();
    const auto valid = [&](int i) { return i >= 0 && i < current.sections.size(); };
    if (current.isPerso) {
        component.prixUnitaire = 0.0;
        // With two sections, the second one current, and a sectionIndex of -1, the component goes
        // to position 1. Right after togglePerso turns the mode on there is no section, position 0
        // is not valid either, and nothing is added.
        const int target = valid(sectionIndex) ? sectionIndex : current.currentSectionIndex;
        if (!valid(target)) {
            return;
        }
        patchSection(target, [&](SectionComponentRequest section) {
            section.components.append(component);
            return section;
        });
        return;
    }
    ProduitFormState next = current;
    if (next.sections.isEmpty()) {
        next.sections.append(defaultSection());
    }
    next.sections[0].components.append(component);
    next.currentSectionIndex = 0;
    setState(next);
}

void ProduitFormNotifier::removeComponent(int sectionIndex, int componentIndex) {
    patchSection(sectionIndex, [componentIndex](SectionComponentRequest section) {
        if (componentIndex >= 0 && componentIndex < section.components.size()) {
            section.components.removeAt(componentIndex);
        }
        return section;
    });
}

void ProduitFormNotifier::setComponentQuantite(int sectionIndex, int componentIndex, double value) {
    patchComponent(sectionIndex, componentIndex, [value](ProductComponentRequest component) {
        component.quantite = value;
        return component;
    });
}

void ProduitFormNotifier::setComponentPrixExtra(int sectionIndex, int componentIndex, double value) {
    patchComponent(sectionIndex, componentIndex, [value](ProductComponentRequest component) {
        component.prixUnitaire = value;
        return component;
    });
}

// Switching drops the composition in both directions, so switching twice does not bring the
// earlier components back.
void ProduitFormNotifier::togglePerso() {
    ProduitFormState next = state();
    next.isPerso = !next.isPerso;
    next.sections =
        next.isPerso ? QList<SectionComponentRequest>{} : QList<SectionComponentRequest>{defaultSection()};
    next.currentSectionIndex = 0;
    setState(next);
}

}  // namespace tavik::catalogue
