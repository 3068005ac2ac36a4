<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>AmplitudesRatioParameters</name>
    <message>
        <source>Both sets of time windows need a window.</source>
        <translation>В каждом из двух наборов временных окон должно быть хотя бы одно окно.</translation>
    </message>
</context>
<context>
    <name>AttributeWordParameters</name>
    <message>
        <source>The minimum is above the maximum.</source>
        <translation>Минимум больше максимума.</translation>
    </message>
    <message>
        <source>Time windows are drawn in the trace display (Windows &gt; Trace Display, then Edit &gt; Edit Windows) and chosen for each attribute in Attributes &gt; Parameters...</source>
        <translation>Временные окна рисуются в окне сейсмограмм (Окна &gt; Окно сейсмограмм, затем Правка &gt; Редактировать окна) и выбираются для каждого атрибута в меню Атрибуты &gt; Параметры...</translation>
    </message>
</context>
<context>
    <name>AttributesNameSpace</name>
    <message>
        <source>Trace Count</source>
        <translation>Число трасс</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Spectrum Width</source>
        <translation>Ширина спектра</translation>
    </message>
    <message>
        <source>Dominant Frequency</source>
        <translation>Преобладающая частота</translation>
    </message>
    <message>
        <source>Low-Cut Frequency</source>
        <translation>Нижняя граничная частота</translation>
    </message>
    <message>
        <source>High-Cut Frequency</source>
        <translation>Верхняя граничная частота</translation>
    </message>
    <message>
        <source>Signal/Noise</source>
        <translation>Сигнал/помеха</translation>
    </message>
    <message>
        <source>Quality Coefficient</source>
        <translation>Коэффициент качества</translation>
    </message>
    <message>
        <source>Unqualified</source>
        <translation>Забракована</translation>
    </message>
    <message>
        <source>User Unqualified</source>
        <translation>Забракована пользователем</translation>
    </message>
    <message>
        <source>Amplitudes Ratio</source>
        <translation>Отношение амплитуд</translation>
    </message>
    <message>
        <source>Header Word</source>
        <translation>Поле заголовка</translation>
    </message>
    <message>
        <source>Zero Traces</source>
        <translation>Нулевые трассы</translation>
    </message>
    <message>
        <source>Noise Traces</source>
        <translation>Зашумлённые трассы</translation>
    </message>
    <message>
        <source>Zero and Noise Traces</source>
        <translation>Нулевые и зашумлённые трассы</translation>
    </message>
    <message>
        <source>Technical Quality Coefficient</source>
        <translation>Технический коэффициент качества</translation>
    </message>
    <message>
        <source>Geophysical</source>
        <translation>Геофизические</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Технические</translation>
    </message>
    <message>
        <source>RMS</source>
        <translation>Среднеквадратичная</translation>
    </message>
    <message>
        <source>Median Absolute</source>
        <translation>Медианная по модулю</translation>
    </message>
    <message>
        <source>Mean Absolute</source>
        <translation>Средняя по модулю</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>Отношение</translation>
    </message>
    <message>
        <source>10*log10(Ratio)</source>
        <translation>10*log10(Отношение)</translation>
    </message>
</context>
<context>
    <name>DatasetNameSpace</name>
    <message>
        <source>Undefined</source>
        <translation>Не определён</translation>
    </message>
    <message>
        <source>4-byte IBM float</source>
        <translation>4-байтовое IBM с плавающей точкой</translation>
    </message>
    <message>
        <source>4-byte IEEE float</source>
        <translation>4-байтовое IEEE с плавающей точкой</translation>
    </message>
    <message>
        <source>1-byte integer</source>
        <translation>1-байтовое целое</translation>
    </message>
    <message>
        <source>2-byte integer</source>
        <translation>2-байтовое целое</translation>
    </message>
    <message>
        <source>4-byte integer</source>
        <translation>4-байтовое целое</translation>
    </message>
</context>
<context>
    <name>GeometryAttributesNameSpace</name>
    <message>
        <source>Fold</source>
        <translation>Кратность</translation>
    </message>
    <message>
        <source>Minimum offset</source>
        <translation>Минимальное удаление</translation>
    </message>
    <message>
        <source>Maximum offset</source>
        <translation>Максимальное удаление</translation>
    </message>
    <message>
        <source>Offset sum</source>
        <translation>Сумма удалений</translation>
    </message>
    <message>
        <source>Offset rose</source>
        <translation>Роза удалений</translation>
    </message>
</context>
<context>
    <name>HeaderWordParameters</name>
    <message>
        <source>No header word is chosen.</source>
        <translation>Не выбрано поле заголовка.</translation>
    </message>
</context>
<context>
    <name>SegyFileHeader</name>
    <message>
        <source>A variable number of extended textual headers (count -1) is not supported</source>
        <translation>Переменное число дополнительных текстовых заголовков (значение -1) не поддерживается</translation>
    </message>
    <message>
        <source>Wrong number of extended textual headers: %1</source>
        <translation>Неверное число дополнительных текстовых заголовков: %1</translation>
    </message>
    <message>
        <source>Unsupported format 6: 8-byte IEEE float samples (SEG-Y rev 2) are not supported</source>
        <translation>Неподдерживаемый формат 6: 8-байтовые отсчёты IEEE с плавающей точкой (SEG-Y rev 2) не поддерживаются</translation>
    </message>
    <message>
        <source>Unsupported format code %1: the file looks little-endian (format %2 byte-swapped), which is not supported</source>
        <translation>Неподдерживаемый код формата %1: похоже, файл записан с обратным порядком байтов (формат %2 с переставленными байтами), такие файлы не поддерживаются</translation>
    </message>
    <message>
        <source>Unknown format code %1</source>
        <translation>Неизвестный код формата %1</translation>
    </message>
    <message>
        <source>Samples of format 4 (4-byte fixed-point with gain) cannot be converted to floats</source>
        <translation>Отсчёты формата 4 (4-байтовые с фиксированной точкой и усилением) нельзя преобразовать в числа с плавающей точкой</translation>
    </message>
    <message>
        <source>The binary header gives 0 samples per trace</source>
        <translation>В двоичном заголовке указано 0 отсчётов на трассу</translation>
    </message>
    <message>
        <source>The size of file is less than 3600 bytes.</source>
        <translation>Размер файла меньше 3600 байт.</translation>
    </message>
    <message>
        <source>Wrong file length</source>
        <translation>Неверная длина файла</translation>
    </message>
    <message numerus="yes">
        <source>Wrong file length: the binary header counts %n extended text headers, which revision 0 does not define; the file&apos;s length fits neither</source>
        <translation>
            <numerusform>Неверная длина файла: в двоичном заголовке указан %n дополнительный текстовый заголовок, которого ревизия 0 не предусматривает; длина файла не подходит ни с ним, ни без него</numerusform>
            <numerusform>Неверная длина файла: в двоичном заголовке указаны %n дополнительных текстовых заголовка, которых ревизия 0 не предусматривает; длина файла не подходит ни с ними, ни без них</numerusform>
            <numerusform>Неверная длина файла: в двоичном заголовке указано %n дополнительных текстовых заголовков, которых ревизия 0 не предусматривает; длина файла не подходит ни с ними, ни без них</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowsParameters</name>
    <message>
        <source>No time window is chosen.</source>
        <translation>Не выбрано временное окно.</translation>
    </message>
</context>
</TS>
