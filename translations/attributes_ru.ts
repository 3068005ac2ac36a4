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
    <name>SegyFileHeader</name>
    <message>
        <source>A variable number of extended textual headers (count -1) is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong number of extended textual headers: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported format 6: 8-byte IEEE float samples (SEG-Y rev 2) are not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported format code %1: the file looks little-endian (format %2 byte-swapped), which is not supported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Samples of format 4 (4-byte fixed-point with gain) cannot be converted to floats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The binary header gives 0 samples per trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The size of file is less than 3600 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wrong file length</source>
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
