#!/usr/bin/python3
"""Every character of each language's texts has a glyph in the fonts the web program draws that
language with: the shipped faces, the fonts every language fetches and the language's own, as
fonts.json in the built program lists them; each flag, a pair of regional letters, has its
ligature. The cuts are faces of their own, as fonts.json names their families: the font database
keeps one face per family and style, so a cut sharing its family and style with another would
stand in for it (a language's regular and bold cuts share a family).
Exits 77 (ctest's SKIP) while the web program is not built.

    font_coverage_test.py L10N_DIR SHIPPED_FONTS_DIR WEB_ROOT
"""

import json
import os
import sys
import unicodedata

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web'))
import subset_fonts  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402


def flags_of(text):
    letters = [c for c in text]
    pairs = set()
    run = []
    for c in letters + [' ']:
        if 0x1F1E6 <= ord(c) <= 0x1F1FF:
            run.append(c)
            continue
        for i in range(0, len(run) - 1, 2):
            pairs.add(run[i] + run[i + 1])
        run = []
    return pairs


def has_ligature(font, pair):
    cmap = font.getBestCmap()
    first, second = cmap.get(ord(pair[0])), cmap.get(ord(pair[1]))
    if 'GSUB' not in font or not first or not second:
        return False
    for lookup in font['GSUB'].table.LookupList.Lookup:
        for table in lookup.SubTable:
            for ligature in getattr(table, 'ligatures', {}).get(first, []):
                if ligature.Component == [second]:
                    return True
    return False


def main():
    l10n_dir, shipped_dir, web_root = sys.argv[1:4]
    manifest_path = os.path.join(web_root, 'fonts', 'fonts.json')
    sources_list = os.path.join(web_root, '..', 'web-font-sources.txt')
    if not os.path.exists(manifest_path) or not os.path.exists(sources_list):
        print(f'SKIP: the web program is not built in {web_root} (scripts/build-web)')
        return 77
    # The faces the web program draws with, as its build cut them (web/cut_shipped_fonts.py).
    cut = os.path.join(web_root, '..', 'shipped-fonts')
    if os.path.isdir(cut):
        shipped_dir = cut
    with open(manifest_path, encoding='utf-8') as f:
        manifest = json.load(f)
    common = subset_fonts.sources_text(sources_list)
    failures = []
    shipped_families = {TTFont(os.path.join(shipped_dir, name))['name'].getDebugName(1) for name in subset_fonts.SHIPPED}
    seen = {}
    for name, family in sorted(manifest['families'].items()):
        names = TTFont(os.path.join(web_root, 'fonts', name))['name']
        actual = names.getDebugName(1)
        face = (actual, names.getDebugName(2))
        if actual != family:
            failures.append(f'{name}: the family is "{actual}", fonts.json says "{family}"')
        if face in seen or actual in shipped_families:
            failures.append(f'{name}: the face "{" ".join(face)}" is also that of {seen.get(face, "a shipped face")}')
        seen[face] = name
    for code in subset_fonts.LANGUAGES:
        files = [os.path.join(shipped_dir, name) for name in subset_fonts.SHIPPED]
        files += [os.path.join(web_root, 'fonts', name) for name in manifest['all'] + manifest['languages'].get(code, [])]
        fonts = [TTFont(path) for path in files]
        covered = set()
        for font in fonts:
            covered |= set(font.getBestCmap())
        text = subset_fonts.language_text(l10n_dir, code) + common
        missing = sorted(subset_fonts.drawable(text) - covered)
        if missing:
            shown = ' '.join(f'U+{c:04X} {chr(c)} ({unicodedata.name(chr(c), "?")})' for c in missing[:20])
            failures.append(f'{code}: {len(missing)} characters without a glyph: {shown}')
        for pair in sorted(flags_of(text)):
            if not any(has_ligature(font, pair) for font in fonts):
                failures.append(f'{code}: the flag {pair} has no picture')
        # A bold text draws whole in the bold cut: a character it lacks would come from the
        # regular one, thin among the bold.
        bold_cuts = [name for name in manifest['languages'].get(code, []) if name.endswith('-bold.otf')]
        if code in subset_fonts.CJK_FACE and not bold_cuts:
            failures.append(f'{code}: no bold cut')
        for name in bold_cuts:
            bold_covered = set(TTFont(os.path.join(web_root, 'fonts', name)).getBestCmap())
            own = subset_fonts.drawable(subset_fonts.language_text(l10n_dir, code)) - set().union(
                *(set(TTFont(os.path.join(shipped_dir, shipped)).getBestCmap()) for shipped in subset_fonts.SHIPPED),
                *(set(TTFont(os.path.join(web_root, 'fonts', every)).getBestCmap()) for every in manifest['all']
                  if every.endswith('.ttf')))
            lacking = sorted(own - bold_covered)
            if lacking:
                shown = ' '.join(f'U+{c:04X} {chr(c)}' for c in lacking[:20])
                failures.append(f'{code}: {len(lacking)} characters of its texts not in {name}: {shown}')
        print(f'{code}: {len(subset_fonts.drawable(text))} characters, fonts {", ".join(os.path.basename(p) for p in files)}')
    for failure in failures:
        print(failure)
    failed = {f.split(':')[0] for f in failures if f.split(':')[0] in subset_fonts.LANGUAGES}
    print(f'{len(subset_fonts.LANGUAGES) - len(failed)} languages passed, {len(failed)} failed')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
