<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AsciiColumnFormatDefinitionWidget</name>
    <message>
        <source>Word</source>
        <translation>Поле</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Line count:</source>
        <translation>Число строк:</translation>
    </message>
    <message>
        <source>First line:</source>
        <translation>Первая строка:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Загрузить...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Cannot open format file &apos;%1&apos;</source>
        <translation>Не удаётся открыть файл формата «%1»</translation>
    </message>
    <message>
        <source>Cannot parse format file &apos;%1&apos; (line %2)</source>
        <translation>Не удаётся разобрать файл формата «%1» (строка %2)</translation>
    </message>
    <message>
        <source>Velmora QC File Format</source>
        <translation>Формат файла Velmora QC</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos; to save format</source>
        <translation>Не удаётся открыть файл «%1» для сохранения формата</translation>
    </message>
    <message>
        <source>Load Format</source>
        <translation>Загрузка формата</translation>
    </message>
    <message>
        <source>Format files (*.sft *.txt);;All files (*)</source>
        <translation>Файлы формата (*.sft *.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Save Format</source>
        <translation>Сохранение формата</translation>
    </message>
</context>
<context>
    <name>ComboColorBox</name>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation>Тёмно-серый</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Серый</translation>
    </message>
    <message>
        <source>Light Gray</source>
        <translation>Светло-серый</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Голубой</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Пурпурный</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Dark Red</source>
        <translation>Тёмно-красный</translation>
    </message>
    <message>
        <source>Dark Green</source>
        <translation>Тёмно-зелёный</translation>
    </message>
    <message>
        <source>Dark Blue</source>
        <translation>Тёмно-синий</translation>
    </message>
    <message>
        <source>Dark Cyan</source>
        <translation>Тёмно-голубой</translation>
    </message>
    <message>
        <source>Dark Magenta</source>
        <translation>Тёмно-пурпурный</translation>
    </message>
    <message>
        <source>Dark Yellow</source>
        <translation>Тёмно-жёлтый</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
</context>
<context>
    <name>DiscretePaletteDialog</name>
    <message>
        <source>Number of classes:</source>
        <translation>Число классов:</translation>
    </message>
</context>
<context>
    <name>EnterNameDialog</name>
    <message>
        <source>Enter Name</source>
        <translation>Ввод имени</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
</context>
<context>
    <name>InterpolatedPaletteDialog</name>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>PaletteDialog</name>
    <message>
        <source>Palette files (*.mpl *.dpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр (*.mpl *.dpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменение палитры</translation>
    </message>
    <message>
        <source>Load...</source>
        <translation>Загрузить...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Load Palette</source>
        <translation>Загрузка палитры</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Save Palette</source>
        <translation>Сохранение палитры</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Выбор цвета</translation>
    </message>
</context>
<context>
    <name>PaletteFile</name>
    <message>
        <source>not a palette file of this kind of window</source>
        <translation>это не файл палитры для окна этого типа</translation>
    </message>
    <message>
        <source>expected &quot;%1&quot;</source>
        <translation>ожидалось «%1»</translation>
    </message>
    <message>
        <source>the palette has no colour</source>
        <translation>в палитре нет ни одного цвета</translation>
    </message>
    <message>
        <source>expected a position and a colour</source>
        <translation>ожидались позиция и цвет</translation>
    </message>
    <message>
        <source>position %1 outside 0 to 1</source>
        <translation>позиция %1 вне диапазона от 0 до 1</translation>
    </message>
    <message>
        <source>positions must increase</source>
        <translation>позиции должны возрастать</translation>
    </message>
    <message>
        <source>bad colour &quot;%1&quot;</source>
        <translation>недопустимый цвет «%1»</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;: %2</source>
        <translation>Не удаётся записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;: %2</source>
        <translation>Не удаётся открыть файл «%1»: %2</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
</context>
<context>
    <name>SelectFilesWidget</name>
    <message>
        <source>Object Name</source>
        <translation>Имя объекта</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Добавить...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select %1 Files</source>
        <translation>Выбор файлов %1</translation>
    </message>
</context>
</TS>
