<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>open_csv_delimiters</name>
    <message>
        <source>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</source>
        <translation>There are ID numbers with more than 8 digits. They have been trimmed to 8 digits. Please, verify the ID numbers in the table.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>NamE</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>SurnamE</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>DatE</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Powered by ScorVO</source>
        <translation>Powered by ScorVO</translation>
    </message>
    <message>
        <source>code</source>
        <translation>code</translation>
    </message>
    <message>
        <source>number of questions</source>
        <translation>number of questions</translation>
    </message>
    <message>
        <source>number of answers</source>
        <translation>number of answers</translation>
    </message>
    <message>
        <source>number of subjects</source>
        <translation>number of subjects</translation>
    </message>
    <message>
        <source>number of answer boxes</source>
        <translation>number of answer boxes</translation>
    </message>
    <message>
        <source>The test's %1 (%2) must be a number from %3 to %4.</source>
        <translation>The test's %1 (%2) must be a number from %3 to %4.</translation>
    </message>
    <message>
        <source>The test's record is incomplete: %1 fields.</source>
        <translation>The test's record is incomplete: %1 fields.</translation>
    </message>
    <message>
        <source>A survey of %1 questions holds at most %2 subjects, not %3.</source>
        <translation>A survey of %1 questions holds at most %2 subjects, not %3.</translation>
    </message>
    <message>
        <source>The test's record holds %1 fields, which do not match its %2 questions and %3 subjects.</source>
        <translation>The test's record holds %1 fields, which do not match its %2 questions and %3 subjects.</translation>
    </message>
</context>
<context>
    <name>set_name_DLG</name>
    <message>
        <source>SCORVO  -- Personalize tests for evaluated people</source>
        <translation>SCORVO  -- Personalize tests for evaluated people</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Export to excel (.csv)</translation>
    </message>
    <message>
        <source>Export personalized tests</source>
        <translation>Export personalized tests</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Import from excel (.csv)</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Remove all rows</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>People</source>
        <translation>People</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Print Name and surname</source>
        <translation>Print Name and surname</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Example: Maria | Garcia Lopez | 12345678 | 0 | 00 | 14 March 2025 | maria.garcia@example.org</source>
        <translation>Example: Maria | Garcia Lopez | 12345678 | 0 | 00 | 14 March 2025 | maria.garcia@example.org</translation>
    </message>
    <message>
        <source>Insert row</source>
        <translation>Insert row</translation>
    </message>
    <message>
        <source>Print ID</source>
        <translation>Print ID</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Print Code and Group</source>
        <translation>Print Code and Group</translation>
    </message>
    <message>
        <source>Print Date</source>
        <translation>Print Date</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>set_names</name>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>Mail</translation>
    </message>
    <message>
        <source>Open .csv file with names</source>
        <translation>Open .csv file with names</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Excel Files (*.csv )</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Try again.</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error when opening the file</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>excel .csv (*.csv)</source>
        <translation>excel .csv (*.csv)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>SURNAME</source>
        <translation>SURNAME</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>DATE</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>MAIL</source>
        <translation>MAIL</translation>
    </message>
    <message>
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error when opening the file. Please try again!!!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>Table successfully exported!!!</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Error when selecting a filename. Please, try it again!!!</source>
        <translation>Error when selecting a filename. Please, try it again!!!</translation>
    </message>
    <message>
        <source>The file %1 could not be written; no further file was written.</source>
        <translation>The file %1 could not be written; no further file was written.</translation>
    </message>
    <message>
        <source>Tests exported successfully!!!</source>
        <translation>Tests exported successfully!!!</translation>
    </message>
    <message>
        <source>You are going to remove the content of the table.</source>
        <translation>You are going to remove the content of the table.</translation>
    </message>
    <message>
        <source>This step can not be undone. Do you want to continue?</source>
        <translation>This step can not be undone. Do you want to continue?</translation>
    </message>
    <message>
        <source>This form is devoted to insert the data of the people you are going to evaluate.
</source>
        <translation>This form is devoted to insert the data of the people you are going to evaluate.
</translation>
    </message>
    <message>
        <source>
The parameters to insert are: 
Name: text, 
Surname: text, 
ID (IDentification): 8 digits number, 
Code: 1 digit number, 
Group: 2 digits number, 
Date: text, 
Mail:text</source>
        <translation>
The parameters to insert are: 
Name: text, 
Surname: text, 
ID (IDentification): 8 digits number, 
Code: 1 digit number, 
Group: 2 digits number, 
Date: text, 
Mail:text</translation>
    </message>
    <message>
        <source>

You have to insert at least Name, Surname and ID parameters.</source>
        <translation>

You have to insert at least Name, Surname and ID parameters.</translation>
    </message>
    <message>
        <source>
Example: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March 2025, Mail: maria.garcia@example.org</source>
        <translation>
Example: Name: Maria, Surname: Garcia Lopez, ID: 12345678, Code: 0, Group: 00, Date: 14 March 2025, Mail: maria.garcia@example.org</translation>
    </message>
    <message>
        <source>

Buttons Functionality: 
  import from excel (.csv): It is used to import data from a .csv excel file. To separate the fields using character ; is preferable. One row per person data. File should present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although your test doesn&apos;t need all them. Fields don&apos;t used can remain empty. First 3 fields: Name, Surname and ID must be filled for all users.</source>
        <translation>

Buttons Functionality: 
  import from excel (.csv): It is used to import data from a .csv excel file. To separate the fields using character ; is preferable. One row per person data. File should present the 7 fields in correct order (Name, Surname, ID, Code, Group, date and mail) although your test doesn&apos;t need all them. Fields don&apos;t used can remain empty. First 3 fields: Name, Surname and ID must be filled for all users.</translation>
    </message>
    <message>
        <source>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</source>
        <translation>
  export to excel (.csv): It is used to export the table content to an excel text file .csv. The character used to separate the fields is: ; character</translation>
    </message>
    <message>
        <source>
  Generate personalized tests (.csv): Since table data can be used to fill in the data fields for each user. This button allows to create a personalized test for each one of the evaluated people that appears in the table.</source>
        <translation>
  Generate personalized tests (.csv): Since table data can be used to fill in the data fields for each user. This button allows to create a personalized test for each one of the evaluated people that appears in the table.</translation>
    </message>
    <message>
        <source>Do you want to ignore it and save?</source>
        <translation>Do you want to ignore it and save?</translation>
    </message>
    <message>
        <source>Line %1, %2: %3</source>
        <translation>Line %1, %2: %3</translation>
    </message>
    <message>
        <source>These cells hold characters that the server cannot keep; each of them would be saved as &quot;?&quot;:

</source>
        <translation>These cells hold characters that the server cannot keep; each of them would be saved as &quot;?&quot;:

</translation>
    </message>
    <message>
        <source>Do you want to save them anyway?</source>
        <translation>Do you want to save them anyway?</translation>
    </message>
    <message>
        <source>The list is too long to be saved to the server in one piece. Please, shorten the longest texts or save fewer people.</source>
        <translation>The list is too long to be saved to the server in one piece. Please, shorten the longest texts or save fewer people.</translation>
    </message>
    <message>
        <source>The list could not be sent to the server: the connection is not open. The editor stays open with your changes; you can export them to a .csv file and import them again once you are signed in.</source>
        <translation>The list could not be sent to the server: the connection is not open. The editor stays open with your changes; you can export them to a .csv file and import them again once you are signed in.</translation>
    </message>
</context>
<context>
    <name>set_separator_DLG</name>
    <message>
        <source>SCORVO  -- Open csv</source>
        <translation>SCORVO  -- Open csv</translation>
    </message>
    <message>
        <source>Semicolon (;)</source>
        <translation>Semicolon (;)</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>other </source>
        <translation>other </translation>
    </message>
    <message>
        <source>tabulator</source>
        <translation>tabulator</translation>
    </message>
    <message>
        <source>Other delimiter</source>
        <translation>Other delimiter</translation>
    </message>
    <message>
        <source>Choose columns delimiter:</source>
        <translation>Choose columns delimiter:</translation>
    </message>
    <message>
        <source>Split fields preview:</source>
        <translation>Split fields preview:</translation>
    </message>
    <message>
        <source>File preview:</source>
        <translation>File preview:</translation>
    </message>
</context>
</TS>
