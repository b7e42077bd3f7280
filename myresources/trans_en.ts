<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
    <message>
        <source>The results folder cannot be the folder of the scanned images, lie inside it or hold it.</source>
        <translation>The results folder cannot be the folder of the scanned images, lie inside it or hold it.</translation>
    </message>
    <message>
        <source>The annotated images of the results would be read as new scans and every sheet counted twice. Please, select another results folder!!!</source>
        <translation>The annotated images of the results would be read as new scans and every sheet counted twice. Please, select another results folder!!!</translation>
    </message>
    <message>
        <source>Some files of the folder are not read.</source>
        <translation>Some files of the folder are not read.</translation>
    </message>
    <message>
        <source>Only PNG, JPEG and BMP images are read: please, save the scans in one of these kinds. These files were not read:
%1</source>
        <translation>Only PNG, JPEG and BMP images are read: please, save the scans in one of these kinds. These files were not read:
%1</translation>
    </message>
</context>
<context>
    <name>correction_results</name>
    <message>
        <source>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</source>
        <translation>Some rows of the result file are cut short: the answers missing from them count as blank. Please, check these sheets:
%1</translation>
    </message>
</context>
</TS>
