<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ImageViewer</name>
    <message>
        <source>Scorvo Viewer</source>
        <translation>Scorvo Viewer</translation>
    </message>
    <message>
        <source>About Image Viewer</source>
        <translation>About Image Viewer</translation>
    </message>
    <message>
        <source>&lt;p&gt;The ScorVO Image Viewer&lt;/b&gt;</source>
        <translation>&lt;p&gt;The ScorVO Image Viewer&lt;/b&gt;</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Zoom &amp;In (25%)</source>
        <translation>Zoom &amp;In (25%)</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom &amp;Out (25%)</source>
        <translation>Zoom &amp;Out (25%)</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>&amp;Normal Size</source>
        <translation>&amp;Normal Size</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Fit to Window</source>
        <translation>&amp;Fit to Window</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>SCORVO -- USER SPACE --</source>
        <translation>SCORVO -- USER SPACE --</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Nuevo</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <source>Path corrected test</source>
        <translation>Path corrected test</translation>
    </message>
    <message>
        <source>Correct!!</source>
        <translation>Correct!!</translation>
    </message>
    <message>
        <source>Exams corrector</source>
        <translation>Exams corrector</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Path scanned tests</source>
        <translation>Path scanned tests</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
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
        <source>user:</source>
        <translation>user:</translation>
    </message>
    <message>
        <source>pass:</source>
        <translation>pass:</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Create new test</translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Edit Template</translation>
    </message>
    <message>
        <source>Edit test</source>
        <translation>Edit test</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Correct Tests</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Correct</translation>
    </message>
    <message>
        <source>Set Permutations Solutions</source>
        <translation>Set Permutations Solutions</translation>
    </message>
    <message>
        <source>Set perms</source>
        <translation>Set perms</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analyze Results</translation>
    </message>
    <message>
        <source>Analyze results</source>
        <translation>Analyze results</translation>
    </message>
    <message>
        <source>Server notice</source>
        <translation>Server notice</translation>
    </message>
    <message>
        <source>Send Image test</source>
        <translation>Send Image test</translation>
    </message>
    <message>
        <source>check connection</source>
        <translation>check connection</translation>
    </message>
    <message>
        <source>User: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Test name: </translation>
    </message>
    <message>
        <source>Test code: # </source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>User Tests</source>
        <translation>User Tests</translation>
    </message>
    <message>
        <source>I am in my private PC. Remember user and password</source>
        <translation>I am in my private PC. Remember user and password</translation>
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
    <name>VentanaPrincipal</name>
    <message>
        <source>Welcome</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>&amp;User</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Results</translation>
    </message>
    <message>
        <source>H&amp;elp</source>
        <translation>H&amp;elp</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>&amp;Decimal separator</source>
        <translation>&amp;Decimal separator</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Preferences</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Create new test</source>
        <translation>Create new test</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Exit</translation>
    </message>
    <message>
        <source>Exit application</source>
        <translation>Exit application</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Read the user&apos;s manual</source>
        <translation>Read the user&apos;s manual</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Information about ScorVO </source>
        <translation>Information about ScorVO </translation>
    </message>
    <message>
        <source>Log&amp;Out</source>
        <translation>Log&amp;Out</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Edit Test</source>
        <translation>Edit Test</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Delete Test</source>
        <translation>Delete Test</translation>
    </message>
    <message>
        <source>Sh&amp;ow</source>
        <translation>Sh&amp;ow</translation>
    </message>
    <message>
        <source>Show Test</source>
        <translation>Show Test</translation>
    </message>
    <message>
        <source>Co&amp;rrect</source>
        <translation>Co&amp;rrect</translation>
    </message>
    <message>
        <source>Correct Test!!</source>
        <translation>Correct Test!!</translation>
    </message>
    <message>
        <source>E&amp;xport</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Export template to image test!!</source>
        <translation>Export template to image test!!</translation>
    </message>
    <message>
        <source>Ope&amp;n</source>
        <translation>Ope&amp;n</translation>
    </message>
    <message>
        <source>Open results file</source>
        <translation>Open results file</translation>
    </message>
    <message>
        <source>Combin&amp;e</source>
        <translation>Combin&amp;e</translation>
    </message>
    <message>
        <source>Combine result files</source>
        <translation>Combine result files</translation>
    </message>
    <message>
        <source>&amp;Gray</source>
        <translation>&amp;Gray</translation>
    </message>
    <message>
        <source>&amp;Black</source>
        <translation>&amp;Black</translation>
    </message>
    <message>
        <source>B&amp;lue</source>
        <translation>B&amp;lue</translation>
    </message>
    <message>
        <source>Bro&amp;wn</source>
        <translation>Bro&amp;wn</translation>
    </message>
    <message>
        <source>&amp;dot &quot;.&quot; </source>
        <translation>&amp;dot &quot;.&quot; </translation>
    </message>
    <message>
        <source>&amp;comma &quot;,&quot; </source>
        <translation>&amp;comma &quot;,&quot; </translation>
    </message>
    <message>
        <source>Edit Template</source>
        <translation>Edit Template</translation>
    </message>
    <message>
        <source>Set Permutations Results</source>
        <translation>Set Permutations Results</translation>
    </message>
    <message>
        <source>Correct Tests</source>
        <translation>Correct Tests</translation>
    </message>
    <message>
        <source>Analyze Results</source>
        <translation>Analyze Results</translation>
    </message>
    <message>
        <source>Associate ID with names,
personalize tests</source>
        <translation>Associate ID with names,
personalize tests</translation>
    </message>
    <message>
        <source>Combine result files 
into one result file </source>
        <translation>Combine result files 
into one result file </translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your password?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Did you forget your password?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Did you forget your user name?&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Did you forget your user name?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Don&apos;t you have an account? Create one!&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Don&apos;t you have an account? Create one!&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Color changed to black</source>
        <translation>Color changed to black</translation>
    </message>
    <message>
        <source>Color changed to blue</source>
        <translation>Color changed to blue</translation>
    </message>
    <message>
        <source>Color changed to brown</source>
        <translation>Color changed to brown</translation>
    </message>
    <message>
        <source>Color changed to gray</source>
        <translation>Color changed to gray</translation>
    </message>
    <message>
        <source>Current Language changed to %1</source>
        <translation>Current Language changed to %1</translation>
    </message>
    <message>
        <source>You are going to exit the program.</source>
        <translation>You are going to exit the program.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>&lt;p&gt;You will find all the information of Scorvo in the web page. Read the user&apos;s manual at: &lt;/p&gt;</source>
        <translation>&lt;p&gt;You will find all the information of Scorvo in the web page. Read the user&apos;s manual at: &lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;More information at: &lt;/p&gt;</source>
        <translation>&lt;p&gt;More information at: &lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>ScorVO. Version </source>
        <translation>ScorVO. Version </translation>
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
        <source>User: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Test name: </source>
        <translation>Test name: </translation>
    </message>
    <message>
        <source>Test code: #</source>
        <translation>Test code: #</translation>
    </message>
    <message>
        <source>Test to correct: </source>
        <translation>Test to correct: </translation>
    </message>
    <message>
        <source>You are going to logout.</source>
        <translation>You are going to logout.</translation>
    </message>
    <message>
        <source>The connection with the server has been lost. Please try to connect it again.</source>
        <translation>The connection with the server has been lost. Please try to connect it again.</translation>
    </message>
    <message>
        <source>Your test does not have code or group to define a permutation.</source>
        <translation>Your test does not have code or group to define a permutation.</translation>
    </message>
    <message>
        <source>Your test does not have ID for evaluated people to insert the corresponding names.</source>
        <translation>Your test does not have ID for evaluated people to insert the corresponding names.</translation>
    </message>
    <message>
        <source>Test not found</source>
        <translation>Test not found</translation>
    </message>
    <message>
        <source>Select a test to edit.</source>
        <translation>Select a test to edit.</translation>
    </message>
    <message>
        <source>You can not delete anything.</source>
        <translation>You can not delete anything.</translation>
    </message>
    <message>
        <source>The file is going to be deleted.</source>
        <translation>The file is going to be deleted.</translation>
    </message>
    <message>
        <source>Select one test first.</source>
        <translation>Select one test first.</translation>
    </message>
</context>
</TS>
