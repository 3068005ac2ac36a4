<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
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
