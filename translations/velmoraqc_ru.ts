<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>NOX-5KR</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatasetYIndexFile</name>
    <message>
        <source>There is no dataset with id %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No key query is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace %1 is outside the file of %2 traces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubAddRemapWordDialog</name>
    <message>
        <source>Word name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubArchiveRun</name>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubArchivedDatabase</name>
    <message>
        <source>No SQLite connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The check gave no result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds &apos;%1&apos;, which our files never hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it holds the trigger &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubBasemapWidgetController</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubCreateProjectDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping keys:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot build database path of project &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write grouping keys of project &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previously there was a project with name &apos;%1&apos;. Press Yes to delete old files and create project &apos;%1&apos;. Press No to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubDBPathDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database path is a directory where Your data are stored.
Please, select the database path to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Database Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubDatasetsImporter</name>
    <message>
        <source>Cancel. Exit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import has been done %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %1 to Velmora QC database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: invalid trace-header layout: word &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import %1 &apos;%2&apos; from SEG-Y file &apos;%3&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot parse header of SEG-Y file &apos;%1&apos;. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEG-Y file &apos;%1&apos; holds no traces.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot build database path of %1 &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot register %1 &apos;%2&apos; into database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database path of %1 &apos;%2&apos; is &apos;%3&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header file &apos;%1&apos; building...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open header file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration of %1 &apos;%2&apos; into database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index &apos;%1&apos; building...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot build index &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Point file &apos;%1&apos; building...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open point file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write point file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes table building...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open attributes file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes calculation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open index &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubExportProjectWizard</name>
    <message>
        <source>Export Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the file the project is written to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tick the objects that go into the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Archive File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project archive file (*.arc);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing archive file &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project has been written to the archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive was not written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubImportDatasetsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View EBCDIC Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use standard remap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use custom template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEG-Y File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEG-Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid EBCDIC header size of SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View EBCDIC Header of SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaps Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read remap template &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to cancel import?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubImportProjectWizard</name>
    <message>
        <source>Import Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the archive and the name of the project it becomes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Archive File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project archive file (*.arc);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating project &apos;%1&apos; from archive file &apos;%2&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project &apos;%1&apos; has been created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project was not created: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubImportSpsWizard</name>
    <message>
        <source>SPS (Velmora QC) format files (*.sft);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add SPS Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R files (*.rps *.RPS *.r *.R);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S files (*.sps *.SPS *.s *.S);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X files (*.xps *.XPS *.x *.X);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter %1 name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name &apos;%1&apos; of %2 is already used. Please, enter valid name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, select SPS files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SPS Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS files (*.rps *.RPS *.sps *.SPS *.xps *.XPS *.r *.R *.s *.S *.x *.X);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SPS Format File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to cancel import?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos; to save format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open format file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse format file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, define valid format to R files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, define valid format to S files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, define valid format to X files.&lt;br /&gt;Format must contain following words:&lt;br /&gt;* &lt;b&gt;%1&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%2&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%3&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%4&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%5&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%6&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%7&lt;/b&gt;,&lt;br /&gt;* &lt;b&gt;%8&lt;/b&gt;.&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora QC R File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora QC S File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora QC X File Format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubObjectCreation</name>
    <message>
        <source>Add %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> for %1 &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add %1 for %2 &apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubObjectManagerDialog</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New 2D Line...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New 2D Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New 3D Survey...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New 3D Survey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New SPS...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New SPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubObjectOperations</name>
    <message>
        <source>Cannot rename directory &apos;%1&apos; (corresponds to &apos;%2&apos;).
Perhaps an external HDD is turned off or there is another problem.
Please, correct the problem and press &apos;Retry&apos;.
Press &apos;Cancel&apos; to cancel operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename file &apos;%1&apos; (corresponds to &apos;%2&apos;).
Perhaps an external HDD is turned off or there is another problem.
Please, correct the problem and press &apos;Retry&apos;.
Press &apos;Cancel&apos; to cancel operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove %1 &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to remove %1 &apos;%2&apos; from database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; lies outside the project folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; could not be removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubObjectTreeWidget</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubObjectWidgetController</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubPointsWidgetController</name>
    <message>
        <source>Geometry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubProjectArchive</name>
    <message>
        <source>The operation was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is larger than it declares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no project with id %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No archive file was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot replace archive file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write archive file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create archive file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos; into the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open archive file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create project &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid project name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A project named &apos;%1&apos; exists already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of project &apos;%1&apos; lies outside the project folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; exists already</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds the entry &apos;%1&apos; twice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is no project archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; has a name longer than the file system allows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entries &apos;%1&apos; and &apos;%2&apos; share their data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find the free space of &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive unpacks to %1 MiB, more than the %2 MiB free in &apos;%3&apos; can take</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive description is larger than %1 MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds two projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive description is damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive holds no project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive object &apos;%1&apos; is not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; belongs to no object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot build database path of project &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create object &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; makes a path longer than the file system allows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot store object &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos; from the archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The archive entry &apos;%1&apos; is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database &apos;%1&apos; of the archive is refused: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot update the attributes of the project: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubProjectManagerDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indexing Keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to remove projects from database?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove project &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubProjectWidgetController</name>
    <message>
        <source>Attributes Key Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Names</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubRemapsDialog</name>
    <message>
        <source>Remaps templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SEG-Y file (to view trace header):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace index:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- standard words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- custom words.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Custom Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remap %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SEG-Y File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse header of SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (traces count: %L2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot remove remap template &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save remap template &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubSegyFunctions</name>
    <message>
        <source>Cannot read binary header. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than %1 traces</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubSelectObjectsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubSpsImporter</name>
    <message>
        <source>Import %1 &apos;%2&apos; to Velmora QC database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import has been done %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot build database path of %1 &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database path of %1 &apos;%2&apos; is &apos;%3&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; building...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration of %1 &apos;%2&apos; into database...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is not registered, since no record of a text file could be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 points of file &apos;%2&apos; share their coordinates with other points.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write point file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; holds no %2 records.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: no record of file &apos;%1&apos; could be read with the column format %2. The first line that did not parse is line %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot register %1 &apos;%2&apos; into database.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubSpsTextReader</name>
    <message>
        <source>Read data from file &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse format in %1 more lines of file &apos;%2&apos;. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line &apos;%1&apos; is longer than %2 characters. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse format in line &apos;%1&apos;. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HubViewEbcdicDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JAgcProcedureParametersWidget</name>
    <message>
        <source>Operator&apos;s length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JBpfProcedureParametersWidget</name>
    <message>
        <source>Edit Maximum Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JDanProcedureParametersWidget</name>
    <message>
        <source>Operator&apos;s length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JProcedureParametersDialog</name>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JProceduresDialog</name>
    <message>
        <source>Edit Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up Procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down Procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Procedure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Procedures Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Single-channel procedures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtering</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LimitsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActivePatternAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActivePatternAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) Palette<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActivePatternLabelContentsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available attribute names</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActivePatternSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Contents...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center pattern after Spreadsheet activation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActivePatternWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use left mouse button to choose active pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Label Contents</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVActiveTraceWidgetController</name>
    <message>
        <source>Use left mouse button to choose active trace, use %1left mouse button to change active pattern</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVAddGeometryAttributeWordDialog</name>
    <message>
        <source>Add Geometry Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVApplyToObjects</name>
    <message>
        <source>Apply Settings to Objects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVAttributesHistogramWidget</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Limits...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Limits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Round Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Limits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVBasemapEventHandler</name>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVBasemapSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Binding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fine Binding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate X of Vertex [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate Y of Vertex [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge vertex color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate X of Anchor Point [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate Y of Anchor Point [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anchor point color:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVBasemapWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual binding: use MB1 to move/resize basemap. Fine binding: double MB1 to add anchor point, %1MB1 to remove anchor point, use MB1/%2MB1 on anchor point to drag point/basemap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot apply linking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Settings to Objects</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVBinAttributesWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset Roses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVBinAttributesWidgetController</name>
    <message>
        <source>---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bin Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use left mouse button to choose bin</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVCommonAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVCommonAttributesWidgetController</name>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) Palette<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVCommonGeometryAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rose color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bin color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVCommonGeometryAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;+%1&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font size=&apos;+1&apos;&gt;&lt;b&gt;-%1&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute &apos;%1&apos; is not calculated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All values of attribute &apos;%1&apos; are equivalent &apos;%L2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) Palette<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Minimum/Maximum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVDatasetCdpsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVDatasetCdpsWidgetController</name>
    <message>
        <source>CDP layer is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All values of CDP are equivalent &apos;%L1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) Palette<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVEditRangeDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom range:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlimited borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesCalculator</name>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 1/4)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 2/4)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 3/4)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes (for %1 &apos;%2&apos;) calculation is in progress (step 4/4)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: the binning grid &apos;%1&apos; is not in the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot read traces of %1 &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The offset rose &apos;%1&apos; of %2 has no cache file; it is not calculated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write the file &apos;%1&apos; of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 has no open attributes file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write the bin point file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesCleaner</name>
    <message>
        <source>Failed: cannot open the file &apos;%1&apos; of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot read the file &apos;%1&apos; of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write the file &apos;%1&apos; of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesParametersDialog</name>
    <message>
        <source>Geometry Attributes Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Geometry Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Geometry Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Geometry Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Default List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset Limitation Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add geometry attribute: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesRebuilder</name>
    <message>
        <source>Failed: cannot open the attributes file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot read the attributes file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write the attributes file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open the point file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot copy the point file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the bin at (%1, %2) addresses no attributes record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot lay out the point file of %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files of %1 could not be replaced; its bins are cleared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes (for %1) rebuilding is in progress (step %2/4)...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rows count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Columns count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cell height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binding x-coordinate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binding y-coordinate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation angle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Grid:&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Border:&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Binding point:&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGeometryAttributesWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use MB1 to move binning grid, double MB1 on border to add row/column, double %1MB1 on border to remove row/column, use %1MB1 on binning grid to rotate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGridSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatical:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OX axis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OY axis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVGridWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVMapRenderer</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot build image file at size %L1*%L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVObjectView</name>
    <message>
        <source>Basemap...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binning Grid...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Basemap (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Binning Grid (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Layer (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up Layers (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down Layers (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image files (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Basemap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open image file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid %L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Binning Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create folder &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVOffsetRosesRoundHistogramWidget</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traces count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFFSET [m]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVPointsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to all objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVPointsWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSaveContentesWizard</name>
    <message>
        <source>Wizard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select scale type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, select image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP file (*.bmp *.BMP);;JPEG file (*.jpg *.JPG *.jpeg *.JPEG);;PNG file(*.png *.PNG);;TIFF file(*.tiff *.TIFF)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVScaleChoice</name>
    <message>
        <source>Scale visualization on screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 cm :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSecondarySettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Trace Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bin Attributes Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Current Points Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status bar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position trace on center after Trace Display activation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bin color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position current points on center after SPS Spreadsheet activation:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSelectFileDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Object name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSelectPrintScaleTypeDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSpsActivePatternSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shot color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center pattern after SPS Spreadsheet activation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSpsActivePatternWidgetController</name>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSpsCurrentReceiverPointWidgetController</name>
    <message>
        <source>Use left mouse button to choose SPS receiver point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVSpsCurrentShotPointWidgetController</name>
    <message>
        <source>Use left mouse button to choose SPS shot point</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVView</name>
    <message>
        <source>Layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offset Roses Round Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basemap...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Basemap (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binning Grid...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Binning Grid (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Contents to Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Basemaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Binning Grids</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Left (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Right (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initial Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Geometry Attributes Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Geometry Attributes Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Geometry Attribute...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Geometry Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Templates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch View Templates Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Pattern Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bin Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Seismogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Seismogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View Help...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Map View Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes Rebuilding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes rebuilding is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes could not be rebuilt; the words stay as they were.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes cleaning is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes could not be cleaned: calculate the changed geometry attributes (%1) again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes has been edited. Press Yes to accept the editing (this operation may take some time). Press No to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add geometry attribute: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes calculation is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry attributes calculation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Scale Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Templates Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basemaps has been edited. Press Save to save basemaps, Discard to drop the edits or Cancel to go on editing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binning grids has been edited. Press Save to save binning grids, Discard to drop the edits or Cancel to go on editing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to reset all settings?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MVViewTemplatesDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template %L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Tempate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot rename the files of template &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageViewerWidget</name>
    <message>
        <source>Message filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filtered by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message buffer has been filled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoxHelp</name>
    <message>
        <source>Nox-5kr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to launch Qt Assistant (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Version number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build number: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace number within the original field record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample interval in microseconds for this trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original field record number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of samples in this trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from center of the source point to the center of the receiver group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver line name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver point number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver group elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver coordinate - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver coordinate - Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source line name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source point number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar to be applied to all coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scalar to be applied to all elevations and depths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source depth below surface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surface elevation of source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uphole time at source in milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source coordinate - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source coordinate - Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step %1 (from %2). Procedure &apos;%3&apos; is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Gain Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Amplitudes Normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Band-Pass Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CDPs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basemaps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Receivers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Active Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Pattern Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFFSET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create window &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveout Curve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window %L1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAddAttributeWordDialog</name>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAmplitudeParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAmplitudeWindowsCommonParametersWidget</name>
    <message>
        <source>Amplitude Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAmplitudesRatioCommonParametersWidget</name>
    <message>
        <source>Amplitudes Ratio Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAmplitudesRatioParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes ratio type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numerator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Denominator:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesCalculator</name>
    <message>
        <source>Failed: cannot read seismogram &apos;%1&apos; of %2 &apos;%3&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesFormatWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark all visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesManager</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersCheckDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some attribute parameters are not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue Anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersDialog</name>
    <message>
        <source>Dialog</source>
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
        <source>Reset Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Default List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Attribute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesTableRebuilder</name>
    <message>
        <source>Failed: cannot rebuild the attribute file of &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot change the attributes table: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot update the point file of &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot replace the attribute file of &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSAttributesTableWidget</name>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Limitations: %L1 - %L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSCommonParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply limitations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSEditUnqualifiedAttributesMode</name>
    <message>
        <source>Press [Shift+]MB1 to mark/unmark defected records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSHeaderWordCommonParametersWidget</name>
    <message>
        <source>Header Word Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSHeaderWordParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSIndexingKeysDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping keys templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping Keys Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original field record number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace number within the original field record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance from center of the source point to the center of the receiver group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source point number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver point number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source line name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver line name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source coordinate - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source coordinate - Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver coordinate - X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiver coordinate - Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keys %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, define key words for templates: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save grouping keys template &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSNoiseTracesCommonParametersWidget</name>
    <message>
        <source>Noise Traces Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSNoiseTracesParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First breaks velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes ratio:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientCommonParametersWidget</name>
    <message>
        <source>Quality Coefficient Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientParametersFormWidget</name>
    <message>
        <source>n/a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSQualityCoefficientParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise divider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum width attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum width divider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominant frequency attribute:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dominant frequency divider:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalization coefficient:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize to 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Default Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate Maximum Attribute Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate Maximum Histogram Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSRealTimeMonitor</name>
    <message>
        <source>Importing &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converting &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculating attributes of &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File &apos;%1&apos; is neither a SEG-Y file nor a readable SEG-D field file; skipped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum storage size is exceeded. Please, restart monitoring process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot convert SEG-D file &apos;%1&apos; to temp SEG-Y file &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy temp SEG-Y file &apos;%1&apos; (converted from SEG-D file &apos;%2&apos;) to storage &apos;%3&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot copy SEG-Y file &apos;%1&apos; to storage &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot import SEG-Y file &apos;%1&apos; into database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot calculate attributes to SEG-Y file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No free storage name.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSRealTimeMonitoringParametersDialog</name>
    <message>
        <source>Object type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitoring path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seismic files storage path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage maximum size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show message in Trace Display:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Monitoring Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Storage Path</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSSelectCurrentAttributesMode</name>
    <message>
        <source>Use left mouse button, %1/%2 cursor or %3/%4 keys to choose a record</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSSignalNoiseParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time-shift limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSSignalNoiseWindowsCommonParametersWidget</name>
    <message>
        <source>Signal/Noise Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSSpectrumParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothing window length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Algorithm:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Values averaging </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrums averaging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Parameters to All Spectum Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSSpectrumWindowsCommonParametersWidget</name>
    <message>
        <source>Spectrum Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSStatisticsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attribute Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root Mean Square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSTable</name>
    <message>
        <source>Export Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export attributes is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes calculation is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Inspection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes inspection is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Statistics Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes statistics calculation is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Table Rebuilding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes table rebuilding is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes cleaning is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects Managing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Projects Managing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2D Line...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add 2D Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Survey...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add 3D Survey</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add SPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects Managing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Objects Managing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping Keys...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Grouping Keys Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaps...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Remaps Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Path...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Database Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Project...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Spreadsheet to Text File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Spreadsheet to Text File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark Defected Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Attributes Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Calculation...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Attributes Calculation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate for Active Pattern...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calculate for Active Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate Files Sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put Down Defected Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Attributes Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attribute...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Attributes Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table Configuration...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Attributes Table Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Real-time Monitoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time Monitoring Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Real-time Monitoring Parameters Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Always on Top (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to Russian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Help Contents (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreadsheet Help...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Spreadsheet Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical Support...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Technical Support Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Trace Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Map View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Map View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch SPS Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Templates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Spreadsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - defected records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - marked defected records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data for the project &apos;%1&apos; has been corrupted: &apos;%2&apos; is missing. Do You want to remove the project &apos;%1&apos;?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files of %1 &apos;%2&apos; in project &apos;%3&apos; are missing: &apos;%4&apos;. Do You want to remove %1 &apos;%2&apos; from the project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projects Managing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Objects Managing of %1 &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grouping Keys Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaps Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Database Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Recent Projects List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, restart application for change to take effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora QC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Path &apos;%1&apos; - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Project &apos;%1&apos; - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes has been edited. Press Yes to accept the editing (this operation may take some time). Press No to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Table Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes calculation has been launched. Do You want to resume calculation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Attributes to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table contains uncalculated attributes. Do You want to exit application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time monitoring is running. Do You want to exit application?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora QC is still closing. Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, select valid paths for monitoring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 file(s) in the monitoring folder were not imported: %2. Do You want to import them now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real-time Monitoring Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse SEG-Y file &apos;%1&apos; (corresponds to &apos;%2&apos;), it may be damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open SEG-Y file &apos;%1&apos; (corresponds to &apos;%2&apos;). Perhaps an external HDD is turned off or there is another problem. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Browse New Location&apos; to browse the actual SEG-Y file location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Remove &apos;%2&apos; to remove it from the project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Close Project &apos;%3&apos; to close the current project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse New Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Project &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SEG-Y File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Browse New Location&apos; to browse the path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press &apos;Close&apos; to close the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database path &apos;%1&apos; is not exist. Perhaps an external HDD is turned off or there is another problem. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The project database at &apos;%1&apos; could not be opened: %2. Please, correct the problem and press &apos;Retry&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSTableSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format of Geophysical Attributes Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format of Technical Attributes Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table row height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSTechnicalQualityCoefficientCommonParametersWidget</name>
    <message>
        <source>Technical Quality Coefficient Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSTechnicalQualityCoefficientParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceptable percent of zero and noise traces:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acceptable percent of sequential noise traces:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSWindowsCommonParametersWidget</name>
    <message>
        <source>Common Parameters</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SSWindowsParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Windows to All Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScrollSplitter</name>
    <message>
        <source>Scroll Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Sizes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignInDialog</name>
    <message>
        <source>Cannot reach the project-database server: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter valid login, password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In - Velmora QC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login or e-mail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSAssignGeometryDialog</name>
    <message>
        <source>Add from Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add SEG-Y Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep traces without geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign Geometry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample Rate [%1sec]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Length [%1sec]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open SEG-Y files:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot parse SEG-Y files:&lt;b&gt;&lt;br /&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SEG-Y Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SEG-Y files (*.sgy *.SGY *.segy *.SEGY);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to cancel geometry assignment?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSAssignGeometryExecutor</name>
    <message>
        <source>Assign geometry...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: SPS object is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: %1 &apos;%2&apos; is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot write destination SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign geometry has been done %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with errors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>successfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign geometry from SEG-Y file &apos;%1&apos;...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open source SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot parse header of source SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destination SEG-Y file is &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot open destination SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assignment...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot read source SEG-Y file &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: invalid trace-header layout: word &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S file format is invalid. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: S file format is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R file format is invalid. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: R file format is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel. Exit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Keep source trace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Skip...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing geometry for </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: value %1 of trace-header word &apos;%2&apos; does not fit (trace %3).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSFilesRebuilder</name>
    <message>
        <source>Rebuild SPS files (for %1 &apos;%2&apos;) is in progress (step 1/ 2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild SPS files (for %1 &apos;%2&apos;) is in progress (step 2/ 2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed: cannot rebuild file &apos;%1&apos; of %2 &apos;%3&apos;: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Table row height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSTable</name>
    <message>
        <source>SPS Spreadsheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Tool Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPS Spreadsheet Help...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch SPS Spreadsheet Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit SPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Row after Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geometry Assigment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert Row before Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files has been edited. Press Yes to accept edit (and rebuild indexes). Press No to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild SPS Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebuild SPS files is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpsSSTableWidget</name>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqlQueryThreadExecuter</name>
    <message>
        <source>No database connection is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, wait while the query is executed...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDActiveTraceStatusBarSettingsWidget</name>
    <message>
        <source>Remove Header Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up Header Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down Header Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Header Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Word Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Color to All Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available words</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDActiveTraceWidgetController</name>
    <message>
        <source>Press MB1 to fix/select trace</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDAttributesWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDAttributesWidgetController</name>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDCreateQuadrangleWindowsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitation type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFFSET</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDDisplay</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit to View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Zoom In (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Zoom Out (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Zoom In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Zoom In (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Zoom Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Zoom Out (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Gain (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reduce Gain (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes Trimming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes Trimming (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic Gain Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Amplitudes Normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Job...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Seismogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous Seismogram (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Seismogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Seismogram (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Display Help...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launch Trace Display Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool Bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seismogram &apos;%1&apos; - %2 &apos;%3&apos; - %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;NOT CALCULATED&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;ACCEPT&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;br /&gt;&lt;br /&gt;OUT OF LIMITATIONS&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;OUT OF LIMITATIONS&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes Cleaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes cleaning is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indexes Building</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indexes building is in progress...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualization Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Contents to Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot build image file at size %L1*%L2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save image file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header and Amplitudes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters and Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools Parameters and Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Region</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linear Move Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset All Settings (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visualization Settings (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do You want to reset all settings?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Quadrangle Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveout Curve Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Moveout Curve Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows has been edited. Press Yes to save windows%1. Press No to cancel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (and clean corresponding attributes)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDDisplaySettingsDialog</name>
    <message>
        <source>Trace Visualization Methods</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes trimming:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anti-aliasing:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Palette:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Amplitudes Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symmetrically:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precise Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance between traces:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rulers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dataset header ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First header word:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second header word:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time ruler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marking lines:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply sort:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDFirstBreaksWidgetController</name>
    <message>
        <source>First Breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and drag slider/MB1 to move first breaks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsController</name>
    <message>
        <source>Spectrum Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise Attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header and Amplitudes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise can&apos;t be calculated for a single trace or its segment.<byte value="xd"/>
Please, select the Quadrangle or the Windows region to use this tool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This tool is active only for a single trace.<byte value="xd"/>
Please, select the Trace region to use this tool.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsParametersSettingsDialog</name>
    <message>
        <source>Tools Parameters and Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Segment Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active Trace Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Breaks Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimals:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spectrum Attributes Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smoothing window length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>font-weight: bold;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Measurement level:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom range frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signal/Noise Attribute Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time-shift limit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header and Amplitudes Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace segment color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edge vertex color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position trace on center after Map View activation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First breaks color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsQuadrangleWidgetContentsController</name>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- magnitude of averaged spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- spectrum width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- dominant frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SignalNoise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- signal/noise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- average value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Header...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Amplitudes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Header...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Amplitudes...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header Word;Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time [msec];Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitudes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average value: %L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Spectrum Data to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Signal/Noise Data to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Trace Header to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Amplitudes to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsRegionWidgetController</name>
    <message>
        <source>Press and drag MB1 to move/resize quadrangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and drag MB1 to move/resize trace segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press MB1 to fix/select trace</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsTextExport</name>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write file &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsWidgetContentsController</name>
    <message>
        <source>Amplitude type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>undefined</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDInteractiveToolsWindowsWidgetContentsController</name>
    <message>
        <source>Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency [Hz]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Name;Spectrum Width;Dominant Frequency;Low Cut Frequency;High Cut Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SignalNoise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trace Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Values</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Name;Average Value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separate graphics on windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- magnitude of averaged spectrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- spectrum width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- dominant frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>	Frequency	Amplitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Spectrum Data to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Signal/Noise Data to Textual File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDLmoWidgetController</name>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constant time shift:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Over line interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Under line interval:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Advanced Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Advanced Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and drag slider to change velocity</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDMoveoutCurveWindowParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave velocity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time zero:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time window size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitations:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDMoveoutCurveWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveout curve color:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDProcessingParametersDialog</name>
    <message>
        <source>Automatic Gain Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operator&apos;s length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic Ampitudes Normalization</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDQuadrangleWindowParametersWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>msec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time [msec]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDQuadrangleWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertex color:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDTraceManager</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDWindowsSettingsDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle Windows Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveout Curve Windows Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Color...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDWindowsSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limitation Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDWindowsWidgetController</name>
    <message>
        <source>Add Quadrangle Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Moveout Curve Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quadrangle Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moveout Curve Window...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit quadrangle windows: press and drag MB1 to move/resize window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit moveout curve windows: press and drag MB1 to change wave velocity/limitations, press and drag Shift+MB1 to change time zero, press %1/%2 to change time window size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press %1/%2 to select current window, press %3 to remove window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDZoomWidgetController</name>
    <message>
        <source>Press and drag MB1 to zoom in, press MB3 to zoom out, press MB2 to reset zoom</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>XYDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
