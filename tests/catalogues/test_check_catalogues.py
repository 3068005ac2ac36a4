#!/usr/bin/env python3
"""The catalogue check on a small source tree of its own: a sound catalogue passes, and each
fault of a table fails with the problem named.

usage: test_check_catalogues.py LUPDATE LRELEASE"""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LUPDATE, LRELEASE = sys.argv[1:3]

SOURCE = r'''#include <QCoreApplication>

QString texts(int n)
{
    return QCoreApplication::translate("Widget", "Open trace file '%1'...")
        + QCoreApplication::translate("Widget", "Cancel")
        + QCoreApplication::translate("Widget", "Traces")
        + QCoreApplication::translate("Widget", "%n trace(s)", nullptr, n);
}
'''

OTHER_SOURCE = r'''#include <QCoreApplication>

QString other()
{
    return QCoreApplication::translate("Widget", "Cancel");
}
'''

MESSAGES = {
    'open': ('Open trace file \'%1\'...', 'Открыть файл трассы «%1»...'),
    'cancel': ('Cancel', 'Отмена'),
    'traces': ('Traces', 'Трассы'),
}
PLURAL = ('%n trace(s)', ['%n трасса', '%n трассы', '%n трасс'])


def escape(text):
    return (text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
            .replace("'", '&apos;'))


def message(source, translation, kind=None):
    kind = ' type="%s"' % kind if kind else ''
    return ('    <message>\n        <source>%s</source>\n        <translation%s>%s'
            '</translation>\n    </message>\n' % (escape(source), kind, escape(translation)))


def plural_message(forms):
    inner = ''.join('<numerusform>%s</numerusform>' % escape(f) for f in forms)
    return ('    <message numerus="yes">\n        <source>%s</source>\n'
            '        <translation>%s</translation>\n    </message>\n' % (PLURAL[0], inner))


def catalogue(body):
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
            '<TS version="2.1" language="ru_RU" sourcelanguage="en">\n<context>\n'
            '    <name>Widget</name>\n%s</context>\n</TS>\n' % body)


class Fixture:
    """A source tree with one catalogue; each field can be changed before writing it."""

    def __init__(self):
        self.translations = {key: pair[1] for key, pair in MESSAGES.items()}
        self.kinds = {}
        self.plural = list(PLURAL[1])
        self.extra = ''
        self.files = {'widget/widget.cpp': SOURCE}
        self.catalogues = 'widget_ru.ts widget\n'
        self.second = None  # (folder, translation of "Cancel") of a second catalogue

    def write(self, root):
        for path, text in self.files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w', encoding='utf-8') as f:
                f.write(text)
        translations = os.path.join(root, 'translations')
        os.makedirs(translations)
        body = ''.join(message(MESSAGES[key][0], self.translations[key], self.kinds.get(key))
                       for key in MESSAGES if self.translations[key] is not None)
        files = {'widget_ru.ts': catalogue(body + plural_message(self.plural) + self.extra),
                 'catalogues.txt': self.catalogues,
                 'glossary.tsv': '# term\tRussian\tstems\ntrace\tтрасса\tтрасс\n',
                 'latin-allowlist.txt': 'SEG-Y\n',
                 'ru-words.dic': ''}
        if self.second:
            folder, translation = self.second
            files['other_ru.ts'] = catalogue(message('Cancel', translation))
            files['catalogues.txt'] += 'other_ru.ts %s\n' % folder
        for name, text in files.items():
            with open(os.path.join(translations, name), 'w', encoding='utf-8') as f:
                f.write(text)


def check(fixture):
    with tempfile.TemporaryDirectory() as root:
        fixture.write(root)
        result = subprocess.run(
            [sys.executable, os.path.join(HERE, 'check_catalogues.py'), '--source-dir', root,
             '--lupdate', LUPDATE, '--lrelease', LRELEASE],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, universal_newlines=True)
        return result.returncode, result.stdout


def broken(change):
    fixture = Fixture()
    change(fixture)
    return fixture


class CatalogueCheck(unittest.TestCase):
    def test_sound_catalogue_passes(self):
        code, output = check(Fixture())
        self.assertEqual(code, 0, output)
        self.assertIn('0 problem(s)', output)

    def test_sound_catalogues_sharing_a_message_pass(self):
        fixture = Fixture()
        fixture.files['other/other.cpp'] = OTHER_SOURCE
        fixture.second = ('other', 'Отмена')
        code, output = check(fixture)
        self.assertEqual(code, 0, output)

    def test_each_fault_is_named(self):
        def translate(key, text):
            return lambda f: f.translations.__setitem__(key, text)

        def second_catalogue(f):
            f.files['other/other.cpp'] = OTHER_SOURCE
            f.second = ('other', 'Отменить')

        cases = [
            (translate('open', 'Открыть файл трассы...'), 'placeholders differ'),
            (translate('open', "Открыть файл трассы '%1'..."), "quote names as «%N»"),
            (translate('open', 'Открыть файл трассы «%1»'), 'final "..." differs'),
            (translate('cancel', 'Отмена '), 'leading or trailing blanks differ'),
            (translate('cancel', '<b>Отмена</b>'), 'HTML tags differ'),
            (translate('traces', 'Сигналы'), 'the glossary asks for one of трасс'),
            (translate('cancel', 'Отменаа'), 'unknown word "Отменаа"'),
            (translate('cancel', 'Cancel'), 'unknown word "Cancel"'),
            (translate('cancel', None), 'new message [Widget] "Cancel"'),
            (lambda f: f.kinds.__setitem__('cancel', 'unfinished'),
             '1 unfinished and 0 untranslated'),
            (lambda f: (f.kinds.__setitem__('cancel', 'unfinished'),
                        f.translations.__setitem__('cancel', '')),
             '0 unfinished and 1 untranslated'),
            (translate('cancel', ''), 'has an empty translation'),
            (lambda f: setattr(f, 'plural', ['%n трасса', '%n трассы', '']),
             'needs three plural forms'),
            (lambda f: setattr(f, 'extra', message('Gone', 'Нет')),
             'obsolete message [Widget] "Gone"'),
            (lambda f: f.files.__setitem__('stray/stray.cpp', OTHER_SOURCE),
             'stray/stray.cpp: translates texts but belongs to 0 catalogues'),
            (lambda f: f.files.__setitem__(
                'widget/plain.cpp',
                'class Plain : public QObject {\npublic:\n'
                '    QString text() { return tr("Cancel"); }\n};\n'),
             "lacks Q_OBJECT"),
            (second_catalogue, 'translated otherwise in'),
        ]
        for change, problem in cases:
            with self.subTest(problem=problem):
                code, output = check(broken(change))
                self.assertEqual(code, 1, output)
                self.assertIn(problem, output)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
