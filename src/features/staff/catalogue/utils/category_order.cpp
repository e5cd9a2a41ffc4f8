/*
 * Turns a drop gap into a final index: taking the row out shifts each later gap down by one.
 */
#include "features/staff/catalogue/utils/category_order.h"

namespace tavik::catalogue {

qsizetype categoryFinalPosition(qsizetype from, qsizetype dropGap) {
    return dropGap > from ? dropGap - 1 : dropGap;
}

}  // namespace tavik::catalogue
