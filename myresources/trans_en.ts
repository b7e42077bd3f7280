<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>definition_forms</name>
    <message>
        <source>Add logo</source>
        <translation>Add logo</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Remove logo</translation>
    </message>
    <message>
        <source>Choose logo image</source>
        <translation>Choose logo image</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.bmp *.gif *.jpeg)</source>
        <translation>Image Files (*.png *.jpg *.bmp *.gif *.jpeg)</translation>
    </message>
    <message>
        <source>%1 could not be read as a PNG, JPEG or BMP image, so it was not added to the logos.</source>
        <translation>%1 could not be read as a PNG, JPEG or BMP image, so it was not added to the logos.</translation>
    </message>
    <message>
        <source>The logo could not be written to %1.</source>
        <translation>The logo could not be written to %1.</translation>
    </message>
    <message>
        <source>Every test code from %1 to %2 is in use. Please, delete a test before you create another one.</source>
        <translation>Every test code from %1 to %2 is in use. Please, delete a test before you create another one.</translation>
    </message>
    <message>
        <source>Ups, this exam code is already in use. Please, change it!!</source>
        <translation>Ups, this exam code is already in use. Please, change it!!</translation>
    </message>
    <message>
        <source>Please, fill all the fields!!</source>
        <translation>Please, fill all the fields!!</translation>
    </message>
    <message>
        <source>The test name and the logo name can only hold letters of Western European languages. Please, change them!!</source>
        <translation>The test name and the logo name can only hold letters of Western European languages. Please, change them!!</translation>
    </message>
    <message>
        <source>The test could not be sent to the server, so it was not saved. Please, check the connection and try again.</source>
        <translation>The test could not be sent to the server, so it was not saved. Please, check the connection and try again.</translation>
    </message>
    <message>
        <source>These folders could not be created:</source>
        <translation>These folders could not be created:</translation>
    </message>
    <message>
        <source>You can put your scanned test in the following folder: </source>
        <translation>You can put your scanned test in the following folder: </translation>
    </message>
</context>
<context>
    <name>myQtApp</name>
    <message>
        <source>This test was stored with %1 questions and %2 answers per question, which its answer sheet cannot hold. Do you want to save it with %3 questions and %4 answers?</source>
        <translation>This test was stored with %1 questions and %2 answers per question, which its answer sheet cannot hold. Do you want to save it with %3 questions and %4 answers?</translation>
    </message>
</context>
<context>
    <name>myQtAppDLG</name>
    <message>
        <source>SCORVO  -- Create/edit new test</source>
        <translation>SCORVO  -- Create/edit new test</translation>
    </message>
    <message>
        <source>Test configuration</source>
        <translation>Test configuration</translation>
    </message>
    <message>
        <source>Person ID title</source>
        <translation>Person ID title</translation>
    </message>
    <message>
        <source>Person and permutation identification</source>
        <translation>Person and permutation identification</translation>
    </message>
    <message>
        <source>Code title</source>
        <translation>Code title</translation>
    </message>
    <message>
        <source>Group title</source>
        <translation>Group title</translation>
    </message>
    <message>
        <source>Personalize titles</source>
        <translation>Personalize titles</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Number questions</source>
        <translation>Number questions</translation>
    </message>
    <message>
        <source>ID -&gt;</source>
        <translation>ID -&gt;</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>PERMUTATION ID -&gt;</source>
        <translation>PERMUTATION ID -&gt;</translation>
    </message>
    <message>
        <source>CoDe</source>
        <translation>CODE</translation>
    </message>
    <message>
        <source>GRouP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>Title Field 1</source>
        <translation>Title Field 1</translation>
    </message>
    <message>
        <source>Title Field 2</source>
        <translation>Title Field 2</translation>
    </message>
    <message>
        <source>Title Field 3</source>
        <translation>Title Field 3</translation>
    </message>
    <message>
        <source>Test Title</source>
        <translation>Test Title</translation>
    </message>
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
        <source>Test Statement</source>
        <translation>Test Statement</translation>
    </message>
    <message>
        <source>Insert logo</source>
        <translation>Insert logo</translation>
    </message>
    <message>
        <source>Correct file</source>
        <translation>Correct file</translation>
    </message>
    <message>
        <source>Big letters</source>
        <translation>Big letters</translation>
    </message>
    <message>
        <source>Number answers</source>
        <translation>Number answers</translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation>Test Name</translation>
    </message>
    <message>
        <source>Test Code</source>
        <translation>Test Code</translation>
    </message>
    <message>
        <source>Personalize statement</source>
        <translation>Personalize statement</translation>
    </message>
    <message>
        <source>Personalize logo</source>
        <translation>Personalize logo</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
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
</TS>
