<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AmplitudesRatioParameters</name>
    <message>
        <source>Both sets of time windows need a window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AttributeWordParameters</name>
    <message>
        <source>The minimum is above the maximum.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AttributesNameSpace</name>
    <message>
        <source>Trace Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominant Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low-Cut Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-Cut Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Unqualified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zero and Noise Traces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Quality Coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geophysical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Median Absolute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean Absolute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10*log10(Ratio)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeometryAttributesNameSpace</name>
    <message>
        <source>Fold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset sum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset rose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HeaderWordParameters</name>
    <message>
        <source>No header word is chosen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowsParameters</name>
    <message>
        <source>No time window is chosen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
