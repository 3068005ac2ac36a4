<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>NOX-5KR</source>
        <translation>NOX-5KR</translation>
    </message>
</context>
<context>
    <name>AbstractFile</name>
    <message>
        <source>Cannot open file %1.
 %2</source>
        <translation>Не удаётся открыть файл %1.
 %2</translation>
    </message>
    <message>
        <source>File is not open</source>
        <translation>Файл не открыт</translation>
    </message>
    <message>
        <source>Unexpected end of file %1</source>
        <translation>Неожиданный конец файла %1</translation>
    </message>
    <message numerus="yes">
        <source>The header map describes fewer than %n bytes</source>
        <translation>
            <numerusform>Схема заголовка трассы описывает меньше %n байта</numerusform>
            <numerusform>Схема заголовка трассы описывает меньше %n байт</numerusform>
            <numerusform>Схема заголовка трассы описывает меньше %n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The trace&apos;s header holds fewer than %n bytes</source>
        <translation>
            <numerusform>Заголовок трассы содержит меньше %n байта</numerusform>
            <numerusform>Заголовок трассы содержит меньше %n байт</numerusform>
            <numerusform>Заголовок трассы содержит меньше %n байт</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatasetYIndexFile</name>
    <message>
        <source>There is no dataset with id %1</source>
        <translation>Нет набора данных с идентификатором %1</translation>
    </message>
    <message>
        <source>No key query is open</source>
        <translation>Запрос по ключам не открыт</translation>
    </message>
    <message>
        <source>Nothing is open</source>
        <translation>Ничего не открыто</translation>
    </message>
    <message>
        <source>Trace %1 is outside the file of %2 traces</source>
        <translation>Трасса %1 за пределами файла (трасс в файле: %2)</translation>
    </message>
</context>
<context>
    <name>HubAddRemapWordDialog</name>
    <message>
        <source>Word name:</source>
        <translation>Имя поля:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Позиция:</translation>
    </message>
    <message>
        <source>Coding:</source>
        <translation>Формат:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
</context>
<context>
    <name>HubArchiveRun</name>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Отмена...</translation>
    </message>
</context>
<context>
    <name>HubArchivedDatabase</name>
    <message>
        <source>No SQLite connection</source>
        <translation>Нет соединения SQLite</translation>
    </message>
    <message>
        <source>The check gave no result</source>
        <translation>Проверка не дала результата</translation>
    </message>
    <message>
        <source>it holds &apos;%1&apos;, which our files never hold</source>
        <translation>файл содержит «%1», чего не бывает в файлах программы</translation>
    </message>
    <message>
        <source>it holds the trigger &apos;%1&apos;</source>
        <translation>файл содержит триггер «%1»</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Отменено</translation>
    </message>
</context>
<context>
    <name>HubBasemapWidgetController</name>
    <message>
        <source>Image</source>
        <translation>Изображение</translation>
    </message>
</context>
<context>
    <name>HubCreateProjectDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Имя проекта:</translation>
    </message>
    <message>
        <source>Grouping keys:</source>
        <translation>Ключи группировки:</translation>
    </message>
    <message>
        <source>Sources</source>
        <translation>Пункты возбуждения</translation>
    </message>
    <message>
        <source>Receivers</source>
        <translation>Пункты приёма</translation>
    </message>
    <message>
        <source>Custom template</source>
        <translation>Пользовательский шаблон</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Cannot build database path of project &apos;%1&apos;</source>
        <translation>Не удаётся сформировать путь в базе данных для проекта «%1»</translation>
    </message>
    <message>
        <source>Cannot write grouping keys of project &apos;%1&apos;</source>
        <translation>Не удаётся записать ключи группировки проекта «%1»</translation>
    </message>
    <message>
        <source>Previously there was a project with name &apos;%1&apos;. Press Yes to delete old files and create project &apos;%1&apos;. Press No to cancel.</source>
        <translation>Ранее уже существовал проект с именем «%1». Нажмите «Да», чтобы удалить старые файлы и создать проект «%1». Нажмите «Нет» для отмены.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>HubDBPathDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Database path is a directory where Your data are stored.
Please, select the database path to use.</source>
        <translation>Путь к базе данных — это папка, в которой хранятся Ваши данные.
Выберите путь к базе данных.</translation>
    </message>
    <message>
        <source>Database path:</source>
        <translation>Путь к базе данных:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Select Database Path</source>
        <translation>Выбор пути к базе данных</translation>
    </message>
</context>
<context>
    <name>HubDatasetsImporter</name>
    <message>
        <source>Cancel. Exit...</source>
        <translation>Отмена. Выход...</translation>
    </message>
    <message>
        <source>with errors</source>
        <translation>с ошибками</translation>
    </message>
    <message>
        <source>successfully</source>
        <translation>успешно</translation>
    </message>
    <message>
        <source>Import has been done %1.</source>
        <translation>Импорт завершён %1.</translation>
    </message>
    <message>
        <source>Import %1 to Velmora QC database...</source>
        <translation>Импорт %1 в базу данных Velmora QC...</translation>
    </message>
    <message>
        <source>Failed: invalid trace-header layout: word &apos;%1&apos;.</source>
        <translation>Неверная схема заголовка трассы: поле «%1».</translation>
    </message>
    <message>
        <source>Import %1 &apos;%2&apos; from SEG-Y file &apos;%3&apos;...</source>
        <translation>Импорт %1 «%2» из файла SEG-Y «%3»...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Failed: cannot open SEG-Y file &apos;%1&apos;: %2.</source>
        <translation>Не удаётся открыть файл SEG-Y «%1»: %2.</translation>
    </message>
    <message>
        <source>Failed: cannot parse header of SEG-Y file &apos;%1&apos;. %2</source>
        <translation>Не удаётся разобрать заголовок файла SEG-Y «%1». %2</translation>
    </message>
    <message>
        <source>SEG-Y file &apos;%1&apos; holds no traces.</source>
        <translation>Файл SEG-Y «%1» не содержит трасс.</translation>
    </message>
    <message>
        <source>Failed: cannot build database path of %1 &apos;%2&apos;.</source>
        <translation>Не удалось сформировать путь к базе данных %1 «%2».</translation>
    </message>
    <message>
        <source>Failed: cannot register %1 &apos;%2&apos; into database.</source>
        <translation>Не удалось зарегистрировать %1 «%2» в базе данных.</translation>
    </message>
    <message>
        <source>Database path of %1 &apos;%2&apos; is &apos;%3&apos;.</source>
        <translation>Путь к базе данных %1 «%2»: «%3».</translation>
    </message>
    <message>
        <source>Header file &apos;%1&apos; building...</source>
        <translation>Создание файла заголовков «%1»...</translation>
    </message>
    <message>
        <source>Failed: cannot open header file &apos;%1&apos;.</source>
        <translation>Не удаётся открыть файл заголовков «%1».</translation>
    </message>
    <message>
        <source>Registration of %1 &apos;%2&apos; into database...</source>
        <translation>Регистрация %1 «%2» в базе данных...</translation>
    </message>
    <message>
        <source>Index &apos;%1&apos; building...</source>
        <translation>Построение индекса «%1»...</translation>
    </message>
    <message>
        <source>Failed: cannot build index &apos;%1&apos;.</source>
        <translation>Не удаётся построить индекс «%1».</translation>
    </message>
    <message>
        <source>Point file &apos;%1&apos; building...</source>
        <translation>Создание файла пикетов «%1»...</translation>
    </message>
    <message>
        <source>Failed: cannot open point file &apos;%1&apos;.</source>
        <translation>Не удаётся открыть файл пикетов «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot write point file &apos;%1&apos;.</source>
        <translation>Не удаётся записать файл пикетов «%1».</translation>
    </message>
    <message>
        <source>Attributes table building...</source>
        <translation>Создание таблицы атрибутов...</translation>
    </message>
    <message>
        <source>Failed: cannot open attributes file &apos;%1&apos;.</source>
        <translation>Не удаётся открыть файл атрибутов «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot write attributes file &apos;%1&apos;.</source>
        <translation>Не удаётся записать файл атрибутов «%1».</translation>
    </message>
    <message>
        <source>Amplitudes calculation...</source>
        <translation>Расчёт амплитуд...</translation>
    </message>
    <message>
        <source>Failed: cannot open index &apos;%1&apos;.</source>
        <translation>Не удаётся открыть индекс «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot write header file &apos;%1&apos;.</source>
        <translation>Не удаётся записать файл заголовков «%1».</translation>
    </message>
</context>
<context>
    <name>HubExportProjectWizard</name>
    <message>
        <source>Export Project</source>
        <translation>Экспорт проекта</translation>
    </message>
    <message>
        <source>Archive File</source>
        <translation>Файл архива</translation>
    </message>
    <message>
        <source>Choose the file the project is written to.</source>
        <translation>Выберите файл, в который будет записан проект.</translation>
    </message>
    <message>
        <source>Archive file:</source>
        <translation>Файл архива:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Объекты</translation>
    </message>
    <message>
        <source>Tick the objects that go into the archive.</source>
        <translation>Отметьте объекты, которые войдут в архив.</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Select Archive File</source>
        <translation>Выбор файла архива</translation>
    </message>
    <message>
        <source>Project archive file (*.arc);;All files (*)</source>
        <translation>Файлы архива проекта (*.arc);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Writing archive file &apos;%1&apos;...</source>
        <translation>Запись файла архива «%1»...</translation>
    </message>
    <message>
        <source>The project has been written to the archive.</source>
        <translation>Проект записан в архив.</translation>
    </message>
    <message>
        <source>The archive was not written: %1</source>
        <translation>Архив не записан: %1</translation>
    </message>
</context>
<context>
    <name>HubImportDatasetsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>View EBCDIC Header</source>
        <translation>Просмотр заголовка EBCDIC</translation>
    </message>
    <message>
        <source>Use standard remap</source>
        <translation>Стандартная схема заголовков</translation>
    </message>
    <message>
        <source>Use custom template</source>
        <translation>Пользовательский шаблон</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Показать журнал</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импорт</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>All messages</source>
        <translation>Все сообщения</translation>
    </message>
    <message>
        <source>%1 Name</source>
        <translation>Имя %1</translation>
    </message>
    <message>
        <source>SEG-Y File Name</source>
        <translation>Имя файла SEG-Y</translation>
    </message>
    <message>
        <source>SEG-Y</source>
        <translation>SEG-Y</translation>
    </message>
    <message>
        <source>SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)</source>
        <translation>Файлы SEG-Y (*.sgy *.SGY *.segy *.SEGY);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos;</source>
        <translation>Не удаётся открыть файл SEG-Y «%1»</translation>
    </message>
    <message>
        <source>Invalid EBCDIC header size of SEG-Y file &apos;%1&apos;</source>
        <translation>Неверный размер заголовка EBCDIC в файле SEG-Y «%1»</translation>
    </message>
    <message>
        <source>View EBCDIC Header of SEG-Y file &apos;%1&apos;</source>
        <translation>Заголовок EBCDIC файла SEG-Y «%1»</translation>
    </message>
    <message>
        <source>Remaps Editor</source>
        <translation>Редактор схем заголовков</translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation>Скрыть журнал</translation>
    </message>
    <message>
        <source>Cannot read remap template &apos;%1&apos;</source>
        <translation>Не удаётся прочитать шаблон схемы заголовков «%1»</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Do You want to cancel import?</source>
        <translation>Вы действительно хотите отменить импорт?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HubImportProjectWizard</name>
    <message>
        <source>Import Project</source>
        <translation>Импорт проекта</translation>
    </message>
    <message>
        <source>Archive File</source>
        <translation>Файл архива</translation>
    </message>
    <message>
        <source>Choose the archive and the name of the project it becomes.</source>
        <translation>Выберите архив и имя проекта, который будет из него создан.</translation>
    </message>
    <message>
        <source>Archive file:</source>
        <translation>Файл архива:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation>Имя проекта:</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Импортировать</translation>
    </message>
    <message>
        <source>Select Archive File</source>
        <translation>Выбор файла архива</translation>
    </message>
    <message>
        <source>Project archive file (*.arc);;All files (*)</source>
        <translation>Архив проекта (*.arc);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Creating project &apos;%1&apos; from archive file &apos;%2&apos;...</source>
        <translation>Создание проекта «%1» из файла архива «%2»...</translation>
    </message>
    <message>
        <source>Project &apos;%1&apos; has been created.</source>
        <translation>Проект «%1» создан.</translation>
    </message>
    <message>
        <source>The project was not created: %1</source>
        <translation>Проект не создан: %1</translation>
    </message>
</context>
<context>
    <name>HubImportSpsWizard</name>
    <message>
        <source>SPS (Velmora QC) format files (*.sft);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы формата SPS (Velmora QC) (*.sft);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation>Мастер</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Имя объекта:</translation>
    </message>
    <message>
        <source>Add SPS Files</source>
        <translation>Добавить файлы SPS</translation>
    </message>
    <message>
        <source>R Files</source>
        <translation>Файлы R</translation>
    </message>
    <message>
        <source>S Files</source>
        <translation>Файлы S</translation>
    </message>
    <message>
        <source>X Files</source>
        <translation>Файлы X</translation>
    </message>
    <message>
        <source>R File Format</source>
        <translation>Формат файлов R</translation>
    </message>
    <message>
        <source>S File Format</source>
        <translation>Формат файлов S</translation>
    </message>
    <message>
        <source>X File Format</source>
        <translation>Формат файлов X</translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation>Выберите файл:</translation>
    </message>
    <message>
        <source>Load Format</source>
        <translation>Загрузить формат</translation>
    </message>
    <message>
        <source>Save Format</source>
        <translation>Сохранить формат</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>R files (*.rps *.RPS *.r *.R);;All files (*)</source>
        <translation>Файлы R (*.rps *.RPS *.r *.R);;Все файлы (*)</translation>
    </message>
    <message>
        <source>S files (*.sps *.SPS *.s *.S);;All files (*)</source>
        <translation>Файлы S (*.sps *.SPS *.s *.S);;Все файлы (*)</translation>
    </message>
    <message>
        <source>X files (*.xps *.XPS *.x *.X);;All files (*)</source>
        <translation>Файлы X (*.xps *.XPS *.x *.X);;Все файлы (*)</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Please, enter %1 name</source>
        <translation>Введите имя %1</translation>
    </message>
    <message>
        <source>Name &apos;%1&apos; of %2 is already used. Please, enter valid name.</source>
        <translation>Имя %2 «%1» уже используется. Введите другое имя.</translation>
    </message>
    <message>
        <source>Please, select SPS files</source>
        <translation>Выберите файлы SPS</translation>
    </message>
    <message>
        <source>Select SPS Files</source>
        <translation>Выбор файлов SPS</translation>
    </message>
    <message>
        <source>SPS files (*.rps *.RPS *.sps *.SPS *.xps *.XPS *.r *.R *.s *.S *.x *.X);;All files (*)</source>
        <translation>Файлы SPS (*.rps *.RPS *.sps *.SPS *.xps *.XPS *.r *.R *.s *.S *.x *.X);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Select SPS Format File</source>
        <translation>Выбор файла формата SPS</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Do You want to cancel import?</source>
        <translation>Вы действительно хотите прервать импорт?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos; to save format</source>
        <translation>Не удалось открыть файл «%1» для сохранения формата</translation>
    </message>
    <message>
        <source>Cannot open format file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл формата «%1»</translation>
    </message>
    <message>
        <source>Cannot parse format file &apos;%1&apos;</source>
        <translation>Не удалось разобрать файл формата «%1»</translation>
    </message>
    <message>
        <source>Please, define valid format to R files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation>Задайте правильный формат R-файлов.&lt;br /&gt;Формат должен содержать следующие поля:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Please, define valid format to S files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation>Задайте правильный формат S-файлов.&lt;br /&gt;Формат должен содержать следующие поля:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>Please, define valid format to X files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%3&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%4&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%5&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%6&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%7&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%8&lt;/b&gt;.&lt;br /&gt;</source>
        <translation>Задайте правильный формат X-файлов.&lt;br /&gt;Формат должен содержать следующие поля:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%3&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%4&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%5&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%6&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%7&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%8&lt;/b&gt;.&lt;br /&gt;</translation>
    </message>
    <message>
        <source>Velmora QC R File Format</source>
        <translation>Формат R-файла Velmora QC</translation>
    </message>
    <message>
        <source>Velmora QC S File Format</source>
        <translation>Формат S-файла Velmora QC</translation>
    </message>
    <message>
        <source>Velmora QC X File Format</source>
        <translation>Формат X-файла Velmora QC</translation>
    </message>
    <message>
        <source>Step 1</source>
        <translation>Шаг 1</translation>
    </message>
    <message>
        <source>Enter a name for SPS files group</source>
        <translation>Введите имя группы файлов SPS</translation>
    </message>
    <message>
        <source>Step 2</source>
        <translation>Шаг 2</translation>
    </message>
    <message>
        <source>Select SPS files to import</source>
        <translation>Выберите файлы SPS для импорта</translation>
    </message>
    <message>
        <source>Step 3</source>
        <translation>Шаг 3</translation>
    </message>
    <message>
        <source>Edit ASCII column format</source>
        <translation>Настройте формат столбцов ASCII</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Последний шаг</translation>
    </message>
    <message>
        <source>Import SPS to Velmora QC database</source>
        <translation>Импорт SPS в базу данных Velmora QC</translation>
    </message>
    <message>
        <source>Line %1 cannot be read: %2.</source>
        <translation>Строку %1 не удаётся прочитать: %2.</translation>
    </message>
    <message>
        <source>Line %1 may be read wrong: %2. Widen the column to the whole number.</source>
        <translation>Строка %1 может быть прочитана неверно: %2. Расширьте столбец на всё число.</translation>
    </message>
    <message>
        <source>none of its lines is an %1 record within the lines the %1 file format reads</source>
        <translation>ни одна из его строк, которые читает формат файлов %1, не является записью %1</translation>
    </message>
    <message>
        <source>none of its %1 lines reads with the %1 file format; line %2 cannot be read: %3</source>
        <translation>ни одна из его строк %1 не читается по формату файлов %1; строку %2 не удаётся прочитать: %3</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: %2.</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;: %2.</translation>
    </message>
    <message>
        <source>These files are not listed:&lt;br /&gt;%1</source>
        <translation>Эти файлы не включены в списки:&lt;br /&gt;%1</translation>
    </message>
</context>
<context>
    <name>HubObjectCreation</name>
    <message>
        <source>Add %1</source>
        <translation>Добавление %1</translation>
    </message>
    <message>
        <source> for %1 &apos;%2&apos;</source>
        <translation> для %1 «%2»</translation>
    </message>
    <message>
        <source>Create New %1</source>
        <translation>Создание нового %1</translation>
    </message>
    <message>
        <source>Add %1 for %2 &apos;%3&apos;</source>
        <translation>Добавление объекта (%1) для %2 «%3»</translation>
    </message>
</context>
<context>
    <name>HubObjectManagerDialog</name>
    <message>
        <source>This object cannot be read: %1</source>
        <translation>Этот объект не удаётся прочитать: %1</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>New 2D Line...</source>
        <translation>Новая 2D линия...</translation>
    </message>
    <message>
        <source>New 2D Line</source>
        <translation>Новая 2D линия</translation>
    </message>
    <message>
        <source>New 3D Survey...</source>
        <translation>Новая 3D площадь...</translation>
    </message>
    <message>
        <source>New 3D Survey</source>
        <translation>Новая 3D площадь</translation>
    </message>
    <message>
        <source>New SPS...</source>
        <translation>Новый SPS...</translation>
    </message>
    <message>
        <source>New SPS</source>
        <translation>Новый SPS</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>HubObjectOperations</name>
    <message>
        <source>Cannot rename directory &apos;%1&apos; (corresponds to &apos;%2&apos;).
Perhaps an external HDD is turned off or there is another problem.
Please, correct the problem and press &apos;Retry&apos;.
Press &apos;Cancel&apos; to cancel operation.</source>
        <translation>Не удалось переименовать папку «%1» (соответствует «%2»).
Возможно, выключен внешний жёсткий диск или возникла другая проблема.
Устраните проблему и нажмите «Повторить».
Нажмите «Отмена», чтобы отменить операцию.</translation>
    </message>
    <message>
        <source>Cannot rename file &apos;%1&apos; (corresponds to &apos;%2&apos;).
Perhaps an external HDD is turned off or there is another problem.
Please, correct the problem and press &apos;Retry&apos;.
Press &apos;Cancel&apos; to cancel operation.</source>
        <translation>Не удалось переименовать файл «%1» (соответствует «%2»).
Возможно, выключен внешний жёсткий диск или возникла другая проблема.
Устраните проблему и нажмите «Повторить».
Нажмите «Отмена», чтобы отменить операцию.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Remove %1 &apos;%2&apos;</source>
        <translation>Удаление %1 «%2»</translation>
    </message>
    <message>
        <source>Do You want to remove %1 &apos;%2&apos; from database?</source>
        <translation>Вы действительно хотите удалить %1 «%2» из базы данных?</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; lies outside the project folders</source>
        <translation>Папка «%1» находится вне папок проекта</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be removed</source>
        <translation>Не удалось удалить папку «%1»</translation>
    </message>
</context>
<context>
    <name>HubObjectTreeWidget</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Дополнительно</translation>
    </message>
</context>
<context>
    <name>HubObjectWidgetController</name>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>HubPointsWidgetController</name>
    <message>
        <source>Geometry</source>
        <translation>Геометрия</translation>
    </message>
</context>
<context>
    <name>HubProjectArchive</name>
    <message>
        <source>The operation was cancelled</source>
        <translation>Операция отменена</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is larger than it declares</source>
        <translation>Элемент архива «%1» больше заявленного размера</translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos;</source>
        <translation>Не удалось скопировать «%1»</translation>
    </message>
    <message>
        <source>There is no project with id %1</source>
        <translation>Нет проекта с идентификатором %1</translation>
    </message>
    <message>
        <source>No archive file was given</source>
        <translation>Не указан файл архива</translation>
    </message>
    <message>
        <source>Cannot replace archive file &apos;%1&apos;</source>
        <translation>Не удалось заменить файл архива «%1»</translation>
    </message>
    <message>
        <source>Cannot write archive file &apos;%1&apos;</source>
        <translation>Не удалось записать файл архива «%1»</translation>
    </message>
    <message>
        <source>Cannot create archive file &apos;%1&apos;</source>
        <translation>Не удалось создать файл архива «%1»</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos; into the archive</source>
        <translation>Не удалось записать «%1» в архив</translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;</source>
        <translation>Не удалось прочитать файл «%1»</translation>
    </message>
    <message>
        <source>Cannot open archive file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл архива «%1»</translation>
    </message>
    <message>
        <source>Cannot create project &apos;%1&apos;: %2</source>
        <translation>Не удалось создать проект «%1»: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid project name</source>
        <translation>«%1» — недопустимое имя проекта</translation>
    </message>
    <message>
        <source>A project named &apos;%1&apos; exists already</source>
        <translation>Проект с именем «%1» уже существует</translation>
    </message>
    <message>
        <source>The folder of project &apos;%1&apos; lies outside the project folders</source>
        <translation>Папка проекта «%1» находится вне папок проектов</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; exists already</source>
        <translation>Папка «%1» уже существует</translation>
    </message>
    <message>
        <source>The archive cannot be read</source>
        <translation>Не удалось прочитать архив</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is a link</source>
        <translation>Элемент архива «%1» является ссылкой</translation>
    </message>
    <message>
        <source>The archive holds the entry &apos;%1&apos; twice</source>
        <translation>Элемент «%1» встречается в архиве дважды</translation>
    </message>
    <message>
        <source>The file is no project archive</source>
        <translation>Файл не является архивом проекта</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; has a name longer than the file system allows</source>
        <translation>Имя элемента архива «%1» длиннее, чем допускает файловая система</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is not allowed</source>
        <translation>Элемент архива «%1» недопустим</translation>
    </message>
    <message>
        <source>The archive entries &apos;%1&apos; and &apos;%2&apos; share their data</source>
        <translation>Элементы архива «%1» и «%2» ссылаются на одни и те же данные</translation>
    </message>
    <message>
        <source>Cannot find the free space of &apos;%1&apos;</source>
        <translation>Не удалось определить свободное место в «%1»</translation>
    </message>
    <message>
        <source>The archive unpacks to %1 MiB, more than the %2 MiB free in &apos;%3&apos; can take</source>
        <translation>После распаковки архив займёт %1 МБ, а в «%3» свободно только %2 МБ</translation>
    </message>
    <message>
        <source>The archive description is larger than %1 MiB</source>
        <translation>Описание архива превышает %1 МБ</translation>
    </message>
    <message>
        <source>The archive holds two projects</source>
        <translation>Архив содержит два проекта</translation>
    </message>
    <message>
        <source>The archive description is damaged: %1</source>
        <translation>Описание архива повреждено: %1</translation>
    </message>
    <message>
        <source>The archive holds no project</source>
        <translation>Архив не содержит проекта</translation>
    </message>
    <message>
        <source>The archive object &apos;%1&apos; is not allowed</source>
        <translation>Объект архива «%1» недопустим</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; belongs to no object</source>
        <translation>Элемент архива «%1» не относится ни к одному объекту</translation>
    </message>
    <message>
        <source>Cannot build database path of project &apos;%1&apos;</source>
        <translation>Не удалось сформировать путь к базе данных проекта «%1»</translation>
    </message>
    <message>
        <source>Cannot create object &apos;%1&apos;: %2</source>
        <translation>Не удалось создать объект «%1»: %2</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; makes a path longer than the file system allows</source>
        <translation>Путь элемента архива «%1» длиннее, чем допускает файловая система</translation>
    </message>
    <message>
        <source>Cannot store object &apos;%1&apos;: %2</source>
        <translation>Не удалось сохранить объект «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation>Не удалось создать папку «%1»</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos; from the archive</source>
        <translation>Не удалось прочитать «%1» из архива</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation>Не удалось записать файл «%1»</translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is damaged</source>
        <translation>Элемент архива «%1» повреждён</translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; of the archive is refused: %2</source>
        <translation>База данных «%1» из архива отклонена: %2</translation>
    </message>
    <message>
        <source>Cannot update the attributes of the project: %1</source>
        <translation>Не удалось обновить атрибуты проекта: %1</translation>
    </message>
</context>
<context>
    <name>HubProjectManagerDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>Имя проекта</translation>
    </message>
    <message>
        <source>Indexing Keys</source>
        <translation>Ключи группировки</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Создать проект</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Export Project</source>
        <translation>Экспортировать проект</translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation>Импортировать проект</translation>
    </message>
    <message>
        <source>Join Projects</source>
        <translation>Объединить проекты</translation>
    </message>
    <message>
        <source>Remove Projects</source>
        <translation>Удалить проекты</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Do You want to remove projects from database?</source>
        <translation>Вы действительно хотите удалить проекты из базы данных?</translation>
    </message>
    <message>
        <source>Cannot remove project &apos;%1&apos;: %2</source>
        <translation>Не удалось удалить проект «%1»: %2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HubProjectWidgetController</name>
    <message>
        <source>Attributes Key Words</source>
        <translation>Ключевые поля атрибутов</translation>
    </message>
    <message>
        <source>Word Names</source>
        <translation>Имена полей</translation>
    </message>
</context>
<context>
    <name>HubRemapsDialog</name>
    <message>
        <source>Remaps templates</source>
        <translation>Шаблоны схем заголовков</translation>
    </message>
    <message>
        <source>Add Template</source>
        <translation>Добавить шаблон</translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation>Удалить шаблон</translation>
    </message>
    <message>
        <source>Header words</source>
        <translation>Поля заголовка</translation>
    </message>
    <message>
        <source>Select SEG-Y file (to view trace header):</source>
        <translation>Выберите файл SEG-Y (для просмотра заголовка трассы):</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Trace index:</source>
        <translation>Номер трассы:</translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation>Имя поля</translation>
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
        <source>Scalar</source>
        <translation>Множитель</translation>
    </message>
    <message>
        <source>Scalar Name</source>
        <translation>Поле множителя</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Trace Header</source>
        <translation>Заголовок трассы</translation>
    </message>
    <message>
        <source>Rows color:</source>
        <translation>Цвет строк:</translation>
    </message>
    <message>
        <source>- standard words</source>
        <translation>- стандартные поля</translation>
    </message>
    <message>
        <source>- custom words.</source>
        <translation>- пользовательские поля.</translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation>Добавить поле</translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation>Удалить поле</translation>
    </message>
    <message>
        <source>Clear Custom Words</source>
        <translation>Удалить пользовательские поля</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Remap %1</source>
        <translation>Схема %1</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Select SEG-Y File</source>
        <translation>Выбор файла SEG-Y</translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл SEG-Y «%1»</translation>
    </message>
    <message>
        <source>Cannot parse header of SEG-Y file &apos;%1&apos;</source>
        <translation>Не удалось разобрать заголовок файла SEG-Y «%1»</translation>
    </message>
    <message>
        <source>%1 (traces count: %L2)</source>
        <translation>%1 (число трасс: %L2)</translation>
    </message>
    <message>
        <source>Cannot remove remap template &apos;%1&apos;: %2</source>
        <translation>Не удалось удалить шаблон схемы заголовков «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot save remap template &apos;%1&apos;</source>
        <translation>Не удалось сохранить шаблон схемы заголовков «%1»</translation>
    </message>
</context>
<context>
    <name>HubSegyFunctions</name>
    <message numerus="yes">
        <source>More than %n traces</source>
        <translation>
            <numerusform>Больше %n трассы</numerusform>
            <numerusform>Больше %n трасс</numerusform>
            <numerusform>Больше %n трасс</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot read binary header.</source>
        <translation>Не удаётся прочитать двоичный заголовок.</translation>
    </message>
</context>
<context>
    <name>HubSelectObjectsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>HubSpsImporter</name>
    <message>
        <source>Import %1 &apos;%2&apos; to Velmora QC database...</source>
        <translation>Импорт %1 «%2» в базу данных Velmora QC...</translation>
    </message>
    <message>
        <source>Import has been done %1.</source>
        <translation>Импорт завершён %1.</translation>
    </message>
    <message>
        <source>with errors</source>
        <translation>с ошибками</translation>
    </message>
    <message>
        <source>successfully</source>
        <translation>успешно</translation>
    </message>
    <message>
        <source>Failed: cannot build database path of %1 &apos;%2&apos;.</source>
        <translation>Не удалось сформировать путь к базе данных %1 «%2».</translation>
    </message>
    <message>
        <source>Database path of %1 &apos;%2&apos; is &apos;%3&apos;.</source>
        <translation>Путь к базе данных %1 «%2»: «%3».</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; building...</source>
        <translation>Создание файла «%1»...</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation>Отмена. Выход...</translation>
    </message>
    <message>
        <source>Registration of %1 &apos;%2&apos; into database...</source>
        <translation>Регистрация %1 «%2» в базе данных...</translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is not registered, since no record of a text file could be read.</source>
        <translation>Объект %1 «%2» не зарегистрирован, так как не удалось прочитать ни одной записи текстового файла.</translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is not registered, since these text files could not be opened: %3.</source>
        <translation>Объект %1 «%2» не зарегистрирован, так как не удалось открыть эти текстовые файлы: %3.</translation>
    </message>
    <message>
        <source>Failed: cannot write &apos;%1&apos; to disk: %2.</source>
        <translation>Не удаётся записать «%1» на диск: %2.</translation>
    </message>
    <message numerus="yes">
        <source>%n points of file &apos;%1&apos; share their coordinates with other points.</source>
        <translation>
            <numerusform>%n пикет файла «%1» имеет те же координаты, что и другие пикеты.</numerusform>
            <numerusform>%n пикета файла «%1» имеют те же координаты, что и другие пикеты.</numerusform>
            <numerusform>%n пикетов файла «%1» имеют те же координаты, что и другие пикеты.</numerusform>
        </translation>
    </message>
    <message>
        <source>Failed: cannot write point file &apos;%1&apos;.</source>
        <translation>Не удаётся записать файл пикетов «%1».</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; holds no %2 records.</source>
        <translation>Файл «%1» не содержит записей %2.</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;. Skip...</source>
        <translation>Не удаётся открыть файл «%1». Пропуск...</translation>
    </message>
    <message>
        <source>Failed: cannot register %1 &apos;%2&apos; into database.</source>
        <translation>Не удалось зарегистрировать %1 «%2» в базе данных.</translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is not registered, since its text files hold no R, S or X record.</source>
        <translation>Объект %1 «%2» не зарегистрирован, так как его текстовые файлы не содержат ни одной записи R, S или X.</translation>
    </message>
    <message>
        <source>Failed: no record of file &apos;%1&apos; could be read with the column format %2. The first line that did not parse is line %3: %4.</source>
        <translation>Ни одну запись файла «%1» не удалось прочитать в формате столбцов %2. Первая строка, которую не удалось разобрать: %3: %4.</translation>
    </message>
</context>
<context>
    <name>HubSpsTextFileInfo</name>
    <message>
        <source>the file cannot be opened</source>
        <translation>файл не удаётся открыть</translation>
    </message>
    <message>
        <source>the file holds no text</source>
        <translation>файл не содержит текста</translation>
    </message>
    <message>
        <source>its record lines start with a blank, where SPS records start with R, S or X in column 1</source>
        <translation>строки записей начинаются с пробела, а записи SPS начинаются с R, S или X в столбце 1</translation>
    </message>
    <message>
        <source>none of its lines starts with R, S or X</source>
        <translation>ни одна его строка не начинается с R, S или X</translation>
    </message>
    <message numerus="yes">
        <source>none of its first %n lines starts with R, S or X</source>
        <translation>
            <numerusform>ни одна из первых %n строки не начинается с R, S или X</numerusform>
            <numerusform>ни одна из первых %n строк не начинается с R, S или X</numerusform>
            <numerusform>ни одна из первых %n строк не начинается с R, S или X</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HubSpsTextReader</name>
    <message>
        <source>Read data from file &apos;%1&apos;...</source>
        <translation>Чтение данных из файла «%1»...</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;. Skip...</source>
        <translation>Не удаётся открыть файл «%1». Пропуск...</translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation>Отмена. Выход...</translation>
    </message>
    <message numerus="yes">
        <source>Cannot parse format in %n more lines of file &apos;%1&apos;. Skip...</source>
        <translation>
            <numerusform>Не удаётся разобрать формат ещё %n строки файла «%1». Пропуск...</numerusform>
            <numerusform>Не удаётся разобрать формат ещё %n строк файла «%1». Пропуск...</numerusform>
            <numerusform>Не удаётся разобрать формат ещё %n строк файла «%1». Пропуск...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Line &apos;%1&apos; is longer than %n characters. Skip...</source>
        <translation>
            <numerusform>Строка «%1» длиннее %n символа. Пропуск...</numerusform>
            <numerusform>Строка «%1» длиннее %n символов. Пропуск...</numerusform>
            <numerusform>Строка «%1» длиннее %n символов. Пропуск...</numerusform>
        </translation>
    </message>
    <message>
        <source>Header lines passed over: %1.</source>
        <translation>Пропущено строк заголовка: %1.</translation>
    </message>
    <message>
        <source>empty line</source>
        <translation>пустая строка</translation>
    </message>
    <message>
        <source>Lines led by a letter other than %1 or %2 passed over: %3, the first is line %4.</source>
        <translation>Пропущено строк, начинающихся не с буквы %1 или %2: %3, первая из них — строка %4.</translation>
    </message>
    <message>
        <source>Numbers may be read cut in file &apos;%1&apos;, in %2 of its lines; the first is line %3: %4.</source>
        <translation>Числа могут быть прочитаны обрезанными в файле «%1», в строках: %2; первая из них — строка %3: %4.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in columns %2 for %3 runs on into &apos;%4&apos; in columns %5, which no word reads</source>
        <translation>«%1» в столбцах %2 для поля «%3» продолжается в «%4» в столбцах %5, которые не читает ни одно поле</translation>
    </message>
    <message numerus="yes">
        <source>it is longer than %n characters</source>
        <translation>
            <numerusform>она длиннее %n символа</numerusform>
            <numerusform>она длиннее %n символов</numerusform>
            <numerusform>она длиннее %n символов</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot parse format in line &apos;%1&apos;: %2. Skip...</source>
        <translation>Не удаётся разобрать формат в строке «%1»: %2. Пропуск...</translation>
    </message>
    <message>
        <source>the line ends at column %1, before the end of %2 in columns %3</source>
        <translation>строка кончается в столбце %1, до конца поля «%2» в столбцах %3</translation>
    </message>
    <message>
        <source>columns %1 are blank, where %2 needs a number</source>
        <translation>столбцы %1 пусты, а полю «%2» нужно число</translation>
    </message>
    <message>
        <source>&apos;%1&apos; in columns %2 is not a number for %3</source>
        <translation>«%1» в столбцах %2 — не число для поля «%3»</translation>
    </message>
</context>
<context>
    <name>HubViewEbcdicDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>IndexFileCore</name>
    <message>
        <source>Stopping process</source>
        <translation>Процесс остановлен</translation>
    </message>
    <message>
        <source>Index core is not initialized</source>
        <translation>Индекс не инициализирован</translation>
    </message>
    <message>
        <source>Writing error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Cannot open file %1.
 %2</source>
        <translation>Не удаётся открыть файл %1.
 %2</translation>
    </message>
    <message>
        <source>Cannot read the header of trace %1: the trace header file is too short</source>
        <translation>Не удаётся прочитать заголовок трассы %1: файл заголовков трасс слишком короткий</translation>
    </message>
    <message>
        <source>Write Error</source>
        <translation>Ошибка записи</translation>
    </message>
    <message>
        <source>Opening error</source>
        <translation>Ошибка открытия</translation>
    </message>
    <message>
        <source>Reading error</source>
        <translation>Ошибка чтения</translation>
    </message>
    <message>
        <source>Cannot open idx files</source>
        <translation>Не удаётся открыть индексные файлы</translation>
    </message>
    <message>
        <source>There&apos;s enough memory.</source>
        <translation>Недостаточно памяти.</translation>
    </message>
    <message>
        <source>Unknown index key %1</source>
        <translation>Неизвестный ключ индекса %1</translation>
    </message>
    <message>
        <source>Index key %1 has an unsupported value type %2</source>
        <translation>Ключ индекса %1: тип значения %2 не поддерживается</translation>
    </message>
    <message>
        <source>Unknown file type %1</source>
        <translation>Неизвестный тип файла %1</translation>
    </message>
    <message>
        <source>Unusable name for index files: &quot;%1&quot;</source>
        <translation>Недопустимое имя для индексных файлов: «%1»</translation>
    </message>
    <message>
        <source>No index keys</source>
        <translation>Не заданы ключи индекса</translation>
    </message>
    <message>
        <source>Opening failed</source>
        <translation>Не удалось открыть индекс</translation>
    </message>
    <message>
        <source>Damaged index file %1: %2</source>
        <translation>Повреждён индексный файл %1: %2</translation>
    </message>
    <message>
        <source>Cannot open %1</source>
        <translation>Не удаётся открыть %1</translation>
    </message>
    <message>
        <source>no version mark</source>
        <translation>нет отметки версии</translation>
    </message>
    <message>
        <source>%1 bytes for %2 records</source>
        <translation>размер %1 байт при числе записей %2</translation>
    </message>
    <message>
        <source>its size does not fit %1 traces</source>
        <translation>его размер не соответствует числу трасс %1</translation>
    </message>
    <message>
        <source>Dop file is too large or damaged</source>
        <translation>Дополнительный индексный файл слишком велик или повреждён</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>не удаётся прочитать</translation>
    </message>
    <message>
        <source>record %1 is out of order</source>
        <translation>запись %1 нарушает порядок</translation>
    </message>
    <message>
        <source>Cannot remove %1/%2.%3 file</source>
        <translation>Не удаётся удалить файл %1/%2.%3</translation>
    </message>
    <message>
        <source>Cannot remove indexes</source>
        <translation>Не удаётся удалить индексы</translation>
    </message>
    <message>
        <source>Index is locked.</source>
        <translation>Индекс заблокирован.</translation>
    </message>
    <message>
        <source>Index Position setting failed</source>
        <translation>Не удалось установить позицию в индексе</translation>
    </message>
    <message>
        <source>Preparing failed</source>
        <translation>Не удалось подготовить выборку</translation>
    </message>
    <message>
        <source>trace number %1 at position %2 is not below %3</source>
        <translation>номер трассы %1 в позиции %2 не меньше %3</translation>
    </message>
    <message>
        <source>the first key at position %1 is not that of its record in the dop file</source>
        <translation>первый ключ в позиции %1 не совпадает с ключом его записи в дополнительном индексном файле</translation>
    </message>
    <message>
        <source>the walk turned back at position %1</source>
        <translation>обход индекса повернул назад в позиции %1</translation>
    </message>
    <message>
        <source>Trace Header reading failed</source>
        <translation>Не удалось прочитать заголовок трассы</translation>
    </message>
    <message>
        <source>Trace reading failed</source>
        <translation>Не удалось прочитать трассу</translation>
    </message>
</context>
<context>
    <name>JAgcProcedureParametersWidget</name>
    <message>
        <source>Operator&apos;s length:</source>
        <translation>Длина оператора:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
</context>
<context>
    <name>JBpfProcedureParametersWidget</name>
    <message>
        <source>Edit Maximum Frequency</source>
        <translation>Изменить максимальную частоту</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Частота [Гц]</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>Изменить...</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редактирование</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Частота:</translation>
    </message>
    <message>
        <source>Amplitude:</source>
        <translation>Амплитуда:</translation>
    </message>
</context>
<context>
    <name>JDanProcedureParametersWidget</name>
    <message>
        <source>Operator&apos;s length:</source>
        <translation>Длина оператора:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
</context>
<context>
    <name>JProcedureParametersDialog</name>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>JProceduresDialog</name>
    <message>
        <source>Edit Parameters...</source>
        <translation>Изменить параметры...</translation>
    </message>
    <message>
        <source>Remove Procedure</source>
        <translation>Удалить процедуру</translation>
    </message>
    <message>
        <source>Clear Job</source>
        <translation>Очистить поток</translation>
    </message>
    <message>
        <source>Move Up Procedure</source>
        <translation>Переместить процедуру вверх</translation>
    </message>
    <message>
        <source>Move Down Procedure</source>
        <translation>Переместить процедуру вниз</translation>
    </message>
    <message>
        <source>Add Procedure</source>
        <translation>Добавить процедуру</translation>
    </message>
    <message>
        <source>Procedures Templates</source>
        <translation>Шаблоны процедур</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Single-channel procedures</source>
        <translation>Одноканальные процедуры</translation>
    </message>
    <message>
        <source>Amplitudes control</source>
        <translation>Регулировка амплитуд</translation>
    </message>
    <message>
        <source>Filtering</source>
        <translation>Фильтрация</translation>
    </message>
    <message>
        <source>%1 Parameters</source>
        <translation>Параметры процедуры «%1»</translation>
    </message>
</context>
<context>
    <name>LimitsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MVActivePatternAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation>ПВ:</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Значок:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Attribute:</source>
        <translation>Атрибут:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Показать гистограмму</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Подпись:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVActivePatternAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр карты (Velmora QC) (*.mpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменение палитры</translation>
    </message>
    <message>
        <source>Receiver:</source>
        <translation>ПП:</translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation>ПВ:</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation>Атрибут «%1» не рассчитан</translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation>Все значения атрибута «%1» равны «%L2»</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos;</source>
        <translation>%1 «%2»</translation>
    </message>
</context>
<context>
    <name>MVActivePatternLabelContentsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Attribute names</source>
        <translation>Атрибуты подписи</translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation>Удалить атрибут</translation>
    </message>
    <message>
        <source>Move Down Word</source>
        <translation>Переместить атрибут вниз</translation>
    </message>
    <message>
        <source>Move Up Word</source>
        <translation>Переместить атрибут вверх</translation>
    </message>
    <message>
        <source>Clear Words</source>
        <translation>Очистить список атрибутов</translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation>Добавить атрибут</translation>
    </message>
    <message>
        <source>Available attribute names</source>
        <translation>Доступные атрибуты</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MVActivePatternSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation>Цвет ПВ:</translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation>Цвет ПП:</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Подписи:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Edit Contents...</source>
        <translation>Изменить содержимое...</translation>
    </message>
    <message>
        <source>Center pattern after Spreadsheet activation:</source>
        <translation>Центрировать расстановку при выборе в таблице:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVActivePatternWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Use left mouse button to choose active pattern</source>
        <translation>Выберите активную расстановку левой кнопкой мыши</translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation>Цвет ПП:</translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation>Цвет ПВ:</translation>
    </message>
    <message>
        <source>Edit Label Contents</source>
        <translation>Изменить содержимое подписи</translation>
    </message>
</context>
<context>
    <name>MVActiveTraceWidgetController</name>
    <message>
        <source>Use left mouse button to choose active trace, use %1left mouse button to change active pattern</source>
        <translation>ЛКМ — выбор активной трассы, %1ЛКМ — смена активной расстановки</translation>
    </message>
</context>
<context>
    <name>MVAddGeometryAttributeWordDialog</name>
    <message>
        <source>Add Geometry Attribute</source>
        <translation>Добавление атрибута геометрии</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MVApplyToObjects</name>
    <message>
        <source>Apply Settings to Objects</source>
        <translation>Применение настроек к объектам</translation>
    </message>
</context>
<context>
    <name>MVAttributesHistogramWidget</name>
    <message>
        <source>MainWindow</source>
        <translation>Главное окно</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Edit Limits...</source>
        <translation>Изменить допуски...</translation>
    </message>
    <message>
        <source>Reset Limits</source>
        <translation>Сбросить допуски</translation>
    </message>
    <message>
        <source>Attribute name:</source>
        <translation>Атрибут:</translation>
    </message>
    <message>
        <source>Show Round Histogram</source>
        <translation>Показать круговую гистограмму</translation>
    </message>
    <message>
        <source>Columns count:</source>
        <translation>Число столбцов:</translation>
    </message>
    <message>
        <source>Edit Limits</source>
        <translation>Изменение допусков</translation>
    </message>
</context>
<context>
    <name>MVAttributesLayer</name>
    <message>
        <source>%1: %L2 of %L3 seismograms have no point of their own; the attribute colour map cannot show them</source>
        <translation>%1: у %L2 из %L3 сейсмограмм нет своей точки; цветовая карта атрибутов не может их показать</translation>
    </message>
    <message>
        <source>%1: the %L2 seismograms lie over %L3 points, not one each; the attribute colour map cannot show them</source>
        <translation>%1: %L2 сейсмограмм лежат на %L3 точках, а не по одной на каждой; цветовая карта атрибутов не может их показать</translation>
    </message>
</context>
<context>
    <name>MVAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Значок:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation>Применить ко всем объектам</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
</context>
<context>
    <name>MVBasemapEventHandler</name>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
</context>
<context>
    <name>MVBasemapSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Manual Binding</source>
        <translation>Ручная привязка</translation>
    </message>
    <message>
        <source>Fine Binding</source>
        <translation>Точная привязка</translation>
    </message>
    <message>
        <source>Initial Size</source>
        <translation>Исходный размер</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Coordinate X of Vertex [m]</source>
        <translation>Координата X вершины [м]</translation>
    </message>
    <message>
        <source>Coordinate Y of Vertex [m]</source>
        <translation>Координата Y вершины [м]</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation>Цвет вершин:</translation>
    </message>
    <message>
        <source>Edge vertex color:</source>
        <translation>Цвет середин сторон:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation>Применить ко всем объектам</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
    <message>
        <source>Coordinate X of Anchor Point [m]</source>
        <translation>Координата X опорной точки [м]</translation>
    </message>
    <message>
        <source>Coordinate Y of Anchor Point [m]</source>
        <translation>Координата Y опорной точки [м]</translation>
    </message>
    <message>
        <source>Anchor point color:</source>
        <translation>Цвет опорной точки:</translation>
    </message>
</context>
<context>
    <name>MVBasemapWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Manual binding: use MB1 to move/resize basemap. Fine binding: double MB1 to add anchor point, %1MB1 to remove anchor point, use MB1/%2MB1 on anchor point to drag point/basemap.</source>
        <translation>Ручная привязка: ЛКМ — переместить подложку или изменить её размер. Точная привязка: двойной щелчок ЛКМ — добавить опорную точку, %1ЛКМ — удалить опорную точку, ЛКМ/%2ЛКМ на опорной точке — перетащить точку/подложку.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Cannot apply linking</source>
        <translation>Не удалось применить привязку</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Apply Settings to Objects</source>
        <translation>Применить настройки к объектам</translation>
    </message>
</context>
<context>
    <name>MVBinAttributesWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation>Атрибуты геометрии</translation>
    </message>
    <message>
        <source>Attribute Name</source>
        <translation>Атрибут</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Offset Roses</source>
        <translation>Розы удалений</translation>
    </message>
</context>
<context>
    <name>MVBinAttributesWidgetController</name>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Bin Attributes</source>
        <translation>Атрибуты бина</translation>
    </message>
    <message>
        <source>Use left mouse button to choose bin</source>
        <translation>Выберите бин щелчком ЛКМ</translation>
    </message>
</context>
<context>
    <name>MVCommonAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation>Изменить минимум/максимум</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Показать гистограмму</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVCommonAttributesWidgetController</name>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation>Атрибут «%1» не рассчитан</translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation>Все значения атрибута «%1» равны «%L2»</translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр карты (Velmora QC) (*.mpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменение палитры</translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation>Изменение минимума/максимума</translation>
    </message>
</context>
<context>
    <name>MVCommonGeometryAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation>Изменить минимум/максимум</translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation>Показать гистограмму</translation>
    </message>
    <message>
        <source>Rose color:</source>
        <translation>Цвет розы:</translation>
    </message>
    <message>
        <source>Bin color:</source>
        <translation>Цвет бина:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVCommonGeometryAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;+%1&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;+%1&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;-%1&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;-%1&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation>Атрибут «%1» не рассчитан</translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation>Все значения атрибута «%1» равны %L2</translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр окна карты (Velmora QC) (*.mpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменение палитры</translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation>Изменение минимума/максимума</translation>
    </message>
</context>
<context>
    <name>MVDatasetCdpsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Символ:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation>Применить ко всем объектам</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
</context>
<context>
    <name>MVDatasetCdpsWidgetController</name>
    <message>
        <source>CDP layer is empty</source>
        <translation>Слой ОГТ пуст</translation>
    </message>
    <message>
        <source>All values of CDP are equivalent &apos;%L1&apos;</source>
        <translation>Все значения ОГТ равны %L1</translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр окна карты (Velmora QC) (*.mpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменение палитры</translation>
    </message>
</context>
<context>
    <name>MVEditRangeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Custom range:</source>
        <translation>Заданный диапазон:</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>Unlimited borders</source>
        <translation>Без ограничений</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesCalculator</name>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 1/4)...</source>
        <translation>Расчёт атрибутов геометрии (для %1 «%2»), шаг 1/4...</translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 2/4)...</source>
        <translation>Расчёт атрибутов геометрии (для %1 «%2»), шаг 2/4...</translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 3/4)...</source>
        <translation>Расчёт атрибутов геометрии (для %1 «%2»), шаг 3/4...</translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 4/4)...</source>
        <translation>Расчёт атрибутов геометрии (для %1 «%2»), шаг 4/4...</translation>
    </message>
    <message>
        <source>Failed: the binning grid &apos;%1&apos; is not in the project.</source>
        <translation>Сетка бинирования «%1» отсутствует в проекте.</translation>
    </message>
    <message>
        <source>Failed: cannot read traces of %1 &apos;%2&apos;.</source>
        <translation>Не удалось прочитать трассы %1 «%2».</translation>
    </message>
    <message>
        <source>The offset rose &apos;%1&apos; of %2 has no cache file; it is not calculated.</source>
        <translation>У розы удалений «%1» %2 нет файла кэша; она не рассчитывается.</translation>
    </message>
    <message>
        <source>Failed: cannot write the file &apos;%1&apos; of %2: %3</source>
        <translation>Не удаётся записать файл «%1» %2: %3</translation>
    </message>
    <message>
        <source>Failed: %1 has no open attributes file.</source>
        <translation>У %1 нет открытого файла атрибутов.</translation>
    </message>
    <message>
        <source>Failed: cannot write the bin point file of %1: %2</source>
        <translation>Не удаётся записать файл точек бинов %1: %2</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesCleaner</name>
    <message>
        <source>Failed: cannot open the file &apos;%1&apos; of %2.</source>
        <translation>Не удалось открыть файл «%1» (%2).</translation>
    </message>
    <message>
        <source>Failed: cannot read the file &apos;%1&apos; of %2: %3</source>
        <translation>Не удалось прочитать файл «%1» (%2): %3</translation>
    </message>
    <message>
        <source>Failed: cannot write the file &apos;%1&apos; of %2: %3</source>
        <translation>Не удалось записать файл «%1» (%2): %3</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesJobReport</name>
    <message>
        <source>%1 &apos;%2&apos;</source>
        <translation>%1 «%2»</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesParametersDialog</name>
    <message>
        <source>Geometry Attributes Configuration</source>
        <translation>Настройка атрибутов геометрии</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Включить:</translation>
    </message>
    <message>
        <source>Minimum offset:</source>
        <translation>Минимальное удаление:</translation>
    </message>
    <message>
        <source>Maximum offset:</source>
        <translation>Максимальное удаление:</translation>
    </message>
    <message>
        <source>Add Geometry Attribute</source>
        <translation>Добавить атрибут геометрии</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Remove Geometry Attribute</source>
        <translation>Удалить атрибут геометрии</translation>
    </message>
    <message>
        <source>Clear Geometry Attributes</source>
        <translation>Очистить атрибуты геометрии</translation>
    </message>
    <message>
        <source>Reset Parameters</source>
        <translation>Сбросить параметры</translation>
    </message>
    <message>
        <source>Set Default List</source>
        <translation>Список по умолчанию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Common Parameters</source>
        <translation>Общие параметры</translation>
    </message>
    <message>
        <source>Offset Limitation Parameters</source>
        <translation>Ограничение по удалениям</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot add geometry attribute: %1</source>
        <translation>Не удаётся добавить атрибут геометрии: %1</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesRebuilder</name>
    <message>
        <source>Failed: cannot open the attributes file of %1: %2</source>
        <translation>Не удалось открыть файл атрибутов (%1): %2</translation>
    </message>
    <message>
        <source>Failed: cannot read the attributes file of %1: %2</source>
        <translation>Не удалось прочитать файл атрибутов (%1): %2</translation>
    </message>
    <message>
        <source>Failed: cannot write the attributes file of %1: %2</source>
        <translation>Не удалось записать файл атрибутов (%1): %2</translation>
    </message>
    <message>
        <source>Failed: cannot open the point file of %1: %2</source>
        <translation>Не удалось открыть файл точек (%1): %2</translation>
    </message>
    <message>
        <source>Failed: cannot copy the point file of %1: %2</source>
        <translation>Не удалось скопировать файл точек (%1): %2</translation>
    </message>
    <message>
        <source>the bin at (%1, %2) addresses no attributes record</source>
        <translation>бин (%1, %2) не ссылается ни на одну запись атрибутов</translation>
    </message>
    <message>
        <source>Failed: cannot lay out the point file of %1: %2</source>
        <translation>Не удалось сформировать файл точек (%1): %2</translation>
    </message>
    <message>
        <source>The files of %1 could not be replaced; its bins are cleared.</source>
        <translation>Не удалось заменить файлы (%1); бины очищены.</translation>
    </message>
    <message>
        <source>Geometry attributes (for %1) rebuilding is in progress (step %2/4)...</source>
        <translation>Перестроение атрибутов геометрии (%1), шаг %2/4...</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Rows count:</source>
        <translation>Число строк:</translation>
    </message>
    <message>
        <source>Columns count:</source>
        <translation>Число столбцов:</translation>
    </message>
    <message>
        <source>Cell width:</source>
        <translation>Ширина ячейки:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Cell height:</source>
        <translation>Высота ячейки:</translation>
    </message>
    <message>
        <source>Binding x-coordinate:</source>
        <translation>Координата X привязки:</translation>
    </message>
    <message>
        <source>Binding y-coordinate:</source>
        <translation>Координата Y привязки:</translation>
    </message>
    <message>
        <source>Rotation angle:</source>
        <translation>Угол поворота:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>&lt;b&gt;Grid:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Сетка:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Border:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Граница:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;Binding point:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Точка привязки:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation>Применить ко всем объектам</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Use MB1 to move binning grid, double MB1 on border to add row/column, double %1MB1 on border to remove row/column, use %1MB1 on binning grid to rotate</source>
        <translation>ЛКМ — переместить сетку бинирования, двойной щелчок ЛКМ на границе — добавить строку/столбец, двойной щелчок %1ЛКМ на границе — удалить строку/столбец, %1ЛКМ на сетке бинирования — повернуть</translation>
    </message>
</context>
<context>
    <name>MVGridSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Grid step:</source>
        <translation>Шаг сетки:</translation>
    </message>
    <message>
        <source>Automatical:</source>
        <translation>Автоматически:</translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation>Вручную:</translation>
    </message>
    <message>
        <source>OX axis:</source>
        <translation>Ось OX:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>OY axis:</source>
        <translation>Ось OY:</translation>
    </message>
    <message>
        <source>Grid color:</source>
        <translation>Цвет сетки:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVGridWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
</context>
<context>
    <name>MVMapRenderer</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cannot build image file at size %L1*%L2</source>
        <translation>Не удаётся создать изображение размером %L1*%L2</translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation>Не удаётся сохранить файл изображения «%1»</translation>
    </message>
    <message>
        <source>Cannot print the map on %L1*%L2 pages</source>
        <translation>Не удаётся напечатать карту на %L1*%L2 страницах</translation>
    </message>
    <message>
        <source>The image is %L1*%L2 pixels and takes %3 of the %4 of memory; building it may take a long time. Build it?</source>
        <translation>Изображение размером %L1*%L2 пикселей займёт %3 из %4 памяти; его построение может занять много времени. Построить его?</translation>
    </message>
    <message>
        <source>Save Contents to Image File</source>
        <translation>Сохранить содержимое в файл изображения</translation>
    </message>
</context>
<context>
    <name>MVObjectView</name>
    <message>
        <source>Basemap...</source>
        <translation>Подложка...</translation>
    </message>
    <message>
        <source>Binning Grid...</source>
        <translation>Сетка бинирования...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Слой</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Прозрачность</translation>
    </message>
    <message>
        <source>Add Basemap (%1)</source>
        <translation>Добавить подложку (%1)</translation>
    </message>
    <message>
        <source>Add Binning Grid (%1)</source>
        <translation>Добавить сетку бинирования (%1)</translation>
    </message>
    <message>
        <source>Remove Layer (%1)</source>
        <translation>Удалить слой (%1)</translation>
    </message>
    <message>
        <source>Move Up Layers (%1)</source>
        <translation>Переместить слои вверх (%1)</translation>
    </message>
    <message>
        <source>Move Down Layers (%1)</source>
        <translation>Переместить слои вниз (%1)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Image files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)</source>
        <translation>Файлы изображений (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)</translation>
    </message>
    <message>
        <source>Add Basemap</source>
        <translation>Добавление подложки</translation>
    </message>
    <message>
        <source>Cannot open image file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл изображения «%1»</translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation>Не удалось сохранить файл изображения «%1»</translation>
    </message>
    <message>
        <source>Grid %L1</source>
        <translation>Сетка %L1</translation>
    </message>
    <message>
        <source>Add Binning Grid</source>
        <translation>Добавление сетки бинирования</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation>Не удалось создать папку «%1»</translation>
    </message>
</context>
<context>
    <name>MVOffsetRosesRoundHistogramWidget</name>
    <message>
        <source>MainWindow</source>
        <translation>Главное окно</translation>
    </message>
    <message>
        <source>Traces count</source>
        <translation>Число трасс</translation>
    </message>
    <message>
        <source>Angle step:</source>
        <translation>Шаг по углу:</translation>
    </message>
    <message>
        <source>Offset step:</source>
        <translation>Шаг по удалению:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>OFFSET [m]</source>
        <translation>OFFSET [м]</translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation>Файлы палитр окна карты (Velmora QC) (*.mpl);;Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
</context>
<context>
    <name>MVPointsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Image:</source>
        <translation>Значок:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation>Применить ко всем объектам</translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation>Применить к...</translation>
    </message>
</context>
<context>
    <name>MVPointsWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
</context>
<context>
    <name>MVSaveContentesWizard</name>
    <message>
        <source>Wizard</source>
        <translation>Мастер</translation>
    </message>
    <message>
        <source>Step 1</source>
        <translation>Шаг 1</translation>
    </message>
    <message>
        <source>Select image file</source>
        <translation>Выберите файл изображения</translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation>Выберите файл:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation>Последний шаг</translation>
    </message>
    <message>
        <source>Select scale type</source>
        <translation>Выберите тип масштаба</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Please, select image file</source>
        <translation>Выберите файл изображения</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Image File</source>
        <translation>Выбор файла изображения</translation>
    </message>
    <message>
        <source>BMP file (*.bmp *.BMP);;JPEG file (*.jpg *.JPG *.jpeg *.JPEG);;PNG file(*.png *.PNG);;TIFF file(*.tiff *.TIFF)</source>
        <translation>Файл BMP (*.bmp *.BMP);;Файл JPEG (*.jpg *.JPG *.jpeg *.JPEG);;Файл PNG (*.png *.PNG);;Файл TIFF (*.tiff *.TIFF)</translation>
    </message>
</context>
<context>
    <name>MVScaleChoice</name>
    <message>
        <source>Scale visualization on screen</source>
        <translation>Масштаб отображения на экране</translation>
    </message>
    <message>
        <source>Custom scale</source>
        <translation>Заданный масштаб</translation>
    </message>
    <message>
        <source>1 cm :</source>
        <translation>1 см :</translation>
    </message>
    <message>
        <source>m</source>
        <translation>м</translation>
    </message>
</context>
<context>
    <name>MVSecondarySettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Active Trace Settings</source>
        <translation>Настройки активной трассы</translation>
    </message>
    <message>
        <source>Bin Attributes Settings</source>
        <translation>Настройки атрибутов бина</translation>
    </message>
    <message>
        <source>SPS Current Points Settings</source>
        <translation>Настройки текущих пунктов SPS</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation>Цвет ПП:</translation>
    </message>
    <message>
        <source>Status bar:</source>
        <translation>Строка состояния:</translation>
    </message>
    <message>
        <source>Position trace on center after Trace Display activation:</source>
        <translation>Центрировать трассу при переходе в окно сейсмограмм:</translation>
    </message>
    <message>
        <source>Bin color:</source>
        <translation>Цвет бина:</translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation>Цвет ПВ:</translation>
    </message>
    <message>
        <source>Position current points on center after SPS Spreadsheet activation:</source>
        <translation>Центрировать текущие пункты при переходе в таблицу SPS:</translation>
    </message>
</context>
<context>
    <name>MVSelectFileDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation>Имя объекта:</translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation>Файл:</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>Выбор файла</translation>
    </message>
</context>
<context>
    <name>MVSelectPrintScaleTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>MVSpsActivePatternSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation>Цвет ПВ:</translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation>Цвет ПП:</translation>
    </message>
    <message>
        <source>Center pattern after SPS Spreadsheet activation:</source>
        <translation>Центрировать расстановку при переходе в таблицу SPS:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
</context>
<context>
    <name>MVSpsActivePatternWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
</context>
<context>
    <name>MVSpsCurrentReceiverPointWidgetController</name>
    <message>
        <source>Use left mouse button to choose SPS receiver point</source>
        <translation>Выберите пункт приёма SPS левой кнопкой мыши</translation>
    </message>
</context>
<context>
    <name>MVSpsCurrentShotPointWidgetController</name>
    <message>
        <source>Use left mouse button to choose SPS shot point</source>
        <translation>Выберите пункт возбуждения SPS щелчком ЛКМ</translation>
    </message>
</context>
<context>
    <name>MVView</name>
    <message>
        <source>Layers</source>
        <translation>Слои</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Attributes Histogram</source>
        <translation>Гистограмма атрибутов</translation>
    </message>
    <message>
        <source>Geometry Attributes Histogram</source>
        <translation>Гистограмма атрибутов геометрии</translation>
    </message>
    <message>
        <source>Offset Roses Round Histogram</source>
        <translation>Круговая гистограмма роз удалений</translation>
    </message>
    <message>
        <source>Basemap...</source>
        <translation>Подложка...</translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <source>Add Basemap (%1)</source>
        <translation>Добавить подложку (%1)</translation>
    </message>
    <message>
        <source>Binning Grid...</source>
        <translation>Сетка бинирования...</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Add Binning Grid (%1)</source>
        <translation>Добавить сетку бинирования (%1)</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Save Contents to Image File</source>
        <translation>Сохранить содержимое в файл изображения</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation>Закрыть (%1)</translation>
    </message>
    <message>
        <source>Edit Basemaps</source>
        <translation>Редактировать подложки</translation>
    </message>
    <message>
        <source>Edit Binning Grids</source>
        <translation>Редактировать сетки бинирования</translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation>Сбросить все настройки</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Reset All Settings (%1)</source>
        <translation>Сбросить все настройки (%1)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб рамкой</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Zoom (%1)</source>
        <translation>Масштаб рамкой (%1)</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom In (%1)</source>
        <translation>Увеличить (%1)</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Zoom Out (%1)</source>
        <translation>Уменьшить (%1)</translation>
    </message>
    <message>
        <source>Drag</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Drag (%1)</source>
        <translation>Перемещение (%1)</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move Up (%1)</source>
        <translation>Сдвинуть вверх (%1)</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Move Down (%1)</source>
        <translation>Сдвинуть вниз (%1)</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Влево</translation>
    </message>
    <message>
        <source>Move Left (%1)</source>
        <translation>Сдвинуть влево (%1)</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Вправо</translation>
    </message>
    <message>
        <source>Move Right (%1)</source>
        <translation>Сдвинуть вправо (%1)</translation>
    </message>
    <message>
        <source>Initial Size</source>
        <translation>Исходный размер</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Calculate...</source>
        <translation>Рассчитать...</translation>
    </message>
    <message>
        <source>Launch Geometry Attributes Calculation</source>
        <translation>Запустить расчёт атрибутов геометрии</translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Launch Geometry Attributes Configuration</source>
        <translation>Открыть настройку атрибутов геометрии</translation>
    </message>
    <message>
        <source>Add Geometry Attribute...</source>
        <translation>Добавить атрибут геометрии...</translation>
    </message>
    <message>
        <source>Add Geometry Attribute</source>
        <translation>Добавить атрибут геометрии</translation>
    </message>
    <message>
        <source>View Templates...</source>
        <translation>Шаблоны вида...</translation>
    </message>
    <message>
        <source>Launch View Templates Editor</source>
        <translation>Открыть редактор шаблонов вида</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Active Pattern Attributes</source>
        <translation>Атрибуты активной расстановки</translation>
    </message>
    <message>
        <source>Active Trace</source>
        <translation>Активная трасса</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Bin Attributes</source>
        <translation>Атрибуты бина</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Previous Seismogram</source>
        <translation>Предыдущая сейсмограмма</translation>
    </message>
    <message>
        <source>Next Seismogram</source>
        <translation>Следующая сейсмограмма</translation>
    </message>
    <message>
        <source>Map View Help...</source>
        <translation>Справка по карте...</translation>
    </message>
    <message>
        <source>Launch Map View Help</source>
        <translation>Открыть справку по карте</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Масштаб</translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation>Атрибуты геометрии</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Навигация</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Объекты</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Geometry Attributes Rebuilding</source>
        <translation>Перестроение атрибутов геометрии</translation>
    </message>
    <message>
        <source>Geometry attributes rebuilding is in progress...</source>
        <translation>Выполняется перестроение атрибутов геометрии...</translation>
    </message>
    <message>
        <source>Geometry attributes could not be rebuilt; the words stay as they were.</source>
        <translation>Не удалось перестроить атрибуты геометрии; их значения остались прежними.</translation>
    </message>
    <message>
        <source>Geometry Attributes Cleaning</source>
        <translation>Очистка атрибутов геометрии</translation>
    </message>
    <message>
        <source>Geometry attributes cleaning is in progress...</source>
        <translation>Выполняется очистка атрибутов геометрии...</translation>
    </message>
    <message>
        <source>Geometry attributes could not be cleaned: calculate the changed geometry attributes (%1) again.</source>
        <translation>Не удалось очистить атрибуты геометрии: рассчитайте изменённые атрибуты геометрии (%1) заново.</translation>
    </message>
    <message>
        <source>Geometry Attributes Configuration</source>
        <translation>Параметры атрибутов геометрии</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Attributes has been edited. Press Yes to accept the editing (this operation may take some time). Press No to cancel.</source>
        <translation>Атрибуты изменены. Нажмите «Да», чтобы принять изменения (это может занять некоторое время). Нажмите «Нет» для отмены.</translation>
    </message>
    <message>
        <source>Cannot add geometry attribute: %1</source>
        <translation>Не удалось добавить атрибут геометрии: %1</translation>
    </message>
    <message>
        <source>Geometry Attributes Calculation</source>
        <translation>Расчёт атрибутов геометрии</translation>
    </message>
    <message>
        <source>Geometry attributes calculation is in progress...</source>
        <translation>Выполняется расчёт атрибутов геометрии...</translation>
    </message>
    <message>
        <source>Geometry attributes calculation failed.</source>
        <translation>Ошибка расчёта атрибутов геометрии.</translation>
    </message>
    <message>
        <source>Select Scale Type</source>
        <translation>Выбор масштаба</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>View Templates Editor</source>
        <translation>Редактор шаблонов отображения</translation>
    </message>
    <message>
        <source>Basemaps has been edited. Press Save to save basemaps, Discard to drop the edits or Cancel to go on editing.</source>
        <translation>Подложки изменены. Нажмите «Сохранить», чтобы сохранить подложки, «Не сохранять», чтобы отбросить изменения, или «Отмена», чтобы продолжить редактирование.</translation>
    </message>
    <message>
        <source>Binning grids has been edited. Press Save to save binning grids, Discard to drop the edits or Cancel to go on editing.</source>
        <translation>Сетки бинирования изменены. Нажмите «Сохранить», чтобы сохранить сетки бинирования, «Не сохранять», чтобы отбросить изменения, или «Отмена», чтобы продолжить редактирование.</translation>
    </message>
    <message>
        <source>Do You want to reset all settings?</source>
        <translation>Вы действительно хотите сбросить все настройки?</translation>
    </message>
    <message>
        <source>Basemaps could not be saved: %1</source>
        <translation>Не удалось сохранить подложки: %1</translation>
    </message>
    <message>
        <source>Binning grids could not be saved: %1</source>
        <translation>Не удалось сохранить сетки бинирования: %1</translation>
    </message>
</context>
<context>
    <name>MVViewTemplatesDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation>Сохранить шаблон</translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation>Загрузить шаблон</translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation>Удалить шаблон</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Template %L1</source>
        <translation>Шаблон %L1</translation>
    </message>
    <message>
        <source>Save Tempate</source>
        <translation>Сохранение шаблона</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot rename the files of template &apos;%1&apos;</source>
        <translation>Не удаётся переименовать файлы шаблона «%1»</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cannot store object &apos;%1&apos;: %2</source>
        <translation>Не удалось сохранить объект «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation>Не удалось создать папку «%1»</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation>Не удалось записать файл «%1»</translation>
    </message>
</context>
<context>
    <name>MessageViewerWidget</name>
    <message>
        <source>Message filter</source>
        <translation>Фильтр сообщений</translation>
    </message>
    <message>
        <source>Filtered by:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Предупреждения</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Message buffer has been filled.</source>
        <translation>Буфер сообщений заполнен.</translation>
    </message>
</context>
<context>
    <name>MonoFile</name>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удаётся открыть файл %1</translation>
    </message>
    <message>
        <source>The size of file is zero.</source>
        <translation>Размер файла равен нулю.</translation>
    </message>
    <message>
        <source>Unknown format</source>
        <translation>Неизвестный формат</translation>
    </message>
    <message>
        <source>Unsupported sample size %1</source>
        <translation>Неподдерживаемый размер отсчёта %1</translation>
    </message>
</context>
<context>
    <name>NoxHelp</name>
    <message>
        <source>Nox-5kr</source>
        <translation>Nox-5kr</translation>
    </message>
    <message>
        <source>Unable to launch Qt Assistant (%1)</source>
        <translation>Не удалось запустить Qt Assistant (%1)</translation>
    </message>
</context>
<context>
    <name>ObjectName</name>
    <message>
        <source>A name holds Latin and Russian letters, digits, &quot;-&quot;, &quot;_&quot; and &quot;~&quot;, and spaces inside it, one or more, but not at its start or end; other characters, such as &quot;.&quot;, cannot be typed.</source>
        <translation>Имя состоит из латинских и русских букв, цифр, &quot;-&quot;, &quot;_&quot; и &quot;~&quot;; внутри имени допустимы пробелы, один или несколько подряд, но не в начале и не в конце; другие символы, например &quot;.&quot;, ввести нельзя.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Version number: %1</source>
        <translation>Номер версии: %1</translation>
    </message>
    <message>
        <source>Build number: %1</source>
        <translation>Номер сборки: %1</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Trace number within the original field record</source>
        <translation>Номер трассы в исходной полевой записи</translation>
    </message>
    <message>
        <source>Sample interval in microseconds for this trace</source>
        <translation>Шаг дискретизации трассы, мкс</translation>
    </message>
    <message>
        <source>Original field record number</source>
        <translation>Номер исходной полевой записи</translation>
    </message>
    <message>
        <source>Number of samples in this trace</source>
        <translation>Число отсчётов в трассе</translation>
    </message>
    <message>
        <source>Distance from center of the source point to the center of the receiver group</source>
        <translation>Расстояние от центра пункта возбуждения до центра группы приёма</translation>
    </message>
    <message>
        <source>Receiver line name</source>
        <translation>Имя линии приёма</translation>
    </message>
    <message>
        <source>Receiver point number</source>
        <translation>Номер пункта приёма</translation>
    </message>
    <message>
        <source>Receiver group elevation</source>
        <translation>Альтитуда группы приёма</translation>
    </message>
    <message>
        <source>Receiver coordinate - X</source>
        <translation>Координата X пункта приёма</translation>
    </message>
    <message>
        <source>Receiver coordinate - Y</source>
        <translation>Координата Y пункта приёма</translation>
    </message>
    <message>
        <source>Source line name</source>
        <translation>Имя линии возбуждения</translation>
    </message>
    <message>
        <source>Source point number</source>
        <translation>Номер пункта возбуждения</translation>
    </message>
    <message>
        <source>Scalar to be applied to all coordinates</source>
        <translation>Масштабный множитель для всех координат</translation>
    </message>
    <message>
        <source>Scalar to be applied to all elevations and depths</source>
        <translation>Масштабный множитель для всех альтитуд и глубин</translation>
    </message>
    <message>
        <source>Source depth below surface</source>
        <translation>Глубина источника от поверхности</translation>
    </message>
    <message>
        <source>Surface elevation of source</source>
        <translation>Альтитуда поверхности в пункте возбуждения</translation>
    </message>
    <message>
        <source>Uphole time at source in milliseconds</source>
        <translation>Вертикальное время в пункте возбуждения, мс</translation>
    </message>
    <message>
        <source>Source coordinate - X</source>
        <translation>Координата X пункта возбуждения</translation>
    </message>
    <message>
        <source>Source coordinate - Y</source>
        <translation>Координата Y пункта возбуждения</translation>
    </message>
    <message>
        <source>Step %1 (from %2). Procedure &apos;%3&apos; is in progress...</source>
        <translation>Шаг %1 (из %2). Выполняется процедура «%3»...</translation>
    </message>
    <message>
        <source>Automatic Gain Control</source>
        <translation>Автоматическая регулировка усиления (АРУ)</translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation>Динамическая нормировка амплитуд</translation>
    </message>
    <message>
        <source>Average Amplitudes Normalization</source>
        <translation>Нормировка по средней амплитуде</translation>
    </message>
    <message>
        <source>Band-Pass Filter</source>
        <translation>Полосовой фильтр</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Координатная сетка</translation>
    </message>
    <message>
        <source>Receivers</source>
        <translation>Пункты приёма</translation>
    </message>
    <message>
        <source>Shots</source>
        <translation>Пункты возбуждения</translation>
    </message>
    <message>
        <source>CDPs</source>
        <translation>Точки ОГТ</translation>
    </message>
    <message>
        <source>Active Pattern</source>
        <translation>Активная расстановка</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Basemaps</source>
        <translation>Подложки</translation>
    </message>
    <message>
        <source>SPS Receivers</source>
        <translation>Пункты приёма SPS</translation>
    </message>
    <message>
        <source>SPS Shots</source>
        <translation>Пункты возбуждения SPS</translation>
    </message>
    <message>
        <source>SPS Active Pattern</source>
        <translation>Активная расстановка SPS</translation>
    </message>
    <message>
        <source>Active Pattern Attributes</source>
        <translation>Атрибуты активной расстановки</translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation>Атрибуты геометрии</translation>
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
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Add Window</source>
        <translation>Добавление окна</translation>
    </message>
    <message>
        <source>Cannot create window &apos;%1&apos;: %2</source>
        <translation>Не удалось создать окно «%1»: %2</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <source>Window %L1</source>
        <translation>Окно %L1</translation>
    </message>
</context>
<context>
    <name>SSAddAttributeWordDialog</name>
    <message>
        <source>Type:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation>Добавление атрибута</translation>
    </message>
</context>
<context>
    <name>SSAmplitudeParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation>Тип амплитуды:</translation>
    </message>
</context>
<context>
    <name>SSAmplitudeWindowsCommonParametersWidget</name>
    <message>
        <source>Amplitude Parameters</source>
        <translation>Параметры амплитуды</translation>
    </message>
</context>
<context>
    <name>SSAmplitudesRatioCommonParametersWidget</name>
    <message>
        <source>Amplitudes Ratio Parameters</source>
        <translation>Параметры отношения амплитуд</translation>
    </message>
</context>
<context>
    <name>SSAmplitudesRatioParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation>Тип амплитуды:</translation>
    </message>
    <message>
        <source>Amplitudes ratio type:</source>
        <translation>Тип отношения амплитуд:</translation>
    </message>
    <message>
        <source>Numerator:</source>
        <translation>Числитель:</translation>
    </message>
    <message>
        <source>Denominator:</source>
        <translation>Знаменатель:</translation>
    </message>
</context>
<context>
    <name>SSAttributesCalculator</name>
    <message>
        <source>Failed: cannot read seismogram &apos;%1&apos; of %2 &apos;%3&apos;.</source>
        <translation>Не удалось прочитать сейсмограмму «%1» %2 «%3».</translation>
    </message>
</context>
<context>
    <name>SSAttributesFormatWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation>Краткое имя</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Дополнительно</translation>
    </message>
    <message>
        <source>Mark all visible</source>
        <translation>Показать все</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Переместить вверх</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Переместить вниз</translation>
    </message>
</context>
<context>
    <name>SSAttributesManager</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>Тип данных</translation>
    </message>
    <message>
        <source>The attributes database is not open</source>
        <translation>База данных атрибутов не открыта</translation>
    </message>
    <message>
        <source>No attributes database file is set</source>
        <translation>Не задан файл базы данных атрибутов</translation>
    </message>
    <message>
        <source>Cannot create the folder of %1</source>
        <translation>Не удаётся создать папку для %1</translation>
    </message>
    <message>
        <source>A transaction cannot begin</source>
        <translation>Не удаётся начать транзакцию</translation>
    </message>
    <message>
        <source>Unknown format type %1</source>
        <translation>Неизвестный тип формата %1</translation>
    </message>
    <message>
        <source>A word without name</source>
        <translation>Поле без имени</translation>
    </message>
    <message>
        <source>The format cannot be written</source>
        <translation>Не удаётся записать формат</translation>
    </message>
    <message>
        <source>A negative row</source>
        <translation>Отрицательный номер строки</translation>
    </message>
    <message>
        <source>Record sizes must be positive</source>
        <translation>Размеры записей должны быть положительными</translation>
    </message>
    <message>
        <source>The object is not a dataset</source>
        <translation>Объект не является набором данных</translation>
    </message>
    <message>
        <source>Object %1 is not a dataset of the project</source>
        <translation>Объект %1 не является набором данных проекта</translation>
    </message>
    <message>
        <source>No column to write</source>
        <translation>Нет столбца для записи</translation>
    </message>
    <message>
        <source>No record of object %1 with these keys</source>
        <translation>Нет записи объекта %1 с такими ключами</translation>
    </message>
    <message>
        <source>No record at offset %1</source>
        <translation>Нет записи по смещению %1</translation>
    </message>
    <message>
        <source>No column to clear</source>
        <translation>Нет столбца для очистки</translation>
    </message>
    <message>
        <source>A column without name</source>
        <translation>Столбец без имени</translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersCheckDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Some attribute parameters are not valid.</source>
        <translation>Некоторые параметры атрибутов недопустимы.</translation>
    </message>
    <message>
        <source>Continue Anyway</source>
        <translation>Всё равно продолжить</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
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
        <source>Reset Parameters</source>
        <translation>Сбросить параметры</translation>
    </message>
    <message>
        <source>Set Default List</source>
        <translation>Список по умолчанию</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation>Добавить атрибут</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Remove Attribute</source>
        <translation>Удалить атрибут</translation>
    </message>
</context>
<context>
    <name>SSAttributesTableRebuilder</name>
    <message>
        <source>Failed: cannot rebuild the attribute file of &apos;%1&apos;.</source>
        <translation>Не удаётся перестроить файл атрибутов «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot change the attributes table: %1</source>
        <translation>Не удаётся изменить таблицу атрибутов: %1</translation>
    </message>
    <message>
        <source>Failed: cannot update the point file of &apos;%1&apos;.</source>
        <translation>Не удаётся обновить файл пикетов «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot replace the attribute file of &apos;%1&apos;.</source>
        <translation>Не удаётся заменить файл атрибутов «%1».</translation>
    </message>
</context>
<context>
    <name>SSAttributesTableWidget</name>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation>Подождите, выполняется запрос...</translation>
    </message>
    <message>
        <source>
Limitations: %L1 - %L2</source>
        <translation>
Допуски: %L1 - %L2</translation>
    </message>
    <message>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <source>outside every time window</source>
        <translation>вне всех временных окон</translation>
    </message>
    <message>
        <source>outside every time window: %1 has one value on every trace</source>
        <translation>вне всех временных окон: %1 имеет одно значение на всех трассах</translation>
    </message>
</context>
<context>
    <name>SSCommonParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation>Включить:</translation>
    </message>
    <message>
        <source>Apply limitations:</source>
        <translation>Применять ограничения:</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Знаков после запятой:</translation>
    </message>
    <message>
        <source>Common Parameters</source>
        <translation>Общие параметры</translation>
    </message>
</context>
<context>
    <name>SSEditUnqualifiedAttributesMode</name>
    <message>
        <source>Press [Shift+]MB1 to mark/unmark defected records</source>
        <translation>[Shift+]ЛКМ — отметить забракованные записи или снять отметку</translation>
    </message>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation>Подождите, выполняется запрос...</translation>
    </message>
</context>
<context>
    <name>SSHeaderWordCommonParametersWidget</name>
    <message>
        <source>Header Word Parameters</source>
        <translation>Параметры поля заголовка</translation>
    </message>
</context>
<context>
    <name>SSHeaderWordParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Word name:</source>
        <translation>Имя поля:</translation>
    </message>
</context>
<context>
    <name>SSIndexingKeysDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Grouping keys templates</source>
        <translation>Шаблоны ключей группировки</translation>
    </message>
    <message>
        <source>Add Template</source>
        <translation>Добавить шаблон</translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation>Удалить шаблон</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation>Имя поля</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Комментарий</translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation>Удалить поле</translation>
    </message>
    <message>
        <source>Clear Words</source>
        <translation>Очистить список полей</translation>
    </message>
    <message>
        <source>Move Up Word</source>
        <translation>Переместить поле вверх</translation>
    </message>
    <message>
        <source>Move Down Word</source>
        <translation>Переместить поле вниз</translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation>Добавить поле</translation>
    </message>
    <message>
        <source>Available words</source>
        <translation>Доступные поля</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Grouping Keys Editor</source>
        <translation>Редактор ключей группировки</translation>
    </message>
    <message>
        <source>Original field record number</source>
        <translation>Номер исходной полевой записи</translation>
    </message>
    <message>
        <source>Trace number within the original field record</source>
        <translation>Номер трассы в исходной полевой записи</translation>
    </message>
    <message>
        <source>Distance from center of the source point to the center of the receiver group</source>
        <translation>Расстояние от центра пункта возбуждения до центра группы приёмников</translation>
    </message>
    <message>
        <source>Source point number</source>
        <translation>Номер пункта возбуждения</translation>
    </message>
    <message>
        <source>Receiver point number</source>
        <translation>Номер пункта приёма</translation>
    </message>
    <message>
        <source>Source line name</source>
        <translation>Название линии возбуждения</translation>
    </message>
    <message>
        <source>Receiver line name</source>
        <translation>Название линии приёма</translation>
    </message>
    <message>
        <source>Source coordinate - X</source>
        <translation>Координата X пункта возбуждения</translation>
    </message>
    <message>
        <source>Source coordinate - Y</source>
        <translation>Координата Y пункта возбуждения</translation>
    </message>
    <message>
        <source>Receiver coordinate - X</source>
        <translation>Координата X пункта приёма</translation>
    </message>
    <message>
        <source>Receiver coordinate - Y</source>
        <translation>Координата Y пункта приёма</translation>
    </message>
    <message>
        <source>Keys %1</source>
        <translation>Ключи %1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Please, define key words for templates: %1.</source>
        <translation>Задайте ключевые поля для шаблонов: %1.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Cannot save grouping keys template &apos;%1&apos;: %2</source>
        <translation>Не удалось сохранить шаблон ключей группировки «%1»: %2</translation>
    </message>
</context>
<context>
    <name>SSNoiseTracesCommonParametersWidget</name>
    <message>
        <source>Noise Traces Parameters</source>
        <translation>Параметры зашумлённых трасс</translation>
    </message>
</context>
<context>
    <name>SSNoiseTracesParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>First breaks velocity:</source>
        <translation>Скорость первых вступлений:</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Amplitudes ratio:</source>
        <translation>Отношение амплитуд:</translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientCommonParametersWidget</name>
    <message>
        <source>Quality Coefficient Parameters</source>
        <translation>Параметры коэффициента качества</translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientParametersFormWidget</name>
    <message>
        <source>n/a</source>
        <translation>н/д</translation>
    </message>
    <message>
        <source>QC</source>
        <translation>КК</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Signal/Noise attribute:</source>
        <translation>Атрибут сигнал/помеха:</translation>
    </message>
    <message>
        <source>Signal/Noise divider:</source>
        <translation>Делитель сигнал/помеха:</translation>
    </message>
    <message>
        <source>Spectrum width attribute:</source>
        <translation>Атрибут ширины спектра:</translation>
    </message>
    <message>
        <source>Spectrum width divider:</source>
        <translation>Делитель ширины спектра:</translation>
    </message>
    <message>
        <source>Dominant frequency attribute:</source>
        <translation>Атрибут преобладающей частоты:</translation>
    </message>
    <message>
        <source>Dominant frequency divider:</source>
        <translation>Делитель преобладающей частоты:</translation>
    </message>
    <message>
        <source>Normalization coefficient:</source>
        <translation>Коэффициент нормировки:</translation>
    </message>
    <message>
        <source>Normalize to 1:</source>
        <translation>Нормировать к 1:</translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation>Значения по умолчанию</translation>
    </message>
    <message>
        <source>Calculate Maximum Attribute Values</source>
        <translation>Рассчитать максимальные значения атрибутов</translation>
    </message>
    <message>
        <source>Calculate Maximum Histogram Values</source>
        <translation>Рассчитать максимальные значения гистограмм</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>SSRealTimeMonitor</name>
    <message>
        <source>Importing &apos;%1&apos;...</source>
        <translation>Импорт «%1»...</translation>
    </message>
    <message>
        <source>Converting &apos;%1&apos;...</source>
        <translation>Преобразование «%1»...</translation>
    </message>
    <message>
        <source>Calculating attributes of &apos;%1&apos;...</source>
        <translation>Расчёт атрибутов «%1»...</translation>
    </message>
    <message>
        <source>Maximum storage size is exceeded. Please, restart monitoring process.</source>
        <translation>Превышен максимальный размер хранилища. Перезапустите мониторинг.</translation>
    </message>
    <message>
        <source>Cannot convert SEG-D file &apos;%1&apos; to temp SEG-Y file &apos;%2&apos;</source>
        <translation>Не удаётся преобразовать файл SEG-D «%1» во временный файл SEG-Y «%2»</translation>
    </message>
    <message>
        <source>Cannot copy temp SEG-Y file &apos;%1&apos; (converted from SEG-D file &apos;%2&apos;) to storage &apos;%3&apos;</source>
        <translation>Не удаётся скопировать временный файл SEG-Y «%1» (преобразованный из файла SEG-D «%2») в хранилище «%3»</translation>
    </message>
    <message>
        <source>Cannot copy SEG-Y file &apos;%1&apos; to storage &apos;%2&apos;</source>
        <translation>Не удаётся скопировать файл SEG-Y «%1» в хранилище «%2»</translation>
    </message>
    <message>
        <source>Cannot import SEG-Y file &apos;%1&apos; into database</source>
        <translation>Не удаётся импортировать файл SEG-Y «%1» в базу данных</translation>
    </message>
    <message>
        <source>Cannot calculate attributes to SEG-Y file &apos;%1&apos;</source>
        <translation>Не удаётся рассчитать атрибуты файла SEG-Y «%1»</translation>
    </message>
    <message>
        <source>No free storage name.</source>
        <translation>Нет свободного имени в хранилище.</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is a SEG-Y file whose last trace is cut short; incomplete, waiting.</source>
        <translation>Файл «%1» — файл SEG-Y, последняя трасса которого оборвана; не завершён, ожидание.</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is a SEG-D file whose traces run past its end; incomplete, waiting.</source>
        <translation>Файл «%1» — файл SEG-D, трассы которого выходят за его конец; не завершён, ожидание.</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is a SEG-D file that cannot be read; skipped. Technical reason: %2.</source>
        <translation>Файл «%1» — файл SEG-D, который не удаётся прочитать; пропущен. Техническая причина: %2.</translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is neither a SEG-Y nor a SEG-D file; skipped. Technical reason: %2.</source>
        <translation>Файл «%1» не является ни файлом SEG-Y, ни файлом SEG-D; пропущен. Техническая причина: %2.</translation>
    </message>
</context>
<context>
    <name>SSRealTimeMonitorMessages</name>
    <message>
        <source>Show the messages of real-time monitoring</source>
        <translation>Показать сообщения мониторинга в реальном времени</translation>
    </message>
    <message>
        <source>Monitoring messages: %1</source>
        <translation>Сообщения мониторинга: %1</translation>
    </message>
    <message>
        <source>Real-time Monitoring Messages</source>
        <translation>Сообщения мониторинга в реальном времени</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>SSRealTimeMonitoringParametersDialog</name>
    <message>
        <source>Object type:</source>
        <translation>Тип объекта:</translation>
    </message>
    <message>
        <source>Monitoring path:</source>
        <translation>Папка мониторинга:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Обзор...</translation>
    </message>
    <message>
        <source>Seismic files storage path:</source>
        <translation>Папка хранения сейсмических файлов:</translation>
    </message>
    <message>
        <source>Storage maximum size:</source>
        <translation>Максимальный размер хранилища:</translation>
    </message>
    <message>
        <source>Mb</source>
        <translation>МБ</translation>
    </message>
    <message>
        <source>Show message in Trace Display:</source>
        <translation>Показывать сообщение в окне сейсмограмм:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Select Monitoring Path</source>
        <translation>Выбор папки мониторинга</translation>
    </message>
    <message>
        <source>Select Storage Path</source>
        <translation>Выбор папки хранения</translation>
    </message>
</context>
<context>
    <name>SSSelectCurrentAttributesMode</name>
    <message>
        <source>Use left mouse button, %1/%2 cursor or %3/%4 keys to choose a record</source>
        <translation>Выберите запись щелчком ЛКМ, клавишами управления курсором %1/%2 или клавишами %3/%4</translation>
    </message>
</context>
<context>
    <name>SSSignalNoiseParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Time-shift limit:</source>
        <translation>Предельный временной сдвиг:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
</context>
<context>
    <name>SSSignalNoiseWindowsCommonParametersWidget</name>
    <message>
        <source>Signal/Noise Parameters</source>
        <translation>Параметры сигнал/помеха</translation>
    </message>
</context>
<context>
    <name>SSSpectrumParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Smoothing window length:</source>
        <translation>Длина окна сглаживания:</translation>
    </message>
    <message>
        <source>Apply:</source>
        <translation>Применить:</translation>
    </message>
    <message>
        <source>Window length:</source>
        <translation>Длина окна:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Measurement level:</source>
        <translation>Уровень измерения:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Algorithm:</source>
        <translation>Алгоритм:</translation>
    </message>
    <message>
        <source>Values averaging </source>
        <translation>Усреднение значений </translation>
    </message>
    <message>
        <source>Spectrums averaging</source>
        <translation>Усреднение спектров</translation>
    </message>
    <message>
        <source>Set Parameters to All Spectum Attributes</source>
        <translation>Применить параметры ко всем атрибутам спектра</translation>
    </message>
</context>
<context>
    <name>SSSpectrumWindowsCommonParametersWidget</name>
    <message>
        <source>Spectrum Parameters</source>
        <translation>Параметры спектра</translation>
    </message>
</context>
<context>
    <name>SSStatisticsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Attribute Name</source>
        <translation>Имя атрибута</translation>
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
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Root Mean Square</source>
        <translation>Среднеквадратичное</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>SSTable</name>
    <message>
        <source>%1 &apos;%2&apos;: %3</source>
        <translation>%1 «%2»: %3</translation>
    </message>
    <message>
        <source>These objects of the project &apos;%1&apos; cannot be read and have been left out:</source>
        <translation>Эти объекты проекта «%1» не удаётся прочитать, и они пропущены:</translation>
    </message>
    <message>
        <source>They can be removed in &apos;Objects Managing...&apos;.</source>
        <translation>Их можно удалить в «Управление объектами...».</translation>
    </message>
    <message>
        <source>Export Attributes</source>
        <translation>Экспорт атрибутов</translation>
    </message>
    <message>
        <source>Export attributes is in progress...</source>
        <translation>Выполняется экспорт атрибутов...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Attributes Calculation</source>
        <translation>Расчёт атрибутов</translation>
    </message>
    <message>
        <source>Attributes calculation is in progress...</source>
        <translation>Выполняется расчёт атрибутов...</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Attributes Inspection</source>
        <translation>Проверка атрибутов</translation>
    </message>
    <message>
        <source>Attributes inspection is in progress...</source>
        <translation>Выполняется проверка атрибутов...</translation>
    </message>
    <message>
        <source>Attributes Statistics Calculation</source>
        <translation>Расчёт статистики атрибутов</translation>
    </message>
    <message>
        <source>Attributes statistics calculation is in progress...</source>
        <translation>Выполняется расчёт статистики атрибутов...</translation>
    </message>
    <message>
        <source>Attributes Table Rebuilding</source>
        <translation>Перестроение таблицы атрибутов</translation>
    </message>
    <message>
        <source>Attributes table rebuilding is in progress...</source>
        <translation>Выполняется перестроение таблицы атрибутов...</translation>
    </message>
    <message>
        <source>Attributes Cleaning</source>
        <translation>Очистка атрибутов</translation>
    </message>
    <message>
        <source>Attributes cleaning is in progress...</source>
        <translation>Выполняется очистка атрибутов...</translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation>Новый проект...</translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation>Создать новый проект</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation>Открыть проект...</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Открыть проект</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Projects Managing...</source>
        <translation>Управление проектами...</translation>
    </message>
    <message>
        <source>Launch Projects Managing</source>
        <translation>Открыть управление проектами</translation>
    </message>
    <message>
        <source>2D Line...</source>
        <translation>2D линия...</translation>
    </message>
    <message>
        <source>Add 2D Line</source>
        <translation>Добавить 2D линию</translation>
    </message>
    <message>
        <source>3D Survey...</source>
        <translation>3D площадь...</translation>
    </message>
    <message>
        <source>Add 3D Survey</source>
        <translation>Добавить 3D площадь</translation>
    </message>
    <message>
        <source>SPS...</source>
        <translation>SPS...</translation>
    </message>
    <message>
        <source>Add SPS</source>
        <translation>Добавить SPS</translation>
    </message>
    <message>
        <source>Objects Managing...</source>
        <translation>Управление объектами...</translation>
    </message>
    <message>
        <source>Launch Objects Managing</source>
        <translation>Открыть управление объектами</translation>
    </message>
    <message>
        <source>Grouping Keys...</source>
        <translation>Ключи группировки...</translation>
    </message>
    <message>
        <source>Launch Grouping Keys Editor</source>
        <translation>Открыть редактор ключей группировки</translation>
    </message>
    <message>
        <source>Remaps...</source>
        <translation>Схемы заголовков...</translation>
    </message>
    <message>
        <source>Launch Remaps Editor</source>
        <translation>Открыть редактор схем заголовков</translation>
    </message>
    <message>
        <source>Database Path...</source>
        <translation>Путь к базе данных...</translation>
    </message>
    <message>
        <source>Set Database Path</source>
        <translation>Задать путь к базе данных</translation>
    </message>
    <message>
        <source>Export Project...</source>
        <translation>Экспорт проекта...</translation>
    </message>
    <message>
        <source>Export Project</source>
        <translation>Экспорт проекта</translation>
    </message>
    <message>
        <source>Import Project...</source>
        <translation>Импорт проекта...</translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation>Импорт проекта</translation>
    </message>
    <message>
        <source>Save Spreadsheet to Text File...</source>
        <translation>Сохранить таблицу в текстовый файл...</translation>
    </message>
    <message>
        <source>Save Spreadsheet to Text File</source>
        <translation>Сохранить таблицу в текстовый файл</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <translation>Выход (%1)</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Mark Defected Records</source>
        <translation>Отметить забракованные записи</translation>
    </message>
    <message>
        <source>Calculate...</source>
        <translation>Рассчитать...</translation>
    </message>
    <message>
        <source>Launch Attributes Calculation</source>
        <translation>Запустить расчёт атрибутов</translation>
    </message>
    <message>
        <source>Resume Calculation...</source>
        <translation>Продолжить расчёт...</translation>
    </message>
    <message>
        <source>Resume Attributes Calculation</source>
        <translation>Продолжить расчёт атрибутов</translation>
    </message>
    <message>
        <source>Calculate for Active Pattern...</source>
        <translation>Рассчитать для активной расстановки...</translation>
    </message>
    <message>
        <source>Calculate for Active Pattern</source>
        <translation>Рассчитать для активной расстановки</translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation>Применять обработку</translation>
    </message>
    <message>
        <source>Separate Files</source>
        <translation>Разделять по файлам</translation>
    </message>
    <message>
        <source>Separate Files Sorting</source>
        <translation>Сортировка с разделением по файлам</translation>
    </message>
    <message>
        <source>Put Down Defected Records</source>
        <translation>Забракованные записи в конец</translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Launch Attributes Configuration</source>
        <translation>Открыть настройку атрибутов</translation>
    </message>
    <message>
        <source>Add Attribute...</source>
        <translation>Добавить атрибут...</translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation>Добавить атрибут</translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation>Статистика...</translation>
    </message>
    <message>
        <source>Launch Attributes Statistics</source>
        <translation>Открыть статистику атрибутов</translation>
    </message>
    <message>
        <source>Table Configuration...</source>
        <translation>Настройка таблицы...</translation>
    </message>
    <message>
        <source>Launch Attributes Table Configuration</source>
        <translation>Открыть настройку таблицы атрибутов</translation>
    </message>
    <message>
        <source>Real-time Monitoring</source>
        <translation>Мониторинг в реальном времени</translation>
    </message>
    <message>
        <source>Launch Real-time Monitoring</source>
        <translation>Запустить мониторинг в реальном времени</translation>
    </message>
    <message>
        <source>Real-time Monitoring Parameters...</source>
        <translation>Параметры мониторинга в реальном времени...</translation>
    </message>
    <message>
        <source>Launch Real-time Monitoring Parameters Configuration</source>
        <translation>Открыть настройку параметров мониторинга в реальном времени</translation>
    </message>
    <message>
        <source>Window Always on Top</source>
        <translation>Окно поверх всех окон</translation>
    </message>
    <message>
        <source>Window Always on Top (%1)</source>
        <translation>Окно поверх всех окон (%1)</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Switch to English</source>
        <translation>Переключить на английский</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Switch to Russian</source>
        <translation>Переключить на русский</translation>
    </message>
    <message>
        <source>Contents...</source>
        <translation>Содержание...</translation>
    </message>
    <message>
        <source>Launch Help Contents (%1)</source>
        <translation>Открыть содержание справки (%1)</translation>
    </message>
    <message>
        <source>Spreadsheet Help...</source>
        <translation>Справка по таблице атрибутов...</translation>
    </message>
    <message>
        <source>Launch Spreadsheet Help</source>
        <translation>Открыть справку по таблице атрибутов</translation>
    </message>
    <message>
        <source>Technical Support...</source>
        <translation>Техническая поддержка...</translation>
    </message>
    <message>
        <source>Show Technical Support Information</source>
        <translation>Сведения о технической поддержке</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Trace Display</source>
        <translation>Окно сейсмограмм</translation>
    </message>
    <message>
        <source>Launch Trace Display</source>
        <translation>Открыть окно сейсмограмм</translation>
    </message>
    <message>
        <source>Map View</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Launch Map View</source>
        <translation>Открыть карту</translation>
    </message>
    <message>
        <source>SPS Editor</source>
        <translation>Редактор SPS</translation>
    </message>
    <message>
        <source>Launch SPS Editor</source>
        <translation>Открыть редактор SPS</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Проект</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Шаблоны</translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation>Последние проекты</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>SPS Spreadsheet</source>
        <translation>Таблица SPS</translation>
    </message>
    <message>
        <source> - defected records</source>
        <translation> - забракованные записи</translation>
    </message>
    <message>
        <source> - marked defected records</source>
        <translation> - забракованные вручную записи</translation>
    </message>
    <message>
        <source>The data for the project &apos;%1&apos; has been corrupted: &apos;%2&apos; is missing. Do You want to remove the project &apos;%1&apos;?</source>
        <translation>Данные проекта «%1» повреждены: отсутствует «%2». Вы хотите удалить проект «%1»?</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>The files of %1 &apos;%2&apos; in project &apos;%3&apos; are missing: &apos;%4&apos;. Do You want to remove %1 &apos;%2&apos; from the project?</source>
        <translation>Отсутствуют файлы объекта «%2» (%1) в проекте «%3»: «%4». Вы действительно хотите удалить объект «%2» (%1) из проекта?</translation>
    </message>
    <message>
        <source>Projects Managing</source>
        <translation>Управление проектами</translation>
    </message>
    <message>
        <source>Objects Managing of %1 &apos;%2&apos;</source>
        <translation>Управление объектами %1 «%2»</translation>
    </message>
    <message>
        <source>Grouping Keys Editor</source>
        <translation>Редактор ключей группировки</translation>
    </message>
    <message>
        <source>Remaps Editor</source>
        <translation>Редактор схем заголовков</translation>
    </message>
    <message>
        <source>Select Database Path</source>
        <translation>Выбор пути к базе данных</translation>
    </message>
    <message>
        <source>Clear Recent Projects List</source>
        <translation>Очистить список последних проектов</translation>
    </message>
    <message>
        <source>Please, restart application for change to take effect</source>
        <translation>Перезапустите программу, чтобы изменения вступили в силу</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Velmora QC</source>
        <translation>Velmora QC</translation>
    </message>
    <message>
        <source>Database Path &apos;%1&apos; - %2</source>
        <translation>База данных «%1» - %2</translation>
    </message>
    <message>
        <source>Project &apos;%1&apos; - %2</source>
        <translation>Проект «%1» - %2</translation>
    </message>
    <message>
        <source>Attributes Configuration</source>
        <translation>Настройка атрибутов</translation>
    </message>
    <message>
        <source>Attributes has been edited. Press Yes to accept the editing (this operation may take some time). Press No to cancel.</source>
        <translation>Атрибуты изменены. Нажмите «Да», чтобы принять изменения (это может занять некоторое время). Нажмите «Нет» для отмены.</translation>
    </message>
    <message>
        <source>Attributes Table Configuration</source>
        <translation>Настройка таблицы атрибутов</translation>
    </message>
    <message>
        <source>Attributes Statistics</source>
        <translation>Статистика атрибутов</translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation>%1: операция не выполнена.</translation>
    </message>
    <message>
        <source>Attributes calculation has been launched. Do You want to resume calculation?</source>
        <translation>Расчёт атрибутов уже был запущен. Вы хотите продолжить расчёт?</translation>
    </message>
    <message>
        <source>Export Attributes to Textual File</source>
        <translation>Экспорт атрибутов в текстовый файл</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;</source>
        <translation>Не удаётся открыть файл «%1»</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation>Не удаётся записать файл «%1»</translation>
    </message>
    <message>
        <source>Table contains uncalculated attributes. Do You want to exit application?</source>
        <translation>В таблице есть ещё не рассчитанные атрибуты. Вы действительно хотите выйти из программы?</translation>
    </message>
    <message>
        <source>Real-time monitoring is running. Do You want to exit application?</source>
        <translation>Выполняется мониторинг в реальном времени. Вы действительно хотите выйти из программы?</translation>
    </message>
    <message>
        <source>Velmora QC is still closing. Please wait...</source>
        <translation>Velmora QC ещё завершает работу. Подождите...</translation>
    </message>
    <message>
        <source>Please, select valid paths for monitoring.</source>
        <translation>Выберите допустимые пути для мониторинга.</translation>
    </message>
    <message>
        <source>%1 file(s) in the monitoring folder were not imported: %2. Do You want to import them now?</source>
        <translation>Файлы в папке мониторинга, которые не были импортированы (%1): %2. Вы хотите импортировать их сейчас?</translation>
    </message>
    <message>
        <source>Real-time Monitoring Parameters</source>
        <translation>Параметры мониторинга в реальном времени</translation>
    </message>
    <message>
        <source>Cannot parse SEG-Y file &apos;%1&apos; (corresponds to &apos;%2&apos;), it may be damaged.</source>
        <translation>Не удаётся разобрать файл SEG-Y «%1» (соответствует «%2»), возможно, он повреждён.</translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos; (corresponds to &apos;%2&apos;). Perhaps an external HDD is turned off or there is another problem. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation>Не удаётся открыть файл SEG-Y «%1» (соответствует «%2»). Возможно, внешний диск выключен или возникла другая проблема. Устраните её и нажмите «Повторить».</translation>
    </message>
    <message>
        <source>Press &apos;Browse New Location&apos; to browse the actual SEG-Y file location.</source>
        <translation>Нажмите «Указать новое расположение», чтобы выбрать, где теперь находится файл SEG-Y.</translation>
    </message>
    <message>
        <source>Press &apos;Remove &apos;%2&apos; to remove it from the project.</source>
        <translation>Нажмите «Удалить «%2»», чтобы удалить его из проекта.</translation>
    </message>
    <message>
        <source>Press &apos;Close Project &apos;%3&apos; to close the current project.</source>
        <translation>Нажмите «Закрыть проект «%3»», чтобы закрыть текущий проект.</translation>
    </message>
    <message>
        <source>Browse New Location</source>
        <translation>Указать новое расположение</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos;</source>
        <translation>Удалить «%1»</translation>
    </message>
    <message>
        <source>Close Project &apos;%1&apos;</source>
        <translation>Закрыть проект «%1»</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Select SEG-Y File</source>
        <translation>Выбор файла SEG-Y</translation>
    </message>
    <message>
        <source>Press &apos;Browse New Location&apos; to browse the path.</source>
        <translation>Нажмите «Указать новое расположение», чтобы выбрать путь.</translation>
    </message>
    <message>
        <source>Press &apos;Close&apos; to close the application.</source>
        <translation>Нажмите «Закрыть», чтобы закрыть программу.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>The database path &apos;%1&apos; is not exist. Perhaps an external HDD is turned off or there is another problem. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation>Путь к базе данных «%1» не существует. Возможно, внешний диск выключен или возникла другая проблема. Устраните её и нажмите «Повторить».</translation>
    </message>
    <message>
        <source>The project database at &apos;%1&apos; could not be opened: %2. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation>Не удалось открыть базу данных проекта «%1»: %2. Устраните проблему и нажмите «Повторить».</translation>
    </message>
</context>
<context>
    <name>SSTableSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Format of Geophysical Attributes Table</source>
        <translation>Формат таблицы геофизических атрибутов</translation>
    </message>
    <message>
        <source>Format of Technical Attributes Table</source>
        <translation>Формат таблицы технических атрибутов</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Table row height:</source>
        <translation>Высота строки таблицы:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SSTechnicalQualityCoefficientCommonParametersWidget</name>
    <message>
        <source>Technical Quality Coefficient Parameters</source>
        <translation>Параметры коэффициента технического качества</translation>
    </message>
</context>
<context>
    <name>SSTechnicalQualityCoefficientParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Acceptable percent of zero and noise traces:</source>
        <translation>Допустимый процент нулевых и зашумлённых трасс:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Acceptable percent of sequential noise traces:</source>
        <translation>Допустимый процент идущих подряд зашумлённых трасс:</translation>
    </message>
</context>
<context>
    <name>SSWindowsCommonParametersWidget</name>
    <message>
        <source>Common Parameters</source>
        <translation>Общие параметры</translation>
    </message>
</context>
<context>
    <name>SSWindowsParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Set Windows to All Attributes</source>
        <translation>Применить окна ко всем атрибутам</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
</context>
<context>
    <name>ScrollSplitter</name>
    <message>
        <source>Scroll Left</source>
        <translation>Прокрутить влево</translation>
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
        <source>Reset Sizes</source>
        <translation>Сбросить размеры</translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation>Прокрутить вправо</translation>
    </message>
</context>
<context>
    <name>SegDFile</name>
    <message>
        <source>The file is too short for the SEG-D general headers</source>
        <translation>Файл слишком короткий для общих заголовков SEG-D</translation>
    </message>
    <message>
        <source>Unknown SEG-D revision %1.%2: no input layout reads it</source>
        <translation>Неизвестная ревизия SEG-D %1.%2: её не читает ни одна входная схема заголовков</translation>
    </message>
    <message>
        <source>The SEG-D header blocks do not fit the file, or it has skew blocks or an escaped general header count</source>
        <translation>Блоки заголовков SEG-D не умещаются в файл, либо в файле есть блоки перекоса или число общих заголовков вынесено в расширение</translation>
    </message>
    <message>
        <source>SEG-D format code %1 is not supported (only 8048 and 8058 are)</source>
        <translation>Код формата SEG-D %1 не поддерживается (поддерживаются только 8048 и 8058)</translation>
    </message>
    <message>
        <source>The file does not exist</source>
        <translation>Файл не существует</translation>
    </message>
    <message>
        <source>Cannot open the file: %1</source>
        <translation>Не удаётся открыть файл: %1</translation>
    </message>
    <message>
        <source>A record length of %1 ms at a base scan interval of %2 ms gives no sample count</source>
        <translation>Длина записи %1 мс при базовом интервале сканирования %2 мс не даёт числа отсчётов</translation>
    </message>
    <message>
        <source>No record follows the last trace</source>
        <translation>За последней трассой нет записи</translation>
    </message>
    <message>
        <source>%1 bytes follow the last trace and are not a SEG-D record: %2</source>
        <translation>После последней трассы идут байты (%1), не образующие запись SEG-D: %2</translation>
    </message>
    <message>
        <source>The record at byte %1 differs from the first in revision, format code, sample interval or samples per trace</source>
        <translation>Запись с байта %1 отличается от первой ревизией, кодом формата, шагом дискретизации или числом отсчётов на трассу</translation>
    </message>
    <message>
        <source>The channel set descriptors hold no channels</source>
        <translation>Описатели наборов каналов не содержат ни одного канала</translation>
    </message>
    <message>
        <source>The file is short: %1 traces of %2 samples do not fit into its %3 bytes after the headers</source>
        <translation>Файл слишком короткий: трассы (число трасс %1, отсчётов в трассе %2) не умещаются в его данные после заголовков (%3 байт)</translation>
    </message>
    <message>
        <source>Samples per trace not confirmed: neither trace header extension 1 nor the record length (%1 or %2 samples) fits %3 traces into %4 bytes</source>
        <translation>Число отсчётов на трассу не подтверждено: ни по расширению 1 заголовка трассы, ни по длине записи (отсчётов %1 или %2) трассы (число трасс %3) не умещаются в %4 байт</translation>
    </message>
</context>
<context>
    <name>SegyFile</name>
    <message>
        <source>Cannot open file %1.
 %2</source>
        <translation>Не удаётся открыть файл %1.
 %2</translation>
    </message>
    <message>
        <source>The size of file is zero.</source>
        <translation>Размер файла равен нулю.</translation>
    </message>
    <message>
        <source>Cannot read text header.</source>
        <translation>Не удаётся прочитать текстовый заголовок.</translation>
    </message>
    <message>
        <source>Cannot read binary header.</source>
        <translation>Не удаётся прочитать двоичный заголовок.</translation>
    </message>
    <message>
        <source>No such trace: %1</source>
        <translation>Нет такой трассы: %1</translation>
    </message>
    <message>
        <source>The trace&apos;s header holds fewer than 240 bytes</source>
        <translation>Заголовок трассы содержит меньше 240 байт</translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Cannot reach the project-database server: %1</source>
        <translation>Нет связи с сервером базы данных проектов: %1</translation>
    </message>
    <message>
        <source>Please, enter valid login, password</source>
        <translation>Введите правильные логин и пароль</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign In - Velmora QC</source>
        <translation>Вход — Velmora QC</translation>
    </message>
    <message>
        <source>Save login</source>
        <translation>Запомнить логин</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Войти</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Login or e-mail:</source>
        <translation>Логин или e-mail:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
</context>
<context>
    <name>SpsSSAssignGeometryDialog</name>
    <message>
        <source>Add from Database</source>
        <translation>Добавить из базы данных</translation>
    </message>
    <message>
        <source>Add SEG-Y Files</source>
        <translation>Добавить файлы SEG-Y</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Keep traces without geometry</source>
        <translation>Сохранять трассы без геометрии</translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation>Показать журнал</translation>
    </message>
    <message>
        <source>Assign Geometry</source>
        <translation>Присвоить геометрию</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <source>Sample Rate [%1sec]</source>
        <translation>Шаг дискретизации [%1с]</translation>
    </message>
    <message>
        <source>Trace Length [%1sec]</source>
        <translation>Длина трассы [%1с]</translation>
    </message>
    <message>
        <source>Cannot open SEG-Y files:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</source>
        <translation>Не удалось открыть файлы SEG-Y:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Cannot parse SEG-Y files:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</source>
        <translation>Не удалось разобрать файлы SEG-Y:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Select Objects</source>
        <translation>Выбор объектов</translation>
    </message>
    <message>
        <source>Select SEG-Y Files</source>
        <translation>Выбор файлов SEG-Y</translation>
    </message>
    <message>
        <source>SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)</source>
        <translation>Файлы SEG-Y (*.sgy *.SGY *.segy *.SEGY);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation>Скрыть журнал</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Do You want to cancel geometry assignment?</source>
        <translation>Вы действительно хотите прервать присвоение геометрии?</translation>
    </message>
</context>
<context>
    <name>SpsSSAssignGeometryExecutor</name>
    <message>
        <source>Assign geometry...</source>
        <translation>Присвоение геометрии...</translation>
    </message>
    <message>
        <source>Failed: SPS object is missing.</source>
        <translation>Объект SPS отсутствует.</translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is missing.</source>
        <translation>Отсутствует %1 «%2».</translation>
    </message>
    <message>
        <source>Failed: cannot write destination SEG-Y file &apos;%1&apos;.</source>
        <translation>Не удалось записать выходной файл SEG-Y «%1».</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Assign geometry has been done %1.</source>
        <translation>Присвоение геометрии выполнено %1.</translation>
    </message>
    <message>
        <source>with errors</source>
        <translation>с ошибками</translation>
    </message>
    <message>
        <source>successfully</source>
        <translation>успешно</translation>
    </message>
    <message>
        <source>Assign geometry from SEG-Y file &apos;%1&apos;...</source>
        <translation>Присвоение геометрии по файлу SEG-Y «%1»...</translation>
    </message>
    <message>
        <source>Failed: cannot open source SEG-Y file &apos;%1&apos;.</source>
        <translation>Не удалось открыть исходный файл SEG-Y «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot parse header of source SEG-Y file &apos;%1&apos;.</source>
        <translation>Не удалось разобрать заголовок исходного файла SEG-Y «%1».</translation>
    </message>
    <message>
        <source>Destination SEG-Y file is &apos;%1&apos;.</source>
        <translation>Выходной файл SEG-Y: «%1».</translation>
    </message>
    <message>
        <source>Failed: cannot open destination SEG-Y file &apos;%1&apos;.</source>
        <translation>Не удалось открыть выходной файл SEG-Y «%1».</translation>
    </message>
    <message>
        <source>Assignment...</source>
        <translation>Присвоение...</translation>
    </message>
    <message>
        <source>Failed: cannot read source SEG-Y file &apos;%1&apos;.</source>
        <translation>Не удалось прочитать исходный файл SEG-Y «%1».</translation>
    </message>
    <message>
        <source>Failed: invalid trace-header layout: word &apos;%1&apos;.</source>
        <translation>Неверная схема заголовка трассы: поле «%1».</translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation>Отмена. Выход...</translation>
    </message>
    <message>
        <source>%1. Keep source trace.</source>
        <translation>%1. Исходная трасса сохранена.</translation>
    </message>
    <message>
        <source>%1. Skip...</source>
        <translation>%1. Пропуск...</translation>
    </message>
    <message>
        <source>Missing geometry for </source>
        <translation>Нет геометрии для </translation>
    </message>
    <message>
        <source>Failed: value %1 of trace-header word &apos;%2&apos; does not fit (trace %3).</source>
        <translation>Значение %1 не умещается в поле заголовка трассы «%2» (трасса %3).</translation>
    </message>
    <message numerus="yes">
        <source>Geometry is not assigned to %1 of %n SEG-Y files:&lt;br /&gt;%2</source>
        <translation>
            <numerusform>Геометрия не присвоена %1 из %n файла SEG-Y:&lt;br /&gt;%2</numerusform>
            <numerusform>Геометрия не присвоена %1 из %n файлов SEG-Y:&lt;br /&gt;%2</numerusform>
            <numerusform>Геометрия не присвоена %1 из %n файлов SEG-Y:&lt;br /&gt;%2</numerusform>
        </translation>
    </message>
    <message>
        <source>no relation of the SPS set holds the field record and channel of a trace</source>
        <translation>ни одна связь набора SPS не содержит номер записи и канал какой-либо трассы</translation>
    </message>
    <message>
        <source>the SPS set lacks the points of their relations</source>
        <translation>в наборе SPS нет пикетов их связей</translation>
    </message>
    <message>
        <source>Failed: no trace of SEG-Y file &apos;%1&apos; got its geometry: %2.</source>
        <translation>Ни одной трассе файла SEG-Y «%1» не присвоена геометрия: %2.</translation>
    </message>
    <message>
        <source>S file format is invalid: &apos;%1&apos; lacks %2</source>
        <translation>неверный формат S-файла: в «%1» нет полей %2</translation>
    </message>
    <message>
        <source>R file format is invalid: &apos;%1&apos; lacks %2</source>
        <translation>неверный формат R-файла: в «%1» нет полей %2</translation>
    </message>
    <message>
        <source>Failed: %1.</source>
        <translation>%1.</translation>
    </message>
    <message>
        <source>the SPS set has no relation file</source>
        <translation>у набора SPS нет файла связей (X)</translation>
    </message>
</context>
<context>
    <name>SpsSSFilesRebuilder</name>
    <message>
        <source>Rebuild SPS files (for %1 &apos;%2&apos;) is in progress (step 1/ 2)...</source>
        <translation>Перестроение файлов SPS (для %1 «%2»), шаг 1/2...</translation>
    </message>
    <message>
        <source>Rebuild SPS files (for %1 &apos;%2&apos;) is in progress (step 2/ 2)...</source>
        <translation>Перестроение файлов SPS (для %1 «%2»), шаг 2/2...</translation>
    </message>
    <message>
        <source>Failed: cannot rebuild file &apos;%1&apos; of %2 &apos;%3&apos;: %4</source>
        <translation>Не удалось перестроить файл «%1» %2 «%3»: %4</translation>
    </message>
</context>
<context>
    <name>SpsSSSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Table row height:</source>
        <translation>Высота строки таблицы:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>SpsSSTable</name>
    <message>
        <source>SPS Spreadsheet</source>
        <translation>Таблица SPS</translation>
    </message>
    <message>
        <source>SPS name:</source>
        <translation>Имя SPS:</translation>
    </message>
    <message>
        <source>R File</source>
        <translation>Файл R</translation>
    </message>
    <message>
        <source>S File</source>
        <translation>Файл S</translation>
    </message>
    <message>
        <source>X File</source>
        <translation>Файл X</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Обработка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Сервис</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation>Основная панель</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>SPS Spreadsheet Help...</source>
        <translation>Справка по таблице SPS...</translation>
    </message>
    <message>
        <source>Launch SPS Spreadsheet Help</source>
        <translation>Открыть справку по таблице SPS</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Edit SPS</source>
        <translation>Редактировать SPS</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Insert Row after Current</source>
        <translation>Вставить строку после текущей</translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation>Удалить строку</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <source>Geometry Assigment</source>
        <translation>Присвоение геометрии</translation>
    </message>
    <message>
        <source>Insert Row before Current</source>
        <translation>Вставить строку перед текущей</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Files has been edited. Press Yes to accept edit (and rebuild indexes). Press No to cancel.</source>
        <translation>Файлы были изменены. Нажмите «Да», чтобы принять изменения (и перестроить индексы). Нажмите «Нет» для отмены.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Rebuild SPS Files</source>
        <translation>Перестроение файлов SPS</translation>
    </message>
    <message>
        <source>Rebuild SPS files is in progress...</source>
        <translation>Идёт перестроение файлов SPS...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The SPS spreadsheet settings stored in the project could not be read (%1). They are left as they are stored.</source>
        <translation>Не удалось прочитать сохранённые в проекте настройки таблицы SPS (%1). Они оставлены без изменений.</translation>
    </message>
</context>
<context>
    <name>SpsSSTableSql</name>
    <message>
        <source>%1 cannot be empty: the point would move to the origin of the map</source>
        <translation>Поле «%1» не может быть пустым: пикет переместился бы в начало координат карты</translation>
    </message>
    <message>
        <source>No row at position %1</source>
        <translation>Нет строки в позиции %1</translation>
    </message>
    <message>
        <source>The file is not open</source>
        <translation>Файл не открыт</translation>
    </message>
</context>
<context>
    <name>SpsSSTableWidget</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>SqlQueryThreadExecuter</name>
    <message>
        <source>No database connection is set.</source>
        <translation>Соединение с базой данных не задано.</translation>
    </message>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation>Подождите, выполняется запрос...</translation>
    </message>
</context>
<context>
    <name>TDActiveTraceStatusBarSettingsWidget</name>
    <message>
        <source>Remove Header Word</source>
        <translation>Удалить поле заголовка</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Move Up Header Word</source>
        <translation>Переместить поле вверх</translation>
    </message>
    <message>
        <source>Move Down Header Word</source>
        <translation>Переместить поле вниз</translation>
    </message>
    <message>
        <source>Add Header Word</source>
        <translation>Добавить поле заголовка</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation>Имя поля</translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation>Цвет текста</translation>
    </message>
    <message>
        <source>Apply Color to All Words</source>
        <translation>Применить цвет ко всем полям</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Поля</translation>
    </message>
    <message>
        <source>Available words</source>
        <translation>Доступные поля</translation>
    </message>
</context>
<context>
    <name>TDActiveTraceWidgetController</name>
    <message>
        <source>Press MB1 to fix/select trace</source>
        <translation>ЛКМ — зафиксировать/выбрать трассу</translation>
    </message>
</context>
<context>
    <name>TDAttributesWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation>Добавить атрибут</translation>
    </message>
    <message>
        <source>Add Attributes</source>
        <translation>Добавить атрибуты</translation>
    </message>
    <message>
        <source>Remove Attributes</source>
        <translation>Удалить атрибуты</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>не определено</translation>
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
        <source>Select Attributes</source>
        <translation>Выбор атрибутов</translation>
    </message>
</context>
<context>
    <name>TDAttributesWidgetController</name>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
</context>
<context>
    <name>TDCreateQuadrangleWindowsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Window name:</source>
        <translation>Имя окна:</translation>
    </message>
    <message>
        <source>Limitation type:</source>
        <translation>Тип ограничения:</translation>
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
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TDDisplay</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation>Закрыть (%1)</translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation>Ctrl+X</translation>
    </message>
    <message>
        <source>Fit to View</source>
        <translation>По размеру окна</translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation>Волновая форма</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цветное изображение</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Масштаб рамкой</translation>
    </message>
    <message>
        <source>Zoom (%1)</source>
        <translation>Масштаб рамкой (%1)</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation>Растянуть по горизонтали</translation>
    </message>
    <message>
        <source>Horizontal Zoom In (%1)</source>
        <translation>Растянуть по горизонтали (%1)</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Horizontal Zoom Out</source>
        <translation>Сжать по горизонтали</translation>
    </message>
    <message>
        <source>Horizontal Zoom Out (%1)</source>
        <translation>Сжать по горизонтали (%1)</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Vertical Zoom In</source>
        <translation>Растянуть по вертикали</translation>
    </message>
    <message>
        <source>Vertical Zoom In (%1)</source>
        <translation>Растянуть по вертикали (%1)</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Vertical Zoom Out</source>
        <translation>Сжать по вертикали</translation>
    </message>
    <message>
        <source>Vertical Zoom Out (%1)</source>
        <translation>Сжать по вертикали (%1)</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Add Gain</source>
        <translation>Увеличить усиление</translation>
    </message>
    <message>
        <source>Add Gain (%1)</source>
        <translation>Увеличить усиление (%1)</translation>
    </message>
    <message>
        <source>Reduce Gain</source>
        <translation>Уменьшить усиление</translation>
    </message>
    <message>
        <source>Reduce Gain (%1)</source>
        <translation>Уменьшить усиление (%1)</translation>
    </message>
    <message>
        <source>Amplitudes Trimming</source>
        <translation>Ограничение амплитуд</translation>
    </message>
    <message>
        <source>Amplitudes Trimming (%1)</source>
        <translation>Ограничение амплитуд (%1)</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Поверх всех окон</translation>
    </message>
    <message>
        <source>Always on Top (%1)</source>
        <translation>Поверх всех окон (%1)</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Automatic Gain Control</source>
        <translation>Автоматическая регулировка усиления</translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation>Динамическая нормировка амплитуд</translation>
    </message>
    <message>
        <source>Average Amplitudes Normalization</source>
        <translation>Нормировка по средней амплитуде</translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation>Параметры...</translation>
    </message>
    <message>
        <source>Processing Parameters</source>
        <translation>Параметры обработки</translation>
    </message>
    <message>
        <source>Apply Job</source>
        <translation>Применить поток</translation>
    </message>
    <message>
        <source>Edit Job...</source>
        <translation>Редактировать поток...</translation>
    </message>
    <message>
        <source>Edit Job</source>
        <translation>Редактировать поток</translation>
    </message>
    <message>
        <source>Previous Seismogram</source>
        <translation>Предыдущая сейсмограмма</translation>
    </message>
    <message>
        <source>Previous Seismogram (%1)</source>
        <translation>Предыдущая сейсмограмма (%1)</translation>
    </message>
    <message>
        <source>Next Seismogram</source>
        <translation>Следующая сейсмограмма</translation>
    </message>
    <message>
        <source>Next Seismogram (%1)</source>
        <translation>Следующая сейсмограмма (%1)</translation>
    </message>
    <message>
        <source>Trace Display Help...</source>
        <translation>Справка по окну сейсмограмм...</translation>
    </message>
    <message>
        <source>Launch Trace Display Help</source>
        <translation>Открыть справку по окну сейсмограмм</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Отображение</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation>Панели инструментов</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Инструменты</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>Обработка</translation>
    </message>
    <message>
        <source>Job</source>
        <translation>Поток</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Навигация</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>Trace Display</source>
        <translation>Окно сейсмограмм</translation>
    </message>
    <message>
        <source>Seismogram &apos;%1&apos; - %2 &apos;%3&apos; - %4</source>
        <translation>Сейсмограмма «%1» - %2 «%3» - %4</translation>
    </message>
    <message>
        <source>&lt;b&gt;NOT CALCULATED&lt;/b&gt;</source>
        <translation>&lt;b&gt;НЕ РАССЧИТАНО&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;ACCEPT&lt;/b&gt;</source>
        <translation>&lt;b&gt;ПРИНЯТО&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;br /&gt;&lt;br /&gt;OUT OF LIMITATIONS&lt;/b&gt;</source>
        <translation>&lt;b&gt;%1&lt;br /&gt;&lt;br /&gt;ВНЕ ДОПУСКОВ&lt;/b&gt;</translation>
    </message>
    <message>
        <source>&lt;b&gt;OUT OF LIMITATIONS&lt;/b&gt;</source>
        <translation>&lt;b&gt;ВНЕ ДОПУСКОВ&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Attributes Cleaning</source>
        <translation>Очистка атрибутов</translation>
    </message>
    <message>
        <source>Attributes cleaning is in progress...</source>
        <translation>Идёт очистка атрибутов...</translation>
    </message>
    <message>
        <source>Indexes Building</source>
        <translation>Построение индексов</translation>
    </message>
    <message>
        <source>Indexes building is in progress...</source>
        <translation>Идёт построение индексов...</translation>
    </message>
    <message>
        <source>Visualization Settings</source>
        <translation>Настройки отображения</translation>
    </message>
    <message>
        <source>Save Contents to Image File</source>
        <translation>Сохранить содержимое в файл изображения</translation>
    </message>
    <message>
        <source>Cannot build image file at size %L1*%L2</source>
        <translation>Не удалось создать изображение размером %L1*%L2</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation>Не удалось сохранить файл изображения «%1»</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Предварительный просмотр</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Spectrum Attributes</source>
        <translation>Атрибуты спектра</translation>
    </message>
    <message>
        <source>Signal/Noise Attribute</source>
        <translation>Атрибут сигнал/помеха</translation>
    </message>
    <message>
        <source>Header and Amplitudes</source>
        <translation>Заголовок и амплитуды</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <source>Trace Segment</source>
        <translation>Участок трассы</translation>
    </message>
    <message>
        <source>Quadrangle</source>
        <translation>Четырёхугольник</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
    <message>
        <source>Parameters and Settings...</source>
        <translation>Параметры и настройки...</translation>
    </message>
    <message>
        <source>Tools Parameters and Settings</source>
        <translation>Параметры и настройки инструментов</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>Область</translation>
    </message>
    <message>
        <source>Active Trace</source>
        <translation>Активная трасса</translation>
    </message>
    <message>
        <source>First Breaks</source>
        <translation>Первые вступления</translation>
    </message>
    <message>
        <source>Linear Move Out</source>
        <translation>Линейная кинематическая поправка</translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation>Сбросить все настройки</translation>
    </message>
    <message>
        <source>Reset All Settings (%1)</source>
        <translation>Сбросить все настройки (%1)</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>Visualization Settings (%1)</source>
        <translation>Настройки отображения (%1)</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Печать...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Do You want to reset all settings?</source>
        <translation>Вы действительно хотите сбросить все настройки?</translation>
    </message>
    <message>
        <source>Edit Windows</source>
        <translation>Редактировать окна</translation>
    </message>
    <message>
        <source>Quadrangle Window...</source>
        <translation>Четырёхугольное окно...</translation>
    </message>
    <message>
        <source>Add Quadrangle Window</source>
        <translation>Добавить четырёхугольное окно</translation>
    </message>
    <message>
        <source>Moveout Curve Window...</source>
        <translation>Окно по годографу...</translation>
    </message>
    <message>
        <source>Add Moveout Curve Window</source>
        <translation>Добавить окно по годографу</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Windows has been edited. Press Yes to save windows%1. Press No to cancel.</source>
        <translation>Окна были изменены. Нажмите «Да», чтобы сохранить окна%1. Нажмите «Нет» для отмены.</translation>
    </message>
    <message>
        <source> (and clean corresponding attributes)</source>
        <translation> (и очистить соответствующие атрибуты)</translation>
    </message>
</context>
<context>
    <name>TDDisplaySettingsDialog</name>
    <message>
        <source>Trace Visualization Methods</source>
        <translation>Способы отображения трасс</translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation>Усиление:</translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation>Волновая форма</translation>
    </message>
    <message>
        <source>Amplitudes trimming:</source>
        <translation>Ограничение амплитуд:</translation>
    </message>
    <message>
        <source>Anti-aliasing:</source>
        <translation>Сглаживание:</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цветное изображение</translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation>Палитра:</translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation>Изменить палитру</translation>
    </message>
    <message>
        <source>Edit Amplitudes Range</source>
        <translation>Изменить диапазон амплитуд</translation>
    </message>
    <message>
        <source>Symmetrically:</source>
        <translation>Симметрично:</translation>
    </message>
    <message>
        <source>Precise Scale</source>
        <translation>Точный масштаб</translation>
    </message>
    <message>
        <source>Distance between traces:</source>
        <translation>Расстояние между трассами:</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>мм</translation>
    </message>
    <message>
        <source>Vertical scale:</source>
        <translation>Вертикальный масштаб:</translation>
    </message>
    <message>
        <source>mm/sec</source>
        <translation>мм/с</translation>
    </message>
    <message>
        <source>Rulers</source>
        <translation>Линейки</translation>
    </message>
    <message>
        <source>Dataset header ruler</source>
        <translation>Линейка заголовков набора данных</translation>
    </message>
    <message>
        <source>First header word:</source>
        <translation>Первое поле заголовка:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Шаг:</translation>
    </message>
    <message>
        <source>Second header word:</source>
        <translation>Второе поле заголовка:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Time ruler</source>
        <translation>Линейка времени</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
    <message>
        <source>Marking lines:</source>
        <translation>Линии разметки:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Сортировка</translation>
    </message>
    <message>
        <source>Apply sort:</source>
        <translation>Применить сортировку:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Применить</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>TDFirstBreaksWidgetController</name>
    <message>
        <source>First Breaks</source>
        <translation>Первые вступления</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Press and drag slider/MB1 to move first breaks</source>
        <translation>Перетащите ползунок или ЛКМ, чтобы сдвинуть первые вступления</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsController</name>
    <message>
        <source>Spectrum Attributes</source>
        <translation>Атрибуты спектра</translation>
    </message>
    <message>
        <source>Signal/Noise Attribute</source>
        <translation>Атрибут сигнал/помеха</translation>
    </message>
    <message>
        <source>Header and Amplitudes</source>
        <translation>Заголовок и амплитуды</translation>
    </message>
    <message>
        <source>Signal/Noise can&apos;t be calculated for a single trace or its segment.<byte value="xd"/>
Please, select the Quadrangle or the Windows region to use this tool.</source>
        <translation>Отношение сигнал/помеха нельзя рассчитать по одной трассе или её сегменту.<byte value="xd"/>
Выберите область «Четырёхугольник» или «Окна», чтобы использовать этот инструмент.</translation>
    </message>
    <message>
        <source>This tool is active only for a single trace.<byte value="xd"/>
Please, select the Trace region to use this tool.</source>
        <translation>Этот инструмент работает только для одной трассы.<byte value="xd"/>
Выберите область «Трасса», чтобы использовать этот инструмент.</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsParametersSettingsDialog</name>
    <message>
        <source>Tools Parameters and Settings</source>
        <translation>Параметры и настройки инструментов</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Trace Settings</source>
        <translation>Настройки трассы</translation>
    </message>
    <message>
        <source>Trace Segment Settings</source>
        <translation>Настройки сегмента трассы</translation>
    </message>
    <message>
        <source>Quadrangle Settings</source>
        <translation>Настройки четырёхугольника</translation>
    </message>
    <message>
        <source>Active Trace Settings</source>
        <translation>Настройки активной трассы</translation>
    </message>
    <message>
        <source>First Breaks Settings</source>
        <translation>Настройки первых вступлений</translation>
    </message>
    <message>
        <source>Amplitude Parameters</source>
        <translation>Параметры амплитуды</translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation>Тип амплитуды:</translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation>Знаков после запятой:</translation>
    </message>
    <message>
        <source>Spectrum Attributes Parameters</source>
        <translation>Параметры атрибутов спектра</translation>
    </message>
    <message>
        <source>Smoothing window length:</source>
        <translation>Длина окна сглаживания:</translation>
    </message>
    <message>
        <source>Apply:</source>
        <translation>Применять:</translation>
    </message>
    <message>
        <source>Window length:</source>
        <translation>Длина окна:</translation>
    </message>
    <message>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <source>Measurement level:</source>
        <translation>Уровень измерения:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Custom range frequency:</source>
        <translation>Заданный диапазон частот:</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>Signal/Noise Attribute Parameters</source>
        <translation>Параметры атрибута сигнал/помеха</translation>
    </message>
    <message>
        <source>Time-shift limit:</source>
        <translation>Предельный временной сдвиг:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Header and Amplitudes Parameters</source>
        <translation>Параметры заголовка и амплитуд</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Trace color:</source>
        <translation>Цвет трассы:</translation>
    </message>
    <message>
        <source>Trace segment color:</source>
        <translation>Цвет сегмента трассы:</translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation>Цвет вершин:</translation>
    </message>
    <message>
        <source>Quadrangle:</source>
        <translation>Четырёхугольник:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation>Заливка:</translation>
    </message>
    <message>
        <source>Edge vertex color:</source>
        <translation>Цвет середин сторон:</translation>
    </message>
    <message>
        <source>Position trace on center after Map View activation:</source>
        <translation>Центрировать трассу при переходе в окно карты:</translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation>Строка состояния</translation>
    </message>
    <message>
        <source>First breaks color:</source>
        <translation>Цвет первых вступлений:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsQuadrangleWidgetContentsController</name>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Копировать...</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Частота [Гц]</translation>
    </message>
    <message>
        <source>- magnitude of averaged spectrum</source>
        <translation>- амплитуда усреднённого спектра</translation>
    </message>
    <message>
        <source>- spectrum width</source>
        <translation>- ширина спектра</translation>
    </message>
    <message>
        <source>- dominant frequency</source>
        <translation>- преобладающая частота</translation>
    </message>
    <message>
        <source>SignalNoise</source>
        <translation>Сигнал/помеха</translation>
    </message>
    <message>
        <source>Trace Number</source>
        <translation>Номер трассы</translation>
    </message>
    <message>
        <source>- signal/noise</source>
        <translation>- сигнал/помеха</translation>
    </message>
    <message>
        <source>- average value</source>
        <translation>- среднее значение</translation>
    </message>
    <message>
        <source>Export Header...</source>
        <translation>Экспорт заголовка...</translation>
    </message>
    <message>
        <source>Export Amplitudes...</source>
        <translation>Экспорт амплитуд...</translation>
    </message>
    <message>
        <source>Copy Header...</source>
        <translation>Копировать заголовок...</translation>
    </message>
    <message>
        <source>Copy Amplitudes...</source>
        <translation>Копировать амплитуды...</translation>
    </message>
    <message>
        <source>Header Word;Value</source>
        <translation>Поле заголовка;Значение</translation>
    </message>
    <message>
        <source>Time [msec];Amplitude</source>
        <translation>Время [мс];Амплитуда</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Amplitudes</source>
        <translation>Амплитуды</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>не определено</translation>
    </message>
    <message>
        <source>Average value: %L1</source>
        <translation>Среднее значение: %L1</translation>
    </message>
    <message>
        <source>Export Spectrum Data to Textual File</source>
        <translation>Экспорт данных спектра в текстовый файл</translation>
    </message>
    <message>
        <source>Export Signal/Noise Data to Textual File</source>
        <translation>Экспорт данных сигнал/помеха в текстовый файл</translation>
    </message>
    <message>
        <source>Export Trace Header to Textual File</source>
        <translation>Экспорт заголовка трассы в текстовый файл</translation>
    </message>
    <message>
        <source>Export Amplitudes to Textual File</source>
        <translation>Экспорт амплитуд в текстовый файл</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsRegionWidgetController</name>
    <message>
        <source>Press and drag MB1 to move/resize quadrangle</source>
        <translation>Нажмите ЛКМ и перетащите, чтобы переместить четырёхугольник или изменить его размер</translation>
    </message>
    <message>
        <source>Press and drag MB1 to move/resize trace segment</source>
        <translation>Нажмите ЛКМ и перетащите, чтобы переместить участок трассы или изменить его размер</translation>
    </message>
    <message>
        <source>Press MB1 to fix/select trace</source>
        <translation>Нажмите ЛКМ, чтобы зафиксировать/выбрать трассу</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsTextExport</name>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;</source>
        <translation>Не удалось открыть файл «%1»</translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation>Не удалось записать файл «%1»</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsWidgetContentsController</name>
    <message>
        <source>Amplitude type:</source>
        <translation>Тип амплитуды:</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>undefined</source>
        <translation>не определено</translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsWindowsWidgetContentsController</name>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation>Частота [Гц]</translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation>Атрибуты</translation>
    </message>
    <message>
        <source>Window Name;Spectrum Width;Dominant Frequency;Low Cut Frequency;High Cut Frequency</source>
        <translation>Имя окна;Ширина спектра;Преобладающая частота;Нижняя граничная частота;Верхняя граничная частота</translation>
    </message>
    <message>
        <source>SignalNoise</source>
        <translation>Сигнал/помеха</translation>
    </message>
    <message>
        <source>Trace Number</source>
        <translation>Номер трассы</translation>
    </message>
    <message>
        <source>Average Values</source>
        <translation>Средние значения</translation>
    </message>
    <message>
        <source>Window Name;Average Value</source>
        <translation>Имя окна;Среднее значение</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Копировать...</translation>
    </message>
    <message>
        <source>Separate graphics on windows</source>
        <translation>Отдельный график для каждого окна</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Графики</translation>
    </message>
    <message>
        <source>- %1</source>
        <translation>- %1</translation>
    </message>
    <message>
        <source>- magnitude of averaged spectrum</source>
        <translation>- модуль усреднённого спектра</translation>
    </message>
    <message>
        <source>- spectrum width</source>
        <translation>- ширина спектра</translation>
    </message>
    <message>
        <source>- dominant frequency</source>
        <translation>- преобладающая частота</translation>
    </message>
    <message>
        <source>	Frequency	Amplitude</source>
        <translation>	Частота	Амплитуда</translation>
    </message>
    <message>
        <source>Export Spectrum Data to Textual File</source>
        <translation>Экспорт спектра в текстовый файл</translation>
    </message>
    <message>
        <source>Export Signal/Noise Data to Textual File</source>
        <translation>Экспорт данных сигнал/помеха в текстовый файл</translation>
    </message>
</context>
<context>
    <name>TDLmoWidgetController</name>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Constant time shift:</source>
        <translation>Постоянный сдвиг по времени:</translation>
    </message>
    <message>
        <source>Over line interval:</source>
        <translation>Интервал выше линии:</translation>
    </message>
    <message>
        <source>Under line interval:</source>
        <translation>Интервал ниже линии:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation>Сбросить настройки</translation>
    </message>
    <message>
        <source>Show Advanced Parameters</source>
        <translation>Показать дополнительные параметры</translation>
    </message>
    <message>
        <source>Hide Advanced Parameters</source>
        <translation>Скрыть дополнительные параметры</translation>
    </message>
    <message>
        <source>Press and drag slider to change velocity</source>
        <translation>Перетащите ползунок, чтобы изменить скорость</translation>
    </message>
</context>
<context>
    <name>TDMoveoutCurveWindowParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>Wave velocity:</source>
        <translation>Скорость волны:</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>м/с</translation>
    </message>
    <message>
        <source>Time zero:</source>
        <translation>Нулевое время:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Time window size:</source>
        <translation>Размер временного окна:</translation>
    </message>
    <message>
        <source>Limitations:</source>
        <translation>Ограничения:</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
</context>
<context>
    <name>TDMoveoutCurveWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Окно:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation>Заливка:</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Подпись:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Moveout curve color:</source>
        <translation>Цвет годографа:</translation>
    </message>
</context>
<context>
    <name>TDProcessingParametersDialog</name>
    <message>
        <source>Automatic Gain Control</source>
        <translation>Автоматическая регулировка усиления (АРУ)</translation>
    </message>
    <message>
        <source>Operator&apos;s length:</source>
        <translation>Длина оператора:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation>Динамическая нормировка амплитуд</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TDQuadrangleWindowParametersWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Значение:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>msec</source>
        <translation>мс</translation>
    </message>
    <message>
        <source>Time [msec]</source>
        <translation>Время [мс]</translation>
    </message>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>TDQuadrangleWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Окно:</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Цвет:</translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation>Заливка:</translation>
    </message>
    <message>
        <source>Label:</source>
        <translation>Подпись:</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Показывать:</translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation>Цвет вершин:</translation>
    </message>
</context>
<context>
    <name>TDTraceManager</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>TDWindowsSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Quadrangle Windows Settings</source>
        <translation>Настройки четырёхугольных окон</translation>
    </message>
    <message>
        <source>Moveout Curve Windows Settings</source>
        <translation>Настройки окон по годографу</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сбросить</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation>Другой цвет...</translation>
    </message>
</context>
<context>
    <name>TDWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>Форма</translation>
    </message>
    <message>
        <source>Window Name</source>
        <translation>Имя окна</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Limitation Type</source>
        <translation>Тип ограничения</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation>Скрыть параметры</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>TDWindowsWidgetController</name>
    <message>
        <source>Every trace has %1 %L2: the windows limited by it (%3) cannot tell the traces apart.</source>
        <translation>У всех трасс %1 = %L2: окна, ограниченные этим полем заголовка (%3), не различают трассы.</translation>
    </message>
    <message>
        <source>No limitation word varies on these traces.</source>
        <translation>Ни одно поле ограничения не меняется на этих трассах.</translation>
    </message>
    <message>
        <source>Header words that vary: %1.</source>
        <translation>Поля заголовка, которые меняются: %1.</translation>
    </message>
    <message>
        <source>Add Quadrangle Window</source>
        <translation>Добавить четырёхугольное окно</translation>
    </message>
    <message>
        <source>Add Moveout Curve Window</source>
        <translation>Добавить окно по годографу</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Remove Window</source>
        <translation>Удалить окно</translation>
    </message>
    <message>
        <source>Quadrangle Window...</source>
        <translation>Четырёхугольное окно...</translation>
    </message>
    <message>
        <source>Moveout Curve Window...</source>
        <translation>Окно по годографу...</translation>
    </message>
    <message>
        <source>%1 Settings</source>
        <translation>Настройки %1</translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation>Скрыть параметры</translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation>Показать параметры</translation>
    </message>
    <message>
        <source>Edit quadrangle windows: press and drag MB1 to move/resize window</source>
        <translation>Редактирование четырёхугольных окон: нажмите ЛКМ и перетащите, чтобы переместить окно или изменить его размер</translation>
    </message>
    <message>
        <source>Edit moveout curve windows: press and drag MB1 to change wave velocity/limitations, press and drag Shift+MB1 to change time zero, press %1/%2 to change time window size</source>
        <translation>Редактирование окон по годографу: нажмите ЛКМ и перетащите, чтобы изменить скорость волны/ограничения, нажмите Shift+ЛКМ и перетащите, чтобы изменить нулевое время, нажмите %1/%2, чтобы изменить ширину временного окна</translation>
    </message>
    <message>
        <source>Press %1/%2 to select current window, press %3 to remove window</source>
        <translation>Нажмите %1/%2, чтобы выбрать текущее окно, нажмите %3, чтобы удалить окно</translation>
    </message>
</context>
<context>
    <name>TDZoomWidgetController</name>
    <message>
        <source>Press and drag MB1 to zoom in, press MB3 to zoom out, press MB2 to reset zoom</source>
        <translation>Перетащите ЛКМ для увеличения, нажмите ПКМ для уменьшения, СКМ — для сброса масштаба</translation>
    </message>
</context>
<context>
    <name>TapeConv</name>
    <message>
        <source>The conversion was stopped</source>
        <translation>Преобразование остановлено</translation>
    </message>
    <message>
        <source>Format code %1 cannot be converted</source>
        <translation>Код формата %1 не преобразуется</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Не удаётся записать %1: %2</translation>
    </message>
    <message>
        <source>The file is short: trace %1 of %2 cannot be read</source>
        <translation>Файл слишком короткий: трассу %1 из %2 не удаётся прочитать</translation>
    </message>
    <message>
        <source>No output layout &quot;%1&quot;</source>
        <translation>Нет выходной схемы заголовков «%1»</translation>
    </message>
    <message>
        <source>Output sample format %1 is not supported</source>
        <translation>Выходной формат отсчётов %1 не поддерживается</translation>
    </message>
    <message>
        <source>No output file</source>
        <translation>Не задан выходной файл</translation>
    </message>
    <message>
        <source>The output %1 is not a regular file</source>
        <translation>Выходной путь %1 не является обычным файлом</translation>
    </message>
    <message>
        <source>The output %1 is the same file as the input %2</source>
        <translation>Выходной файл %1 совпадает с входным %2</translation>
    </message>
    <message>
        <source>No trace to convert</source>
        <translation>Нет трасс для преобразования</translation>
    </message>
    <message>
        <source>Cannot write the binary header of %1</source>
        <translation>Не удаётся записать двоичный заголовок %1</translation>
    </message>
</context>
<context>
    <name>XDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>XYDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation>Минимальное значение:</translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation>Максимальное значение:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
</TS>
