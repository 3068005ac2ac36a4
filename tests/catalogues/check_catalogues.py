#!/usr/bin/env python3
"""Checks the Russian catalogues in translations/ against the sources and against the rules
every translation keeps. The committed files are never written: lupdate runs on copies.

usage: check_catalogues.py --source-dir DIR --lupdate PATH --lrelease PATH [--translations DIR]

Prints each problem and, per catalogue, the counts of new, obsolete, unfinished and
untranslated messages; exits 1 when anything is wrong."""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SOURCE_SUFFIXES = ('.cpp', '.h', '.ui')
# Folders at the top that hold no source of the program, its libraries or tools; build trees
# beside the main one (build-asan, say) hold generated sources.
NOT_SOURCES = {'build', 'tests', 'bench', 'tools', 'cmake', 'translations'}
OTHER_BUILDS = 'build-'
TRANSLATION_CALL = re.compile(
    r'\btr\s*\(|\btranslate\s*\(\s*"|\bQT_TR_N?_NOOP|\bQT_TRANSLATE_N?_NOOP')
UI_TEXT = re.compile(r'<string>')
PLACEHOLDER = re.compile(r'%L?(?:[1-9][0-9]?|n)')
TAG = re.compile(r'</?[A-Za-z][^<>]*>')
ENTITY = re.compile(r'&(?:[A-Za-z]+|#[0-9]+);')
# Hyphens split words, as hunspell splits them: "R-файл" is the allowed "R" and a Russian word.
WORD = re.compile(r'\w+(?:[\'’]\w+)*')
# Lines lupdate prints when all is well; any other line is a warning.
LUPDATE_INFO = re.compile(r'^(Scanning directory |Updating |\s+Found \d+ source text|'
                          r'\s+Kept \d+ obsolete|\s+Removed \d+ obsolete|\s*$)')


class Problems:
    def __init__(self):
        self.count = 0

    def report(self, where, text):
        self.count += 1
        print('%s: %s' % (where, text))


class Message:
    def __init__(self, context, element):
        self.context = context
        self.source = element.findtext('source') or ''
        self.comment = element.findtext('comment') or ''
        self.numerus = element.get('numerus') == 'yes'
        translation = element.find('translation')
        self.kind = translation.get('type') if translation is not None else None
        if self.numerus:
            self.forms = [f.text or '' for f in translation.findall('numerusform')]
        else:
            self.forms = [translation.text or ''] if translation is not None else ['']

    def key(self):
        return (self.context, self.source, self.comment)

    def where(self):
        return '[%s] "%s"' % (self.context, self.source.replace('\n', '\\n')[:70])


def read_messages(path):
    root = ET.parse(path).getroot()
    for context in root.findall('context'):
        name = context.findtext('name') or ''
        for element in context.findall('message'):
            yield Message(name, element)


def read_catalogues(translations):
    catalogues = []
    with open(os.path.join(translations, 'catalogues.txt'), encoding='utf-8') as f:
        for line in f:
            fields = line.split()
            if fields and not fields[0].startswith('#'):
                catalogues.append((fields[0], fields[1:]))
    return catalogues


def check_coverage(source_dir, catalogues, problems):
    """Every source file that calls a translation function lies under exactly one catalogue."""
    folders = [(name, os.path.normpath(folder)) for name, list_ in catalogues for folder in list_]
    for top in sorted(os.listdir(source_dir)):
        if top in NOT_SOURCES or top.startswith(('.', OTHER_BUILDS)) or not os.path.isdir(
                os.path.join(source_dir, top)):
            continue
        for root, dirs, files in os.walk(os.path.join(source_dir, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    calls = UI_TEXT if name.endswith('.ui') else TRANSLATION_CALL
                    if not calls.search(f.read()):
                        continue
                relative = os.path.relpath(path, source_dir)
                owners = [c for c, folder in folders
                          if relative.startswith(folder + os.sep)]
                if len(owners) != 1:
                    problems.report(relative, 'translates texts but belongs to %d catalogues (%s)'
                                    % (len(owners), ', '.join(owners) or 'none'))


def run(command, cwd=None):
    result = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True)
    return result.returncode, result.stdout


def check_extraction(args, ts, folders, work, problems):
    """Returns the counts of new and obsolete messages of a fresh extraction into a copy."""
    copy = os.path.join(work, os.path.basename(ts))
    shutil.copyfile(ts, copy)
    code, output = run([args.lupdate, '-locations', 'none', '-source-language', 'en',
                        '-target-language', 'ru_RU'] + folders + ['-ts', copy],
                       cwd=args.source_dir)
    name = os.path.basename(ts)
    if code != 0:
        problems.report(name, 'lupdate failed:\n' + output)
    for line in output.splitlines():
        if not LUPDATE_INFO.match(line):
            problems.report(name, 'lupdate: ' + line.strip())
    committed = {m.key(): m for m in read_messages(ts)}
    new = obsolete = 0
    for message in read_messages(copy):
        if message.kind in ('obsolete', 'vanished'):
            obsolete += 1
            problems.report(name, 'obsolete message %s' % message.where())
        elif message.key() not in committed:
            new += 1
            problems.report(name, 'new message %s' % message.where())
        elif committed[message.key()].numerus != message.numerus:
            new += 1
            problems.report(name, 'message changed its plural forms %s' % message.where())
    return new, obsolete


def check_release(args, ts, work, problems):
    """Returns the counts of unfinished and untranslated messages lrelease reports."""
    name = os.path.basename(ts)
    code, output = run([args.lrelease, ts, '-qm', os.path.join(work, name + '.qm')])
    if code != 0:
        problems.report(name, 'lrelease failed:\n' + output)
    finished = re.search(r'\((\d+) finished and (\d+) unfinished\)', output)
    ignored = re.search(r'Ignored (\d+) untranslated', output)
    unfinished = int(finished.group(2)) if finished else 0
    untranslated = int(ignored.group(1)) if ignored else 0
    if unfinished or untranslated:
        problems.report(name, '%d unfinished and %d untranslated messages'
                        % (unfinished, untranslated))
    return unfinished, untranslated


def blanks(text):
    return (text[:len(text) - len(text.lstrip())], text[len(text.rstrip()):])


def check_form(where, source, form, problems):
    if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(form)):
        problems.report(where, 'placeholders differ in "%s"' % form)
    if sorted(t.lower() for t in TAG.findall(source)) != sorted(t.lower() for t in TAG.findall(form)):
        problems.report(where, 'HTML tags differ in "%s"' % form)
    if blanks(source) != blanks(form):
        problems.report(where, 'leading or trailing blanks differ in "%s"' % form)
    for end in ('...', ':'):
        if source.rstrip().endswith(end) != form.rstrip().endswith(end):
            problems.report(where, 'final "%s" differs in "%s"' % (end, form))
    if re.search(r"'%L?[0-9]+'", form):
        problems.report(where, "quote names as «%%N», not '%%N', in \"%s\"" % form)


def read_glossary(path):
    glossary = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            term, _, stems = line.rstrip('\n').split('\t')
            glossary[term.lower()] = [s.strip().lower().split() for s in stems.split(',')]
    return glossary


def glossary_term(source):
    """The source text as a glossary looks it up: lower case, without the accelerator mark and
    a final "..." or ":"."""
    text = source.replace('&', '').strip().lower()
    for end in ('...', ':'):
        if text.endswith(end):
            text = text[:-len(end)].rstrip()
    return text


def has_stem(translation, stems):
    words = [w.lower() for w in re.findall(r'[\w/-]+', translation)]
    return any(all(any(w.startswith(part) for w in words) for part in stem) for stem in stems)


def check_glossary(where, message, glossary, problems):
    # A header-word mnemonic such as OFFSET is a name that stays, not the term.
    if message.source.isupper():
        return
    term = glossary_term(message.source)
    stems = glossary.get(term)
    if stems is None and term.endswith('s'):
        stems = glossary.get(term[:-1])
    if stems is None:
        return
    for form in message.forms:
        if form and not has_stem(form, stems):
            problems.report(where, 'the glossary asks for one of %s in "%s"'
                            % (', '.join(' '.join(s) for s in stems), form))


def spelling_words(form, allowed):
    text = ENTITY.sub(' ', TAG.sub(' ', PLACEHOLDER.sub(' ', form))).replace('&', '')
    # A token holding a digit (log10, 5KR, F12) is a formula or a name, not a word.
    return [w for w in WORD.findall(text)
            if w not in allowed and not any(c.isdigit() for c in w)]


def check_spelling(translations, words, problems):
    dictionary = os.path.join(translations, 'ru-words.dic')
    command = ['hunspell', '-d', 'ru_RU', '-i', 'utf-8', '-l', '-p', dictionary]
    try:
        result = subprocess.run(command, input='\n'.join(sorted(words)), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, universal_newlines=True)
    except OSError as error:
        problems.report('hunspell', 'cannot run (Debian packages hunspell, hunspell-ru): %s'
                        % error)
        return
    if result.returncode != 0:
        problems.report('hunspell', result.stderr.strip())
    for word in sorted(set(result.stdout.split())):
        problems.report('spelling', 'unknown word "%s" in %s' % (word, ', '.join(words.get(word, [])[:3])))


def check_translations(translations, names, glossary, problems):
    with open(os.path.join(translations, 'latin-allowlist.txt'), encoding='utf-8') as f:
        allowed = set(f.read().split())
    seen = {}
    words = collections.defaultdict(list)
    for name in names:
        for message in read_messages(os.path.join(translations, name)):
            where = '%s %s' % (name, message.where())
            if '%n' in message.source and not message.numerus:
                problems.report(where, 'has %n but no plural forms (use a numerus translation)')
            if not any(message.forms):
                # lrelease counts an empty translation not marked unfinished as finished.
                if message.kind is None:
                    problems.report(where, 'has an empty translation')
                continue
            if message.numerus and (len(message.forms) != 3 or not all(message.forms)):
                problems.report(where, 'needs three plural forms')
            for form in message.forms:
                if form:
                    check_form(where, message.source, form, problems)
                    for word in spelling_words(form, allowed):
                        words[word].append(where)
            check_glossary(where, message, glossary, problems)
            other = seen.setdefault(message.key(), (name, message.forms))
            if other[1] != message.forms:
                problems.report(where, 'translated otherwise in %s' % other[0])
    check_spelling(translations, words, problems)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source-dir', required=True)
    parser.add_argument('--lupdate', required=True)
    parser.add_argument('--lrelease', required=True)
    parser.add_argument('--translations', help='the catalogue folder (default: translations/)')
    args = parser.parse_args()
    translations = args.translations or os.path.join(args.source_dir, 'translations')
    catalogues = read_catalogues(translations)
    problems = Problems()
    check_coverage(args.source_dir, catalogues, problems)
    counts = []
    with tempfile.TemporaryDirectory() as work:
        for name, folders in catalogues:
            ts = os.path.join(translations, name)
            counts.append((name,) + check_extraction(args, ts, folders, work, problems)
                          + check_release(args, ts, work, problems))
    check_translations(translations, [name for name, _ in catalogues],
                       read_glossary(os.path.join(translations, 'glossary.tsv')), problems)
    print()
    print('%-20s %6s %9s %11s %13s' % ('catalogue', 'new', 'obsolete', 'unfinished',
                                       'untranslated'))
    for row in counts:
        print('%-20s %6d %9d %11d %13d' % row)
    print('%d problem(s)' % problems.count)
    return 1 if problems.count else 0


if __name__ == '__main__':
    sys.exit(main())
