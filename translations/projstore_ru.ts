<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>DBManager</name>
    <message>
        <source>No project store back end is installed</source>
        <translation>Не установлен модуль хранилища проектов</translation>
    </message>
</context>
<context>
    <name>DBManagerImplementation</name>
    <message>
        <source>The name &apos;%1&apos; cannot name an object: it is empty, &quot;.&quot; or &quot;..&quot;, or holds &quot;/&quot;, &quot;\&quot; or a control character</source>
        <translation>Имя «%1» недопустимо для объекта: оно пустое, равно «.» или «..» либо содержит «/», «\» или управляющий символ</translation>
    </message>
</context>
<context>
    <name>DBManagerLocalImplementation</name>
    <message>
        <source>Object %1 has no row in the table of its type</source>
        <translation>У объекта %1 нет строки в таблице его типа</translation>
    </message>
    <message>
        <source>The project database is not open</source>
        <translation>База данных проектов не открыта</translation>
    </message>
    <message>
        <source>No file name is set for the project database</source>
        <translation>Не задано имя файла базы данных проектов</translation>
    </message>
    <message>
        <source>Cannot open update database file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл обновления базы данных «%1»</translation>
    </message>
    <message>
        <source>Object %1 has the unknown type %2</source>
        <translation>Объект %1 имеет неизвестный тип %2</translation>
    </message>
    <message>
        <source>The object type %1 is unknown</source>
        <translation>Неизвестный тип объекта %1</translation>
    </message>
</context>
<context>
    <name>DBManagerRemoteImplementation</name>
    <message>
        <source>No reply from the project-database server</source>
        <translation>Нет ответа от сервера базы данных проектов</translation>
    </message>
    <message>
        <source>Object %1 has the unknown type %2</source>
        <translation>Объект %1 имеет неизвестный тип %2</translation>
    </message>
    <message>
        <source>Malformed reply</source>
        <translation>Некорректный ответ</translation>
    </message>
    <message>
        <source>There is no object %1</source>
        <translation>Объект %1 не существует</translation>
    </message>
</context>
<context>
    <name>DBNetworkClientWorker</name>
    <message>
        <source>The setting &quot;TransportKey&quot; of %1 is not 16 hexadecimal digits</source>
        <translation>Параметр &quot;TransportKey&quot; в файле %1 не содержит 16 шестнадцатеричных цифр</translation>
    </message>
    <message>
        <source>The setting &quot;ServerPort&quot; is not a port number</source>
        <translation>Параметр &quot;ServerPort&quot; не является номером порта</translation>
    </message>
    <message>
        <source>The project-database server refused the sign-in: %1</source>
        <translation>Сервер базы данных проектов отклонил вход: %1</translation>
    </message>
    <message>
        <source>The project database could not be opened again: %1</source>
        <translation>Не удалось повторно открыть базу данных проектов: %1</translation>
    </message>
    <message>
        <source>The request is too large to be sent</source>
        <translation>Запрос слишком велик для отправки</translation>
    </message>
    <message>
        <source>Not connected to the project-database server</source>
        <translation>Нет соединения с сервером базы данных проектов</translation>
    </message>
    <message>
        <source>Malformed reply</source>
        <translation>Некорректный ответ</translation>
    </message>
    <message>
        <source>No reply from the project-database server after %1 attempts: %2</source>
        <translation>Сервер базы данных проектов не ответил (попыток: %1): %2</translation>
    </message>
</context>
<context>
    <name>DBServer</name>
    <message>
        <source>Not signed in</source>
        <translation>Вход не выполнен</translation>
    </message>
    <message>
        <source>Wrong login or password</source>
        <translation>Неверный логин или пароль</translation>
    </message>
    <message>
        <source>Invalid login</source>
        <translation>Недопустимый логин</translation>
    </message>
    <message>
        <source>The project database is not open</source>
        <translation>База данных проектов не открыта</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n Project Nominative</source>
        <translation>
            <numerusform>%n проект #</numerusform>
            <numerusform>%n проекта #</numerusform>
            <numerusform>%n проектов #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Project Genitive</source>
        <translation>
            <numerusform>%n проекта #</numerusform>
            <numerusform>%n проектов #</numerusform>
            <numerusform>%n проектов #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Project Dative</source>
        <translation>
            <numerusform>%n проекту #</numerusform>
            <numerusform>%n проектам #</numerusform>
            <numerusform>%n проектам #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Project Accusative</source>
        <translation>
            <numerusform>%n проект #</numerusform>
            <numerusform>%n проекта #</numerusform>
            <numerusform>%n проектов #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Project Instrumental</source>
        <translation>
            <numerusform>%n проектом #</numerusform>
            <numerusform>%n проектами #</numerusform>
            <numerusform>%n проектами #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Project Locative</source>
        <translation>
            <numerusform>%n проекте #</numerusform>
            <numerusform>%n проектах #</numerusform>
            <numerusform>%n проектах #</numerusform>
        </translation>
    </message>
    <message>
        <source>Projects Nominative</source>
        <translation>проекты #</translation>
    </message>
    <message>
        <source>Projects Genitive</source>
        <translation>проектов #</translation>
    </message>
    <message>
        <source>Projects Dative</source>
        <translation>проектам #</translation>
    </message>
    <message>
        <source>Projects Accusative</source>
        <translation>проекты #</translation>
    </message>
    <message>
        <source>Projects Instrumental</source>
        <translation>проектами #</translation>
    </message>
    <message>
        <source>Projects Locative</source>
        <translation>проектах #</translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Nominative</source>
        <translation>
            <numerusform>%n 2D линия #</numerusform>
            <numerusform>%n 2D линии #</numerusform>
            <numerusform>%n 2D линий #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Genitive</source>
        <translation>
            <numerusform>%n 2D линии #</numerusform>
            <numerusform>%n 2D линий #</numerusform>
            <numerusform>%n 2D линий #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Dative</source>
        <translation>
            <numerusform>%n 2D линии #</numerusform>
            <numerusform>%n 2D линиям #</numerusform>
            <numerusform>%n 2D линиям #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Accusative</source>
        <translation>
            <numerusform>%n 2D линию #</numerusform>
            <numerusform>%n 2D линии #</numerusform>
            <numerusform>%n 2D линий #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Instrumental</source>
        <translation>
            <numerusform>%n 2D линией #</numerusform>
            <numerusform>%n 2D линиями #</numerusform>
            <numerusform>%n 2D линиями #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 2D Line Locative</source>
        <translation>
            <numerusform>%n 2D линии #</numerusform>
            <numerusform>%n 2D линиях #</numerusform>
            <numerusform>%n 2D линиях #</numerusform>
        </translation>
    </message>
    <message>
        <source>2D Lines Nominative</source>
        <translation>2D линии #</translation>
    </message>
    <message>
        <source>2D Lines Genitive</source>
        <translation>2D линий #</translation>
    </message>
    <message>
        <source>2D Lines Dative</source>
        <translation>2D линиям #</translation>
    </message>
    <message>
        <source>2D Lines Accusative</source>
        <translation>2D линии #</translation>
    </message>
    <message>
        <source>2D Lines Instrumental</source>
        <translation>2D линиями #</translation>
    </message>
    <message>
        <source>2D Lines Locative</source>
        <translation>2D линиях #</translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Nominative</source>
        <translation>
            <numerusform>%n 3D площадь #</numerusform>
            <numerusform>%n 3D площади #</numerusform>
            <numerusform>%n 3D площадей #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Genitive</source>
        <translation>
            <numerusform>%n 3D площади #</numerusform>
            <numerusform>%n 3D площадей #</numerusform>
            <numerusform>%n 3D площадей #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Dative</source>
        <translation>
            <numerusform>%n 3D площади #</numerusform>
            <numerusform>%n 3D площадям #</numerusform>
            <numerusform>%n 3D площадям #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Accusative</source>
        <translation>
            <numerusform>%n 3D площадь #</numerusform>
            <numerusform>%n 3D площади #</numerusform>
            <numerusform>%n 3D площадей #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Instrumental</source>
        <translation>
            <numerusform>%n 3D площадью #</numerusform>
            <numerusform>%n 3D площадями #</numerusform>
            <numerusform>%n 3D площадями #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 3D Survey Locative</source>
        <translation>
            <numerusform>%n 3D площади #</numerusform>
            <numerusform>%n 3D площадях #</numerusform>
            <numerusform>%n 3D площадях #</numerusform>
        </translation>
    </message>
    <message>
        <source>3D Surveys Nominative</source>
        <translation>3D площади #</translation>
    </message>
    <message>
        <source>3D Surveys Genitive</source>
        <translation>3D площадей #</translation>
    </message>
    <message>
        <source>3D Surveys Dative</source>
        <translation>3D площадям #</translation>
    </message>
    <message>
        <source>3D Surveys Accusative</source>
        <translation>3D площади #</translation>
    </message>
    <message>
        <source>3D Surveys Instrumental</source>
        <translation>3D площадями #</translation>
    </message>
    <message>
        <source>3D Surveys Locative</source>
        <translation>3D площадях #</translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Nominative</source>
        <translation>
            <numerusform>%n подложка #</numerusform>
            <numerusform>%n подложки #</numerusform>
            <numerusform>%n подложек #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Genitive</source>
        <translation>
            <numerusform>%n подложки #</numerusform>
            <numerusform>%n подложек #</numerusform>
            <numerusform>%n подложек #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Dative</source>
        <translation>
            <numerusform>%n подложке #</numerusform>
            <numerusform>%n подложкам #</numerusform>
            <numerusform>%n подложкам #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Accusative</source>
        <translation>
            <numerusform>%n подложку #</numerusform>
            <numerusform>%n подложки #</numerusform>
            <numerusform>%n подложек #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Instrumental</source>
        <translation>
            <numerusform>%n подложкой #</numerusform>
            <numerusform>%n подложками #</numerusform>
            <numerusform>%n подложками #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Basemap Locative</source>
        <translation>
            <numerusform>%n подложке #</numerusform>
            <numerusform>%n подложках #</numerusform>
            <numerusform>%n подложках #</numerusform>
        </translation>
    </message>
    <message>
        <source>Basemaps Nominative</source>
        <translation>подложки #</translation>
    </message>
    <message>
        <source>Basemaps Genitive</source>
        <translation>подложек #</translation>
    </message>
    <message>
        <source>Basemaps Dative</source>
        <translation>подложкам #</translation>
    </message>
    <message>
        <source>Basemaps Accusative</source>
        <translation>подложки #</translation>
    </message>
    <message>
        <source>Basemaps Instrumental</source>
        <translation>подложками #</translation>
    </message>
    <message>
        <source>Basemaps Locative</source>
        <translation>подложках #</translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Nominative</source>
        <translation>
            <numerusform>%n сетка бинирования #</numerusform>
            <numerusform>%n сетки бинирования #</numerusform>
            <numerusform>%n сеток бинирования #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Genitive</source>
        <translation>
            <numerusform>%n сетки бинирования #</numerusform>
            <numerusform>%n сеток бинирования #</numerusform>
            <numerusform>%n сеток бинирования #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Dative</source>
        <translation>
            <numerusform>%n сетке бинирования #</numerusform>
            <numerusform>%n сеткам бинирования #</numerusform>
            <numerusform>%n сеткам бинирования #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Accusative</source>
        <translation>
            <numerusform>%n сетку бинирования #</numerusform>
            <numerusform>%n сетки бинирования #</numerusform>
            <numerusform>%n сеток бинирования #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Instrumental</source>
        <translation>
            <numerusform>%n сеткой бинирования #</numerusform>
            <numerusform>%n сетками бинирования #</numerusform>
            <numerusform>%n сетками бинирования #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Binning Grid Locative</source>
        <translation>
            <numerusform>%n сетке бинирования #</numerusform>
            <numerusform>%n сетках бинирования #</numerusform>
            <numerusform>%n сетках бинирования #</numerusform>
        </translation>
    </message>
    <message>
        <source>Binning Grids Nominative</source>
        <translation>сетки бинирования #</translation>
    </message>
    <message>
        <source>Binning Grids Genitive</source>
        <translation>сеток бинирования #</translation>
    </message>
    <message>
        <source>Binning Grids Dative</source>
        <translation>сеткам бинирования #</translation>
    </message>
    <message>
        <source>Binning Grids Accusative</source>
        <translation>сетки бинирования #</translation>
    </message>
    <message>
        <source>Binning Grids Instrumental</source>
        <translation>сетками бинирования #</translation>
    </message>
    <message>
        <source>Binning Grids Locative</source>
        <translation>сетках бинирования #</translation>
    </message>
    <message numerus="yes">
        <source>%n Window Nominative</source>
        <translation>
            <numerusform>%n окно #</numerusform>
            <numerusform>%n окна #</numerusform>
            <numerusform>%n окон #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Window Genitive</source>
        <translation>
            <numerusform>%n окна #</numerusform>
            <numerusform>%n окон #</numerusform>
            <numerusform>%n окон #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Window Dative</source>
        <translation>
            <numerusform>%n окну #</numerusform>
            <numerusform>%n окнам #</numerusform>
            <numerusform>%n окнам #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Window Accusative</source>
        <translation>
            <numerusform>%n окно #</numerusform>
            <numerusform>%n окна #</numerusform>
            <numerusform>%n окон #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Window Instrumental</source>
        <translation>
            <numerusform>%n окном #</numerusform>
            <numerusform>%n окнами #</numerusform>
            <numerusform>%n окнами #</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Window Locative</source>
        <translation>
            <numerusform>%n окне #</numerusform>
            <numerusform>%n окнах #</numerusform>
            <numerusform>%n окнах #</numerusform>
        </translation>
    </message>
    <message>
        <source>Windows Nominative</source>
        <translation>окна #</translation>
    </message>
    <message>
        <source>Windows Genitive</source>
        <translation>окон #</translation>
    </message>
    <message>
        <source>Windows Dative</source>
        <translation>окнам #</translation>
    </message>
    <message>
        <source>Windows Accusative</source>
        <translation>окна #</translation>
    </message>
    <message>
        <source>Windows Instrumental</source>
        <translation>окнами #</translation>
    </message>
    <message>
        <source>Windows Locative</source>
        <translation>окнах #</translation>
    </message>
    <message>
        <source>%1 is container for other objects</source>
        <translation>%1 - контейнер для других объектов</translation>
    </message>
    <message>
        <source>%1 is seismic object</source>
        <translation>%1 - сейсмический объект</translation>
    </message>
    <message>
        <source>%1 is image object</source>
        <translation>%1 - объект-изображение</translation>
    </message>
    <message>
        <source>SPS</source>
        <translation>SPS</translation>
    </message>
    <message>
        <source>Quadrangle</source>
        <translation>Четырёхугольник</translation>
    </message>
    <message>
        <source>Moveout Curve</source>
        <translation>Годограф</translation>
    </message>
    <message>
        <source>System Properties</source>
        <translation>Системные свойства</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Creation time</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Modification time</source>
        <translation>Время изменения</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включён</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Выключен</translation>
    </message>
    <message>
        <source>%1 Properties</source>
        <translation>Свойства %1</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>Путь к файлу</translation>
    </message>
    <message>
        <source>Traces count</source>
        <translation>Число трасс</translation>
    </message>
    <message>
        <source>Sample rate</source>
        <translation>Шаг дискретизации</translation>
    </message>
    <message>
        <source>Samples count</source>
        <translation>Число отсчётов</translation>
    </message>
    <message>
        <source>Data sample format coding</source>
        <translation>Формат отсчётов</translation>
    </message>
    <message>
        <source>Data samples inversion</source>
        <translation>Обратный порядок байтов</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>Root mean square amplitude</source>
        <translation>Среднеквадратичная амплитуда</translation>
    </message>
    <message>
        <source>Amplitudes range</source>
        <translation>Диапазон амплитуд</translation>
    </message>
    <message>
        <source>Trace Header Words</source>
        <translation>Слова заголовка трассы</translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Позиция</translation>
    </message>
    <message>
        <source>Coding</source>
        <translation>Формат</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Scalar</source>
        <translation>Множитель</translation>
    </message>
    <message>
        <source>Scalar Name</source>
        <translation>Слово множителя</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>auto generated</source>
        <translation>создано программой</translation>
    </message>
    <message>
        <source>Init rect</source>
        <translation>Исходный прямоугольник</translation>
    </message>
    <message>
        <source>Vertexes</source>
        <translation>Вершины</translation>
    </message>
    <message>
        <source>Anchor points</source>
        <translation>Точки привязки</translation>
    </message>
    <message>
        <source>Rows count</source>
        <translation>Число строк</translation>
    </message>
    <message>
        <source>Columns count</source>
        <translation>Число столбцов</translation>
    </message>
    <message>
        <source>Cell sizes</source>
        <translation>Размеры ячейки</translation>
    </message>
    <message>
        <source>Binding point</source>
        <translation>Точка привязки</translation>
    </message>
    <message>
        <source>Rotation angle</source>
        <translation>Угол поворота</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Limitation type</source>
        <translation>Тип ограничения</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message numerus="yes">
        <source>%Ln words</source>
        <translation>
            <numerusform>%Ln слово</numerusform>
            <numerusform>%Ln слова</numerusform>
            <numerusform>%Ln слов</numerusform>
        </translation>
    </message>
    <message>
        <source>(%L1;%L2), width=%L3, height=%L4</source>
        <translation>(%L1;%L2), ширина=%L3, высота=%L4</translation>
    </message>
    <message>
        <source>width=%L1, height=%L2</source>
        <translation>ширина=%L1, высота=%L2</translation>
    </message>
    <message>
        <source>TypeId of database record mismatch &apos;%L1&apos;</source>
        <translation>Тип записи базы данных не совпадает: «%L1»</translation>
    </message>
    <message>
        <source>The object type %1 is unknown</source>
        <translation>Неизвестный тип объекта %1</translation>
    </message>
    <message>
        <source>Invalid table name &apos;%1&apos; of object type %2</source>
        <translation>Недопустимое имя таблицы «%1» для типа объекта %2</translation>
    </message>
    <message>
        <source>OFFSET</source>
        <translation>OFFSET</translation>
    </message>
    <message>
        <source>CHAN</source>
        <translation>CHAN</translation>
    </message>
    <message>
        <source>Binning grid &apos;%1&apos; has %L2 rows and %L3 columns: each count must lie between 0 and %L4</source>
        <translation>Сетка бинирования «%1» содержит строк: %L2, столбцов: %L3; каждое из этих чисел должно быть от 0 до %L4</translation>
    </message>
</context>
</TS>
