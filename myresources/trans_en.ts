<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>open_csv_delimiters_permutations</name>
    <message>
        <source>There are code or group numbers that didn't match the specifications. They have been corrected to standard code and group. Please, verify the table.</source>
        <translation>There are code or group numbers that didn't match the specifications. They have been corrected to standard code and group. Please, verify the table.</translation>
    </message>
    <message>
        <source>%1 rows lacked answers or held letters that this test does not use. Those answers have been set to A. Please, verify the table.</source>
        <translation>%1 rows lacked answers or held letters that this test does not use. Those answers have been set to A. Please, verify the table.</translation>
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
    <name>set_perm_DLG</name>
    <message>
        <source>SCORVO  -- Set test results permutations</source>
        <translation>SCORVO  -- Set test results permutations</translation>
    </message>
    <message>
        <source>Export to excel (.csv)</source>
        <translation>Export to excel (.csv)</translation>
    </message>
    <message>
        <source>Import from excel (.csv)</source>
        <translation>Import from excel (.csv)</translation>
    </message>
    <message>
        <source>Generate permutation tests</source>
        <translation>Generate permutation tests</translation>
    </message>
    <message>
        <source>Insert permutation</source>
        <translation>Insert permutation</translation>
    </message>
    <message>
        <source>Duplicate row</source>
        <translation>Duplicate row</translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Remove all rows</source>
        <translation>Remove all rows</translation>
    </message>
    <message>
        <source>Answer keys</source>
        <translation>Answer keys</translation>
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
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Sheet preview</source>
        <translation>Sheet preview</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>set_permutations</name>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Permutations for </source>
        <translation>Permutations for </translation>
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
        <source>The answer keys could not be sent to the server. Please, check the connection and save them again.</source>
        <translation>The answer keys could not be sent to the server. Please, check the connection and save them again.</translation>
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
        <source>Permutation tests exported successfully!!!</source>
        <translation>Permutation tests exported successfully!!!</translation>
    </message>
    <message>
        <source>The file %1 could not be written. The export has stopped.</source>
        <translation>The file %1 could not be written. The export has stopped.</translation>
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
        <source>Error when opening the file. Please try again!!!</source>
        <translation>Error when opening the file. Please try again!!!</translation>
    </message>
    <message>
        <source>Table successfully exported!!!</source>
        <translation>Table successfully exported!!!</translation>
    </message>
    <message>
        <source>Open .csv file</source>
        <translation>Open .csv file</translation>
    </message>
    <message>
        <source>Excel Files (*.csv )</source>
        <translation>Excel Files (*.csv )</translation>
    </message>
    <message>
        <source>Error when opening the file</source>
        <translation>Error when opening the file</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Try again.</translation>
    </message>
</context>
<context>
    <name>set_separator_permutations_DLG</name>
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
