<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>SpsNameSpace</name>
    <message>
        <source>Record Identification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Static Correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seismic Datum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uphole Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Water Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map Grid Easting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map Grid Northing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time of Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Tape Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Record Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Field Record Increment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Increment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Receiver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line Index</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
