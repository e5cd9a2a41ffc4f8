#pragma once

// PDF files made on the spot for the tests: real documents (Qt's PDF writer) of a few A4 pages.

#include <QByteArray>

namespace tavik::test {

// `pages` A4 pages; each has a black square in its top-left corner and "Page N" under it.
QByteArray samplePdf(int pages);
// A small PNG image (`width` × `height`, one colour).
QByteArray samplePng(int width, int height);

}  // namespace tavik::test
