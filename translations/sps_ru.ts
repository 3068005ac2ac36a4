<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>GeoBinaryFile</name>
    <message>
        <source>No file name</source>
        <translation>Не задано имя файла</translation>
    </message>
    <message>
        <source>The file is not open or has no record layout</source>
        <translation>Файл не открыт или не имеет формата записей</translation>
    </message>
    <message>
        <source>A record needs %1 values, not %2</source>
        <translation>Записи нужно значений: %1, а не %2</translation>
    </message>
    <message>
        <source>No record at offset %1</source>
        <translation>Нет записи по смещению %1</translation>
    </message>
    <message>
        <source>No stored word &apos;%1&apos;</source>
        <translation>Нет сохранённого поля «%1»</translation>
    </message>
</context>
<context>
    <name>GeoDatabaseFile</name>
    <message>
        <source>No file name</source>
        <translation>Не задано имя файла</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a geo file of this kind</source>
        <translation>«%1» не является файлом геометрии этого вида</translation>
    </message>
    <message>
        <source>The folder of &apos;%1&apos; does not exist</source>
        <translation>Папка файла «%1» не существует</translation>
    </message>
    <message>
        <source>&apos;%1&apos; exists already</source>
        <translation>«%1» уже существует</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Файл не открыт</translation>
    </message>
    <message>
        <source>No transaction to end</source>
        <translation>Нет транзакции для завершения</translation>
    </message>
    <message>
        <source>No transaction to roll back</source>
        <translation>Нет транзакции для отката</translation>
    </message>
    <message>
        <source>%1 keys but %2 key values</source>
        <translation>Ключей %1, а значений ключей %2</translation>
    </message>
    <message>
        <source>No column &apos;%1&apos;</source>
        <translation>Нет столбца «%1»</translation>
    </message>
    <message>
        <source>Word name &apos;%1&apos; is empty or taken</source>
        <translation>Имя поля «%1» пустое или уже занято</translation>
    </message>
    <message>
        <source>Word &apos;%1&apos; has no known coding</source>
        <translation>У поля «%1» неизвестная кодировка</translation>
    </message>
    <message>
        <source>A row needs %1 values, not %2</source>
        <translation>Строке нужно значений: %1, а не %2</translation>
    </message>
</context>
<context>
    <name>GeoPointFile</name>
    <message>
        <source>The file is not open</source>
        <translation>Файл не открыт</translation>
    </message>
    <message>
        <source>The factor band is not a number</source>
        <translation>Диапазон коэффициентов не является числом</translation>
    </message>
    <message>
        <source>Bin row %1 holds an entry shorter than the format</source>
        <translation>Строка бинов %1 содержит запись короче формата</translation>
    </message>
</context>
<context>
    <name>GeoRelationFile</name>
    <message>
        <source>A relation needs %1 values, not %2</source>
        <translation>Связи нужно значений: %1, а не %2</translation>
    </message>
</context>
<context>
    <name>GeoStatement</name>
    <message>
        <source>No open SQLite connection</source>
        <translation>Нет открытого соединения SQLite</translation>
    </message>
    <message>
        <source>Empty statement</source>
        <translation>Пустой SQL-запрос</translation>
    </message>
</context>
<context>
    <name>SpsNameSpace</name>
    <message>
        <source>Record Identification</source>
        <translation>Идентификатор записи</translation>
    </message>
    <message>
        <source>Receiver Line</source>
        <translation>Линия приёма</translation>
    </message>
    <message>
        <source>Source Line</source>
        <translation>Линия возбуждения</translation>
    </message>
    <message>
        <source>Point Number</source>
        <translation>Номер пикета</translation>
    </message>
    <message>
        <source>Point Index</source>
        <translation>Индекс пикета</translation>
    </message>
    <message>
        <source>Point Code</source>
        <translation>Код пикета</translation>
    </message>
    <message>
        <source>Static Correction</source>
        <translation>Статическая поправка</translation>
    </message>
    <message>
        <source>Point Depth</source>
        <translation>Глубина заложения</translation>
    </message>
    <message>
        <source>Seismic Datum</source>
        <translation>Уровень приведения</translation>
    </message>
    <message>
        <source>Uphole Time</source>
        <translation>Вертикальное время</translation>
    </message>
    <message>
        <source>Water Depth</source>
        <translation>Глубина воды</translation>
    </message>
    <message>
        <source>Map Grid Easting</source>
        <translation>Восточная координата</translation>
    </message>
    <message>
        <source>Map Grid Northing</source>
        <translation>Северная координата</translation>
    </message>
    <message>
        <source>Surface Elevation</source>
        <translation>Альтитуда поверхности</translation>
    </message>
    <message>
        <source>Day of Year</source>
        <translation>День года</translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation>Время суток</translation>
    </message>
    <message>
        <source>Field Tape Number</source>
        <translation>Номер полевой ленты</translation>
    </message>
    <message>
        <source>Field Record Number</source>
        <translation>Номер полевой записи</translation>
    </message>
    <message>
        <source>Field Record Increment</source>
        <translation>Шаг номера записи</translation>
    </message>
    <message>
        <source>Instrument Code</source>
        <translation>Код сейсмостанции</translation>
    </message>
    <message>
        <source>From Channel</source>
        <translation>Первый канал</translation>
    </message>
    <message>
        <source>To Channel</source>
        <translation>Последний канал</translation>
    </message>
    <message>
        <source>Channel Increment</source>
        <translation>Шаг по каналам</translation>
    </message>
    <message>
        <source>From Receiver</source>
        <translation>Первый пункт приёма</translation>
    </message>
    <message>
        <source>To Receiver</source>
        <translation>Последний пункт приёма</translation>
    </message>
    <message>
        <source>Receiver Index</source>
        <translation>Индекс пункта приёма</translation>
    </message>
    <message>
        <source>Line Index</source>
        <translation>Индекс линии</translation>
    </message>
</context>
</TS>
