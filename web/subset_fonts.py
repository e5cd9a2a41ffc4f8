#!/usr/bin/python3
"""Writes the fonts the web program fetches for what the shipped faces (Inter) do not
draw: for each language, the characters of its texts cut out of Debian's Noto faces, so that a
guest downloads only the glyphs the pages can show, and only for the language chosen.

    subset_fonts.py L10N_DIR SOURCES_LIST SHIPPED_FONTS_DIR OUT_DIR [MENU_TEXTS]

SOURCES_LIST names the program's source files (their French texts show in every language).
MENU_TEXTS, the demo's menu translations, adds the dishes a guest of the demo reads in a language
(its rows hold the texts by language code).
OUT_DIR receives the fonts and fonts.json, which tells the program (and the glyph test) which
files a language needs: "all" for every language, then one list per language code. Japanese and
Chinese have a regular and a bold cut of one family.

    subset_fonts.py --fallbacks INTER_REGULAR OUT_DIR

writes the faces for what a guest may type beyond the texts, whatever the page's language (a
name in Japanese or Chinese, in Cyrillic, in Greek): every character of Inter and of Noto Sans
CJK, sliced by blocks of 1024 code points, each slice a family of its own, and fallbacks.json,
which lists them with the runs of code points each holds ([first, last] pairs). The program fetches the slice of
a character none of its faces draws, when it first meets it.

    subset_fonts.py --fallback-inputs INTER_REGULAR

prints the files the fallbacks are cut from, one a line.
"""

import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

NOTO_CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
# Its bold cut, for the texts drawn bold or semi-bold (buttons, titles, dish names): the font
# database picks it for those weights, as it picks Inter's own bold cuts.
NOTO_CJK_BOLD = '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc'
NOTO_EMOJI = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'
# The faces of the collection: each language draws its characters with its own forms.
CJK_FACE = {'ja': 'Noto Sans CJK JP', 'zh': 'Noto Sans CJK SC'}
# What a guest may type beyond the texts, in the language's own writing: the two kana syllabaries
# for Japanese (its input methods write them before the guest picks kanji, and many words stay in
# them). The Chinese ideographs a guest may type are thousands: not cut in.
TYPED = {'ja': set(range(0x3041, 0x3097)) | set(range(0x3099, 0x3100)) | set(range(0x30A0, 0x3100))}
# The family of the cut that every language fetches for the language names: one of its own, beside
# the Japanese cut of the same face.
NAMES_FAMILY = 'Tavik Language Names'

LANGUAGES = ['fr', 'en', 'es', 'de', 'it', 'pt', 'nl', 'zh', 'ja']
# The face the program holds whose characters no language's cut need hold again.
SHIPPED = ['Inter-Regular.otf']
# Joiners and selectors that only shape their neighbours.
INVISIBLE = {0x200B, 0x200C, 0x200D, 0x2060, 0xFE0E, 0xFE0F}


def texts_of(value):
    if isinstance(value, dict):
        for item in value.values():
            yield from texts_of(item)
    elif isinstance(value, list):
        for item in value:
            yield from texts_of(item)
    elif isinstance(value, str):
        yield value


def language_text(l10n_dir, code):
    text = ''
    for name in (f'{code}.json', f'{code}.added.json'):
        path = os.path.join(l10n_dir, name)
        if os.path.exists(path):
            with open(path, encoding='utf-8') as f:
                text += ''.join(texts_of(json.load(f)))
    return text


def menu_text(menu_texts, code):
    if not menu_texts:
        return ''
    with open(menu_texts, encoding='utf-8') as f:
        seed = json.load(f)
    return ''.join(row.get(code, '') for rows in seed.values() if isinstance(rows, list) for row in rows)


def sources_text(sources_list):
    text = ''
    with open(sources_list, encoding='utf-8') as f:
        for path in f.read().split(';'):
            path = path.strip()
            for one in (path, path[:-4] + '.h' if path.endswith('.cpp') else None):
                if one and os.path.exists(one):
                    with open(one, encoding='utf-8') as source:
                        text += ''.join(c for c in source.read() if ord(c) > 0x7F)
    return text


def drawable(text):
    return {ord(c) for c in text if ord(c) >= 0x20 and ord(c) not in INVISIBLE}


def cmap_of(path, number=0):
    if path.endswith('.ttc'):
        return set(TTCollection(path).fonts[number].getBestCmap())
    return set(TTFont(path).getBestCmap())


def face_number(family, collection=NOTO_CJK):
    for number, font in enumerate(TTCollection(collection).fonts):
        if font['name'].getDebugName(1) == family:
            return number
    raise SystemExit(f'subset_fonts: {family} is not in {collection}')


def ligatures_for(source, text):
    """The ligature glyphs (a flag is one, made of two regional letters) that sequences of `text`
    form, and none of the others that the same letters could make: the face holds every flag."""
    font = TTFont(source)
    cmap = font.getBestCmap()
    sequences = set()
    for start in range(len(text) - 1):
        first = cmap.get(ord(text[start]))
        if first:
            sequences.add((first, cmap.get(ord(text[start + 1]))))
    wanted = set()
    for lookup in font['GSUB'].table.LookupList.Lookup:
        for table in lookup.SubTable:
            for first, ligatures in getattr(table, 'ligatures', {}).items():
                for ligature in ligatures:
                    if len(ligature.Component) == 1 and (first, ligature.Component[0]) in sequences:
                        wanted.add(ligature.LigGlyph)
    return sorted(wanted)


def rename(font, family):
    """Names the cut `family` in every language of its name table: a font database holds one face
    per family and style, so two cuts of one face under the same name would hide each other (the
    language names' few characters taking the place of all Japanese)."""
    postscript = ''.join(c for c in family if c.isalnum()) + '-Regular'
    for record in font['name'].names:
        if record.nameID in (1, 4, 16):
            record.string = family
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 3:
            record.string = f'{postscript};tavik'
    if 'CFF ' in font:
        font['CFF '].cff.fontNames = [postscript]


def cut_options(number=0, keep_layout=True, hinting=False):
    """The options of a cut: every name kept, the missing glyph drawn, the outlines as they are."""
    options = subset.Options()
    options.font_number = number
    options.layout_features = ['*'] if keep_layout else []
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.hinting = hinting
    options.desubroutinize = False
    return options


def write_subset(source, number, codepoints, out_path, keep_layout, text='', family=None):
    options = cut_options(number, keep_layout)
    # Only the ligatures named below, not every one the kept letters allow.
    options.layout_closure = not keep_layout
    font = subset.load_font(source, options)
    # The writing systems the face declares (OS/2 code pages and Unicode ranges) stay the whole
    # face's: a font database picks a fallback for Japanese or Chinese text by them, and a cut
    # holding a few hundred characters would no longer claim the script.
    os2 = font['OS/2']
    declared = {name: getattr(os2, name) for name in
                ('ulUnicodeRange1', 'ulUnicodeRange2', 'ulUnicodeRange3', 'ulUnicodeRange4',
                 'ulCodePageRange1', 'ulCodePageRange2') if hasattr(os2, name)}
    subsetter = subset.Subsetter(options)
    glyphs = ligatures_for(source, text) if keep_layout and text else []
    subsetter.populate(unicodes=sorted(codepoints), glyphs=glyphs)
    subsetter.subset(font)
    for name, value in declared.items():
        setattr(font['OS/2'], name, value)
    if family:
        rename(font, family)
    subset.save_font(font, out_path, options)


# A slice of the fallbacks holds the characters of one block of this many code points.
FALLBACK_BLOCK = 1024
# Never sliced: the private use area, surrogates, and the controls.
NOT_TYPED = set(range(0xE000, 0xF900)) | set(range(0xD800, 0xE000)) | set(range(0, 0x20)) | set(range(0x7F, 0xA0))


def write_fallbacks(inter_regular, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    cjk_number = face_number(CJK_FACE['ja'])
    inter = cmap_of(inter_regular) - NOT_TYPED - INVISIBLE
    cjk = cmap_of(NOTO_CJK, cjk_number) - inter - NOT_TYPED - INVISIBLE
    slices = []
    for source, number, codepoints in ((inter_regular, 0, inter), (NOTO_CJK, cjk_number, cjk)):
        blocks = {}
        for codepoint in codepoints:
            blocks.setdefault(codepoint // FALLBACK_BLOCK, set()).add(codepoint)
        for block, held in sorted(blocks.items()):
            first = block * FALLBACK_BLOCK
            family = f'Tavik Fallback {first:05X}' + (' CJK' if source == NOTO_CJK else '')
            name = f'tavik-fallback-{first:05x}{"-cjk" if source == NOTO_CJK else ""}.otf'
            write_subset(source, number, held, os.path.join(out_dir, name), False, family=family)
            runs = []
            for codepoint in sorted(held):
                if runs and runs[-1][1] == codepoint - 1:
                    runs[-1][1] = codepoint
                else:
                    runs.append([codepoint, codepoint])
            slices.append({'file': name, 'runs': runs})
    with open(os.path.join(out_dir, 'fallbacks.json'), 'w', encoding='utf-8') as f:
        json.dump({'fallbacks': slices}, f, separators=(',', ':'))


def main():
    if sys.argv[1] == '--fallbacks':
        write_fallbacks(sys.argv[2], sys.argv[3])
        return
    if sys.argv[1] == '--fallback-inputs':
        # The files the fallbacks are cut from: a build keeps its slices while none of them changes.
        print('\n'.join([os.path.abspath(__file__), sys.argv[2], NOTO_CJK]))
        return
    l10n_dir, sources_list, shipped_dir, out_dir = sys.argv[1:5]
    menu_texts = sys.argv[5] if len(sys.argv) > 5 else None
    os.makedirs(out_dir, exist_ok=True)
    shipped = set()
    for name in SHIPPED:
        shipped |= cmap_of(os.path.join(shipped_dir, name))
    emoji = cmap_of(NOTO_EMOJI)
    common_text = sources_text(sources_list)
    everywhere = drawable(common_text) - shipped
    by_language = {code: drawable(language_text(l10n_dir, code) + menu_text(menu_texts, code)) - shipped
                   for code in LANGUAGES}

    manifest = {'families': {}, 'all': [], 'languages': {}}
    # Pictures (flags, stars, faces) from the colour emoji face, for every language.
    emoji_needed = {c for c in everywhere.union(*by_language.values()) if c in emoji}
    emoji_text = common_text + ''.join(language_text(l10n_dir, code) for code in LANGUAGES)
    if emoji_needed:
        write_subset(NOTO_EMOJI, 0, emoji_needed, os.path.join(out_dir, 'tavik-emoji.ttf'), True,
                     text=''.join(c for c in emoji_text if ord(c) in emoji_needed or ord(c) in INVISIBLE))
        manifest['all'].append('tavik-emoji.ttf')
        manifest['families']['tavik-emoji.ttf'] = 'Noto Color Emoji'
    # The language names written in their own script (中文, 日本語), shown in every language's menu.
    names = everywhere - emoji_needed
    if names:
        number = face_number(CJK_FACE['ja'])
        write_subset(NOTO_CJK, number, names, os.path.join(out_dir, 'tavik-names.otf'), False,
                     family=NAMES_FAMILY)
        manifest['all'].append('tavik-names.otf')
        manifest['families']['tavik-names.otf'] = NAMES_FAMILY
    for code in LANGUAGES:
        rest = (by_language[code] | TYPED.get(code, set())) - emoji_needed - names
        files = []
        if code in CJK_FACE and rest:
            name = f'tavik-{code}.otf'
            write_subset(NOTO_CJK, face_number(CJK_FACE[code]), rest | names, os.path.join(out_dir, name), False)
            manifest['families'][name] = CJK_FACE[code]
            files.append(name)
            # The bold cut holds the characters of the texts only: what a guest types shows in
            # the regular weight.
            bold = f'tavik-{code}-bold.otf'
            write_subset(NOTO_CJK_BOLD, face_number(CJK_FACE[code], NOTO_CJK_BOLD),
                         (by_language[code] - emoji_needed) | names, os.path.join(out_dir, bold), False)
            manifest['families'][bold] = CJK_FACE[code]
            files.append(bold)
        manifest['languages'][code] = files
    with open(os.path.join(out_dir, 'fonts.json'), 'w', encoding='utf-8') as f:
        json.dump(manifest, f, ensure_ascii=False, indent=1)


if __name__ == '__main__':
    main()
