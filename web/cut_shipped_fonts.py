#!/usr/bin/python3
"""Cuts the faces the web program draws with (the weights of Inter its pages use) to the Latin
letters and the signs its pages can show: they are served beside it in its fonts folder, the page
fetching them with the program, and whole they hold Cyrillic, Greek and Vietnamese as well. Kept: every character of the program's texts in every language (and of the
demo's menu) that the face draws, and the ranges a guest may type in a Latin script (Latin-1,
Latin Extended-A and -B, punctuation, currency and the common signs); of the faces' typographic
features, those a text shaper applies by itself (Qt asks for no other), so that the alternate
letters only other features reach go. Writes the cuts under the same names, and together in one
file (Inter.faces).

The guests' pages draw no text in Inter Light nor in DM Mono (the kitchen's timers): those faces
are not shipped. Inter Black draws only the brand's word (shared/widgets/tavik_logo.cpp).

    cut_shipped_fonts.py L10N_DIR SOURCES_LIST FONTS_DIR OUT_DIR [MENU_TEXTS]
"""

import os
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import subset_fonts  # noqa: E402

FACES = ['Inter-Regular.otf', 'Inter-Medium.otf', 'Inter-SemiBold.otf', 'Inter-Bold.otf', 'Inter-ExtraBold.otf',
         'Inter-Black.otf']
# The file that holds the cuts together, as the page fetches them.
BUNDLE = 'Inter.faces'
# The faces that draw one fixed text only, cut to its letters.
ONLY_TEXT = {'Inter-Black.otf': 'Tavik'}
TYPED = (set(range(0x20, 0x7F)) | set(range(0xA0, 0x250)) | set(range(0x2000, 0x2070)) |
         set(range(0x20A0, 0x20D0)) | set(range(0x2100, 0x2300)) | set(range(0x25A0, 0x2800)))


def main():
    l10n_dir, sources_list, fonts_dir, out_dir = sys.argv[1:5]
    menu_texts = sys.argv[5] if len(sys.argv) > 5 else None
    os.makedirs(out_dir, exist_ok=True)
    text = subset_fonts.sources_text(sources_list)
    for code in subset_fonts.LANGUAGES:
        text += subset_fonts.language_text(l10n_dir, code) + subset_fonts.menu_text(menu_texts, code)
    wanted = subset_fonts.drawable(text) | TYPED
    for name in FACES:
        source = os.path.join(fonts_dir, name)
        options = subset_fonts.cut_options(hinting=True)
        options.layout_features = subset.Options().layout_features
        font = subset.load_font(source, options)
        face_wanted = subset_fonts.drawable(ONLY_TEXT[name]) if name in ONLY_TEXT else wanted
        kept = face_wanted & set(TTFont(source).getBestCmap())
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(kept))
        subsetter.subset(font)
        out = os.path.join(out_dir, name)
        subset.save_font(font, out + '.part', options)
        os.replace(out + '.part', out)
    # A face no longer shipped leaves no cut behind.
    for name in os.listdir(out_dir):
        if name.endswith(('.otf', '.ttf')) and name not in FACES:
            os.remove(os.path.join(out_dir, name))
    write_bundle(out_dir)


def write_bundle(out_dir):
    """The cuts in one file, as the page fetches them (web/shipped_faces.js): compressed whole, the
    weights' shared outlines and tables pack a quarter tighter than each face compressed alone.
    Each face in turn: its file's name (a 16-bit length, then the name), its size (32 bits), its
    bytes; little-endian."""
    bundle = b''
    for name in FACES:
        with open(os.path.join(out_dir, name), 'rb') as f:
            data = f.read()
        encoded = name.encode('ascii')
        bundle += struct.pack('<H', len(encoded)) + encoded + struct.pack('<I', len(data)) + data
    path = os.path.join(out_dir, BUNDLE)
    if not os.path.exists(path) or open(path, 'rb').read() != bundle:
        with open(path + '.part', 'wb') as f:
            f.write(bundle)
        os.replace(path + '.part', path)


if __name__ == '__main__':
    main()
